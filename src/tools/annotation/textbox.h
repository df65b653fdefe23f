// The text tool's box: the extent of the text to place, measured with the
// font the click will draw it in, turned by the text's angle and anchored at
// one of nine base points. The pointer move draws it, the Shift key moves it
// to the next base point, the angle steps and the right click take it away;
// all of them go through these functions, so the box taken away is always
// the very box that was drawn.
#pragma once
#include <array>

class TCanvas;
struct TDrawEntity;

struct TextBoxCorners {
    std::array<float, 4> x{}, y{};   // lower left, lower right, upper right, upper left before turning
};

// The lower-left corner of the unturned box, w x h pixels, whose base point k
// (0..8) lies at the pointer (px, py); each coordinate rounded to a pixel.
void TextBoxOrigin(int k, float px, float py, float w, float h, float& ex, float& ey);

// The box with lower-left corner (ex, ey), turned by PlaceAngle about the
// pivot (px, py) and moved by the turned offset (RotatedOffsetX/Y).
TextBoxCorners TextBoxAround(float ex, float ey, float px, float py, float w, float h);

// Draws a box with the grey not-xor pen, its corners rounded to whole pixels.
void DrawTextBox(TCanvas& canvas, const TextBoxCorners& box);

// Takes the box on the screen away (TextBoxX/Y, while TextBoxShown and no
// repaint wiped it); afterwards no box is on the screen.
void EraseTextBox(TCanvas& canvas);

// Takes the box on the screen away and draws the box for the pointer (px, py)
// at the current base point (ToolStepCounter) with the last measured size;
// keeps its corners and its origin (NewEndX/Y).
void ShowTextBoxAt(TCanvas& canvas, int px, int py);

// The text record the click makes, as far as its look goes: sizes, style,
// typeface, fill word, angle, group (the click adds the rest).
TDrawEntity TextLookTemplate();

// Measures PlaceText on the canvas in the font the click's text is drawn in
// (the text's own screen font), into TextFrameWidth and TextFrameHeight; a
// memo's box holds all its lines.
void MeasureTextBox(TCanvas& canvas);

// The picture or gradation that fills an outlined one-line text, as a fill
// item of the current drawing; its id goes into the template's colour.
void AddTextFillItem(const TDrawEntity& text);

// RotatedOffsetX/Y from the dialog's offset, the base angle and PlaceAngle.
void TurnTextOffset();
