// The DXF reader's frame: the pairs, the two passes, the sections, HEADER,
// TABLES, the BLOCKS frame, the entity dispatch and the hand-over of what was
// read to the slot or PlaceBuffer.
#include "exchange/dxf_read.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include "platform/files.h"
#include "store/drawings.h"
#include "store/dxf_layers.h"
#include "store/place_index.h"

namespace {

bool isZero(const DxfPair& p, std::string_view name) { return p.code == 0 && DxfTrim(p.value) == name; }

// The line at pos: CR LF and LF both end it.
std::string_view lineAt(std::string_view bytes, size_t& pos) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view out = bytes.substr(pos, end - pos);
    if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
    pos = end + 1;
    return out;
}

}  // namespace

// A code line is read as its number whatever blanks surround it.
void DxfPairCursor::Open(std::string_view bytes) {
    *this = DxfPairCursor{};
    bytes_ = bytes;
    size_t pos = 0;
    int line = 0;
    while (pos < bytes.size()) {
        const std::string_view codeLine = lineAt(bytes, pos);
        const int codeAt = ++line;
        int code = 0;
        if (!DxfTryInteger(codeLine, code)) {
            if (DxfTrim(codeLine).empty() && pos >= bytes.size()) break;   // blank last line
            throw DxfReadError{codeAt};
        }
        if (pos >= bytes.size()) throw DxfReadError{codeAt};   // the file ends between code and value
        const std::string_view value = lineAt(bytes, pos);
        ++line, ++count_;
        lastLine_ = codeAt + 1;
        const DxfPair p{code, codeAt, value};
        anySection_ = anySection_ || isZero(p, "SECTION");
        if (isZero(p, "ENDSEC")) sectionEnds_.push_back({count_, pos, line});
    }
    Rewind();
}

void DxfPairCursor::Rewind() {
    at_ = 0, pos_ = 0, line_ = 0;
    if (count_ > 0) parse();
}

void DxfPairCursor::parse() {
    const std::string_view codeLine = lineAt(bytes_, pos_);
    int code = 0;
    DxfTryInteger(codeLine, code);   // Open found it a number
    current_ = {code, ++line_, lineAt(bytes_, pos_)};
    ++line_;
}

void DxfPairCursor::PassSectionEnd() {
    const auto end = std::lower_bound(sectionEnds_.begin(), sectionEnds_.end(), at_ + 1,
                                      [](const Mark& m, size_t at) { return m.at < at; });
    if (end == sectionEnds_.end()) throw DxfReadError{lastLine_};
    at_ = end->at, pos_ = end->pos, line_ = end->line;
    if (at_ < count_) parse();
}

namespace {

int lastLine(const DxfReader& r) { return r.pairs.LastLine(); }

// Moves past the pair (0, ENDSEC) of the current section; a file that ends
// before it is cut off.
void skipSection(DxfReader& r) { r.pairs.PassSectionEnd(); }

bool atEnd(const DxfReader& r) { return r.atEnd(); }
void requireMore(const DxfReader& r) {
    if (atEnd(r)) throw DxfReadError{lastLine(r)};
}

// The loop of a section: each (0, TYPE) goes to onType with the cursor on
// it, which reads the whole entry or entity; other pairs are passed over.
// Ends after (0, ENDSEC); a file that ends before it is cut off.
template <typename F> void readSection(DxfReader& r, F onType) {
    while (!atEnd(r)) {
        const DxfPair& p = r.current();
        if (p.code == 999) {
            // A comment naming the program Rokkaku gives its 3D faces in metres.
            const std::string_view c = p.value;
            r.unitFactor = c.size() >= 21 && c.substr(14, 7) == "Rokkaku" ? 1000 : 1;
        }
        if (p.code != 0) {
            r.advance();
            continue;
        }
        const std::string_view type = DxfTrim(p.value);
        if (type == "ENDSEC") {
            r.advance();
            return;
        }
        onType(type);
    }
    throw DxfReadError{lastLine(r)};
}

// HEADER

struct HeaderPoint {
    bool seen = false;
    double x = 0, y = 0;
};

struct HeaderValues {
    HeaderPoint extMin, extMax, limMin, limMax;
};

// A box of the header counts when it is one: max not below min, and no
// coordinate beyond what a drawing holds (an empty drawing writes ±1e20).
bool isBox(const HeaderPoint& lo, const HeaderPoint& hi) {
    constexpr double far = 1e15;
    for (double v : {lo.x, lo.y, hi.x, hi.y})
        if (!(std::fabs(v) <= far)) return false;
    return lo.seen && hi.seen && hi.x >= lo.x && hi.y >= lo.y;
}

// Origin, scale and paper of a box in the file's coordinates.
void frameBox(DxfReader& r, double minX, double minY, double maxX, double maxY) {
    r.originX = minX;
    r.originY = minY;
    const double width = maxX - minX, height = maxY - minY;
    r.scale = DxfSnapScale(std::max(width / 420.0, height / 297.0));
    DxfChoosePaper(width, height, r.scale, r.paperWidth, r.paperHeight);
}

void chooseFrame(DxfReader& r, const HeaderValues& h) {
    const HeaderPoint* lo = nullptr;
    const HeaderPoint* hi = nullptr;
    if (isBox(h.extMin, h.extMax)) lo = &h.extMin, hi = &h.extMax;
    else if (isBox(h.limMin, h.limMax)) lo = &h.limMin, hi = &h.limMax;
    if (!lo) return;
    frameBox(r, lo->x, lo->y, hi->x, hi->y);
    r.headerBox = true;
    r.boxMinX = lo->x, r.boxMinY = lo->y, r.boxMaxX = hi->x, r.boxMaxY = hi->y;
}

void readHeader(DxfReader& r) {
    HeaderValues h;
    std::string_view variable;
    for (; !atEnd(r); r.advance()) {
        const DxfPair& p = r.current();
        if (isZero(p, "ENDSEC")) {
            r.advance();
            chooseFrame(r, h);
            return;
        }
        if (p.code == 9) {
            variable = DxfTrim(p.value);
            continue;
        }
        HeaderPoint* point = variable == "$EXTMIN" ? &h.extMin
                             : variable == "$EXTMAX" ? &h.extMax
                             : variable == "$LIMMIN" ? &h.limMin
                             : variable == "$LIMMAX" ? &h.limMax
                                                     : nullptr;
        if (point && (p.code == 10 || p.code == 20)) {
            (p.code == 10 ? point->x : point->y) = DxfNumber(p);
            if (p.code == 20) point->seen = true;
        } else if (variable == "$ACADVER" && p.code == 1) {
            // From AC1021 on the file's strings are UTF-8, before it CP932.
            const std::string_view v = DxfTrim(p.value);
            r.utf8 = v.size() == 6 && v.substr(0, 2) == "AC" && v >= "AC1021";
        } else if ((variable == "$DIMCLRD" || variable == "$DIMCLRT") && p.code == 70) {
            const int colour = DxfInteger(p);
            if (colour > 0) (variable == "$DIMCLRD" ? r.dimLineColour : r.dimTextColour) = colour;
        } else if ((variable == "$DIMASZ" || variable == "$DIMSCALE") && p.code == 40) {
            DxfNumber(p);
        }
    }
    throw DxfReadError{lastLine(r)};
}

// TABLES

// The pairs of one table entry, read up to the next code 0.
template <typename F> void readEntry(DxfReader& r, F onPair) {
    while (const DxfPair* p = r.nextPair()) onPair(*p);
}

void readLayer(DxfReader& r) {
    DxfLayer layer;
    bool named = false;
    readEntry(r, [&](const DxfPair& p) {
        switch (p.code) {
        case 2:
            layer.name = std::string(p.value);
            named = true;
            break;
        case 70:
            DxfInteger(p);   // frozen layers are shown all the same
            break;
        case 62:
            layer.colour = std::to_string(std::abs(int64_t(DxfInteger(p))));
            break;
        case 6:
            layer.lineType = std::string(DxfTrim(p.value));
            break;
        default:
            break;
        }
    });
    if (!named) return;
    // A 257th entry takes the place of the 256th.
    if (r.layers.size() < 256) r.layers.push_back(std::move(layer));
    else r.layers.back() = std::move(layer);
}

void readLineType(DxfReader& r) {
    std::string name, kind;
    bool named = false;
    readEntry(r, [&](const DxfPair& p) {
        if (p.code == 2) {
            name = std::string(DxfTrim(p.value));
            named = true;
        } else if (p.code == 3) {
            kind = DxfLineTypeKind(p.value);
        }
    });
    if (!named) return;
    if (r.lineTypeNames.size() < 256) {
        r.lineTypeNames.push_back(std::move(name));
        r.lineTypeKinds.push_back(std::move(kind));
    } else {
        r.lineTypeNames.back() = std::move(name);
        r.lineTypeKinds.back() = std::move(kind);
    }
}

void readStyle(DxfReader& r) {
    std::pair<std::string, std::string> style;
    readEntry(r, [&](const DxfPair& p) {
        if (p.code == 2) style.first = std::string(p.value);
        else if (p.code == 70) style.second = std::string(p.value);
    });
    if (DxfVerticalStyle(style.second)) r.verticalStyles.insert(style.first);
    r.textStyles.push_back(std::move(style));
}

void readTables(DxfReader& r) {
    readSection(r, [&](std::string_view type) {
        if (type == "LAYER") readLayer(r);
        else if (type == "LTYPE") readLineType(r);
        else if (type == "STYLE") readStyle(r);
        else DxfSkipEntity(r);   // TABLE and ENDTAB headers, the other tables' entries
    });
}

// ENTITIES and BLOCKS

using Handler = void (*)(DxfReader&);
struct DispatchRow {
    std::string_view type;
    Handler entities;   // nullptr: skipped whole
    Handler members;    // inside a block; nullptr: skipped whole
};

// The entity types with a handler; every other type is skipped whole, also
// inside a block, where its pairs never reach the block's header.
constexpr DispatchRow entityRows[] = {
    {"LINE", ReadDxfLine, ReadDxfLine},
    {"POINT", ReadDxfPoint, nullptr},
    {"CIRCLE", ReadDxfCircle, ReadDxfCircle},
    {"ARC", ReadDxfArc, ReadDxfArc},
    {"ELLIPSE", ReadDxfEllipse, ReadDxfEllipse},
    {"TEXT", ReadDxfText, ReadDxfText},
    {"ATTRIB", ReadDxfText, ReadDxfText},
    {"MTEXT", ReadDxfMText, ReadDxfMText},
    {"POLYLINE", ReadDxfPolyline, ReadDxfPolyline},
    {"LWPOLYLINE", ReadDxfLwPolyline, ReadDxfLwPolyline},
    {"INSERT", ExpandInsertIntoDrawing, ExpandInsertIntoBlock},
    {"DIMENSION", ExpandDimension, nullptr},
    {"LEADER", ReadDxfLeader, ReadDxfLeader},
    {"SOLID", ReadDxfSolid, ReadDxfSolid},
    {"3DFACE", ReadDxf3dFace, nullptr},
    {"SPLINE", ReadDxfSpline, ReadDxfSpline},
};

const DispatchRow* rowOf(std::string_view type) {
    for (const DispatchRow& row : entityRows)
        if (row.type == type) return &row;
    return nullptr;
}

// A block's header: its name, base point and layer, which its members
// without a layer of their own take.
void readBlockHeader(DxfReader& r) {
    r.block = DxfBlockHeader{};
    r.layerZero = -1;
    static constexpr DxfAttributeRules rules{DxfLineTypes::WithoutDotX2, DxfLineTypes::None};
    readEntry(r, [&](const DxfPair& q) {
        if (q.code == 2) r.block.name = std::string(q.value);
        else if (q.code == 10) r.block.baseX = DxfNumber(q);
        else if (q.code == 20) r.block.baseY = DxfNumber(q);
        else if (q.code == 8) DxfCommonCode(r, q, rules);
    });
}

// BLOCKS: the first pass stores the members of every block, the second
// expands the INSERTs inside blocks in file order, so that blocks nest.
void readBlocks(DxfReader& r) {
    r.inBlock = true;
    std::swap(r.tpl, r.memberTpl);
    bool open = false;
    readSection(r, [&](std::string_view type) {
        if (type == "BLOCK") {
            readBlockHeader(r);
            open = true;
            return;
        }
        if (type == "ENDBLK") open = false;
        const DispatchRow* row = open ? rowOf(type) : nullptr;
        const bool insert = row && row->members == ExpandInsertIntoBlock;
        if (row && row->members && insert == (r.pass == 2)) row->members(r);
        else DxfSkipEntity(r);
    });
    std::swap(r.tpl, r.memberTpl);
    r.inBlock = false;
}

void readEntities(DxfReader& r) {
    readSection(r, [&](std::string_view type) {
        const DispatchRow* row = rowOf(type);
        if (row && row->entities) row->entities(r);
        else DxfSkipEntity(r);
    });
}

void readPass(DxfReader& r) {
    r.pairs.Rewind();
    while (!atEnd(r)) {
        const DxfPair& p = r.current();
        if (isZero(p, "EOF")) return;
        if (!isZero(p, "SECTION")) {
            r.advance();
            continue;
        }
        r.advance();
        requireMore(r);
        const std::string_view section = r.current().code == 2 ? DxfTrim(r.current().value) : std::string_view{};
        if (r.pass == 1 && section == "HEADER") r.advance(), readHeader(r);
        else if (r.pass == 1 && section == "TABLES") r.advance(), readTables(r);
        else if (section == "BLOCKS") r.advance(), readBlocks(r);
        else if (r.pass == 2 && section == "ENTITIES") r.advance(), readEntities(r);
        else skipSection(r);
    }
}

std::string countCaption(const DxfReader& r) {
    return "QelCope " + r.name + " 線" + std::to_string(r.lines) + " 円" + std::to_string(r.circles) + " 円弧" +
           std::to_string(r.arcs) + " 文字" + std::to_string(r.texts) + " 点" + std::to_string(r.points) +
           " 図形" + std::to_string(r.figures);
}

// The slot takes what was read: new lists, one new generation, the layer
// table, paper and scale, every layer shown and editable.
void handOverToSlot(DxfReader& r, uint8_t d) {
    FreeDrawingLists(d);
    DrawingEntities[d] = std::exchange(r.out, nullptr);
    DrawingBitmaps[d] = TDList::Init();
    DrawingMetafiles[d] = TDList::Init();
    DrawingStep[d] = r.step;
    DrawingShapeCounter[d] = r.shapeNo;
    DrawingFillCounter[d] = 0;
    for (int k = 0; k < 256; ++k) {
        const DxfLayer* layer = k < int(r.layers.size()) ? &r.layers[k] : nullptr;
        DrawingLayerNames[d][k / 16][k % 16] = layer ? DxfDecode(r, layer->name) : std::string();
        DrawingDxfLayerColours[d][k + 1] = layer ? layer->colour : std::string();
        DrawingDxfLayerLineTypes[d][k + 1] = layer ? layer->lineType : std::string();
    }
    DrawingScale[d] = float(r.scale);
    DrawingPaperWidth[d] = float(r.paperWidth);
    DrawingPaperHeight[d] = float(r.paperHeight);
    DrawingViewX[d] = {0, 0};
    DrawingViewY[d] = {0, 0};
    DrawingGroupScales[d].fill(1.0f);
    GroupVisible[d].fill(1);
    GroupReadOnly[d].fill(0);
    for (auto& g : LayerVisible[d]) g.fill(1);
    for (auto& g : LayerReadOnly[d]) g.fill(0);
    BuildPlaceIndexInParts(d);
}

bool anyBox(const DxfReader& r) { return r.minX <= r.maxX && r.minY <= r.maxY; }

// Moves a record that was read by (dx, dy).
void shiftRecord(TDrawEntity& e, double dx, double dy) {
    e.X1 = float(e.X1 + dx);
    e.Y1 = float(e.Y1 + dy);
    // Arcs, sectors and elliptical arcs hold a radius and a second value there.
    if (e.Kind == ekArc || e.Kind == ekSector || e.Kind == ekEllipticalArc) return;
    e.X2 = float(e.X2 + dx);
    e.Y2 = float(e.Y2 + dy);
}

// Many files written by programs have no header, or extents or limits
// that do not hold their drawing: the drawing's own box frames it then, so
// that it opens on the paper. The header's box frames a drawing whose
// points it holds (a text's as the file gives it) to a tenth of a
// millimetre on the paper: what lies further outside would show off the sheet.
void frameFromEntities(DxfReader& r) {
    if (!anyBox(r)) return;
    const double top = r.paperHeight * r.scale, originX = r.originX, originY = r.originY;
    const double minX = r.minX + originX, maxX = r.maxX + originX;
    const double minY = top + originY - r.maxY, maxY = top + originY - r.minY;
    if (r.headerBox) {
        // Besides, the rounding of the numbers a file writes.
        double reach = std::max(r.boxMaxX - r.boxMinX, r.boxMaxY - r.boxMinY);
        for (double v : {r.boxMinX, r.boxMinY, r.boxMaxX, r.boxMaxY}) reach = std::max(reach, std::fabs(v));
        const double slack = r.scale / 10 + reach * 1e-6;
        const double placedMinX = r.placedMinX + originX, placedMaxX = r.placedMaxX + originX;
        const double placedMinY = top + originY - r.placedMaxY, placedMaxY = top + originY - r.placedMinY;
        if (placedMinX >= r.boxMinX - slack && placedMaxX <= r.boxMaxX + slack && placedMinY >= r.boxMinY - slack &&
            placedMaxY <= r.boxMaxY + slack)
            return;
    }
    frameBox(r, minX, minY, maxX, maxY);
    const double dx = originX - r.originX, dy = r.paperHeight * r.scale + r.originY - top - originY;
    for (TDrawEntity& e : EntitiesOf(r.out)) shiftRecord(e, dx, dy);
}

// PlaceBuffer takes what was read, moved so that its box starts at (0, 0).
void handOverToPlaceBuffer(DxfReader& r, FileResult& result) {
    const bool any = anyBox(r);
    const double dx = any ? r.minX : 0, dy = any ? r.minY : 0;
    FreeFigureList(PlaceBuffer);
    PlaceBuffer = TDList::Init();
    for (TDrawEntity& e : EntitiesOf(r.out)) {
        shiftRecord(e, -dx, -dy);
        TFigureEntity f = FigureCopyOf(e);
        f.Step = 1;   // held content is live; its placement gives the generation
        PlaceBuffer->Add(TFigureEntity::Init(nullptr, f));
    }
    result.PlaceWidth = any ? float(r.maxX - r.minX) : 0;
    result.PlaceHeight = any ? float(r.maxY - r.minY) : 0;
}

bool isBinaryDxf(std::string_view bytes) { return bytes.substr(0, 18) == "AutoCAD Binary DXF"; }

// What the read held beside its records goes before the slot takes them and
// their index is made: the file's text (when `held` owns it), its pairs and
// the blocks.
void dropWorkings(DxfReader& r, std::string* held) {
    r.pairs = DxfPairCursor{};
    r.lastLayerName = {};
    FreeBlockList(r.store.BlockEntityList);
    r.store.byKey = {};
    if (held) std::string().swap(*held);
}

// The read of bytes that `held`, when given, owns and the read may free.
FileResult readDxf(std::string_view bytes, const std::string& name, uint8_t slot, bool merge,
                   const FileContext& context, std::string* held) {
    FileResult result;
    result.Read.Values = context.Values;   // a DXF file carries none of the program's values
    if (isBinaryDxf(bytes)) {
        result.Message = "バイナリ形式のDXFファイルは読み込めません。\n" + name;
        return result;
    }
    DxfReader r;
    r.name = name;
    r.merge = merge;
    r.context = &context;
    r.slot = slot;
    r.tpl = EntityTemplate;
    r.tpl.PolyIndex = 0;
    r.tpl.FillNo = 0;
    r.tpl.Text.clear();
    // The batch slot starts afresh with each file; a merge gets its generation when placed.
    r.step = merge ? 1 : slot == BatchSlot ? 1 : DrawingStep[slot] + 1;
    try {
        r.pairs.Open(bytes);
        if (!r.pairs.AnySection()) throw DxfReadError{lastLine(r)};
        for (r.pass = 1; r.pass <= 2; ++r.pass) readPass(r);
    } catch (const DxfReadError& e) {
        result.Warning = "読込エラー";
        result.Message = "読込エラー\n" + name + "\n" + std::to_string(e.line) + "行目";
        return result;
    }
    dropWorkings(r, held);
    result.Is3DView = r.heights && !merge;
    if (merge) {
        handOverToPlaceBuffer(r, result);
    } else {
        frameFromEntities(r);
        handOverToSlot(r, slot);
    }
    result.Ok = true;
    result.Caption = countCaption(r);
    if (r.textsCut) result.Notice = TextTooLongMessage;
    result.Read.Ok = true;
    result.Read.Lines = r.lines;
    result.Read.Circles = r.circles;
    result.Read.Arcs = r.arcs;
    result.Read.Texts = r.texts;
    result.Read.Points = r.points;
    return result;
}

FileResult readDxfPath(const std::string& path, uint8_t slot, bool merge, const FileContext& context) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        FileResult result;
        result.Message = "ファイルを開けません。\n" + path;
        return result;
    }
    return readDxf(bytes, path, slot, merge, context, &bytes);
}

}  // namespace

FileResult ReadDxfBytes(std::string_view bytes, const std::string& name, uint8_t slot, bool merge,
                        const FileContext& context) {
    return readDxf(bytes, name, slot, merge, context, nullptr);
}

FileResult ReadDxfFile(const std::string& path, uint8_t slot, const FileContext& context) {
    return readDxfPath(path, slot, false, context);
}

FileResult MergeDxfFile(const std::string& path, uint8_t slot, const FileContext& context) {
    return readDxfPath(path, slot, true, context);
}
