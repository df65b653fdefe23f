// Screen metrics as the program asks for them: size in pixels and millimetres
// and the logical resolution fonts and sizes are computed with.
#pragma once

int ScreenWidth();          // pixels of the primary screen
int ScreenHeight();
int ScreenWidthMm();        // physical size; derived from 96 dpi where the screen does not say
int ScreenHeightMm();
int ScreenLogPixels();      // LOGPIXELSX/LOGPIXELSY of the screen: 96
