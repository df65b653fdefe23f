// The script of an external transformation, run a step at a time in a
// drawing window: its "#" commands ask for a selection, points and options;
// "#e" writes the exchange file, runs the batch file's program after the
// user agrees, and draws what it wrote back.
#pragma once
#include <string>

class DrawingWindowBase;

// Interprets the next commands of the script in the main window's RichEdit1.
void Gaiburead(DrawingWindowBase& window);

