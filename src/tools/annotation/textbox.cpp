#include "tools/annotation/textbox.h"
#include <cmath>
#include "state/workingview.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/toolstate.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "render/texts.h"
#include "state/requests.h"
#include "store/entities.h"
#include "state/text_settings.h"
#include "state/keystate.h"
#include "state/projection3d.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// std::nearbyint of a long double without the library call, which saves and
// restores the floating-point environment each time and so costs a move more
// than all of its box: adding 2^63 leaves no fraction to a long double, so
// the sum rounds as nearbyint would.
long double nearestWhole(long double v) {
    constexpr long double whole = 9223372036854775808.0L;
    if (!(std::fabs(v) < whole)) return v;   // whole already, or not finite
    return std::copysign(v >= 0 ? (v + whole) - whole : (v - whole) + whole, v);
}

int32_t roundedTenths(long double v) { return int32_t(nearestWhole(v)); }

// The cosine and sine of the angle last turned by, kept: every move turns by
// the angles of the move before until the text's angle changes.
struct KeptTurn {
    long double angle = 0, cos = 1, sin = 0;
};
KeptTurn boxTurn, offsetTurn;
KEEP_START_VALUE(boxTurn, offsetTurn);

const KeptTurn& turnBy(KeptTurn& kept, long double a) {
    if (a != kept.angle || std::signbit(a) != std::signbit(kept.angle)) kept = {a, std::cos(a), std::sin(a)};
    return kept;
}

}  // namespace

void TextBoxOrigin(int k, float px, float py, float w, float h, float& ex, float& ey) {
    // The base points are a figure's reference points: the origin lies that
    // far left of and below the pointer.
    const QPointF base = FigureReferencePoint(k < 0 || k > 8 ? 0 : k, w, h);
    ex = std::nearbyint(px - float(base.x()));
    ey = std::nearbyint(py + float(base.y()));
}

TextBoxCorners TextBoxAround(float ex, float ey, float px, float py, float w, float h) {
    const KeptTurn& turn = turnBy(boxTurn, PlaceAngle);
    const long double ca = turn.cos, sa = turn.sin;
    const long double dx[4] = {0, w, w, 0}, dy[4] = {0, 0, -h, -h};
    TextBoxCorners box;
    for (int i = 0; i < 4; ++i) {
        const long double vx = ex + dx[i] - px, vy = ey + dy[i] - py;
        box.x[i] = float(px + (ca * vx - sa * vy) + RotatedOffsetX);
        box.y[i] = float(py + (sa * vx + ca * vy) + RotatedOffsetY);
    }
    return box;
}

void DrawTextBox(TCanvas& c, const TextBoxCorners& box) {
    SetGreyPreviewPen(c);
    TPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = TPoint{RoundPixel(box.x[i]), RoundPixel(box.y[i])};
    c.Polygon(corners, 4);
}

void EraseTextBox(TCanvas& c) {
    // After a repaint the box is gone already; the box drawn next is on the
    // screen whatever the rest of the move does, so the flag is used up here.
    if (PreviewOffScreen) PreviewOffScreen = 0;
    else if (TextBoxShown) DrawTextBox(c, {TextBoxX, TextBoxY});
    TextBoxShown = 0;
}

void ShowTextBoxAt(TCanvas& c, int px, int py) {
    EraseTextBox(c);
    float ex = 0, ey = 0;
    TextBoxOrigin(ToolStepCounter, float(px), float(py), TextFrameWidth, TextFrameHeight, ex, ey);
    const TextBoxCorners box = TextBoxAround(ex, ey, float(px), float(py), TextFrameWidth, TextFrameHeight);
    DrawTextBox(c, box);
    TextBoxX = box.x;
    TextBoxY = box.y;
    TextBoxShown = 1;
    NewEndX = ex;
    NewEndY = ey;
}

TDrawEntity TextLookTemplate() {
    TDrawEntity e;
    e.Kind = ekText;
    e.Group = CurrentGroup;
    const long double perTenth = (long double)ScaleDenominator / GroupScale[CurrentGroup & 15];
    const bool vertical = TextFillWord < 0;
    const int32_t height = roundedTenths(perTenth * FSize), width = roundedTenths(perTenth * FWSize);
    e.LineType = vertical ? (FWSize != 0 ? width : height) : height;
    e.FillColour = vertical ? height : width;
    e.Width = TextFontIndex;
    e.BrushStyle = uint16_t((TextItalic ? 0x1000 : 0) + (TextUnderline ? 0x100 : 0) + (TextStrikeOut ? 0x10 : 0) +
                            (TextBold ? 0x1 : 0));
    e.Pattern = -int32_t(nearestWhole(PlaceAngle * 180 / Pi));
    e.DrawMode = TextOutlineCode;
    e.PolyIndex = TextFillWord;
    return e;
}

void MeasureTextBox(TCanvas& c) {
    const TDrawEntity look = TextLookTemplate();
    TLogFont lf = TextFontFor(look, TextSizeDivisor(look));
    lf.lfEscapement = -int32_t(nearestWhole(PlaceAngle * 1800 / Pi));
    UseTextFont(c, lf);
    const int w = c.TextWidth(PlaceText), h = c.TextHeight(PlaceText);
    TextFrameWidth = float(w);
    TextFrameHeight = TextMultiLine ? float(h + h * (TextLineCount - 1) * TextLinePitch) : float(h);
}

void TurnTextOffset() {
    const KeptTurn& a = turnBy(offsetTurn, BaseCoordAngle * Pi / 180 - PlaceAngle);
    const long double u = ScaleDenominator;
    RotatedOffsetX = float((a.cos * TextOffsetX - a.sin * TextOffsetY) / u * Zoom);
    RotatedOffsetY = float((a.sin * TextOffsetX + a.cos * TextOffsetY) / u * Zoom);
}
