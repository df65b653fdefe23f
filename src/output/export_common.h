// What the vector exports share: which entities they write, the print pen
// an entity draws with, arc sweeps, their number forms and deflate.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "exchange/formats.h"
#include "store/entities.h"

// A start angle in [0, 360) and a span in (0, 360] (0 only for equal
// angles), counter-clockwise, from angles whose end below the start wraps once.
struct ArcSweep {
    double start = 0, span = 0;
};
ArcSweep ArcSweepOf(double startDegrees, double endDegrees);

// A live entity of slot d on a shown layer and group, not an auxiliary line,
// whose group scale puts it at a finite place.
bool ExportShows(const TDrawEntity& e, uint8_t d, const FileContext& context);
// Stored units per paper millimetre of the entity's group.
float ExportDivisor(const TDrawEntity& e, const FileContext& context);
// Nothing to draw: all six coordinates 0, a circle of no width or height,
// an arc or ellipse of radius 0. The exports leave these out.
bool ExportDegenerate(const TDrawEntity& e);

// A copy with the measures a draw would have stored, where it never was
// drawn: a text's length along its baseline, a dimension's value anchor and angle.
TDrawEntity ExportMeasured(const TDrawEntity& e);

// The print pen of the entity's colour: its colour (an entity of the last
// slot set to -1 keeps its own), thickness and dash lengths in millimetres.
struct PrintPen {
    TColor Colour = 0;
    double Thickness = 0;
    float Spacing = 0, Short = 0, Long = 0;
};
PrintPen PrintPenOf(const TDrawEntity& e, const FileContext& context);

// "12.50", "0.00" (never "-0.00").
void AppendFixed2(std::string& out, double v);
// The shortest form of up to 15 digits of v as a 32-bit value: "0.100000001490116".
void AppendFloatG15(std::string& out, float v);
// v to the nearest hundredth, then as AppendFloatG15: "12.3400001525879".
void AppendHundredths(std::string& out, double v);

// One zlib stream (RFC 1950) or one gzip member (RFC 1952, time 0) of in at
// level 6, window 15, memory level 8; false with zlib's message when it fails.
enum class DeflateWrap { Zlib, Gzip };
bool DeflateBytes(std::string_view in, std::string& out, std::string& error, DeflateWrap wrap);
