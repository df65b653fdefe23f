// The lines the drawing tools add to a drawing window's macro memo: while
// macro recording is on, one statement per recorded entity, and the points
// picked for an external program.
#pragma once
#include <string>
#include <vector>

class DrawingWindowBase;
class QTextEdit;
struct TDrawEntity;

// A coordinate of a statement: two decimals, exponent form beyond ten whole digits.
std::string MacroNumberText(float value);
// "57:LINE(0,1200.00,3450.50,4800.00,3450.50,0.00,0.00)": shape number, edge
// number and the two points with their heights.
std::string MacroLineText(const TDrawEntity& e);
// "60:ELLIPSE(0,100.00,200.00,50.00,1,0,360,0)": shape number, edge number,
// centre, radius a, ratio b/a, start and end angle and rotation of a circle
// (a box), an arc (a sector too: its outline), an ellipse or an elliptical arc.
std::string MacroEllipseText(const TDrawEntity& e);
// "59:SUNPO(0.00,-500.00,1000.00,-500.00)": shape number and the ends of a
// dimension line.
std::string MacroSunpoText(const TDrawEntity& e);
// "58:DOT(1200.00,3450.50)": shape number and the first point.
std::string MacroDotText(const TDrawEntity& e);
// "7:TEXT(100.00,200.00,0,250,250,AB)": shape number, origin, angle, height
// and width fields, then the text; the "," before the text keeps a width
// field and a text that starts with a digit apart.
std::string MacroTextText(const TDrawEntity& e);
// A recorded text as it reads back exactly from a saved macro: as it stands,
// or between double quotes with its quotes, ";", "\", "/", "(" and control
// characters written "\xHH".
std::string MacroQuotedText(const std::string& text);
// The text of a recorded TEXT statement: a quoted one unescaped, any other as it stands.
std::string MacroUnquotedText(const std::string& text);
// "hp3 1.200000E+0003 3.450500E+0003": the n-th point picked for an external
// program, y measured upward from the paper's lower edge.
std::string PickedPointText(int n, long double x, long double y);
// "hn a b c e": a range picked for an external program, its corners in the
// same form.
std::string PickedRangeText(long double a, long double b, long double c, long double e);
// The exchange file's first records for an external program: "hq", the base
// angle, and the widths, heights, spacings and colours of the ten text
// classes at k drawing units a paper millimetre.
std::vector<std::string> ExchangeHeaderRecords(long double baseAngle, long double k);

// The statement recorded for an entity, chosen by its kind: LINE, DOT,
// SUNPO, ELLIPSE (circle, arc or sector, elliptical arc, ellipse) or TEXT; empty for a
// kind nothing records.
std::string RecordedStatement(const TDrawEntity& e);
// While macro recording is on, the entity's statement as the last line of
// the window's memo. Every drawing tool that records calls it for the
// template just before the entity is made.
void RecordMacroStatement(DrawingWindowBase& window, const TDrawEntity& e);

// Adds a line at the end of the window's macro memo.
void AddMacroMemoLine(DrawingWindowBase& window, const std::string& line);

// While one lives, the lines added to its window's memo are gathered. When
// it ends, a few go into the memo at once; a figure of thousands waits in a
// plain buffer for the idle loop (or the first reader), since the memo's
// document costs microseconds a line and the placement should not wait for it.
class MacroMemoBatch {
public:
    explicit MacroMemoBatch(DrawingWindowBase& window);
    ~MacroMemoBatch();
    MacroMemoBatch(const MacroMemoBatch&) = delete;
    MacroMemoBatch& operator=(const MacroMemoBatch&) = delete;
    // The buffer of the batch gathering the window's lines, a new line begun
    // in it; null when no batch gathers them.
    static std::string* BeginLine(DrawingWindowBase& window);

private:
    DrawingWindowBase& window_;
    MacroMemoBatch* outer_;
    std::string lines_;
    int count_ = 0;
};

// Puts the lines still waiting for the memo into it. Whatever reads or
// changes the memo's text calls it first.
void CatchUpMacroMemo(QTextEdit& memo);
// Empties the memo, with the lines still waiting for it.
void ClearMacroMemo(QTextEdit& memo);
