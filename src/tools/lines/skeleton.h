// What the drawing tools' release steps share: the Z box, the snap marker,
// the first click of the two-click tools, the points of a click with the
// band's offsets, the generation and shape a committing click begins, and the
// look of the lines they make. Every entity a click makes carries that
// click's generation and shape number, so one undo takes all of it back.
#pragma once
#include <cstdint>
#include <string>
#include "state/tooltable.h"
#include "platform/tcolor.h"
#include "tools/lines/tangents.h"

class TCanvas;
class DrawingWindowBase;
struct TDrawEntity;

// The height of a click's points: minus the Z box's number while the box is
// enabled, else 0. Read before the click changes anything: false, with
// "数値入力エラー", when the box holds no number; the click then does nothing.
bool ReadZBox(DrawingWindowBase& window, float& z);

// A click used a snapped or picked point: the beep (unless silenced) and red
// circles shrinking onto it; the smallest stays until the next repaint.
void ShowSnapMarker(TCanvas& canvas, ScreenPoint p);
// A red "×" at a drawing point of the current group, gone at the next
// repaint; written again in the background colour it is taken away.
void ShowCrossMark(TCanvas& canvas, float x, float y, TColor colour = 0x0000FF);
// The same "×" centred on a paint-box pixel.
void ShowCrossMarkAt(TCanvas& canvas, int x, int y, TColor colour = 0x0000FF);
// That "×" alone, not kept for the next repaint to take off: upright and of
// its own size whatever font a text left on the canvas.
void DrawCrossGlyph(TCanvas& canvas, int x, int y, TColor colour);

// The prompts of the line tools: the start point, and the end point once the start is fixed.
inline constexpr const char* StartPointPrompt = "始点を指示してください。(左クリック)";
inline constexpr const char* EndPointPrompt = "左クリック：終点の指示、右クリック：作図キャンセル";

// The first click of the two-click tools: with the Z box's height, the start
// point from the snap, the tangent pick, the typed point or the click, in
// BasePointX/Y and BaseX/Y; the rubber band starts there and the end point
// is asked for.
void TakeFirstPoint(DrawingWindowBase& window, const ToolEvent& event);

// The point of a later vertex: the snapped point, with its marker, or the
// click's; kept in StepScreenX/Y. Typed points give first vertices only.
ScreenPoint TakeStepPoint(TCanvas& canvas, const ToolEvent& event);
// The start of a gesture that reads no Z box: the snapped point with its
// marker, a typed point over both, else the click.
ScreenPoint SnappedOrTypedStart(TCanvas& canvas, const ToolEvent& event);

// A release of the tools that take vertex after vertex: the first vertex by
// a left click alone, every later one by either button.
void ChainedClick(DrawingWindowBase& window, const ToolEvent& event, ToolStepFn first, ToolStepFn later);

// The rubber band's end where the pointer last moved (with the orthogonal
// constraint of the move).
ScreenPoint RubberBandEnd();
// The coordinate band's offsets (OffsetBoxX/Y) in pixels of the current group.
ScreenPoint OffsetPixels();
ScreenPoint operator+(ScreenPoint a, ScreenPoint b);
// A typed end point, then a length and angle (which empties the X and Y
// boxes), take the place of the committing click's end e; offset is added.
void TakeTypedEnd(DrawingWindowBase& window, ScreenPoint offset, ScreenPoint& e);

// The group whose scale turns a click's pixel points into drawing units: the
// snapped points' groups when their scales agree, else the current group.
uint8_t ConversionGroup();

// A committing click's generation and shape: the current drawing's DrawingStep
// and DrawingShapeCounter go up by one and into the entity template.
void BeginShape();

// The line look of new lines: the current layer, colour, style and width, or
// the auxiliary line type (grey, 13, width 1, on its special layer when set).
void SetLineLook();
// The pen's look alone, on the current layer, whatever the line type.
void SetPenLook();
// A new plain line of the current group in the line look: no fill, the
// plain brush, edge number 0, to be drawn by the next incremental draw.
void SetNewLine();

// The template's points from pixel points s and e in units of a group of
// scale `scale`, with the heights of the click's two points.
void SetTemplatePoints(ScreenPoint s, ScreenPoint e, long double scale);

// Whether a tool's new entity writes its statement while macro recording is on.
enum class Recorded : bool { No, Yes };
// Adds the template as a new entity of the current drawing, recorded first
// when asked (RecordMacroStatement). The work mark is the one given, not what
// the template was left with. The new entity, or null when none was added.
TDrawEntity* AddTemplateEntity(DrawingWindowBase& window, Recorded recorded, int32_t workMark = 0);
