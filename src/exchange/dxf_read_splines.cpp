// DXF SPLINE entities, in the drawing and in blocks, as their control
// polygons: a line between each two control points, never closed, flat.
#include "exchange/dxf_read.h"

void ReadDxfSpline(DxfReader& r) {
    int splines = 0;   // a spline counts in no total
    DxfStartEntity(r, splines, "Entities内 Spline 読み込み中");
    DxfStartFields(r, ekLine);
    TDrawEntity& t = r.tpl;
    t.FillColour = 0;
    if (r.inBlock) {
        t.LineType = 1;
        t.Pattern = 0;
        t.DrawMode = 0;
    }
    t.Text.clear();
    static constexpr DxfAttributeRules entityRules{DxfLineTypes::ShortLayer, DxfLineTypes::Full};
    static constexpr DxfAttributeRules memberRules{DxfLineTypes::ShortLayer, DxfLineTypes::None};
    const DxfAttributeRules& rules = r.inBlock ? memberRules : entityRules;
    // A control point is complete at its code 20, with the last code 10 before it.
    std::vector<DxfVertex>& v = r.vertices;
    v.clear();
    bool any = false;
    double x = 0;
    while (const DxfPair* p = r.nextPair()) {
        if (DxfCommonCode(r, *p, rules)) continue;
        if (p->code == 10) {
            x = r.wx(DxfNumber(*p));
            any = true;
        } else if (p->code == 20) {
            const double y = r.wy(DxfNumber(*p));
            if (any) v.push_back({x, y});
        }
    }
    if (r.paperSpace) return;
    for (size_t i = 0; i + 1 < v.size(); ++i) DxfEmit(r, v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, 0, 0);
}
