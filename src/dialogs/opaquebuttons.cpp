/*
 * Builds two buttons of one group, the second 19 pixels below the first, and presses one of them
 * on request.
 */
#include "dialogs/opaquebuttons.h"
#include "platform/speedbutton.h"

std::pair<TSpeedButton*, TSpeedButton*> OpaqueClearButtons(QWidget* parent, int left, int top, int group) {
    auto* opaque = new TSpeedButton(parent, "Button1", left, top);
    auto* clear = new TSpeedButton(parent, "Button2", left, top + 19);
    for (auto [b, caption] : {std::pair{opaque, "不透明"}, std::pair{clear, "透明"}}) {
        b->resize(70, 18);
        b->setText(QString::fromUtf8(caption));
        b->GroupIndex = group;
        b->AllowAllUp = false;
    }
    // Pressed after both buttons have their group, so the pair starts with "不透明" down.
    opaque->PressInGroup();
    return {opaque, clear};
}

void PressOpaqueOrClear(TSpeedButton* opaque, TSpeedButton* clear, bool transparent) {
    (transparent ? clear : opaque)->PressInGroup();
}
