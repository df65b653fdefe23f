// Button grid shared by the palettes: three buttons a row.
#pragma once
#include <initializer_list>
#include <QLabel>
#include <QWidget>
#include "palettes/btimagedlg.h"
#include "platform/speedbutton.h"
#include "platform/tcolor.h"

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

// The snap and modify palettes: 25-pixel buttons in two columns (lefts 1 and
// 27) from y = 17, under the title band.
inline constexpr int ColumnButtonSize = 25;
inline TSpeedButton* makeColumnButton(QWidget* form, const char* name, int index) {
    return new TSpeedButton(form, name, index % 2 ? 27 : 1, 17 + index / 2 * ColumnButtonSize, ColumnButtonSize);
}

// The title band `Panel1` of a palette (white bold caption on its colour) and
// the shape under it.
QLabel* makeTitleBand(QWidget* form, const char* caption, TColor colour, const char* shape, TColor shapeColour);
