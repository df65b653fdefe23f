// The JWW reader: a Jw_cad drawing (a header, then the records of the
// archive) read into a drawing slot. Everything a read collects lives in one
// JwwReader and reaches the slot only when the header was read whole and
// the blocks were placed within the record limit.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "exchange/block_store.h"
#include "exchange/formats.h"
#include "exchange/jww/archive.h"
#include "store/entities.h"

// The format table's JWW row.
FileResult ReadJwwFile(const std::string& path, uint8_t slot, const FileContext& context);
// The same on a file's bytes; name is what the message calls the file.
FileResult ReadJwwBytes(std::string_view bytes, const std::string& name, uint8_t slot, const FileContext& context);

// The record classes, in the order of their letters.
enum JwwClass : uint8_t { jcPoint, jcLine, jcArc, jcText, jcDimension, jcSolid, jcBlockList, jcBlockRef, jcCount, jcNone = 0xFF };

// The attribute fields every record starts with, mapped.
struct JwwShared {
    uint8_t group = 0, layer = 0;
    uint16_t flag = 0;
    uint8_t lineTypeCode = 0;   // as the record gives it: 101 and above make a solid round
};

// The read would make more records than the limit allows.
struct JwwTooMany {};

// A block reference: the definition placed at (x, y), scaled and turned by
// angle radians counter-clockwise; at is where its body begins in the file.
struct JwwReference {
    double x = 0, y = 0, sx = 1, sy = 1, angle = 0;
    uint32_t number = 0;
    size_t at = 0;
};

// A text's body, read or made from a member.
struct JwwTextBody {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t type = 0;
    double width = 0, height = 0, angle = 0;   // angle in degrees
    std::string font, text;
    bool vertical = false;
};

// A solid among block members keeps its fourth corner in ten-thousandths.
constexpr uint8_t jwwMemberSolid = 10;
// A round solid among block members: centre X1, Y1, radius X2, tilt Z1,
// start Y2, sweep Z2, flatness in ten-thousandths in BaseOffsetX, fill mode
// in PolyIndex.
constexpr uint8_t jwwMemberRoundSolid = 12;

struct JwwReader {
    explicit JwwReader(std::string_view bytes) : ar(bytes) {}
    JwwReader(const JwwReader&) = delete;
    JwwReader& operator=(const JwwReader&) = delete;
    ~JwwReader() { FreeEntityList(out); }

    JwwArchive ar;
    const FileContext* context = nullptr;
    int32_t version = 0;

    // What the header gives the slot.
    float paperWidth = 420, paperHeight = 297, scale = 100;
    std::array<float, 16> groupScales{};
    std::array<uint8_t, 16> groupShown{};
    std::array<std::array<uint8_t, 16>, 16> layerShown{};
    std::array<std::array<std::string, 16>, 16> layerNames;
    std::array<std::string, 16> groupNames;
    uint8_t currentLayer = 0;

    // The record stream.
    size_t recordStart = 0;
    uint32_t archiveIndex = 0;                  // classes declared and records taken
    std::array<int64_t, jcCount> classIndex{};  // each class's archive index; -1 none yet
    std::array<size_t, jcCount> classAt{};      // where its declaration's letters end
    uint8_t currentClass = jcNone;
    int64_t recordIndex = -1;                   // the class index the record's tag names; -1 none
    // Codes that name no entry keep what the record before left.
    int32_t lineType = 1;
    TColor colour = 0;
    JwwShared shared;

    bool inBlock = false;
    uint32_t membersLeft = 0;
    uint32_t blockNumber = 0;

    TDList* out = TDList::Init();   // drawing entities
    BlockStore<uint32_t> blocks;    // block members by definition number, kept until blocks are placed
    std::vector<JwwReference> references;   // every reference read; the drawing's are placed at the end
    int64_t records = 0;            // drawing entities and members made
    int32_t shapeNo = 0;
    int lines = 0, circles = 0, arcs = 0, texts = 0, points = 0;

    // Reads the shared fields of a record or of a dimension's part.
    void readShared();
    // Decides whether the record is a block member, using up one count.
    bool takeMember();
    // A record taken: one more archive index, no declared class pending.
    void taken() {
        ++archiveIndex;
        currentClass = jcNone;
    }

    // Paper millimetres from the centre, y up, to the drawing's world.
    double toWorldX(double x) const { return (x + paperWidth / 2.0) * scale / groupScales[shared.group]; }
    double toWorldY(double y) const { return (paperHeight / 2.0 - y) * scale / groupScales[shared.group]; }
    double toWorldLength(double l) const { return l * scale / groupScales[shared.group]; }

    // A drawing entity from the template's fields; false when a value is not finite.
    // Both throw JwwTooMany past the record limit.
    bool addEntity(TDrawEntity e);
    void addMember(TBlockEntity m);
    TDrawEntity entityTemplate() const;
    TBlockEntity memberTemplate() const;
};

// The record bodies. Each Make makes what a record of the drawing or of a
// block makes from its values, with the attributes of the record being read;
// block copies go through them too.
void MakeJwwLine(JwwReader& r, bool member, double x1, double y1, double x2, double y2);
// Angles in radians, as the file gives them.
void MakeJwwArc(JwwReader& r, bool member, double cx, double cy, double radius, double start, double sweep,
                double tilt, double flatness);
void MakeJwwPoint(JwwReader& r, bool member, double x, double y);
// p: the four corners; c: the solid's colour.
void MakeJwwSolid(JwwReader& r, bool member, const double (&p)[8], TColor c);
// A round solid's numbers as the file gives them (archive.h); c: its colour.
void MakeJwwRoundSolid(JwwReader& r, bool member, const double (&p)[8], TColor c);
void MakeJwwText(JwwReader& r, bool member, const JwwTextBody& b);
void ReadJwwLine(JwwReader& r);
void ReadJwwArc(JwwReader& r);
void ReadJwwPoint(JwwReader& r);
void ReadJwwSolid(JwwReader& r);
void ReadJwwText(JwwReader& r);
void ReadJwwDimension(JwwReader& r);
void ReadJwwBlockList(JwwReader& r);
void ReadJwwBlockReference(JwwReader& r);
// The drawing's references, once every definition was read.
void PlaceJwwReferences(JwwReader& r);
// Whether v fits the ten-thousandths a member keeps some values in.
bool JwwFitsTenThousandths(double v);

// Rounding halves to even, held inside the int32 range.
int32_t JwwRound(double v);
