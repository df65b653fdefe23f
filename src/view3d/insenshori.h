// The hidden-line and shading pass: readies the active drawing's 3D faces
// for Render3DMode (0 wire frame, 1 hidden lines removed, 2 shaded). Hidden
// faces are removed by painting order, so the pass moves every face's edges
// to the end of the list from the farthest face to the nearest.
#pragma once
#include <string>
#include "view3d/plane.h"

// With the light fields of the dialog (read in mode 2 only). False when it
// asked for no repaint: no drawing, or a light it refused.
bool RunHiddenLinePass(const std::string& lightAzimuth, const std::string& lightAltitude);

// A face's corner in the frame of the eye: across the screen, along the line
// of sight, up the screen.
PlanePoint ViewFramePoint(float x, float y, float z);

// The four corners of two faces in the eye's frame: how far behind the other
// face F lies as seen from E (-1, 0, +1 from each of the two stages).
struct FaceCorners {
    PlanePoint c[4];
};
int CompareFaces(const FaceCorners& e, const FaceCorners& f);
