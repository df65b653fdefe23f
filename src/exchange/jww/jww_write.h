// The JWW writer: a drawing slot as a Jw_cad file of data version 2.30 (the
// header, five record classes, the end), written beside the target and
// renamed over it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>
#include "exchange/formats.h"
#include "exchange/jww/archive.h"
#include "store/entities.h"

// The format table's JWW row.
FileResult SaveJwwFile(uint8_t slot, const std::string& path, const FileContext& context);
// The file's bytes, or nothing when a scale, group scale or paper is 0 (or
// not a number). The drawing is not changed.
std::optional<std::string> WriteJwwDrawing(uint8_t slot, const FileContext& context);

// The sheet code of a paper width in millimetres.
uint32_t JwwPaperCode(float paperWidth);

// The records an entity gives each class; all 0 for one that is left out.
// The counting pass and every section go by this alone.
struct JwwRecordCounts {
    uint32_t lines = 0, arcs = 0, texts = 0, points = 0, solids = 0;
};
JwwRecordCounts JwwRecordsOf(const TDrawEntity& e, int32_t drawingStep);

// What the record sections share: the buffer, the working view, the counts
// and the class indices they give.
struct JwwRecordOut {
    JwwArchiveOut& out;
    const FileContext& context;
    JwwRecordCounts counts;
    long double scale, paperWidth, paperHeight;
    // The edges of filled closed figures the file holds as one solid (three
    // or four lines, or an arc and its chord): what each edge gives, the
    // closing edge the solid, the others their pen where it shows apart.
    std::unordered_map<const TDrawEntity*, JwwRecordCounts> figureEdges;
    std::unordered_map<const TDrawEntity*, std::vector<const TDrawEntity*>> figures;   // by closing edge

    // What an entity gives: as a figure's edge, or by JwwRecordsOf.
    JwwRecordCounts recordsOf(const TDrawEntity& e, int32_t drawingStep) const;
    // Finds the figures held as one solid.
    void findFigureSolids(TDList* entities, int32_t drawingStep);

    // Drawing units of group g to paper millimetres from the sheet's centre, y up.
    long double q(uint8_t g) const { return scale / context.Write.GroupScales[g & 15]; }
    double x(const TDrawEntity& e, long double v) const { return double(v / q(e.Group) - paperWidth / 2); }
    double y(const TDrawEntity& e, long double v) const { return double(-v / q(e.Group) + paperHeight / 2); }
    double length(const TDrawEntity& e, long double v) const { return double(v / q(e.Group)); }

    void prefix(const TDrawEntity& e, uint8_t lineType, uint16_t colour, uint16_t flags);
    void lineRecord(const TDrawEntity& e);
    void arcRecord(const TDrawEntity& e);
    void textRecord(const TDrawEntity& e);
    void dimensionTextRecord(const TDrawEntity& e);
    void pointRecord(const TDrawEntity& e, float px, float py);
    // A filled circle, ellipse or sector as a round solid in its fill colour.
    void roundSolidRecord(const TDrawEntity& e);
    // A filled figure of three or four lines as a solid of four corners, one
    // of an arc and its chord as a round solid; e its closing edge.
    void figureSolidRecord(const TDrawEntity& e);
};

// The pen colour number of a colour and the line type number of a line type.
uint16_t JwwPenOfColour(TColor c);
uint8_t JwwLineTypeNumber(int32_t lineType);

// Writes the five sections, each for the entities that give its class.
void WriteJwwRecords(JwwRecordOut& w, TDList* entities, int32_t drawingStep);
