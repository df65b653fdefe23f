// DXF LEADER entities, in the drawing and in blocks: the straight lines
// through the vertices, without an arrowhead; a spline leader too.
#include "exchange/dxf_read.h"

void ReadDxfLeader(DxfReader& r) {
    DxfStartEntity(r, r.lines, r.inBlock ? "Block内 LEADER 読み込み中" : "Entities内 Leader 読み込み中");
    if (r.inBlock) ++r.lines;   // one line in the totals, however often its block is placed
    DxfStartFields(r, ekLine);
    r.tpl.FillColour = 0;
    r.tpl.LineType = 1;
    std::vector<DxfVertex>& v = r.vertices;
    v.clear();
    static constexpr DxfAttributeRules rules{DxfLineTypes::WithoutDotX2, DxfLineTypes::Full};
    while (const DxfPair* p = r.nextPair()) {
        if (DxfCommonCode(r, *p, rules)) continue;
        switch (p->code) {
        case 10: {
            // A vertex without a height has the height of the one before.
            const double z = v.empty() ? 0 : v.back().z;
            DxfVertex& n = v.emplace_back();
            n.x = r.wx(DxfNumber(*p));
            n.y = r.wy(0);
            n.z = z;
            break;
        }
        case 20: if (v.empty()) DxfNumber(*p); else v.back().y = r.wy(DxfNumber(*p)); break;
        case 30: if (v.empty()) DxfNumber(*p); else v.back().z = -DxfNumber(*p); break;
        default: break;
        }
    }
    if (r.paperSpace) return;
    for (size_t i = 0; i + 1 < v.size(); ++i) DxfEmit(r, v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, v[i].z, v[i + 1].z);
}
