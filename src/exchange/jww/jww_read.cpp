// The JWW reader's frame: the header with its paper, scales, groups, layers
// and names, the search for the record area, the record loop with its class
// table and shared fields, the placing of the drawing's block references,
// and the hand-over of what was read to the slot.
#include "exchange/jww/jww_read.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include "exchange/read_drawing.h"
#include "platform/files.h"
#include "state/workingview.h"
#include "store/drawings.h"

namespace {

// Paper code to millimetres; other codes keep the paper.
bool paperOfCode(int32_t code, float& width, float& height) {
    static constexpr float sizes[][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};
    if (code >= 0 && code <= 4) {
        width = sizes[code][0];
        height = sizes[code][1];
        return true;
    }
    if (code == 8) {
        width = 2378;
        height = 1682;
        return true;
    }
    return false;
}

// Where the records begin after the group names, by version.
size_t headerSkip(int32_t version) {
    if (version <= 65) return 330;
    if (version <= 220) return 1222;
    if (version <= 230) return 1322;
    if (version <= 299) return 1328;
    return 1522;
}

void readHeader(JwwReader& r) {
    JwwArchive& a = r.ar;
    a.skip(8);   // "JwwData.", not compared
    r.version = a.i32();
    a.string();  // comment
    paperOfCode(a.i32(), r.paperWidth, r.paperHeight);
    a.i32();
    for (int g = 0; g < 16; ++g) {
        if (a.i32() == 0) r.groupShown[g] = 0;
        const int32_t layer = a.i32();
        if (g == 0) r.currentLayer = uint8_t(layer & 0x0F);
        const double s = a.f64();
        // Only a positive scale counts; the group scales follow group 0's.
        if (g == 0 && s > 0 && s <= 1e9) r.scale = float(s);
        else if (g > 0 && s > 0) r.groupScales[g] = s <= 0.01 ? 1.0f : float(r.scale / s);
        if (!(r.groupScales[g] > 0) || !std::isfinite(r.groupScales[g])) r.groupScales[g] = 1.0f;
        a.i32();
        for (int l = 0; l < 16; ++l) {
            if (a.i32() == 0) r.layerShown[g][l] = 0;
            a.i32();
        }
    }
    a.skip(21 * 4 + 3 * 8 + 2 * 4 + 5 * 8);
    if (r.version == 65) a.seek(1381);
    for (auto& group : r.layerNames)
        for (std::string& name : group) name = a.string();
    for (std::string& name : r.groupNames) name = a.string();
}

constexpr char classLetters[jcCount][9] = {"CDataTen", "CDataSen", "CDataEnk", "CDataMoj",
                                           "CDataSun", "CDataSol", "CDataLis", "CDataBlo"};

// The class a declaration at `at` names: 0xFF 0xFF, the file's version as
// schema, the name's length and its first eight letters. jcNone otherwise.
uint8_t declaredClass(const JwwReader& r, size_t at, uint16_t* nameLength = nullptr) {
    unsigned char head[6];
    char letters[8];
    if (!r.ar.peek(at, head, 6) || !r.ar.peek(at + 6, letters, 8)) return jcNone;
    if (head[0] != 0xFF || head[1] != 0xFF || (head[2] | head[3] << 8) != r.version) return jcNone;
    for (uint8_t k = 0; k < jcCount; ++k)
        if (std::string_view(letters, 8) == classLetters[k]) {
            if (nameLength) *nameLength = uint16_t(head[4] | head[5] << 8);
            return k;
        }
    return jcNone;
}

bool anyDeclaration(const JwwReader& r, size_t at) {
    unsigned char head[4];
    char letters[5];
    return r.ar.peek(at, head, 4) && head[0] == 0xFF && head[1] == 0xFF && (head[2] | head[3] << 8) == r.version &&
           r.ar.peek(at + 6, letters, 5) && std::string_view(letters, 5) == "CData";
}

// The records begin with the count of the drawing's list and the first
// declaration. Jw_cad's own files keep more of the header than the skip
// passes over, so the first declaration is looked for where the skip does
// not land on one; a file without one has no records.
void findRecordArea(JwwReader& r) {
    const size_t named = r.ar.pos(), at = named + headerSkip(r.version);
    uint16_t big = 0;   // a count of 0xFFFF or more
    if (r.version < 0 || r.version > 0xFFFF) {
        r.recordStart = r.ar.size();
    } else if (anyDeclaration(r, at + 2) || (r.ar.peek(at, &big, 2) && big == 0xFFFF && anyDeclaration(r, at + 6))) {
        r.recordStart = at;
    } else {
        const std::string_view bytes = r.ar.bytes();
        const char key[] = {char(0xFF), char(0xFF), char(r.version & 0xFF), char(r.version >> 8)};
        r.recordStart = r.ar.size();
        for (size_t p = bytes.find(std::string_view(key, 4), named); p != std::string_view::npos;
             p = bytes.find(std::string_view(key, 4), p + 1))
            if (p >= named + 2 && anyDeclaration(r, p)) {
                r.recordStart = p - 2;
                break;
            }
    }
    r.ar.seek(r.recordStart);
}

int32_t mapLineType(uint8_t code, int32_t previous) {
    switch (code) {
    case 1: return 1;
    case 2: return 3;
    case 3: case 4: return 2;
    case 5: case 6: return 4;
    case 7: case 8: return 5;
    case 9: return 13;
    case 101: return 1;
    default: return code >= 11 && code <= 19 ? 1 : previous;
    }
}

TColor mapColour(uint16_t code, TColor previous) {
    static constexpr TColor colours[] = {0x808000, 0x000000, 0x008000, 0x008080, 0x800080,
                                         0xFF0000, 0xFFFF00, 0xFF00FF, 0x808080, 0x00000A};
    return code >= 1 && code <= 10 ? colours[code - 1] : previous;
}

// One record, or the list count in front of one.
void readRecord(JwwReader& r) {
    JwwArchive& a = r.ar;
    const size_t lo = a.pos();
    uint16_t nameLength = 0;
    uint8_t k = declaredClass(r, lo, &nameLength);
    size_t declarationAt = lo;
    if (k == jcNone) {
        // A list count: a word without the class bit (0x7FFF announces a long
        // tag), or 0xFFFF and a uint32.
        uint16_t w = 0;
        a.peek(lo, &w, 2);
        const size_t after = w == 0xFFFF ? lo + 6 : lo + 2;
        if (w == 0xFFFF || (w != 0x7FFF && (w & 0x8000) == 0)) {
            k = declaredClass(r, after, &nameLength);
            if (k == jcNone && w != 0xFFFF) {
                a.skip(2);
                return;
            }
            declarationAt = after;
        }
    }
    if (k != jcNone) {
        a.seek(declarationAt);
        a.skip(6 + 8);
        r.currentClass = k;
        r.classAt[k] = a.pos() + (k == jcBlockRef ? 2 : 0);
        ++r.archiveIndex;
        r.classIndex[k] = r.archiveIndex;
        a.skip(nameLength > 8 ? nameLength - 8u : 0u);
        r.recordIndex = -1;
    } else {
        const uint16_t tag = a.u16();
        if (tag == 0x7FFF) {
            const uint32_t big = a.u32();
            r.recordIndex = big & 0x80000000u ? int64_t(big & 0x7FFFFFFFu) : -1;
        } else {
            r.recordIndex = tag & 0x8000 && tag != 0xFFFF ? int64_t(tag & 0x7FFF) : -1;
        }
    }
    r.readShared();
    static constexpr uint8_t order[] = {jcLine, jcArc, jcText, jcPoint, jcSolid, jcDimension, jcBlockRef, jcBlockList};
    for (uint8_t c : order) {
        const bool named = r.currentClass == c || (r.recordIndex >= 0 && r.recordIndex == r.classIndex[c]);
        if (!named || (c <= jcSolid && r.classAt[c] >= a.pos())) continue;
        switch (c) {
        case jcLine: ReadJwwLine(r); break;
        case jcArc: ReadJwwArc(r); break;
        case jcText: ReadJwwText(r); break;
        case jcPoint: ReadJwwPoint(r); break;
        case jcSolid: ReadJwwSolid(r); break;
        case jcDimension: ReadJwwDimension(r); break;
        case jcBlockRef: ReadJwwBlockReference(r); break;
        case jcBlockList: ReadJwwBlockList(r); break;
        }
        break;
    }
    r.currentClass = jcNone;
}

void readRecords(JwwReader& r) {
    r.classIndex.fill(-1);
    while (!r.ar.atEnd()) {
        try {
            readRecord(r);
        } catch (const JwwCut&) {
            return;   // a record cut off makes nothing
        }
        if (r.membersLeft == 0) r.inBlock = false;
    }
}

void handOverToSlot(JwwReader& r, uint8_t d) {
    ReadDrawing v;
    v.scale = r.scale;
    v.paperWidth = r.paperWidth;
    v.paperHeight = r.paperHeight;
    v.groupScales = r.groupScales;
    v.groupShown = r.groupShown;
    v.layerShown = r.layerShown;
    v.layerNames = std::move(r.layerNames);
    v.groupNames = std::move(r.groupNames);
    v.currentGroup = CurrentGroup;   // the file names none; a reused slot keeps no old one
    v.currentLayer = r.currentLayer;
    v.shapeCounter = r.shapeNo;
    HandOverReadDrawing(d, r.out, v);
}

}  // namespace

int32_t JwwRound(double v) { return RoundHalfEven(v); }

void JwwReader::readShared() {
    ar.i32();
    const uint8_t lt = ar.u8();
    const uint16_t colourCode = ar.u16();
    if (version > 350) ar.u16();
    const uint16_t layerCode = ar.u16(), groupCode = ar.u16();
    shared.flag = ar.u16();
    shared.lineTypeCode = lt;
    lineType = mapLineType(lt, lineType);
    colour = mapColour(colourCode, colour);
    // Above 15 counts as 15.
    shared.layer = uint8_t(std::min(layerCode & 0xFF, 15));
    shared.group = uint8_t(std::min(groupCode & 0xFF, 15));
}

bool JwwReader::takeMember() {
    if (!inBlock || membersLeft == 0) return false;
    --membersLeft;
    return true;
}

namespace {
// The fields a record of either kind takes from the shared fields, and the defaults.
template <typename R> R attributed(const JwwReader& r) {
    R e;
    e.Group = r.shared.group;
    e.Layer = r.shared.layer;
    e.Colour = r.colour;
    e.LineType = r.lineType;
    e.Width = 1;
    e.BrushStyle = 2;
    e.DrawMode = 1;
    return e;
}
}  // namespace

TDrawEntity JwwReader::entityTemplate() const { return attributed<TDrawEntity>(*this); }

TBlockEntity JwwReader::memberTemplate() const {
    TBlockEntity m = attributed<TBlockEntity>(*this);
    m.Text = " ";
    m.Serial = int32_t(blockNumber);   // the definition a reference looks for, every bit of it
    return m;
}

bool JwwReader::addEntity(TDrawEntity e) {
    for (float v : {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2})
        if (!std::isfinite(v)) return false;
    if (!WithinRecordLimit(records, 1)) throw JwwTooMany{};
    ++records;
    e.Step = 1;
    e.ShapeNo = shapeNo;
    out->Add(TDrawEntity::Init(nullptr, e));
    return true;
}

void JwwReader::addMember(TBlockEntity m) {
    if (!WithinRecordLimit(records, 1)) throw JwwTooMany{};
    ++records;
    blocks.add(uint32_t(m.Serial), TBlockEntity::Init(nullptr, m));
}

FileResult ReadJwwBytes(std::string_view bytes, const std::string& name, uint8_t slot, const FileContext& context) {
    JwwReader r(bytes);
    r.context = &context;
    r.groupScales.fill(1.0f);
    r.groupShown.fill(1);
    for (auto& g : r.layerShown) g.fill(1);
    try {
        readHeader(r);
    } catch (const JwwCut&) {
        return CannotOpenFile(name);
    }
    findRecordArea(r);
    try {
        readRecords(r);
        PlaceJwwReferences(r);
    } catch (const JwwTooMany&) {
        return CannotOpenFile(name);   // nothing of it reaches the slot
    }
    handOverToSlot(r, slot);
    FileResult result;
    result.Ok = true;
    result.Read.Ok = true;
    result.Read.Values = context.Values;   // a JWW file carries none of the program's values
    result.Read.HasCurrentLayer = true;
    result.Read.CurrentGroup = CurrentGroup;   // the file names no current group
    result.Read.CurrentLayer = r.currentLayer;
    result.Read.Lines = r.lines;
    result.Read.Circles = r.circles;
    result.Read.Arcs = r.arcs;
    result.Read.Texts = r.texts;
    result.Read.Points = r.points;
    return result;
}

FileResult ReadJwwFile(const std::string& path, uint8_t slot, const FileContext& context) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return CannotOpenFile(path);
    return ReadJwwBytes(bytes, path, slot, context);
}
