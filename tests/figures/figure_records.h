// A held figure's record as the figure tests make them: a kind and its
// points, blue, line type 1, width 1, live.
#pragma once
#include "store/entities.h"

inline TFigureEntity FigureRecord(uint8_t kind, float x1, float y1, float x2, float y2, TColor colour = 0xFF0000) {
    TFigureEntity r;
    r.Kind = kind;
    r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2;
    r.Colour = colour;
    r.LineType = 1;
    r.Width = 1;
    r.Step = 1;
    r.Text = " ";
    return r;
}
