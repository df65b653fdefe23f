// The bare measure of the EMF writers: the polyline, ellipse, arc and text
// records of the bench drawing's entities written straight into a buffer.
#pragma once
#include <QString>
#include "platform/metafile_write.h"
#include "store/drawings.h"
#include "store/entities.h"

inline void WriteBareEmfRecords(MetafileBytes& b) {
    auto head = [&](uint32_t type, uint32_t size) { b.U32(type), b.U32(size); };
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
        const int x = int(e.X1), y = int(e.Y1), x2 = int(e.X2), y2 = int(e.Y2);
        switch (e.Kind) {
        case ekLine: head(87, 36), b.I32(x), b.I32(y), b.I32(x2), b.I32(y2), b.U32(2);
            b.I16(x), b.I16(y), b.I16(x2), b.I16(y2); break;
        case ekCircle: head(42, 24), b.I32(x), b.I32(y), b.I32(x2), b.I32(y2); break;
        case ekArc: head(45, 40);
            for (int v : {x - x2, y - x2, x + x2, y + x2, x + x2, y, x, y - x2}) b.I32(v);
            break;
        default: {
            const std::u16string s = QString::fromStdString(e.Text).toStdU16String();
            head(84, uint32_t(76 + (s.size() * 2 + 3) / 4 * 4));
            for (int v : {0, 0, -1, -1, 1, 0, 0, x, y, int(s.size()), 76, 0, 0, 0, -1, -1, 0}) b.I32(v);
            for (char16_t ch : s) b.U16(ch);
            while (b.out.size() % 4) b.U8(0);
        }
        }
    }
}
