// 3D projection of the active drawing and the work plane of the 3D tools:
// pure functions of their arguments and of the program-wide view values.
// Results are extended precision; callers store them as float.
#pragma once
#include <array>
#include <cstdint>
#include "state/toolstate.h"          // View3DFactor
#include "platform/programstate.h"
#include "state/view3d_settings.h"   // View3DElevation, D3CentreX, D3CentreY

// View angles in units of 0.2 degree (radians = value * pi / 900).
inline float View3DRotation = 0;
inline float View3DRotationStart = 0, View3DElevationStart = 0.1f;
inline uint8_t ProjectCurrentAngles = 0;   // forward projections use the current, not the start angles
inline uint8_t ViewDistanceInfinite = 0;   // parallel projection
inline uint8_t WorkPlaneMode = 0;          // drawing-coordinate work plane (also parallel)
inline uint8_t WorkPlaneDefined = 0;
inline uint8_t WorkPlaneLevel = 0;         // the work plane is level at PlaneCornerZ[0]
inline uint8_t Render3DMode = 0;           // 0 wireframe, 1 hidden lines, 2 shading
inline uint8_t HideLines3D = 0;
inline std::array<float, 4> D3PlaneLine{};          // x1, y1, x2, y2
inline float DrawCoordAngle1 = 0, DrawCoordAngle2 = 0;   // turn about the vertical, tilt (radians)
inline std::array<float, 3> PlanePointsX{}, PlanePointsY{}, PlanePointsZ{};   // P0, P1, P2
inline std::array<float, 5> PlaneCornerX{}, PlaneCornerY{}, PlaneCornerZ{};   // O, A, C, D
inline float LastPoint3DX = 0, LastPoint3DY = 0, LastPoint3DZ = 0;
inline float BaseCoordAngle = 0;           // degrees
inline float D3CoordAngle = 0;             // radians

using Real = long double;

// A plan point turned by theta (radians) about the paper's lower-left corner
// (0, H): its x, y and its distance w from the lower paper edge.
struct PaperCornerTurn {
    Real x, y, w;
};
PaperCornerTurn TurnAboutPaperCorner(Real x, Real y, Real theta, Real H);

// True when the view is a parallel projection.
bool ParallelView();

// Drawing point (height 0) to projected view coordinates, in drawing units.
Real Rd3changex(float x, float y);
Real Rd3changey(float x, float y);
Real Rd3changeyz(float x, float y, float z);
Real Rd3changexm(float x, float y);
Real Rd3changeym(float x, float y);
// The forward projection of the view as it stands, its sines and cosines
// worked out once: for projecting many points. Rd3changex, Rd3changey and
// Rd3changeyz give the same values; withHeight readies YZ.
class ForwardProjection3D {
public:
    explicit ForwardProjection3D(bool withHeight = false);
    // The 3D view window's projection: perspective with the current angles,
    // whatever the drawing window's distance, work plane or drag say.
    struct PerspectiveNow {};
    ForwardProjection3D(PerspectiveNow, bool withHeight = false);
    Real X(float x, float y) const;
    Real Y(float x, float y) const;
    Real YZ(float x, float y, float z) const;
    // When the plan is only turned about the paper's lower-left corner and
    // tilted (a parallel or a level view): X is x cos a - (H - y) sin a and
    // Y is H - ((H - y) cos a + x sin a) tilt. True, with those values.
    struct PlanTurn {
        double cosA, sinA, H, tilt;
    };
    bool TurnOnly(PlanTurn& turn) const;

private:
    void setUp(Real theta, Real phi, bool parallel, bool withHeight);
    struct Turned {
        Real x, y, w;
    };
    struct Plane {
        Real x, y;
    };
    Turned turn(float x, float y) const;
    Plane forward(float x, float y) const;
    Real H = 0, F = 0, phi = 0;
    bool parallel = false, heightUp = false;
    Real cosTheta = 0, sinTheta = 0, cosPhi = 0, sinPhi = 0, tanPhi = 0;
    Real cosHeight = 0, sinHeight = 0;   // of the parallel view's height angle
};
// Projected coordinates back to the plan point at height 0.
Real d3changex(float sx, float sy);
Real d3changey(float sx, float sy);
Real d3changexm(float sx, float sy);
Real d3changeym(float sx, float sy);
// The work-plane point under window pixel (px, py): selector 1 x, 2 y, 3 z.
Real d3changeh(uint8_t selector, float px, float py);
Real D3heimensuisen(uint8_t selector, float x, float y, float z, Real alpha, Real beta,
                    float x1, float y1, float x2, float y2);
Real D3sweepx(Real length, Real a2, Real a3);
Real D3sweepy(Real length, Real a2, Real a3);
Real D3sweepz(Real length, Real a2, Real a3);
Real zahyo_x(float x, float y, float z);
Real zahyo_y(float x, float y, float z);
Real nyuryokux(Real dx, Real dy, Real x0, Real y0, Real z0);
Real nyuryokuy(Real dx, Real dy, Real x0, Real y0, Real z0);
Real nyuryokuz(Real dx, Real dy, Real x0, Real y0, Real z0);
Real d3chokkaku(uint8_t selector, float x, float y, float z);
bool heimencheck(float x, float y, float z);

// One point of an entity (or of the paper frame) in a 3D view, with the
// group scale s: rotation about the paper's lower-left corner, tilt and
// height. elevation and baseY receive the per-point intermediate values.
struct Projected3D {
    Real x = 0, y = 0;
    Real elevation = 0;   // 0.2-degree units
    Real baseY = 0;       // tilted y of the point at height 0
};
Projected3D ProjectPoint3D(Real x, Real y, Real z, Real groupScale);

KEEP_START_VALUE(View3DRotation, View3DRotationStart, View3DElevationStart, ProjectCurrentAngles,
                 ViewDistanceInfinite, WorkPlaneMode, WorkPlaneDefined, WorkPlaneLevel, Render3DMode,
                 HideLines3D, D3PlaneLine, DrawCoordAngle1, DrawCoordAngle2, PlanePointsX, PlanePointsY,
                 PlanePointsZ, PlaneCornerX, PlaneCornerY, PlaneCornerZ, LastPoint3DX, LastPoint3DY, LastPoint3DZ, BaseCoordAngle,
                 D3CoordAngle);
