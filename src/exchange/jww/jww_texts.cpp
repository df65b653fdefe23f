// JWW texts and dimensions; a dimension becomes a plain line and a plain text.
#include <cmath>
#include "exchange/jww/jww_read.h"

namespace {

// The body as the file holds it; the direction comes from the shared fields' flag.
JwwTextBody readBody(JwwReader& r) {
    JwwArchive& a = r.ar;
    JwwTextBody b;
    b.x1 = a.f64(), b.y1 = a.f64(), b.x2 = a.f64(), b.y2 = a.f64();
    b.type = a.i32();
    b.width = a.f64();
    b.height = a.f64();
    a.f64();
    b.angle = a.f64();
    b.font = a.string();
    b.text = a.string();
    b.vertical = (r.shared.flag >> 4) == 2;
    return b;
}

// Style bits of the text's style word: italic in the highest digit, bold in the lowest.
uint16_t styleOf(int32_t type) {
    const uint32_t t = uint32_t(type);
    if (t >= 10000 && t <= 10010) return 0x1000;
    if (t >= 20000 && t <= 20010) return 1;
    return 0;
}

// Mincho names take the list's "ＭＳ 明朝", every other name the default face.
uint8_t fontIndexOf(const std::string& font, const FileContext& context) {
    int index = context.DefaultFont;
    if (font.find("明朝") != std::string::npos) {
        const auto& fonts = context.Read.InstalledFonts;
        for (size_t i = 0; i < fonts.size() && !fonts[i].empty(); ++i)
            if (fonts[i] == "ＭＳ 明朝") index = int(i);
    }
    return uint8_t(index < 0 || index > 255 ? 0 : index);
}

}  // namespace

void MakeJwwText(JwwReader& r, bool member, const JwwTextBody& b) {
    const bool vertical = b.vertical;
    if (member) {
        TBlockEntity m = r.memberTemplate();
        m.Kind = ekText;
        m.Text = b.text;
        m.BlockName = b.font;
        m.Pattern = JwwRound(b.angle * 10000);
        m.DrawMode = uint16_t(b.type);
        m.PolyIndex = vertical ? -1 : 0;
        m.X1 = float(b.x1), m.Y1 = float(b.y1), m.X2 = float(b.x2), m.Y2 = float(b.y2);
        m.Z1 = float(b.width), m.Z2 = float(b.height);
        r.addMember(m);
        return;
    }
    TDrawEntity e = r.entityTemplate();
    e.Kind = ekText;
    e.Text = AllocPChar(b.text);
    e.LineType = JwwRound(r.toWorldLength(b.height) * 10);
    e.FillColour = JwwRound(r.toWorldLength(b.width) * 10);
    e.Width = fontIndexOf(b.font, *r.context);
    e.BrushStyle = styleOf(b.type);
    e.Pattern = JwwRound(b.angle);
    e.DrawMode = 0;
    e.PolyIndex = vertical ? -1 : 0;
    e.X1 = float(r.toWorldX(b.x1)), e.Y1 = float(r.toWorldY(b.y1));
    e.X2 = float(r.toWorldX(b.x2)), e.Y2 = float(r.toWorldY(b.y2));
    if (r.addEntity(e)) ++r.texts;
}

void ReadJwwText(JwwReader& r) {
    const JwwTextBody b = readBody(r);
    r.taken();
    ++r.shapeNo;
    MakeJwwText(r, r.takeMember(), b);
}

// Both parts are read before either is made, so a dimension cut off makes nothing.
void ReadJwwDimension(JwwReader& r) {
    JwwArchive& a = r.ar;
    r.taken();
    r.readShared();
    const JwwShared lineShared = r.shared;
    const int32_t lineType = r.lineType;
    const TColor lineColour = r.colour;
    const double x1 = a.f64(), y1 = a.f64(), x2 = a.f64(), y2 = a.f64();
    r.readShared();
    const JwwTextBody b = readBody(r);
    const JwwShared textShared = r.shared;
    const int32_t textLineType = r.lineType;
    const TColor textColour = r.colour;

    r.shared = lineShared, r.lineType = lineType, r.colour = lineColour;
    ++r.shapeNo;
    const bool member = r.takeMember();
    MakeJwwLine(r, member, x1, y1, x2, y2);
    r.shared = textShared, r.lineType = textLineType, r.colour = textColour;
    ++r.shapeNo;
    MakeJwwText(r, member, b);
}
