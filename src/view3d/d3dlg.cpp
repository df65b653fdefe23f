/*
 * Builds the flyout of 3D tool buttons and turns each press into its command. The constructor
 * connects every button to a handler through one table; a handler typically closes the flyout,
 * starts its step and ends with closingSteps, which clears the old preview and puts the other tool
 * windows away. The makers of the two viewpoint buttons and TakeButtonLook stand outside the
 * class, so they work on any form or button given to them.
 */
#include "view3d/d3dlg.h"
#include "palettes/btimagedlg.h"
#include "palettes/maketool.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "state/mainwindow.h"
#include "state/overlays.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "view3d/d3optiondlg.h"
#include "view3d/d3steps.h"

TSpeedButton* MakeViewpointMoveButton(QWidget* form) {
    auto* b = new TSpeedButton(form, "D3Btn2", 0, 2, 25);
    b->setToolTip(QStringLiteral("視点移動"));
    // The viewpoint pictures are the numbered pictures the 3D menu shows too.
    b->SetGlyph(PalettePicture("#268"));
    // All buttons of this flyout carry the same index, which puts them in one group for
    // PressInGroup.
    b->GroupIndex = 32;
    return b;
}

TSpeedButton* MakeViewpointFixButton(QWidget* form) {
    auto* b = new TSpeedButton(form, "D3Btn3", 25, 2, 25);
    b->setToolTip(QStringLiteral("視点固定"));
    b->setText(QStringLiteral("Fix"));
    // Qt hands out the font and the palette for reading only, so each is copied, changed and set
    // back. The size is in pixels, so the text keeps fitting the 25-pixel button at any screen
    // resolution.
    QFont f = b->font();
    f.setBold(true);
    f.setPixelSize(13);
    b->setFont(f);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, Qt::red);
    b->setPalette(p);
    b->GroupIndex = 32;
    return b;
}

namespace {

// The callers pass 50, 75 and so on up to 150, which continues the row after the two viewpoint
// buttons at 0 and 25 without gaps.
TSpeedButton* makeButton(QWidget* form, const char* name, int left, const char* hint) {
    auto* b = new TSpeedButton(form, name, left, 2, 25);
    b->setToolTip(QString::fromUtf8(hint));
    b->GroupIndex = 32;
    return b;
}

// The hovered button shows pressed; the revolve button shows nothing.
void hover(TSpeedButton* b) {
    // The button is also the connection's context object, so the connection ends with it and the
    // captured pointer is not used afterwards.
    QObject::connect(b, &TSpeedButton::mouseMove, b, [b](TShiftState, int, int) { b->PressInGroup(); });
}

uint8_t currentSlot() { return CurrentDrawing; }

}  // namespace

TD3Dlg::TD3Dlg(QWidget* owner)
    : TFlyout(owner, Flyout::D3), D3Btn2(MakeViewpointMoveButton(this)), D3Btn3(MakeViewpointFixButton(this)),
      D3Btn4(makeButton(this, "D3Btn4", 50, "スウィープ")), D3Btn5(makeButton(this, "D3Btn5", 75, "回転体")),
      D3Btn6(makeButton(this, "D3Btn6", 100, "３Ｄ合成")), D3Btn7(makeButton(this, "D3Btn7", 125, "作図座標の作成")),
      D3Btn8(makeButton(this, "D3Btn8", 150, "基本座標に戻る")) {
    // D3Btn5 shares the handler of D3Btn4; the others have their own.
    const std::pair<TSpeedButton*, void (TD3Dlg::*)(Qt::MouseButton)> presses[] = {
        {D3Btn2, &TD3Dlg::D3Btn2MouseDown}, {D3Btn3, &TD3Dlg::D3Btn3MouseDown}, {D3Btn4, &TD3Dlg::D3Btn4MouseDown},
        {D3Btn5, &TD3Dlg::D3Btn4MouseDown}, {D3Btn6, &TD3Dlg::D3Btn6MouseDown}, {D3Btn7, &TD3Dlg::D3Btn7MouseDown},
        {D3Btn8, &TD3Dlg::D3Btn8MouseDown}};
    for (const auto& p : presses) {
        // The lambda keeps its own copy of the member pointer, because the table is gone once the
        // constructor returns.
        void (TD3Dlg::*press)(Qt::MouseButton) = p.second;
        ConnectGuarded(p.first, &TSpeedButton::mouseDown, this,
                       [this, press](Qt::MouseButton m, TShiftState, int, int) { (this->*press)(m); });
    }
    for (TSpeedButton* b : {D3Btn2, D3Btn3, D3Btn4, D3Btn6, D3Btn7, D3Btn8}) hover(b);
}

// Called at the end of a press. `toolbox` says whether an open MakeTool window is closed as well;
// the flyout's palette is hidden only for the left button and only while ToolBox3 is set.
void TD3Dlg::closingSteps(Qt::MouseButton button, bool toolbox) {
    // The tool the button ends or swaps drew its preview last; no move of the next one takes it off.
    TakeOverlaysOffScreen();
    if (toolbox && UserToolEnable && MakeTool && MakeTool->isVisible()) {
        UserToolLive = 0;
        MakeTool->close();
    }
    if (button == Qt::LeftButton && ToolBox3)
        if (QWidget* palette = FlyoutPalette(Flyout::D3)) palette->hide();
}

void TD3Dlg::D3Btn2MouseDown(Qt::MouseButton button) {
    close();
    ViewpointMoveStep3D();
    closingSteps(button, true);
}

void TD3Dlg::D3Btn3MouseDown(Qt::MouseButton button) {
    // The right button opens the options and leaves both the flyout and the viewpoint as they are;
    // any other button but the left does nothing.
    if (button == Qt::RightButton) {
        if (D3optionDlg) D3optionDlg->show();
        return;
    }
    if (button != Qt::LeftButton) return;
    close();
    FixViewpointStep3D(currentSlot(), true);
    // The faces lose the fills the shading gave them: the view shows that, as the menu's item does.
    FullRedrawPending = 1;
    closingSteps(button, true);
}

void TD3Dlg::D3Btn4MouseDown(Qt::MouseButton button) {
    MessageDlg("コード作成中", mtInformation, mbOK);
    closingSteps(button, false);
}

void TD3Dlg::D3Btn6MouseDown(Qt::MouseButton button) {
    close();
    ViewpointMoveMode = 0;
    EditCommand = ecCompose3D;
    // The running tool has to be saved before ToolMode is overwritten, or PrevToolMode would hold
    // tmEditCommand.
    PrevToolMode = ToolMode;
    ToolMode = tmEditCommand;
    ToolBusyFlag = TypedPointPending = 0;
    SetStatusText("3D合成する要素を選択してください。");
    InputPhase = 1;
    ToolSwitched = 1;
    closingSteps(button, true);
}

void TD3Dlg::D3Btn7MouseDown(Qt::MouseButton button) {
    close();
    WorkPlaneStep3D(true);
    closingSteps(button, true);
}

void TD3Dlg::D3Btn8MouseDown(Qt::MouseButton button) {
    close();
    BaseCoordinatesStep3D(currentSlot());
    closingSteps(button, true);
}

// Copies picture, text, font and text colour, and does nothing if either button is null. The
// palette starts from the target's own, so its other colours stay; setColor without a group sets
// the text colour for the active, inactive and disabled states alike.
void TakeButtonLook(const TSpeedButton* from, TSpeedButton* to) {
    if (!from || !to) return;
    to->SetGlyph(from->Glyph());
    to->setText(from->text());
    to->setFont(from->font());
    QPalette p = to->palette();
    p.setColor(QPalette::ButtonText, from->palette().color(QPalette::ButtonText));
    to->setPalette(p);
}
