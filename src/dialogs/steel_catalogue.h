// The catalogues of standard steel sizes behind the three lists of the
// steel member dialog: channels, angles and lipped channels, each row its
// size text and the radii the text does not give.
#pragma once
#include <span>

struct SteelCatalogueRow {
    const char* text;   // the sizes in millimetres joined by "×"
    double r1, r2;      // root and toe radius; none for lipped channels
};

// The rows of a catalogue kind (5 channel, 6 angle, 7 lipped channel);
// none for another kind.
std::span<const SteelCatalogueRow> SteelCatalogue(int kind);

// The row of the kind's catalogue into the steel variables, as its text
// reads them; false, with nothing changed, for a row the catalogue lacks.
bool ApplySteelCatalogueRow(int kind, int row);
