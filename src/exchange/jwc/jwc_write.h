// The JWC writer: a drawing slot as a Jw_cad JWC file (layout in
// jwc_format.h), made whole in memory and renamed over the target. The
// drawing is not changed: what the file leaves out stays in the drawing.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include "exchange/formats.h"
#include "exchange/jwc/jwc_format.h"
#include "store/entities.h"

// The format table's JWC row.
FileResult SaveJwcFile(uint8_t slot, const std::string& path, const FileContext& context);
// The file's bytes, or nothing for a drawing the format cannot hold: more
// than 65,535 records of one family, a text heap above 65,535 bytes, a group's
// scale denominator outside 1..32,767 in a group that writes records, a
// flatness or angle beyond its word, or a scale or paper of 0. A group's
// scale that refuses it is named in `why`.
std::optional<std::string> WriteJwcDrawing(uint8_t slot, const FileContext& context, std::string* why = nullptr);

// The records an entity gives each family; all 0 for one left out (not live,
// white, a shadow figure, degenerate or of a kind the format has not).
// The counts and every walk go by this alone.
struct JwcRecordCounts {
    int64_t lines = 0, arcs = 0, texts = 0, points = 0;
};
JwcRecordCounts JwcRecordsOf(const TDrawEntity& e, int32_t drawingStep);

// The text type 1..11 of a character height h in drawing units of a group
// whose own scale denominator is t.
int JwcTextTypeOf(long double h, long double t);

// What the record sections share: the buffer, the values written with and
// each group's paper units. The units are those of the paper the file
// names, which a reader scales by, so a paper between the sizes (B4, or one
// sized to its content) comes back at its size.
struct JwcRecordOut {
    std::string& out;
    const FileContext& context;
    int32_t drawingStep;
    JwcRecordCounts counts;
    std::array<JwcPaper, 16> papers{};

    long double denominator(uint8_t group) const { return context.Scale / (long double)context.Write.GroupScales[group & 15]; }
    const JwcPaper& paper(uint8_t group) const { return papers[group & 15]; }
};

// The text records, the heap, the point records and the names; the heap's
// size, or nothing when it outgrows its 16-bit offsets.
std::optional<size_t> WriteJwcTextsPointsAndNames(JwcRecordOut& w, TDList* entities, uint8_t slot);
