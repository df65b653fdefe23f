// Button grid shared by the palettes: three buttons a row.
#pragma once
#include <initializer_list>
#include <QWidget>
#include "palettes/btimagedlg.h"
#include "platform/speedbutton.h"

inline constexpr int PaletteButtonSize = 31;

// Makes the buttons in reading order, left positions 1, 32 and 64 (the
// drawing palette swaps two buttons between the first and the last column).
template <typename Form>
void makePaletteButtons(Form* form, std::initializer_list<std::pair<TSpeedButton* Form::*, const char*>> buttons) {
    static constexpr int lefts[3] = {1, 32, 64};
    int i = 0;
    for (auto [member, name] : buttons) {
        auto* b = new TSpeedButton(form, name, lefts[i % 3], 1 + (i / 3) * PaletteButtonSize, PaletteButtonSize);
        b->GroupIndex = 1;
        form->*member = b;
        ++i;
    }
    form->setFixedSize(lefts[2] + PaletteButtonSize + 1, 2 + ((i + 2) / 3) * PaletteButtonSize);
}

// A hidden fly-out button that carries its tool's picture for the menus.
inline TSpeedButton* makeFlyoutButton(QWidget* owner, const char* name, const char* picture) {
    auto* b = new TSpeedButton(owner, name, 0, 0, PaletteButtonSize);
    b->hide();
    b->SetGlyph(PalettePicture(picture));
    return b;
}

// The drawing palette's grid: buttons of 25 pixels in two columns at lefts 1
// and 27 under the title band, in reading order, each with its hint.
inline constexpr int ColumnButtonSize = 25;

template <typename Form> struct ColumnButton {
    TSpeedButton* Form::*member;
    const char* name;
    const char* hint;
};

template <typename Form> void makeColumnButtons(Form* form, std::initializer_list<ColumnButton<Form>> buttons, int group) {
    int i = 0;
    for (const ColumnButton<Form>& c : buttons) {
        auto* b = new TSpeedButton(form, c.name, i % 2 ? 27 : 1, 17 + (i / 2) * ColumnButtonSize, ColumnButtonSize);
        b->setToolTip(QString::fromUtf8(c.hint));
        b->GroupIndex = group;
        form->*c.member = b;
        ++i;
    }
}
