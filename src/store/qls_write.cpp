// Writer of the own drawing format: slot -> bytes (newest version only).
#include <algorithm>
#include <cmath>
#include "platform/files.h"
#include "store/entities.h"
#include "store/qls_bytes.h"
#include "store/qls_pictures.h"

namespace {

// Lengths compared first: every entity is asked, twice.
bool isShadowTag(std::string_view text) { return text == "kage" || text == "inei"; }

// Kinds 10 (triangle-area marks) and 33 (filled elliptical arcs) are written
// too: leaving them out would lose them at every save.
bool isWrittenKind(uint8_t kind) {
    switch (kind) {
    case ekLine: case ekCircle: case ekOleFrame: case ekText: case ekArc: case ekPoint:
    case ekDimension: case ekSector: case ekTriangleAreaMark: case ekEllipticalArc: case ekEllipse:
    case ekFilledEdge: case ekFilledCircle: case ekFilledEllipticalArc: case ekFilledEllipse: case ekFilledArc:
        return true;
    default:
        return false;
    }
}

bool isWritten(const TDrawEntity& e, uint8_t d) {
    return !isShadowTag(e.Text) && EntitySaved(e, d) && isWrittenKind(e.Kind);
}

bool isPicked(TColor c) { return c == QlsPickColour || c == QlsStretchPickColour; }

void writeHeader(QlsOut& out, uint8_t d, int32_t entityCount, int32_t bitmapCount, int32_t metafileCount,
                 const QlsWriteOptions& o, const QlsProgramValues& v) {
    out.i32(entityCount);
    out.i32(bitmapCount);
    out.i32(metafileCount);
    out.i32(QlsStoredPaperOrScale(DrawingPaperHeight[d]));
    out.i32(QlsStoredPaperOrScale(DrawingPaperWidth[d]));
    out.i32(QlsStoredPaperOrScale(DrawingScale[d]));
    out.u8(uint8_t(16 * DrawingCurrentGroup[d] + DrawingCurrentLayer[d] + 1));   // group 15 layer 15 wraps to 0
    for (int g = 0; g < 16; ++g) {
        out.u8(GroupVisible[d][g]);
        out.u8(GroupReadOnly[d][g]);
    }
    for (int g = 0; g < 16; ++g)
        for (int l = 0; l < 16; ++l) {
            out.u8(LayerVisible[d][g][l]);
            out.u8(LayerReadOnly[d][g][l]);
        }
    for (float s : o.GroupScales) out.i32(QlsStoredGroupScale(s));
    for (int i = 1; i <= QlsPrintEntries; ++i) {
        out.u8(v.PrtThick[i]);
        out.u32(v.PrtColor[i]);
    }
    out.u8(v.PrintFontColor);
}

void writeTables(QlsOut& out, uint8_t d, const QlsProgramValues& v) {
    for (const std::string& name : DrawingGroupNames[d]) out.str(name);
    for (int g = 0; g < 16; ++g)
        for (int l = 0; l < 16; ++l) {
            out.str(DrawingLayerNames[d][g][l]);
            out.u8(DrawingLayerLineTypes[d][g][l]);
            out.u32(DrawingLayerColours[d][g][l]);
        }
    for (TColor c : v.UserColours) out.u32(c);
    size_t fonts = std::min<size_t>(v.Fonts.size(), 255);
    out.u8(uint8_t(fonts));
    for (size_t i = 0; i < fonts; ++i) out.str(v.Fonts[i]);
}

// Coordinates as stored: in a 3D view taken back to the plan position.
struct Coords {
    float X1, Y1, X2, Y2;
};

Coords storedCoords(const TDrawEntity& e, const QlsWriteOptions& o) {
    Coords c{e.X1, e.Y1, e.X2, e.Y2};
    if (!o.Is3DView) return c;
    long double s = o.GroupScales[e.Group & 15];
    long double dx = o.D3CentreX / s, dy = o.D3CentreY / s;
    bool bothEnds = e.Kind == ekLine || e.Kind == ekCircle;
    bool centreOnly = e.Kind == ekArc || e.Kind == ekEllipticalArc || e.Kind == ekEllipse || e.Kind == ekPoint;
    if (bothEnds || centreOnly) {
        c.X1 = float(e.X1 + dx);
        c.Y1 = float(e.Y1 + dy);
    }
    if (bothEnds) {
        c.X2 = float(e.X2 + dx);
        c.Y2 = float(e.Y2 + dy);
    }
    return c;
}

void writeEntity(QlsOut& file, const TDrawEntity& e, bool full, const QlsWriteOptions& o) {
    QlsRecord out(file.room(QlsRecord::MaxBytes));
    Coords c = storedCoords(e, o);
    out.f32(c.X1);
    out.f32(c.X2);
    out.f32(c.Y1);
    out.f32(c.Y2);
    out.u32(uint32_t(e.Kind) + 256u * (e.Group & 15u) + 4096u * (e.Layer & 15u) + 65536u * e.BrushStyle);
    if (full || e.Kind != ekLine) {
        out.f32(e.Z1);
        out.f32(e.Z2);
    }
    // A picked entity is saved with its own colour, not the pick mark.
    out.u32(isPicked(e.Colour) ? e.SavedColour : e.Colour);
    out.i32(e.LineType);
    // In a 3D view the boundary-fill lines of faces are saved without their face shading.
    bool faceLine = o.Is3DView && e.Kind == ekLine && e.FillNo >= 1;
    out.u32(uint32_t(e.Width) + 4096u * (faceLine ? 0u : e.DrawMode));
    out.i32(e.FillColour);
    out.i32(e.PolyIndex);
    out.i32(e.ShapeNo);
    if (full) out.i32(e.FillNo);
    out.i32(faceLine ? 0 : e.Pattern);
    file.advance(out.size());
    if (e.Kind == ekText) file.str(e.Text);
}

// Four bytes of a record header: the item's byte fields as they lie in the item.
void writeWindow(QlsOut& out, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) out.u8(b);
}

// Picture id, tile size and rectangle of a picture record.
template <typename Item> void writeRect(QlsOut& out, const Item& item) {
    out.i32(item.PictureId);
    out.i32(item.TileSize);
    out.f32(item.X1);
    out.f32(item.Y1);
    out.f32(item.X2);
    out.f32(item.Y2);
}

void writeBitmap(QlsOut& out, const TBitmapItem& b) {
    uint8_t id0 = uint8_t(b.PictureId), id1 = uint8_t(b.PictureId >> 8);
    writeWindow(out, {b.Shape, b.Picked, b.Group, b.Layer});
    writeWindow(out, {b.Group, b.Layer, b.EditMark, b.StretchHandle});
    writeWindow(out, {b.Layer, b.EditMark, b.StretchHandle, b.TileMode});
    writeWindow(out, {b.TileMode, 0, id0, id1});
    writeRect(out, b);
    std::string data;
    if (b.Bitmap.Empty() || !QlsBitmapToBytes(b.Bitmap, data)) {
        out.i32(-1);
        return;
    }
    out.i32(b.Bitmap.Width());
    out.i32(b.Bitmap.Height());
    out.i32(int32_t(data.size()));
    out.bytes(data);
}

void writeMetafile(QlsOut& out, const TMetafileItem& m) {
    uint8_t id0 = uint8_t(m.PictureId), id1 = uint8_t(m.PictureId >> 8), id2 = uint8_t(m.PictureId >> 16);
    writeWindow(out, {m.Group, m.Layer, m.TileMode, id0});
    writeWindow(out, {m.Layer, m.TileMode, id0, id1});
    writeWindow(out, {m.TileMode, id0, id1, id2});
    writeRect(out, m);
    std::string data = QlsMetafileToBytes(m.Metafile);
    out.i32(int32_t(data.size()));
    out.bytes(data);
}

// The file in the short or the full form of its records. The entity count is
// filled in after the walk, so that the records are walked once. False when the
// short form was asked for and a line with heights turned up on the way.
bool writeDrawing(QlsOut& out, uint8_t d, bool full, int32_t bitmapCount, int32_t metafileCount,
                  const QlsWriteOptions& o, const QlsProgramValues& v) {
    const std::string_view version = full ? QlsVersionFull : QlsVersionCompact;
    out.rawStr(version);
    const size_t countAt = out.size();
    writeHeader(out, d, 0, bitmapCount, metafileCount, o, v);
    writeTables(out, d, v);
    int32_t entityCount = 0;
    // The walk waits on memory: the records a few nodes on are asked for early.
    const TDListNode* ahead = DrawingEntities[d] ? DrawingEntities[d]->first : nullptr;
    for (int i = 0; i < 8 && ahead; ++i) ahead = ahead->next;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (ahead) {
            __builtin_prefetch(ahead->data);
            __builtin_prefetch(static_cast<const char*>(ahead->data) + 64);
            ahead = ahead->next;
        }
        if (!isWritten(e, d)) continue;
        if (!full && !o.Compact && e.Kind == ekLine && (e.Z1 != 0.0f || e.Z2 != 0.0f)) return false;
        writeEntity(out, e, full, o);
        ++entityCount;
    }
    out.patchI32(countAt, entityCount);
    if (!o.Batch) {
        for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
            if (EntityLive(b.Step, d)) writeBitmap(out, b);
        for (const TMetafileItem& m : MetafilesOf(DrawingMetafiles[d]))
            if (EntityLive(m.Step, d)) writeMetafile(out, m);
    }
    return true;
}

// Room for the header, the tables and a record of each node of the list, so
// that a long drawing's buffer is not copied as it grows; counting the nodes
// touches no record.
size_t roomFor(const TDList* list) {
    size_t n = 0;
    if (list)
        for (const TDListNode* node = list->first; node; node = node->next) ++n;
    return 16 * 1024 + n * 52;
}

// The file's bytes into out.
void writeFile(QlsOut& out, uint8_t d, const QlsWriteOptions& o, const QlsProgramValues& v) {
    int32_t bitmapCount = 0, metafileCount = 0;
    if (!o.Batch) {
        for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) bitmapCount += EntityLive(b.Step, d);
        for (const TMetafileItem& m : MetafilesOf(DrawingMetafiles[d])) metafileCount += EntityLive(m.Step, d);
    }
    // Most drawings have no line with heights and are written in one walk.
    if (writeDrawing(out, d, false, bitmapCount, metafileCount, o, v)) return;
    out.clear();
    writeDrawing(out, d, true, bitmapCount, metafileCount, o, v);
}

}  // namespace

int32_t QlsStoredGroupScale(float scale) {
    return scale >= 1.0f / 10000 ? QlsRoundToInt32(static_cast<long double>(scale) * 10000) : 1;
}

int32_t QlsStoredPaperOrScale(float value) { return std::max(QlsRoundToInt32(value), int32_t(1)); }

std::string WriteQlsDrawing(uint8_t d, const QlsWriteOptions& o, const QlsProgramValues& v) {
    QlsOut out(roomFor(DrawingEntities[d]));
    writeFile(out, d, o, v);
    return std::string(out.view());
}

bool SaveQlsFile(const std::string& path, uint8_t d, const QlsWriteOptions& options, const QlsProgramValues& values) {
    try {
        QlsOut out(roomFor(DrawingEntities[d]));
        writeFile(out, d, options, values);
        return AtomicWriteFile(path, out.view());
    } catch (const std::bad_alloc&) {
        return false;
    }
}
