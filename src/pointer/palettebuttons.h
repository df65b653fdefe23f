// The buttons of the drawing and modify palettes by name, the hidden glyph
// holders among them (defined with the tool table, which shows a chosen
// variant's glyph through it).
#pragma once

class TSpeedButton;

// nullptr when neither palette has a button of that name.
TSpeedButton* PaletteButton(const char* name);
