// `check screen`: the back image against the drawing drawn afresh by the full
// repaint into a picture of its own, and the paint box against the back
// image when nothing is drawn over it but the marks that stay until a
// repaint; the first difference fails the script.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>
#include "state/editstate.h"
#include "state/toolstate.h"
#include "platform/bitmap.h"
#include "platform/paintbox.h"
#include "render/damage.h"
#include "render/incremental.h"
#include "render/renderstate.h"
#include "render/repaint.h"
#include "render/styleline.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/screen_marks.h"
#include "state/windowvars.h"

namespace {

// The live entity drawn last whose box holds the back image's pixel.
std::string entityAt(uint8_t d, int x, int y) {
    const int px = x - OffsetX(), py = y - OffsetY();
    long position = 0, found = 0;
    uint8_t kind = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        ++position;
        if (e.Step < 1 || e.Step > DrawingStep[d]) continue;
        const std::optional<TRect> box = EntityScreenBox(e);
        if (!box || px < box->Left || px >= box->Right || py < box->Top || py >= box->Bottom) continue;
        found = position;
        kind = e.Kind;
    }
    if (!found) return "no entity there (background, grid or paper frame)";
    return "entity E" + std::to_string(found) + " (kind " + std::to_string(kind) + ")";
}

std::string colourText(QRgb c) {
    std::ostringstream s;
    s << std::hex << (c & 0xFFFFFF);
    return "#" + s.str();
}

// The first pixel where the two differ, within the area of a (at its origin)
// and b (at offset), row by row, outside the boxes of `skipped`; false when they agree.
bool firstDifference(const QImage& a, const QImage& b, QPoint offset, QPoint& at,
                     const std::vector<TRect>& skipped = {}) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        const int by = row + offset.y();
        if (by < 0 || by >= y.height()) continue;
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(by));
        for (int col = 0; col < x.width(); ++col) {
            const int bx = col + offset.x();
            if (bx < 0 || bx >= y.width()) continue;
            if ((p[col] & 0xFFFFFF) == (q[bx] & 0xFFFFFF)) continue;
            const auto inside = [&](const TRect& r) { return col >= r.Left && col < r.Right && row >= r.Top && row < r.Bottom; };
            if (std::any_of(skipped.begin(), skipped.end(), inside)) continue;
            at = QPoint(col, row);
            return true;
        }
    }
    return false;
}

// The full repaint into a picture of the view's size, leaving the program's
// state as it found it: the records (whatever the repaint writes back into
// them), the damage, the cursor. An open edit fly-out holds the screen as it
// was (a repaint then draws no entity), so the drawing is repainted as it
// shows once the fly-out is gone.
QImage freshView(TMDIChild& w, uint8_t d) {
    const KeptRecords records(d);
    const std::vector<TRect> damage = EraseDamage;
    const BackView view = BackImageView;
    const uint8_t rebuild = ViewRebuild, fit = FitToPaper, noFrame = NoPaperFrame, skip = SkipTemplateOnce;
    const uint8_t flyouts[] = {UndoDlgOpen, SakujoDlgOpen, IdoDlgOpen, FukushaDlgOpen};
    UndoDlgOpen = SakujoDlgOpen = IdoDlgOpen = FukushaDlgOpen = 0;
    const int cursor = ScreenCursorNumber;
    const int32_t offX = BackOffsetX[d], offY = BackOffsetY[d];
    TBitmap picture;
    TStyleLine painter;
    RepaintTarget t;
    t.BackPicture = &picture;
    t.StyleLine = &painter;
    t.PaintWidth = w.image1->width();
    t.PaintHeight = w.image1->height();
    t.FormHeight = w.height();
    t.ZBoxText = w.Edit3->text().toStdString();
    ViewRebuild = 1;
    FitToPaper = NoPaperFrame = 0;
    FullRepaint(t);
    ViewRebuild = rebuild, FitToPaper = fit, NoPaperFrame = noFrame, SkipTemplateOnce = skip;
    UndoDlgOpen = flyouts[0], SakujoDlgOpen = flyouts[1], IdoDlgOpen = flyouts[2], FukushaDlgOpen = flyouts[3];
    BackOffsetX[d] = offX, BackOffsetY[d] = offY;
    EraseDamage = damage;
    BackImageView = view;
    SetScreenCursor(cursor);
    return picture.image;
}

// A preview, the crosshair, a selection window, a held edit outline or the
// partial delete's start mark lies over the back image on the paint box.
bool overlayOn(TShiftState held) {
    return ToolBusyFlag || FirstPointTaken || EditPicked || Jujicursor || held != TShiftState() ||
           (EditCommand == ecPartDelete && PartDeleteStartGiven);
}

}  // namespace

namespace {

void checkScreen(TMDIChild* w, bool overlaid, std::vector<TRect> spared = {}) {
    if (!w) throw PlayError("the drawing window is closed");
    // The check looks and changes nothing: the current drawing stays the program's.
    const uint8_t current = CurrentDrawing;
    struct Restore {
        uint8_t d;
        ~Restore() { CurrentDrawing = d; }
    } restore{current};
    const uint8_t d = w->SelectOwnDrawing();
    if (d < 1 || d > BatchSlot) throw PlayError("no drawing in the window");
    const QImage back = w->BackImage->Image().copy();
    QPoint at;
    // What is drawn while an edit fly-out holds the screen waits until it
    // closes, as a repaint meanwhile draws no record: the back image is
    // checked once the fly-out has gone.
    const QImage fresh = EditFlyOutOpen() && (IncrementalDrawOwed(d) || EntitiesHiddenByFlyout[d])
                             ? back
                             : freshView(*w, d);
    if (fresh.size() != back.size())
        throw PlayError("screen: the back image is " + std::to_string(back.width()) + "x" + std::to_string(back.height()) +
                        ", a fresh repaint " + std::to_string(fresh.width()) + "x" + std::to_string(fresh.height()));
    for (TRect& r : spared) r = Rect(r.Left + OffsetX(), r.Top + OffsetY(), r.Right + OffsetX(), r.Bottom + OffsetY());
    if (firstDifference(back, fresh, QPoint(0, 0), at, spared))
        throw PlayError("screen: the back image differs from a fresh repaint at " + std::to_string(at.x() - OffsetX()) +
                        "," + std::to_string(at.y() - OffsetY()) + " (" + colourText(back.pixel(at)) + " instead of " +
                        colourText(fresh.pixel(at)) + "), " + entityAt(d, at.x(), at.y()));
    if (overlaid) return;
    const QImage shown = w->image1->Image().copy();
    // A snap marker or a cross stays on the paint box until its next repaint.
    if (firstDifference(shown, back, QPoint(OffsetX(), OffsetY()), at, MarksOnScreen))
        throw PlayError("screen: the paint box differs from the back image at " + std::to_string(at.x()) + "," +
                        std::to_string(at.y()) + " (" + colourText(shown.pixel(at)) + " instead of " +
                        colourText(back.pixel(at + QPoint(OffsetX(), OffsetY()))) + "), " +
                        entityAt(d, at.x() + OffsetX(), at.y() + OffsetY()));
}

}  // namespace

void CheckScreen(TMDIChild* w, TShiftState held) { checkScreen(w, overlayOn(held)); }
void CheckScreenSparing(TMDIChild* w, const std::vector<TRect>& spared) { checkScreen(w, overlayOn({}), spared); }

void CheckOnePreview(TMDIChild* w, QPoint at, const std::function<void(QPoint)>& move) {
    TPaintBox& box = *w->image1;
    // A pixel towards the middle: a move into the crosshair's edge band ends
    // there, so the move back would be the first whole move, which a tool
    // just chosen spends on its reset alone.
    const QPoint aside = at + QPoint(at.x() < box.width() / 2 ? 1 : -1, 0);
    // The preview as the pointer's next moves leave it, over what the box shows ...
    move(aside);
    // A fly-out held the reset of a tool just chosen back: the move closed it,
    // and the move back spends on the reset alone, which moves no crosshair.
    const bool resetHeldBack = ToolSwitched != 0;
    move(at);
    if (resetHeldBack) {
        move(aside);
        move(at);
    }
    const QImage before = box.Image().copy();
    // The marks that stay until a repaint are no previews.
    const std::vector<TRect> marks = std::exchange(MarksOnScreen, {});
    // ... and over the back image alone. What refills the box owes the
    // owner's paint, which runs before the pointer moves.
    box.Invalidate();
    QApplication::processEvents();
    move(aside);
    move(at);
    const QImage after = box.Image().copy();
    QPoint p;
    if (firstDifference(before, after, QPoint(0, 0), p, marks))
        throw PlayError("preview: the paint box shows " + colourText(before.pixel(p)) + " at " + std::to_string(p.x()) +
                        "," + std::to_string(p.y()) + " where the preview drawn afresh over the back image gives " +
                        colourText(after.pixel(p)) + ": a preview left behind");
}

void CheckScreenBare(TMDIChild* w) { checkScreen(w, false); }

QImage FreshBackImage(TMDIChild* w) {
    const uint8_t current = CurrentDrawing;
    const uint8_t d = w->SelectOwnDrawing();
    QImage fresh = d >= 1 && d <= BatchSlot ? freshView(*w, d) : QImage();
    CurrentDrawing = current;
    return fresh;
}
