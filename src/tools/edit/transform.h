// What the transforms of the edit commands share about the records they
// change: an elliptical arc's turn, and the shape the arc family takes under
// the magnification of a move or copy, which the drag's outlines show and
// the carry-out stores alike.
#pragma once
#include <cstdint>
#include <string>
#include "store/entities.h"

// The turn of an elliptical arc (kinds 13 and 33) in thousandths of a degree.
// A filled one that is part of a closed figure keeps it as the decimal
// number of its text, for its Pattern belongs to the figure's fill.
bool TurnKeptInText(const TDrawEntity& e);
int32_t EllipticalTurn(const TDrawEntity& e);
void SetEllipticalTurn(TDrawEntity& e, int32_t thousandths);

// A value about to be stored as a whole number of a record; EMathError where
// it has no finite value.
int32_t CheckedRound(long double v);

// The arc family's geometry: first radius (X2), its flag or ratio (Y2), the
// rotation in degrees, the start and end angles (Z1, Z2), and the kind.
struct CurveShape {
    uint8_t kind = 0;
    long double radius = 0, ratio = 0;
    long double turn = 0;
    long double from = 0, to = 0;
    bool lineTypeNegated = false;   // an arc flagged 2.0 lost its flag
};

// The arc-family kinds the transform commands reshape.
bool CurveKind(uint8_t kind);
// Kinds whose Z1..Z2 are angles (the ellipses keep their rotation in Z1).
bool AngledCurveKind(uint8_t kind);

// The ends a transform carries of a record outside the arc family, each as
// its x, y and height: a point (kind 6) has its position alone, and its
// unused second pair and height stay as stored.
template <class Record, class Map> void ForEachEnd(Record& e, Map&& map) {
    map(e.X1, e.Y1, e.Z1);
    if (e.Kind != ekPoint) map(e.X2, e.Y2, e.Z2);
}

// An entity's rotation in degrees: an elliptical arc's as EllipticalTurn
// reads it, an ellipse's from Z1, else 0.
template <class Record> long double CurveTurn(const Record& e);

// What the curve becomes under the magnification (sx, sy). Unequal factors
// turn an arc into an elliptical arc (a closed figure's filled arc into a
// filled elliptical arc); `copy` leaves the other filled arcs as they are.
// A negative factor mirrors the angles. EMathError where no finite shape results.
template <class Record> CurveShape ScaledCurve(const Record& e, long double sx, long double sy, bool copy);
// The shape written back into a record.
template <class Record> void ApplyCurve(Record& e, const CurveShape& shape);

// ---- The one computation behind the templates ----------------------------
struct CurveInput {
    uint8_t kind;
    bool closedFigure;
    long double x2, y2, z1, z2, turn;
};
CurveShape ScaleCurveShape(const CurveInput& in, long double sx, long double sy, bool copy);
int32_t TurnFromText(const std::string& text);

template <class Record> long double CurveTurn(const Record& e) {
    switch (e.Kind) {
        case ekEllipticalArc: return e.Pattern / 1000.0L;
        case ekFilledEllipticalArc: return (e.PolyIndex != 0 ? TurnFromText(e.Text) : e.Pattern) / 1000.0L;
        case ekEllipse:
        case ekFilledEllipse: return e.Z1;
        default: return 0;
    }
}

template <class Record> CurveShape ScaledCurve(const Record& e, long double sx, long double sy, bool copy) {
    return ScaleCurveShape({e.Kind, e.PolyIndex != 0, e.X2, e.Y2, e.Z1, e.Z2, CurveTurn(e)}, sx, sy, copy);
}

template <class Record> void ApplyCurve(Record& e, const CurveShape& s) {
    e.Kind = s.kind;
    if (s.lineTypeNegated) e.LineType = -e.LineType;
    e.X2 = float(s.radius);
    e.Y2 = float(s.ratio);
    e.Z1 = float(s.from);
    e.Z2 = float(s.to);
    const int32_t milli = CheckedRound(s.turn * 1000);
    if (s.kind == ekFilledEllipticalArc && e.PolyIndex != 0) e.Text = std::to_string(milli);
    else if (s.kind == ekEllipticalArc || s.kind == ekFilledEllipticalArc) e.Pattern = milli;
}
