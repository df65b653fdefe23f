// DXF SOLID entities, in the drawing and in blocks, as filled closed
// figures of four edges, and 3DFACE entities of the drawing as their
// outlines in 3D.
#include "exchange/dxf_read.h"
#include "store/drawings.h"

namespace {

// The colour of a SOLID by the 256-entry table; inside a block only 1 to
// 254, white among them drawing black.
bool solidColour(const DxfReader& r, int number, int32_t& fill) {
    TColor c = 0;
    if (r.inBlock && number == 255) return false;
    if (!DxfColour256(number, c)) return false;
    fill = int32_t(c);
    return true;
}

}  // namespace

void ReadDxfSolid(DxfReader& r) {
    DxfStartEntity(r, r.lines, "Entities内 Solid 読み込み中");
    TDrawEntity& t = r.tpl;
    t.Kind = ekLine;
    t.LineType = 1;
    t.Width = 1;
    t.BrushStyle = 1;
    t.Pattern = 0;
    t.DrawMode = 0;
    if (!r.inBlock) t.Colour = 0x1FFFFFFF;   // no pen until the fill colour gives one
    bool explicitColour = false;
    double x[4] = {}, y[4] = {};
    static constexpr DxfAttributeRules rules{DxfLineTypes::None, DxfLineTypes::None, DxfColours::Decade, false};
    while (const DxfPair* p = r.nextPair()) {
        switch (p->code) {
        case 8: {
            DxfCommonCode(r, *p, rules);   // group and layer; the layer's colour fills
            const int i = DxfLayerIndex(r, p->value);
            if (i < 0 || explicitColour) break;
            int number = 0;
            if (!DxfTryInteger(r.layers[size_t(i)].colour, number)) t.FillColour = 0;
            else if (!solidColour(r, number, t.FillColour) && r.inBlock) t.FillColour = 0;
            break;
        }
        case 62: {
            const int number = DxfInteger(*p);
            if (r.inBlock) {
                if (number == 0 || number == 256) break;
                explicitColour = true;
            }
            solidColour(r, number, t.FillColour);
            if (!r.inBlock) t.Colour = TColor(t.FillColour);
            break;
        }
        case 67: DxfCommonCode(r, *p, rules); break;
        case 10: x[0] = r.wx(DxfNumber(*p)); break;
        case 20: y[0] = r.wy(DxfNumber(*p)); break;
        case 11: x[1] = r.wx(DxfNumber(*p)); break;
        case 21: y[1] = r.wy(DxfNumber(*p)); break;
        case 12: x[2] = x[3] = r.wx(DxfNumber(*p)); break;
        case 22: y[2] = y[3] = r.wy(DxfNumber(*p)); break;
        case 13: x[3] = r.wx(DxfNumber(*p)); break;
        case 23: y[3] = r.wy(DxfNumber(*p)); break;
        default: break;
        }
    }
    if (r.paperSpace) return;
    if (r.inBlock) t.Colour = TColor(t.FillColour);
    // The corners run 1, 2, 4, 3 round the outline.
    static constexpr int order[5] = {0, 1, 3, 2, 0};
    static constexpr int32_t edges[4] = {-1, -2, -3, 4};
    for (int k = 0; k < 4; ++k) {
        t.PolyIndex = edges[k];
        DxfEmit(r, x[order[k]], y[order[k]], x[order[k + 1]], y[order[k + 1]], 0, 0);
    }
}

void ReadDxf3dFace(DxfReader& r) {
    int faces = 0;   // a face counts in no total
    DxfStartEntity(r, faces, "Entities内 3DFace 読み込み中");
    TDrawEntity& t = r.tpl;
    t.Kind = ekLine;
    t.Group = DrawingCurrentGroup[r.slot];
    t.Layer = DrawingCurrentLayer[r.slot];
    t.FillColour = 0;
    t.LineType = 1;
    t.Width = 1;
    t.WorkMark = 0;
    t.SavedColour = 0;
    t.PolyIndex = 0;
    double(&c)[4][3] = r.faceCorners;
    static constexpr DxfAttributeRules rules{DxfLineTypes::None, DxfLineTypes::None};
    while (const DxfPair* p = r.nextPair()) {
        if (p->code == 62 || p->code == 67) {
            DxfCommonCode(r, *p, rules);
            continue;
        }
        const int corner = p->code % 10, axis = p->code / 10 - 1;
        if (p->code < 10 || p->code > 33 || corner > 3) continue;
        const double v = DxfNumber(*p) * r.unitFactor;
        c[corner][axis] = axis == 0 ? r.wx(v) : axis == 1 ? r.wy(v) : -v;
    }
    DxfWidenBox(r, c[0][0], c[0][1]);
    DxfWidenBox(r, c[1][0], c[1][1]);
    if (r.paperSpace) return;
    // Every edge, the invisible ones too.
    for (int k = 0; k < 4; ++k) {
        const double* a = c[k];
        const double* b = c[(k + 1) % 4];
        DxfEmit(r, a[0], a[1], b[0], b[1], a[2], b[2]);
    }
}
