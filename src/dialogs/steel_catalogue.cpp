/*
 * Holds the steel size tables and copies a chosen row into the shared steel variables.
 * SteelCatalogue picks the table for a kind; ApplySteelCatalogueRow splits the row's text at "×"
 * and writes the numbers through the pointers that targets lists for that kind. A row is known
 * only by its position, so reordering a table changes what an index selects.
 */
#include "dialogs/steel_catalogue.h"
#include <array>
#include <string>
#include "calc/keisan.h"
#include "figures/steel_outline.h"

namespace {

// Depth × flange width × web thickness × flange thickness.
const SteelCatalogueRow channels[] = {
    {"380×100×13×20", 24, 12},
    {"380×100×13×16.5", 18, 9},
    {"380×100×10.5×16", 18, 9},
    {"300×90×12×16", 19, 9.5},
    {"300×90×10×15.5", 19, 9.5},
    {"300×90×9×13", 14, 7},
    {"250×90×11×14.5", 17, 8.5},
    {"250×90×9×13", 14, 7},
    {"200×90×8×13.5", 14, 7},
    {"200×80×7.5×11", 12, 6},
    {"200×70×7×10", 11, 5.5},
    {"180×75×7×10.5", 11, 5.5},
    {"150×75×9×12.5", 15, 7.5},
    {"150×75×6.5×10", 10, 5},
    {"125×65×6×8", 8, 4},
    {"100×50×5×7.5", 8, 4},
    {"75×40×5×7", 8, 4},
};

// Leg along y × leg along x × thickness: 35 equal legs, then 13 unequal.
const SteelCatalogueRow angles[] = {
    {"250×250×35", 24, 18},
    {"250×250×25", 24, 12},
    {"200×200×25", 17, 12},
    {"200×200×20", 17, 12},
    {"200×200×15", 17, 12},
    {"175×175×15", 15, 11},
    {"175×175×12", 15, 11},
    {"150×150×19", 14, 10},
    {"150×150×15", 14, 10},
    {"150×150×12", 14, 7},
    {"130×130×15", 12, 8.5},
    {"130×130×12", 12, 8.5},
    {"130×130×9", 12, 6},
    {"120×120×8", 12, 5},
    {"100×100×13", 10, 7},
    {"100×100×10", 10, 7},
    {"100×100×7", 10, 5},
    {"90×90×13", 10, 7},
    {"90×90×10", 10, 7},
    {"90×90×7", 10, 5},
    {"90×90×6", 10, 5},
    {"80×80×6", 8.5, 4},
    {"75×75×12", 8.5, 6},
    {"75×75×9", 8.5, 6},
    {"75×75×6", 8.5, 4},
    {"70×70×6", 8.5, 4},
    {"65×65×8", 8.5, 6},
    {"65×65×6", 8.5, 4},
    {"60×60×5", 6.5, 3},
    {"60×60×4", 6.5, 3},
    {"50×50×6", 6.5, 4.5},
    {"50×50×4", 6.5, 3},
    {"45×45×4", 6.5, 3},
    {"40×40×5", 4.5, 3},
    {"40×40×3", 4.5, 2},
    {"150×100×15", 12, 8.5},
    {"150×100×12", 12, 8.5},
    {"150×100×9", 12, 6},
    {"150×90×12", 12, 8.5},
    {"150×90×9", 12, 6},
    {"125×90×13", 10, 7},
    {"125×90×10", 10, 7},
    {"125×75×13", 10, 7},
    {"125×75×10", 10, 7},
    {"125×75×7", 10, 5},
    {"100×75×10", 10, 7},
    {"100×75×7", 10, 5},
    {"90×75×9", 8.5, 6},
};

// Depth × flange width × lip length × plate thickness.
const SteelCatalogueRow lippedChannels[] = {
    {"250×75×25×4.5", 0, 0},
    {"200×75×25×4.5", 0, 0},
    {"200×75×25×3.2", 0, 0},
    {"150×75×25×4.5", 0, 0},
    {"150×75×25×3.2", 0, 0},
    {"150×65×20×3.2", 0, 0},
    {"150×50×20×3.2", 0, 0},
    {"125×50×20×3.2", 0, 0},
    {"120×60×25×4.5", 0, 0},
    {"120×60×20×3.2", 0, 0},
    {"120×60×20×2.3", 0, 0},
    {"100×50×20×4.5", 0, 0},
    {"100×50×20×3.2", 0, 0},
    {"100×50×20×2.3", 0, 0},
    {"100×50×20×1.6", 0, 0},
    {"90×45×20×3.2", 0, 0},
    {"90×45×20×2.3", 0, 0},
    {"90×45×20×1.6", 0, 0},
    {"75×45×15×2.3", 0, 0},
    {"75×45×15×1.6", 0, 0},
    {"75×35×15×2.3", 0, 0},
    {"60×30×10×2.3", 0, 0},
    {"60×30×10×1.6", 0, 0},
};

// Where the numbers of a kind's text go, in the text's order.
std::array<double*, 4> targets(int kind) {
    // The order must match the text, not the variables' names. For a channel "380×100×13×20" the
    // web thickness 13 goes to T2 and the flange thickness 20 to T1. For a lipped channel the lip
    // length goes to T1 and the plate thickness to T2.
    switch (kind) {
    case 5: return {&SteelMemberY, &SteelMemberX, &SteelMemberT2, &SteelMemberT1};
    // An angle's text has three numbers, so the null marks the end of its list.
    case 6: return {&SteelMemberY, &SteelMemberX, &SteelMemberT1, nullptr};
    case 7: return {&SteelMemberY, &SteelMemberX, &SteelMemberT1, &SteelMemberT2};
    default: return {};
    }
}

}  // namespace

// The spans view static arrays and stay valid for the whole run.
std::span<const SteelCatalogueRow> SteelCatalogue(int kind) {
    switch (kind) {
    case 5: return channels;
    case 6: return angles;
    case 7: return lippedChannels;
    default: return {};
    }
}

bool ApplySteelCatalogueRow(int kind, int row) {
    const auto rows = SteelCatalogue(kind);
    // An unknown kind has an empty table, so any row is refused here before a variable is written.
    if (row < 0 || size_t(row) >= rows.size()) return false;
    const SteelCatalogueRow& r = rows[size_t(row)];
    const std::string text = r.text, times = "×";
    size_t from = 0;
    for (double* target : targets(kind)) {
        // Stops before a fourth number is sought in a text that has three.
        if (!target) break;
        const size_t at = text.find(times, from);
        *target = double(StrToFloat(text.substr(from, at == std::string::npos ? std::string::npos : at - from)));
        // Steps over the whole separator, which can be longer than one byte. In "250×250×35" the
        // last search finds none, so the rest, "35", is read and from moves to the end of the
        // text.
        from = at == std::string::npos ? text.size() : at + times.size();
    }
    // The zeros in the lipped channel rows only fill the fields, so for kind 7 the radius
    // variables keep their earlier values.
    if (kind != 7) SteelMemberR1 = r.r1, SteelMemberR2 = r.r2;
    return true;
}
