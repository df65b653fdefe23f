// What the transforms of the edit commands share about the records they
// change.
#pragma once
#include <cstdint>

struct TDrawEntity;

// The turn of an elliptical arc (kinds 13 and 33) in thousandths of a degree.
// A filled one that is part of a closed figure keeps it as the decimal
// number of its text, for its Pattern belongs to the figure's fill.
bool TurnKeptInText(const TDrawEntity& e);
int32_t EllipticalTurn(const TDrawEntity& e);
void SetEllipticalTurn(TDrawEntity& e, int32_t thousandths);

// A value about to be stored as a whole number of a record; EMathError where
// it has no finite value.
int32_t CheckedRound(long double v);
