/*
 * Formats entities and picked points as macro text, with coordinates through MacroNumberText for
 * entities and in exponent form for points, and appends lines to the window's memo.
 */
#include "macro/macro_lines.h"
#include <QTextEdit>
#include "app/keisan.h"
#include "store/entities.h"
#include "window/mdichild.h"

std::string MacroNumberText(float value) { return FloatToStrF(value, ffFixed, 10, 2); }

std::string MacroLineText(const TDrawEntity& e) {
    std::string t = std::to_string(e.ShapeNo) + ":LINE(" + std::to_string(e.PolyIndex);
    // Both Z values come after the two X,Y pairs, so a reader must not expect X,Y,Z triples.
    for (float v : {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2}) t += "," + MacroNumberText(v);
    return t + ")";
}

std::string MacroDotText(const TDrawEntity& e) {
    return std::to_string(e.ShapeNo) + ":DOT(" + MacroNumberText(e.X1) + "," + MacroNumberText(e.Y1) + ")";
}

std::string PickedPointText(int n, long double x, long double y) {
    return "hp" + std::to_string(n) + " " + FloatToStrF(x, ffExponent, 7, 4) + " " + FloatToStrF(y, ffExponent, 7, 4);
}

// A window without a memo drops the line silently.
void AddMacroMemoLine(TMDIChild& w, const std::string& line) {
    if (w.MacroMemo) w.MacroMemo->append(QString::fromStdString(line));
}
