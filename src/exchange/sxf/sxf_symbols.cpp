// SXF symbols: a definition takes the records read before it; a placement
// appends them turned, scaled and moved, as drawing content.
#include <cmath>
#include "exchange/read_drawing.h"
#include "exchange/sxf/sxf_read.h"

// Every record no earlier definition, curve or fill holds joins definition n.
void ReadSxfSymbolDefinition(SxfReader& r, SxfScan& s) {
    std::string name = s.string();
    const int32_t kind = s.integer(true);
    SxfReader::Symbol& symbol = r.symbols.emplace_back();
    symbol.name = std::move(name);
    symbol.kind = kind;
    const int32_t n = int32_t(r.symbols.size());
    r.settleHatchLines();
    // Records before the last definition's walk are held or never will be.
    for (size_t i = r.definedUpTo; i < r.records.size(); ++i)
        if (SxfRecord& e = r.records[i]; e.Serial == 0 && e.LayerZero == 0) {
            e.Serial = n;
            symbol.members.push_back(i);
        }
    r.definedUpTo = r.records.size();
}

void PlaceSxfSymbol(SxfReader& r, int32_t n, double x, double y, double degrees, double rx, double ry) {
    const double a = degrees * 3.14159265358979323846 / 180, ca = std::cos(a), sa = std::sin(a);
    auto place = [&](float& px, float& py, double u, double v) {
        px = float(x + rx * u * ca - ry * v * sa);
        py = float(y + rx * u * sa + ry * v * ca);
    };
    const std::vector<size_t>& members = r.symbols[size_t(n - 1)].members;
    for (size_t i : members) {
        const SxfRecord& d = r.records[i];
        SxfRecord c;
        c.TextNo = d.TextNo;
        c.Kind = d.Kind, c.Group = d.Group, c.Layer = d.Layer, c.Colour = d.Colour, c.LineType = d.LineType;
        c.Width = d.Width, c.FillColour = d.FillColour, c.BrushStyle = d.BrushStyle, c.LayerZero = d.LayerZero;
        c.Pattern = d.Pattern, c.DrawMode = d.DrawMode, c.PolyIndex = d.PolyIndex, c.Tag = d.Tag;
        switch (d.Kind) {
        case ekLine:
        case ekText:
            place(c.X1, c.Y1, d.X1, d.Y1);
            place(c.X2, c.Y2, d.X2, d.Y2);
            // An arrowhead keeps its size and turns.
            if (d.Tag == SxfTag::Arrow) {
                const double dx = d.X2 - d.X1, dy = d.Y2 - d.Y1;
                c.X2 = float(c.X1 + dx * ca - dy * sa);
                c.Y2 = float(c.Y1 + dx * sa + dy * ca);
            }
            if (d.Kind == ekText) {
                c.Pattern = RoundHalfEven(degrees + d.Pattern);
                c.BaseOffsetX = float(ry * d.BaseOffsetX);
                c.BaseOffsetY = float(rx * d.BaseOffsetY);
            }
            break;
        case ekCircle: {
            float cx = 0, cy = 0;
            place(cx, cy, (double(d.X1) + d.X2) / 2, (double(d.Y1) + d.Y2) / 2);
            const double radius = std::fabs(double(d.X1) - d.X2) / 2 * rx;
            c.X1 = float(cx - radius), c.Y1 = float(cy - radius), c.X2 = float(cx + radius), c.Y2 = float(cy + radius);
            break;
        }
        case ekPoint:
            place(c.X1, c.Y1, d.X1, d.Y1);
            break;
        case ekArc:
        case ekEllipse:
        case ekEllipticalArc:
            place(c.X1, c.Y1, d.X1, d.Y1);
            c.X2 = float(rx * d.X2);
            c.Y2 = d.Y2;
            if (d.Kind == ekEllipticalArc) {
                c.Z1 = d.Z1, c.Z2 = d.Z2;
                c.Pattern = RoundHalfEven(degrees * 1000 + d.Pattern);
            } else {
                c.Z1 = float(d.Z1 - degrees), c.Z2 = float(d.Z2 - degrees);
            }
            break;
        }
        r.add(std::move(c));
    }
}

// A part drawing placed at 1/m gives the drawing its scale; other symbols
// are only scaled in place. A name no definition carries places nothing.
void ReadSxfSymbolPlacement(SxfReader& r, SxfScan& s) {
    s.integer();
    const std::string name = s.string();
    const double x = s.real(), y = s.real(), angle = s.real(), rx = s.real(), ry = s.real(true);
    for (size_t k = 0; k < r.symbols.size(); ++k) {
        if (r.symbols[k].name != name) continue;
        PlaceSxfSymbol(r, int32_t(k + 1), x, y, angle, rx, ry);
        const bool partDrawing = r.symbols[k].kind == 1 || r.symbols[k].kind == 2;
        if (partDrawing && rx > 0 && rx != 1 && std::isfinite(float(1 / rx))) r.scale = float(1 / rx);
        return;
    }
}
