// What the circle tools share between their clicks: the stored box of a
// circle, the rubber band that one function draws and the click replays to
// take it away, the later point with its tangent picks, the single circle
// (fill picture, face, outline) and the double one (base, ring face, two
// outlines), and the refusal. Every entity a click makes carries that click's
// generation and shape number, so one undo takes all of it back.
#pragma once
#include <array>
#include "state/tooltable.h"
#include "tools/lines/band_shapes.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/tangents.h"

class TCanvas;
class DrawingWindowBase;

// A circle's box in stored drawing units (offset included), corners in the
// order the tool gives them.
struct CircleBox {
    long double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The stored point of a paint-box pixel: the current group's drawing units
// plus the turned offset `shift`.
DrawingPoint StoredPoint(ScreenPoint p, DrawingPoint shift);
// The stored box of the circle about c of radius r (pixels), the corner of
// smaller pixels first.
CircleBox StoredCircleBox(ScreenPoint c, long double r, DrawingPoint shift);
// The box grown by `by` drawing units on every side (shrunk for a negative
// one); a box given right to left grows the other way.
CircleBox GrownBox(const CircleBox& b, long double by);

// Every circle drawn doubled: not while a cut-out draws its hole.
bool CircleDoubled();

// ---- the band ---------------------------------------------------------------
// The circle about c of radius r in the tool pen, or doubled: the outer and
// inner circle in the pen, the given one grey dash-dot.
void AddCircleToBand(BandBuilder& band, ScreenPoint c, long double r);
// Shows the band built for this move and keeps it for the erase.
void ShowCircleBand(TCanvas& canvas, const BandBuilder& band);
// The band a move showed since the last click, drawn once more to take it
// away; nothing when no move drew one or a repaint took it. Forgotten after.
void EraseCircleBand(TCanvas& canvas);
// A band of this gesture is on the screen: a move drew it since the click
// and no repaint took it.
bool CircleBandShown();
// A move of this gesture drew a band since the click (it may since have
// gone with a repaint): what the band ends at stands for the click.
bool CircleBandMoved();
// The start of a move: the anchor back in pixels from BaseX/Y, the last band
// taken away (or, when off the screen, left as it is).
void BeginCircleBandMove(TCanvas& canvas);
// The arms' reset: no band kept.
void ForgetCircleBand();

// ---- the clicks ---------------------------------------------------------------
// The later point of a click: the snap (with its marker), else the release;
// a typed point wins. StepScreenX/Y keep it.
ScreenPoint CircleLaterPoint(DrawingWindowBase& window, ScreenPoint release);
// The point of a picked circle (WorkShapeB) on the line from b through its
// centre: the near one when the pick lies nearer b than the picked circle's
// points square to that line, else the far one; `none` when b is its centre.
ScreenPoint TouchOnLineOfCentres(ScreenPoint b, ScreenPoint none);
// The foot of the perpendicular from b on the picked line (WorkShapeB).
ScreenPoint FootOnPickedLine(ScreenPoint b);
// A picked figure's point in pixels of the working view alone.
ScreenPoint PickOnScreen(float x, float y);

// A click that ends a figure: the first-point prompt, the state back to the
// first point, the offset turned and, when it makes something, the
// generation and shape begun.
DrawingPoint BeginCircleClick(const char* firstPrompt, bool makes = true);
// A refusal: the message in the warning colour.
void RefuseCircle(const char* message);

// The release of the two-click circle tools: the first point (the snap, the
// point a tangent pick touched, the typed point or the click) with the
// prompt for the next, or the tool's later click.
void TwoClickCircleRelease(DrawingWindowBase& window, const ToolEvent& event, const char* laterPrompt,
                           void (*later)(DrawingWindowBase&, const ToolEvent&));

// ---- three points on the circle ------------------------------------------------
// The three-point tools keep their first and second point in world units
// (RefPoint1X/Y, RefPoint2X/Y), so that a zoom between the clicks moves them
// along; each is marked by a red cross.
struct PixelCircle {
    ScreenPoint centre;
    long double radius = 0;
};
// The circle through three pixel points; false for points on one line.
bool CircleThroughPoints(ScreenPoint a, ScreenPoint b, ScreenPoint c, PixelCircle& out);
// The first and second point in pixels of the current view.
ScreenPoint FirstThreePoint();
ScreenPoint SecondThreePoint();
// The crosses of the points taken: the second's once the third is asked for.
void ShowThreePointCrosses(TCanvas& canvas);
// The crosses written over in the background colour.
void RemoveThreePointCrosses(TCanvas& canvas);
// A point of the first two clicks: the snap with its marker, else `click`;
// a typed point wins.
ScreenPoint ThreePointClickPoint(DrawingWindowBase& window, ScreenPoint click, bool first);
// The release: the first point with its cross (the second asked for by
// `secondPrompt`), then the tool's second and third click; nothing while
// both steps are set and no point is taken (after a cancel).
void ThreePointRelease(DrawingWindowBase& window, const ToolEvent& event, const char* secondPrompt, ToolStepFn second,
                       ToolStepFn third);
// The start of a move: the crosses back after a repaint; true once the third
// point is asked for, with the last band taken away.
bool ThreePointBandMove(TCanvas& canvas);
// The first click of the three-point tools: the point with its cross, then
// `prompt` asks for the second.
void TakeFirstOfThreePoints(DrawingWindowBase& window, const ToolEvent& event, const char* prompt);

// ---- the entities ---------------------------------------------------------------
// A single circle with box b: the fill picture and the face when the fill
// asks for one (not for the auxiliary line type), then the outline with its
// statement. The caller draws what was made.
void EmitCircle(DrawingWindowBase& window, const CircleBox& b);
// A double circle: the grey base circle (when shown), unless depoly the fill
// picture over the first box and the ring face from the first circle to the
// second, then the first and the second outline (a shape of its own under
// depoly), each with its statement. The seam joins the circles at their
// boxes' second x. The caller draws what was made.
void EmitDoubleCircle(DrawingWindowBase& window, const CircleBox& base, const CircleBox& first, const CircleBox& second);
// The circle of box b as the settings want it, drawn: single, or doubled
// with the first and the second box; with workMarks the figure is counted
// in WorkMarkCounter (twice for a double one with its base).
void EmitCircleFigure(DrawingWindowBase& window, const CircleBox& b, const CircleBox& first, const CircleBox& second,
                      bool workMarks);
// The same doubled about b: the outer offset outside, the inner one inside.
void EmitConcentricCircle(DrawingWindowBase& window, const CircleBox& b, bool workMarks);
