// `bare texts`: the drawing's texts drawn by QPainter alone, the reference a
// repaint of texts is timed against. Each live text is drawn as its string at
// its pixel size, face and angle where the repaint puts it, onto an image the
// size of the paint box; the fonts are made once and kept between runs, as a
// program drawing with the painter alone would hold them.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include "platform/fonts.h"
#include "platform/paintbox.h"
#include "render/kind_blocks.h"
#include "render/renderstate.h"
#include "render/texts.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"

namespace {

struct BareFont {
    QFont font;
    int ascent;
};

const BareFont& bareFont(const TLogFont& lf) {
    static std::map<std::tuple<std::string, int, int, int, int, int, int>, BareFont> kept;
    const auto key = std::make_tuple(lf.lfFaceName, lf.lfHeight, lf.lfWidth, lf.lfWeight, int(lf.lfItalic),
                                     int(lf.lfUnderline), int(lf.lfStrikeOut));
    auto it = kept.find(key);
    if (it == kept.end()) {
        const QFont f = FontFromLog(lf);
        it = kept.emplace(key, BareFont{f, QFontMetrics(f).ascent()}).first;
    }
    return it->second;
}

}  // namespace

void DrawTextsBare(TMDIChild* window) {
    const uint8_t d = window->SelectOwnDrawing();
    QImage image(window->image1->width(), window->image1->height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Kind != ekText || !EntityInRedraw(e)) continue;
        const long double k = TextSizeDivisor(e), h = e.LineType / k * Zoom;
        if (!std::isfinite(h)) continue;
        const ScreenTransform t(GroupScale[e.Group & 15]);
        const TPoint at = TextOrigin(t.X(e.X1), t.Y(e.Y1), e.Pattern, h);
        const BareFont& f = bareFont(TextFontFor(e, k));
        p.setFont(f.font);
        QTransform place = QTransform::fromTranslate(at.x, at.y);
        if (e.Pattern != 0) place.rotate(-e.Pattern);
        p.setTransform(place);
        p.drawText(0, f.ascent, QString::fromStdString(e.Text));
    }
}
