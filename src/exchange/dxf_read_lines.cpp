// DXF LINE entities, in the drawing and in blocks, and POINT entities of the
// ENTITIES section.
#include "exchange/dxf_read.h"

void ReadDxfLine(DxfReader& r) {
    DxfStartEntity(r, r.lines, "Entities内 Line 読み込み中");
    DxfStartFields(r, ekLine);
    r.tpl.LineType = 1;
    r.tpl.FillColour = 0;
    double x1 = r.wx(0), y1 = r.wy(0), z1 = 0, x2 = x1, y2 = y1, z2 = 0;
    static constexpr DxfAttributeRules entityRules{DxfLineTypes::WithoutDotX2, DxfLineTypes::Full};
    static constexpr DxfAttributeRules memberRules{DxfLineTypes::WithoutDotX2, DxfLineTypes::WithoutDotX2,
                                                   DxfColours::BlockDecade};
    const DxfAttributeRules& rules = r.inBlock ? memberRules : entityRules;
    while (const DxfPair* p = r.nextPair()) {
        if (DxfCommonCode(r, *p, rules)) continue;
        switch (p->code) {
        case 10: x1 = r.wx(DxfNumber(*p)); break;
        case 20: y1 = r.wy(DxfNumber(*p)); break;
        case 30: z1 = -DxfNumber(*p); break;
        case 11: x2 = r.wx(DxfNumber(*p)); break;
        case 21: y2 = r.wy(DxfNumber(*p)); break;
        case 31: z2 = -DxfNumber(*p); break;
        default: break;
        }
    }
    // A line in paper space still widens the box.
    DxfWidenBox(r, x1, y1);
    DxfWidenBox(r, x2, y2);
    if (r.paperSpace) return;
    DxfEmit(r, x1, y1, x2, y2, z1, z2);
}

void ReadDxfPoint(DxfReader& r) {
    DxfStartEntity(r, r.points, "Entities内 Point 読み込み中");
    DxfStartFields(r, ekPoint);
    double x = r.wx(0), y = r.wy(0);
    // A point takes its layer's place but not its colour; only the nine basic colours.
    static constexpr DxfAttributeRules rules{DxfLineTypes::None, DxfLineTypes::None, DxfColours::BasicOnly, false};
    while (const DxfPair* p = r.nextPair()) {
        if (p->code == 6) continue;
        if (DxfCommonCode(r, *p, rules)) continue;
        if (p->code == 10) x = r.wx(DxfNumber(*p));
        else if (p->code == 20) y = r.wy(DxfNumber(*p));
    }
    if (r.paperSpace) return;
    DxfWidenBox(r, x, y);
    DxfEmit(r, x, y, x, y, 0, 0);
}
