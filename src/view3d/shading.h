// What the shading mode adds to the hidden-line pass: the light of the run, the
// grey shadow lines ("kage") the face edges cast on the ground, and each
// face's colour by how it stands to the light.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include "platform/programstate.h"

// The light of the last shading run, in degrees.
inline float LightAzimuth = 0, LightAltitude = 0;
KEEP_START_VALUE(LightAzimuth, LightAltitude);

struct TDrawEntity;
// An edge of a 3D face, live in slot d: a line of a closed figure that is no
// shadow and no entity kept flat. The pass orders, fills and shades these.
bool FaceEdge3D(const TDrawEntity& e, uint8_t d);

struct ShadingLight {
    long double azimuth, altitude;   // degrees
};
// The dialog's two light fields, both read before anything changes: nullopt
// when either is no number or the altitude lies outside (0, 90].
std::optional<ShadingLight> ReadShadingLight(const std::string& azimuth, const std::string& altitude);

// Where the light puts the shadow of (x, y, z) on the ground (z grows downward).
struct GroundPoint {
    long double x, y;
};
GroundPoint ShadowOnGround(float x, float y, float z, const ShadingLight& light);

// A face's colour from its fill, turned by delta degrees towards white when
// lit (side > 0), towards black when turned away (side < 0).
int32_t ShadedColour(int32_t fill, long double delta, int side);

// The run's own generation: the old shadow lines go as an in-place edit of it,
// and with shadows on every face edge above the ground casts a new one.
void CastShadowLines(uint8_t d, const ShadingLight& light);
// Every face edge's Pattern gets its face's colour (after the faces are ordered).
void ColourFaces(uint8_t d, const ShadingLight& light);
