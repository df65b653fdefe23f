// The buttons of the palettes: their grid and the hidden ones that carry
// pictures.
#pragma once
#include <initializer_list>
#include <QLabel>
#include <QWidget>
#include "palettes/btimagedlg.h"
#include "platform/speedbutton.h"
#include "platform/tcolor.h"

inline constexpr int PaletteButtonSize = 31;

// A hidden fly-out button that carries its tool's picture for the menus.
inline TSpeedButton* makeFlyoutButton(QWidget* owner, const char* name, const char* picture) {
    auto* b = new TSpeedButton(owner, name, 0, 0, PaletteButtonSize);
    b->hide();
    b->SetGlyph(PalettePicture(picture));
    return b;
}

// The snap and modify palettes: 25-pixel buttons in two columns (lefts 1 and
// 27) from y = 17, under the title band.
inline constexpr int ColumnButtonSize = 25;
inline TSpeedButton* makeColumnButton(QWidget* form, const char* name, int index) {
    return new TSpeedButton(form, name, index % 2 ? 27 : 1, 17 + index / 2 * ColumnButtonSize, ColumnButtonSize);
}

// The drawing palette's grid in reading order, each button with its hint.
template <typename Form> struct ColumnButton {
    TSpeedButton* Form::*member;
    const char* name;
    const char* hint;
};

template <typename Form> void makeColumnButtons(Form* form, std::initializer_list<ColumnButton<Form>> buttons, int group) {
    int i = 0;
    for (const ColumnButton<Form>& c : buttons) {
        TSpeedButton* b = makeColumnButton(form, c.name, i);
        b->setToolTip(QString::fromUtf8(c.hint));
        b->GroupIndex = group;
        form->*c.member = b;
        ++i;
    }
}
