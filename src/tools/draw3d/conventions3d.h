// What every tool of the 3D view shares: where a point of the drawing appears
// and which point lies under the pointer, the work plane's own coordinates and
// its normal, how a click, a snapped end point or a typed point becomes a 3D
// point, the faces a 3D figure is stored as, its one undo stamp, the sweep
// that lifts a flat figure into a solid, and the pen that erases a rubber band.
// World z is stored negated: a point above the ground has a negative z.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include "input/plane3d.h"
#include "tools/lines/tangents.h"   // ScreenPoint
#include "platform/canvas.h"
#include "state/tooltable.h"

class DrawingWindowBase;

// ---- Screen and pointer ------------------------------------------------

// The paint-box position of a world point in the current 3D view, with the
// group scale s; unrounded.
ScreenPoint ScreenOf3D(long double x, long double y, long double z, long double s);

// ---- The work plane's frame ----------------------------------------------

// N(c): the vector of length c along the work plane's normal; (0, 0, -c) on
// a level plane, which points up since z is stored negated.
Point3D PlaneNormal(long double c);
// The two ways a tool applies it: lift adds all three components, offset adds
// x and y and takes z away.
Point3D Lift(Point3D p, Point3D n);
Point3D OffsetBy(Point3D p, Point3D n);

struct PlaneCoords {
    long double u = 0, v = 0;   // along the plane's trace, and across it (downward, as screen y)
};
// The plane coordinates of a world offset; the part along the normal is dropped.
PlaneCoords PlaneCoordinates(long double dx, long double dy, long double dz);
// The world offset of plane coordinates (p, q), n along the normal: the
// inverse of PlaneCoordinates.
Point3D PlacePlanePoint(long double p, long double q, long double n = 0);
// Degrees anticlockwise on the screen of plane coordinates, 90 straight up.
long double PlaneDirectionAngle(PlaneCoords c);

// ---- Figures in the plane ------------------------------------------------

// Plane coordinates turned by a radians.
PlaneCoords TurnedInPlane(PlaneCoords p, long double a);
// A figure's own direction against the plane's, radians: D3CoordAngle less
// the base angle.
long double FigureTurn3D();
// The same the other way, in degrees: the base angle over the plane's, the
// turn a figure takes when it is not turned by a click.
long double AlongAxes3D();
// The parameter angle (degrees) of the angle theta (degrees) from an
// ellipse's own x direction, r the ratio of its radii; theta itself for a circle.
long double ParameterAngle(long double theta, long double r);
// The point of parameter t (degrees) of the ellipse of radius a and ratio r
// turned by rho degrees: plane coordinates relative to its centre.
PlaneCoords CurvePoint(long double a, long double r, long double rho, long double t);
// The 24 points of that ellipse, one every 15 degrees of t from 0, turned by
// `turn` radians in the plane's own sense and moved by m.
void EllipsePoints3D(std::span<PlaneCoords, 24> out, long double a, long double r, long double turn, PlaneCoords m);

// The top of corner k (0..3) of a four-cornered figure swept about its
// centre, before the sweep vector: scaled by rx across one pair of sides and
// by ry across the other. v holds the corners' offsets from the centre.
Point3D CentredTopOffset3D(const std::array<Point3D, 4>& v, size_t k, long double rx, long double ry);
// The same for a figure swept from its corner v[0], which stays: scaled by rx
// along the side to v[1] and by ry along the side to v[3].
Point3D CornerTopOffset3D(const std::array<Point3D, 4>& v, size_t k, long double rx, long double ry);

// ---- Points of a click ---------------------------------------------------

// What a snapped end point off the work plane becomes (each tool chooses by
// whether Ctrl alone is held at the release).
enum class SnappedOffPlane : uint8_t {
    DropOntoPlane,   // its foot on the plane; the Z box reads 0
    KeepHeight,      // the point itself; the Z box shows its distance from the plane
};
// The first point of a 3D figure from the release at (X, Y): the snapped end
// point, else the point under the pointer, then a typed point in place of
// either. Leaves BasePointX/Y (its pixels), BaseX/Y (their plan point),
// Start3DSnapped, the Z box and ZBoxNonZero as the rules say, and sets
// PreviewEraseSkipOnce. Without a work plane a clicked point lies on the
// ground; each tool gives it the height it takes from the Z box.
Point3D TakeFirstPoint3D(DrawingWindowBase& window, int X, int Y, SnappedOffPlane snapped);
// A later point: its pixels go to NextPointX/Y. A snapped or typed point
// comes back; a plain click gives nothing, for the tool takes the point the
// pointer move last worked out for its rubber band.
std::optional<Point3D> TakeLaterPoint3D(DrawingWindowBase& window, int X, int Y, SnappedOffPlane snapped);

// ---- Figures -------------------------------------------------------------

// The face side that looks at the eye: the offset, 1/2000 of the scale
// denominator along the normal, that puts a flat face on it, seen from p0.
Point3D EyeSideOffset(Point3D p0);
// One finished figure's undo stamp: a new generation, shape and fill number
// of the current drawing, into the entity template. Every edge of every face
// of the figure carries it, so one undo takes the whole figure back.
void StampFigure3D();
// A further face of a figure stored in parts under its one stamp: the next fill
// number of the current drawing, and the next shape number with shapeToo.
void NextFaceNumbers3D(bool shapeToo);
// The look of face edges in the entity template: current group, layer, pen
// and face colour (grey auxiliary lines with the auxiliary type, for the tools
// that take it: auxLook); DrawMode stays as the 3D dispatch set it.
void SetFaceEdgeLook(bool auxLook = true);
// One face: an edge from each corner to the next and back to the first, the
// edge numbers -1 .. -(n - 1) and n on the closing edge. The caller draws the
// figure with ImageDraw2 once its last face is in.
void AppendFace3D(std::span<const Point3D> corners);
// The faces of a tool that draws them opaque whatever the 3D option says,
// while it lives; then the template's draw mode is the dispatch's again, so
// that no later tool inherits it.
class OpaqueFaces3D {
public:
    OpaqueFaces3D();
    ~OpaqueFaces3D();
    OpaqueFaces3D(const OpaqueFaces3D&) = delete;
    OpaqueFaces3D& operator=(const OpaqueFaces3D&) = delete;

private:
    uint16_t kept_;
};

// ---- Sweep ---------------------------------------------------------------

// The height of a sweep from its release: the pointer's rise over the flat
// figure's last point (NextPointY) in drawing units, or the height of a
// snapped end point above zBoxZ (the stored z of the Z box), or the typed X
// value. Uses up the snap and the typed point.
long double SweepHeight(float pointerY, float zBoxZ);
// After the flat figure's last click when sweeping: the pointer now sets the height.
void EnterSweepStep3D();
// The last click of a flat figure whose points are in the vertex arrays: goes
// on to the sweep step, or readies the stamp and face look and says true when
// the flat figure is to be stored now.
bool FlatFigureReleased3D();
// The offset of the swept copy: against the normal on a work plane, else
// straight up; applied with OffsetBy.
Point3D SweepOffset(long double h);
// The lift of a swept figure's bottom off what was drawn: a thousandth of the
// scale, along the sweep on a work plane, else straight up; applied with OffsetBy.
Point3D SweepBottomLift(long double h);

// ---- The preview frame's pieces ------------------------------------------

// The Z box's height as a stored z into InputZ: 0 for an empty box; a text
// that is no number (being typed) leaves it as it was.
void ReadZBox(DrawingWindowBase& window);
// Ctrl alone held at a release.
bool CtrlAlone(const ToolEvent& event);
// A 3D arm's rubber band: the strokes its last move drew on the paint box
// with their pens, so that drawing them once more (not-xor) takes exactly
// them off, however the pointer's points have moved since.
class Band3D {
public:
    // Takes the band off when it is still on the paint box (no refill since).
    void TakeOff(DrawingWindowBase& window);
    // Starts a new band on the window's canvas, in the not-xor mode.
    TCanvas& Begin(DrawingWindowBase& window);
    // Goes on with the band; what a refill took off is forgotten.
    TCanvas& Extend(DrawingWindowBase& window);
    // Each draws with the canvas's current pen and keeps the stroke.
    void Line(TCanvas& canvas, TPoint a, TPoint b);
    void Polyline(TCanvas& canvas, std::span<const TPoint> points);
    void Polygon(TCanvas& canvas, std::span<const TPoint> points);
    bool Shown() const { return !strokes_.empty(); }

private:
    struct Stroke {
        TPen pen;
        bool closed = false;
        std::vector<TPoint> points;
    };
    std::vector<Stroke> strokes_;
    uint64_t serial_ = 0;
};

// The opening of a 3D arm's move: the last band taken off and a new one
// begun; in the sweep step drawSweep draws it. The canvas for the arm's flat
// band, or nullptr when there is none to draw.
TCanvas* BeginMove3D(DrawingWindowBase& window, Band3D& band, long double pixelY,
                     void (*drawSweep)(TCanvas&, long double));
// The opening of a figure arm's release: the sweep step's click goes to
// sweep, a first click to first; true when the arm's later step goes on,
// with its band taken off.
bool LaterRelease3D(DrawingWindowBase& window, const ToolEvent& event, Band3D& band,
                    void (*sweep)(DrawingWindowBase&), void (*first)(DrawingWindowBase&, const ToolEvent&));
// The sweep step's release of a figure arm: the height, then the band off,
// the steps' flags cleared, the face look (auxLook as SetFaceEdgeLook) and the
// stamp; none for a height of 0, and the sweep step stays.
std::optional<long double> BeginSweepStore3D(DrawingWindowBase& window, Band3D& band, bool auxLook);
// Plane coordinates as world offsets.
std::vector<Point3D> PlacedInPlane(std::span<const PlaneCoords> corners);
// World offsets into the vertex arrays from 1, ring after ring, as far as they reach.
void CarryToVertices3D(std::initializer_list<const std::vector<Point3D>*> rings);
// The point the 3D tools take under paint-box pixels: on the work plane, or
// on the ground raised to the Z box height (InputZ).
Point3D FramePointUnder(long double px, long double py);
// The pixel of a world point with the group scale s, rounded halves to even;
// GroundPixel3D is the pixel of its plan position at height 0.
TPoint Pixel3D(Point3D p, long double s);
TPoint GroundPixel3D(Point3D p, long double s);
// The face pen of the previews, solid and of width 1: the face colour, or
// black or white against the background where the face has no colour of its
// own; with auxSubstitute the grey dots of the auxiliary type instead.
void SetFacePen3D(TCanvas& canvas, bool auxSubstitute);
// The sweep vector for the pointer at pixel y: the height of y over the
// click that fixed the flat figure along the work plane's normal. The top of
// a corner p is OffsetBy(p, SweepVectorAt(y)).
Point3D SweepVectorAt(long double pixelY);
// One side face of a swept figure on the screen: bottom a, bottom b, top b,
// top a; the side at a belongs to the face before unless it is closed.
void DrawSideFace3D(Band3D& band, TCanvas& canvas, Point3D a, Point3D b, Point3D topA, Point3D topB,
                    bool closed = false);

// ---- Rubber band and read-outs -------------------------------------------

// The not-xor pen that takes a 3D rubber band off by drawing it once more.
void SetRubberBandErasePen3D(TCanvas& canvas);
// A number as the 3D tools show it: rounded to hundredths.
std::string StatusNumber3D(long double v);
