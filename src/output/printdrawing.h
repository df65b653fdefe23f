// Printing a drawing window's drawing.
#pragma once

class DrawingWindowBase;

// Prints the drawing of the window with the print origin picked on it.
void PrintDrawingWindow(DrawingWindowBase* window);
