// The JWW reader: a Jw_cad drawing (a header, then the records of the
// archive) read into a drawing slot. Everything a read collects lives in one
// JwwReader and reaches the slot only when the header was read whole.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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
};

struct JwwReader {
    explicit JwwReader(std::string_view bytes) : ar(bytes) {}
    JwwReader(const JwwReader&) = delete;
    JwwReader& operator=(const JwwReader&) = delete;
    ~JwwReader() {
        FreeEntityList(out);
        FreeBlockList(members);
    }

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

    TDList* out = TDList::Init();       // drawing entities
    TDList* members = TDList::Init();   // block members, kept until blocks are placed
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
    bool addEntity(TDrawEntity e);
    void addMember(TBlockEntity m);
    TDrawEntity entityTemplate() const;
    TBlockEntity memberTemplate() const;
};

// The record bodies.
// A line of the drawing or of a block; a dimension's line part makes one too.
void MakeJwwLine(JwwReader& r, bool member, double x1, double y1, double x2, double y2);
void ReadJwwLine(JwwReader& r);
void ReadJwwArc(JwwReader& r);
void ReadJwwPoint(JwwReader& r);
void ReadJwwSolid(JwwReader& r);
void ReadJwwText(JwwReader& r);
void ReadJwwDimension(JwwReader& r);

// Rounding halves to even, held inside the int32 range.
int32_t JwwRound(double v);
