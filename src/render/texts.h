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

// Draws CurEntity, a text, and stores its box (X2, Y2) and width (Z1).
void DrawTextEntity(const RenderSurface& s);

// Filled texts: the glyphs of CurEntity, output at (x, y) of the back image
// with TextLogFont, filled from the text's fill items.
void DrawFilledText(const RenderSurface& s, int x, int y);
