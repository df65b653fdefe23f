/*
 * Keeps the four palettes of the tool column together: their default places, their folding, and
 * the drag that takes the others along. PaletteHeights and PaletteWidths are the shared record of
 * the space each one takes, with 0 for a closed palette, and the placing code adds them up. A drag
 * starts in PaletteTitleDown, moves the palette and its followers in PaletteTitleMove, and ends in
 * PaletteTitleUp; the PaletteDrag passed to all three carries its state.
 */
#include "palettes/palettecolumn.h"
#include <QApplication>
#include "state/mainwindow.h"
#include "palettes/colordlg.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg0.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "render/renderstate.h"
#include "tools/annotation/textdlg.h"
#include "state/requests.h"

namespace {

struct ColumnRow {
    int shown, unfolded, helpContext;
};
// The heights differ between showing and unfolding.
constexpr ColumnRow kColumn[5] = {{0, 0, 0}, {117, 121, 50}, {143, 146, 51}, {143, 146, 52}, {193, 191, 54}};

bool validIndex(int index) { return index >= 1 && index <= 4; }

bool visible(int index) {
    const QWidget* p = ColumnPalette(index);
    return p && p->isVisible();
}

// Null is accepted because ColumnPalette returns it for a palette that does not exist. repaint
// draws at once, so the palettes keep up with the pointer during a drag.
void moveTo(QWidget* p, int left, int top) {
    if (!p) return;
    p->move(left, top);
    p->repaint();
}

void setHeight(QWidget* p, int index, int height) {
    p->setFixedSize(p->width(), height);
    // The record is one byte wide, so a height must stay below 256; the largest in kColumn is 193.
    PaletteHeights[index] = uint8_t(height);
}

}  // namespace

// Counts the calls and draws nothing; the frame itself comes from DrawFocusFrame.
void TMyShape::DrawFrameAt(TPoint) { ++DrawCount; }

void TMyShape::DrawFocusFrame(TCanvas& canvas, TPoint p) const {
    // The frame lies one pixel outside FrameRect: 0, 0, 50, 100 at point 10, 20 gives 9, 19, 61,
    // 121.
    canvas.DrawFocusRect(Rect(p.x + FrameRect.Left - 1, p.y + FrameRect.Top - 1, p.x + FrameRect.Right + 1,
                              p.y + FrameRect.Bottom + 1));
}

QWidget* ColumnPalette(int index) {
    switch (index) {
    case 1: return ToolDlg1;
    case 2: return ToolDlg2;
    case 3: return ToolDlg3;
    case 4: return ColorDlg;
    }
    return nullptr;
}

int PaletteShownHeight(int index) { return validIndex(index) ? kColumn[index].shown : 0; }
int PaletteUnfoldedHeight(int index) { return validIndex(index) ? kColumn[index].unfolded : 0; }
int PaletteHelpContext(int index) { return validIndex(index) ? kColumn[index].helpContext : 0; }

int DefaultColumnLeft() {
    const QRect m = TheMainWindow() ? TheMainWindow()->Widget()->frameGeometry() : QRect();
    return ToolLeft ? m.left() + 4 : m.left() + m.width() - 62;
}

int DefaultColumnTop(int index) {
    const QRect m = TheMainWindow() ? TheMainWindow()->Widget()->frameGeometry() : QRect();
    int top = m.top() + CaptionHeight + MenuHeight + 30;
    // A closed palette adds 0, so those below move up: with the first at 117 and the second
    // closed, the third starts 117 below the column's top.
    for (int i = 1; i < index; ++i) top += PaletteHeights[i];
    return top;
}

void PlacePaletteByDefault(QWidget* p, int index, PaletteDrag& drag) {
    if (!validIndex(index)) return;
    const int height = kColumn[index].shown;
    p->setFixedSize(PaletteWidth, height);
    p->move(DefaultColumnLeft(), DefaultColumnTop(index));
    PaletteWidths[index] = PaletteWidth;
    PaletteHeights[index] = uint8_t(height);
    drag.FrameShape.SetFrameRect(Rect(0, 0, PaletteWidth, height));
}

void PaletteShown(QWidget* palette, int index, PaletteDrag& drag) {
    // With ToolBox3 or UseToolBox4 set, the place, size and recorded height are left alone here.
    if (!ToolBox3 && !UseToolBox4) PlacePaletteByDefault(palette, index, drag);
}

void PaletteClosed(int index) {
    if (!validIndex(index)) return;
    PaletteHeights[index] = 0;
    PaletteWidths[index] = 0;
}

void PaletteActivated(int index) {
    qApp->setProperty("HelpFile", "Qelva.hlp");
    if (QWidget* p = ColumnPalette(index)) p->setProperty("HelpContext", PaletteHelpContext(index));
}

void PaletteTitleDown(int index, PaletteDrag& drag, Qt::MouseButton button, int x, int y) {
    QWidget* p = ColumnPalette(index);
    if (!p) return;
    switch (button) {
    case Qt::RightButton:
        ViewRebuild = 0;
        // Anything taller than the title folds to it, and a folded palette opens to its unfolded
        // height: the second one, shown at 143, comes back at 146.
        setHeight(p, index, p->height() > PaletteTitleHeight ? PaletteTitleHeight : PaletteUnfoldedHeight(index));
        break;
    case Qt::LeftButton:
        ViewRebuild = 0;
        // The start is in the title's own coordinates and DragPos in the palette's;
        // PaletteTitleMove depends on that difference.
        drag.DragStart = Point(x, y);
        drag.DragPos = Point(p->x(), p->y());
        drag.FrameShape.BeginFrameDrag();
        break;
    case Qt::MiddleButton: drag.FrameShape.EndFrameDrag(); break;
    default: break;
    }
}

void PaletteTitleMove(int index, PaletteDrag& drag, int x, int y) {
    SetScreenCursor(crDefault);
    QWidget* p = ColumnPalette(index);
    if (!p || !drag.FrameShape.Dragging) return;
    // The title moves with the palette, so x is measured from its new place each time: a palette
    // at 300, pressed at 10 and now at 14, goes to 304, which puts the pointer back at 10.
    drag.DragPos = Point(p->x() + x - drag.DragStart.x, p->y() + y - drag.DragStart.y);
    moveTo(p, drag.DragPos.x, drag.DragPos.y);
    MoveFollowers(index, drag.DragPos);
    if (TheMainWindow()) TheMainWindow()->Widget()->repaint();
}

void PaletteTitleUp(int index, PaletteDrag& drag, Qt::MouseButton button) {
    if (button != Qt::LeftButton || !drag.FrameShape.Dragging) return;
    drag.FrameShape.EndFrameDrag();
    CrosshairOffScreen = 1;
    QWidget* p = ColumnPalette(index);
    if (!p) return;
    // PaletteTitleMove has normally put the palette at DragPos already, so this is true just when
    // it stands somewhere else.
    const bool moved = p->pos() != QPoint(drag.DragPos.x, drag.DragPos.y);
    if (index == 2) {
        if (moved) {
            p->move(drag.DragPos.x, drag.DragPos.y);
            if (TextDlg && TextDlg->isVisible()) PlaceTextDialogBeside(p);
        }
        // The second palette takes the others along here only when the first is hidden, and the
        // third only when both before it are.
        if (!visible(1)) MoveJoinedPalettes(2, drag.DragPos);
    } else if (index == 3 && moved) {
        p->move(drag.DragPos.x, drag.DragPos.y);
        if (!visible(1) && !visible(2)) MoveJoinedPalettes(3, drag.DragPos);
    }
}

void MoveFollowers(int dragged, TPoint at) {
    if (UseToolBox4 && ToolDlg0) moveTo(ToolDlg0, at.x - 8, at.y - 22);
    MoveJoinedPalettes(dragged, at);
}

void MoveJoinedPalettes(int dragged, TPoint at) {
    const auto& H = PaletteHeights;
    const auto& W = PaletteWidths;
    if (dragged > 3) return;   // the property palette ends the column: nothing follows it
    if (ToolBox) {
        // From y 100 with heights 117, 143, 143 and 193, dragging the first puts the second at
        // 217, the third at 360 and the property palette at 503. On a screen lower than 696 that
        // one goes beside the column at 503 - 193 = 310, so that its bottom meets the column's.
        int top = at.y;
        for (int i = dragged; i <= 3; ++i) {
            top += H[i];
            if (i < 3) moveTo(ColumnPalette(i + 1), at.x, top);
        }
        // The property palette goes beside the column where the screen is too low for it.
        if (ScreenHeightInUse() < top + H[4]) {
            // The right side is preferred; the left is taken when 55 more pixels would pass the
            // screen's edge.
            const int left = ScreenWidthInUse() < at.x + PaletteWidth + 55 ? at.x - 55 : at.x + PaletteWidth;
            moveTo(ColorDlg, left, top - H[4]);
        } else {
            moveTo(ColorDlg, at.x, top);
        }
    } else if (ToolBox2) {
        // Here the palettes form a row: the top stays the same and the recorded widths add up, a
        // closed palette taking no room.
        int left = at.x;
        for (int i = dragged; i <= 3; ++i) {
            left += W[i];
            moveTo(ColumnPalette(i + 1), left, at.y);
        }
    }
}

void PlaceTextDialogBeside(const QWidget* palette) {
    if (!TextDlg || !palette) return;
    const int width = TextDlg->width();
    // Goes to the palette's right if the whole width fits on the screen, otherwise to its left.
    const int left = ScreenWidthInUse() > palette->x() + PaletteWidth + width ? palette->x() + PaletteWidth
                                                                              : palette->x() - width;
    TextDlg->move(left, palette->y() + 119);
    TextDlg->resize(width, 55);
}

TPanel* MakePaletteTitle(QWidget* palette, const char* caption, TColor colour) {
    // The palette is the parent, so Qt deletes the title with it.
    auto* title = new TPanel(palette, "Panel1", QRect(0, 0, PaletteWidth, 16));
    title->setText(QString::fromUtf8(caption));
    title->SetColor(colour);
    title->SetFontColor(clWhite);
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(12);
    f.setBold(true);
    title->setFont(f);
    title->setToolTip(QStringLiteral("右ｸﾘｯｸ：最小化・フル表示切替"));
    return title;
}
