// Text entities (kind 4) of the redraw, and the font record that texts and
// dimension values share.
#pragma once
#include <string>
#include "render/renderstate.h"
#include "store/entities.h"

// The face of dimension values, and of texts whose font is not in the list.
inline constexpr const char* DefaultTextFace = "ＭＳ ゴシック";

// Completes the record (default character set, outline fonts), keeps it in
// TextLogFont and TextFontName and gives it to the canvas.
void UseTextFont(TCanvas& c, TLogFont lf);

// The face of a text: its item of the main window's font list, "@" in front
// for vertical writing.
std::string TextFaceName(const TDrawEntity& e);

// Whether CurEntity, a text, reaches into the back image and is a pixel
// high or more: the draw of a new text and a repaint ask the same.
bool TextInSight(const RenderSurface& s);
// Draws CurEntity, a text, and stores its box (X2, Y2) and width (Z1).
void DrawTextEntity(const RenderSurface& s);
// The same without the redraw's tests and pen mode: font, glyphs and box.
void DrawTextGlyphs(const RenderSurface& s);
// The extent DrawTextGlyphs writes into CurEntity, measured without drawing:
// a text made on a hidden layer has it from the start, not first when shown.
void StoreHiddenTextExtent(const RenderSurface& s);

// The font record of a text whose height is LineType / k x Zoom.
TLogFont TextFontFor(const TDrawEntity& e, long double k);
// k of the screen font: by the scale while FontSizeFollowsScale is set, else fixed.
long double TextSizeDivisor(const TDrawEntity& e);
// The length along its baseline that a draw at the working zoom gives a
// text, in drawing units; a writer measures a text never drawn with it.
long double MeasureTextLength(const TDrawEntity& e);
// Where the glyphs of a text anchored at (sx, sy) at an angle (degrees) and
// of height h are output: one cell height above the anchor.
TPoint TextOrigin(float sx, float sy, int32_t angle, long double h);

// Filled texts: the glyphs of CurEntity, output at (x, y) of the back image
// with TextLogFont, filled from the text's fill items.
void DrawFilledText(const RenderSurface& s, int x, int y);
