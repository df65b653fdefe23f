// The thumbnail view of the figure dialog: every figure file of the folder
// as a small picture with its name, one below the other over the file list,
// chosen by a press or by the keys as a click in the list chooses it.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <cmath>
#include <filesystem>
#include "figures/figure_preview.h"
#include "figures/zukeidlg.h"
#include "platform/area_average.h"
#include "platform/folderlists.h"
#include "platform/paintbox.h"
#include "render/pictures.h"
#include "render/renderstate.h"
#include "state/figure_settings.h"
#include "store/entities.h"
#include "tools/figures/figure_place.h"

namespace fs = std::filesystem;

namespace {

constexpr double Degree = 3.14159265358979323846 / 180;
constexpr int CellGap = 25, BandGap = 8;
// Lines, circles and arcs of this colour are left out of the thumbnail; texts are drawn
// regardless.
constexpr TColor NoColour = 0x1FFFFFFF;

int whole(double v) { return int(std::nearbyint(v)); }

// The picture of the figure in buffer: twice the column wide, centred at
// the scale that fits it; u is the figure's scale denominator.
TBitmap thumbnailDraw(TDList* buffer, float xLow, float yLow, float xHigh, float yHigh, float u, int columnWidth) {
    TBitmap b;
    // A column of 150 gives a picture of 300 by 212. Drawing at double size leaves drawCell
    // something to average down, which smooths the lines.
    b.SetSize(2 * columnWidth, whole(columnWidth * std::sqrt(2.0)));
    const double bw = b.Width(), bh = b.Height();
    // Written as a negation so that a NaN is caught along with zero and negative values.
    if (!(u > 0)) u = 1;
    // The extents at the figure's scale plus 10 for a margin. An extent of 100 by 50 gives 110 and
    // 60; 110 * 0.707 = 77.8 exceeds 60, so the width decides and s is 300 / 110.
    const double sx = (double(xHigh) - xLow) / u + 10, sy = (double(yHigh) - yLow) / u + 10;
    const double s = sx * std::sqrt(2.0) / 2 >= sy ? bw / sx : bh / sy;
    const double k = s / u, cx = (double(xLow) + xHigh) / 2, cy = (double(yLow) + yHigh) / 2;
    auto px = [&](double x) { return bw / 2 + (x - cx) * k; };
    auto py = [&](double y) { return bh / 2 + (y - cy) * k; };
    TCanvas& c = *b.Canvas();
    c.Pen.Mode = pmCopy;
    for (TFigureEntity& e : RecordsOf<TFigureEntity>(buffer)) {
        c.Pen.Color = e.Colour;
        c.Pen.Width = e.Width;
        SetFigurePenStyle(c, e.LineType);
        c.Font.Color = e.Colour;
        SetBrushStyle(c, bsClear);
        const bool lines = e.Colour != NoColour;
        switch (e.Kind) {
        case ekLine:
            if (!lines) break;
            c.MoveTo(whole(px(e.X1)), whole(py(e.Y1)));
            c.LineTo(whole(px(e.X2)), whole(py(e.Y2)));
            break;
        case ekCircle:
            if (lines) c.Ellipse(whole(px(e.X1)), whole(py(e.Y1)), whole(px(e.X2)), whole(py(e.Y2)));
            break;
        case ekText: DrawFigureText(c, e, px(e.X1), py(e.Y1), k, 1); break;
        case ekArc:
            if (lines) DrawFigureArc(c, px(e.X1), py(e.Y1), e.X2 * k, e.Z1, e.Z2);
            break;
        case ekEllipticalArc:
            // The sweep has to rise: an arc from 300 to 30 becomes 300 to 390. e is a reference,
            // so the record in the buffer itself changes.
            if (e.Z1 > e.Z2) e.Z2 += 360;
            if (lines) DrawFigureEllipticalArc(c, px(e.X1), py(e.Y1), e.X2 * k, e.Y2, e.Pattern / 1000.0, e.Z1, e.Z2);
            break;
        case ekEllipse: {
            if (!lines) break;
            std::vector<TPoint> pts;
            const double ct = std::cos(e.Z1 * Degree), st = std::sin(e.Z1 * Degree);
            for (int a = 0; a <= 360; ++a) {
                // The modulo makes the last point equal the first exactly, so that rounding leaves
                // no gap in the ellipse.
                const double ux = std::cos(a % 360 * Degree) * e.X2, uy = std::sin(a % 360 * Degree) * e.X2 * e.Y2;
                pts.push_back({whole(px(e.X1 + ux * ct - uy * st)), whole(py(e.Y1 - (ux * st + uy * ct)))});
            }
            c.Polyline(pts);
            break;
        }
        default: break;
        }
    }
    return b;
}

void fillWhite(TCanvas& c, int width, int top, int bottom) {
    c.Brush.Color = clWhite;
    SetBrushStyle(c, bsSolid);
    c.FillRect(TRect{0, top, width, bottom});
}

bool figureName(const std::string& name) {
    // The extension includes its dot, hence four characters. A name that is nothing but ".qls" has
    // no extension for the path class and is refused.
    const std::string ext = fs::path(name).extension().string();
    return ext.size() == 4 && (QString::fromStdString(ext).compare(".qls", Qt::CaseInsensitive) == 0 ||
                               QString::fromStdString(ext).compare(".jwk", Qt::CaseInsensitive) == 0);
}

}  // namespace

// The two rules meet at 180, where both give 150; a panel of 120 gives 90.
int TZukeiDlg::ThumbWidth() const { return Panel1->width() >= 180 ? 150 : Panel1->width() - 30; }

// y and h go in as the top and height of the cell before and come out as those of this one, so
// cells must be drawn from top to bottom. CurrentFileName stays on the file read here.
void TZukeiDlg::drawCell(int position, const std::string& name, int& y, int& h) {
    const int W = ThumbWidth();
    CurrentFileName = (fs::path(FileListBox1->Directory()) / name).string();
    TBitmap picture;
    if (readFigure(CurrentFileName))
        picture = thumbnailDraw(PlaceBuffer, FigureXLow, FigureYLow, FigureXHigh, FigureYHigh, FigureFileScale, W);
    else
        picture.SetSize(2 * W, whole(W * std::sqrt(2.0)));   // refused: an empty picture keeps its place
    y = position == 0 ? 0 : y + h + CellGap;
    TRect target;
    if (picture.Width() >= picture.Height()) {
        // A picture of 300 by 212 in a column of 150 gets a height of 106.
        h = whole(double(W) * picture.Height() / picture.Width());
        target = {0, y, W, y + h};
    } else {
        h = W;
        const int w = whole(double(W) * picture.Width() / picture.Height()), x0 = whole((W - w) / 2.0);
        target = {x0, y, x0 + w, y + W};
    }
    // The picture surface grows when a cell needs more than the first estimate.
    if (y + h + CellGap > Image_z->Picture().Height()) {
        Image_z->Picture().SetSize(W, y + h + CellGap);
        Image_z->resize(W, y + h + CellGap);
    }
    TCanvas& c = *Image_z->Canvas();
    // The column was laid unfilled: the picture covers its rows, white the rest of the cell.
    if (target.Left > 0 || target.Right < W) fillWhite(c, W, y, y + h);
    c.CopyMode = SRCCOPY;
    QImage& column = Image_z->Picture().image;
    const int w = target.Right - target.Left;
    // The direct way writes through a raw pointer with 4 bytes a pixel, so the column must be 32
    // bits deep and the target wholly inside it. The view made from the pointer owns no memory and
    // must not outlive the column.
    if (w < picture.Width() && column.depth() == 32 && target.Left >= 0 && target.Right <= column.width() &&
        target.Bottom <= column.height()) {
        // Reduced straight into the column's rows: no picture of its own to copy over.
        QImage part(column.scanLine(target.Top) + size_t(target.Left) * 4, w, target.Bottom - target.Top,
                    column.bytesPerLine(), column.format());
        AreaAverage(picture.image, part);
    } else if (w < picture.Width()) {
        c.Draw(target.Left, target.Top, Shrink(picture, w, target.Bottom - target.Top));
    } else {
        c.StretchDraw(target, picture);
    }
    // The strip under the picture must be white before the name is written into it.
    fillWhite(c, W, y + h, y + h + CellGap);
    c.Font.Color = clBlack;
    TLogFont lf;
    lf.lfHeight = -12;
    c.Font.Assign(lf);
    c.SetBkMode(TRANSPARENT);
    c.TextOut(5, y + h + 2, name);
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Pen.Mode = pmCopy;
    SetBrushStyle(c, bsClear);
    c.Rectangle(0, y, W, y + h);
    ThumbTops[size_t(position)] = y;
    ThumbNames[size_t(position)] = name;
    Image_z->Changed();
}

// Works as a switch: a press while the thumbnails are shown hides them, the next one reads the
// folder anew.
void TZukeiDlg::thumbBtnMouseDown() {
    if (ScrollBox1->isVisible()) {
        ScrollBox1->hide();
        return;
    }
    ScrollBox1->setEnabled(true);
    // Equal top and bottom mean that no band is inverted yet; a value left from the last folder
    // would make moveBand invert a stray area.
    ThumbSelTop = ThumbSelBottom = ThumbIndex = ThumbLast = 0;
    // The hourglass while the files are read, the default on every way out.
    struct Busy {
        Busy() { SetScreenCursor(crHourGlass); }
        ~Busy() { SetScreenCursor(crDefault); }
    } busy;
    const int W = ThumbWidth(), files = FileListBox1->count();
    ScrollBox1->setGeometry(FileListBox1->geometry().translated(Splitter1->pos()));
    ScrollBox1->raise();
    // An estimate with room for square cells; drawCell enlarges the picture should it not suffice.
    const int height = files * ScrollBox1->width() > FileListBox1->height() ? files * (W + CellGap) : FileListBox1->height();
    Image_z->ClearPicture();
    // Left unfilled: each cell fills its own rows, and the rows below the last are filled at the end.
    Image_z->Picture().image = QImage(W, std::max(height, 1), QImage::Format_RGB32);
    Image_z->resize(W, std::max(height, 1));
    ScrollBox1->show();
    // One entry more than files: a cell's lower bound is taken from the top of the next, so the
    // last cell needs a next one.
    ThumbTops.assign(size_t(files) + 1, 0);
    ThumbNames.assign(size_t(files), std::string());
    int y = 0, h = 0, laid = 0;
    for (int i = 0; i < files; ++i) {
        const std::string name = FileListBox1->item(i)->text().toStdString();
        // Other files keep their index, so that positions here match the rows of the list.
        if (!figureName(name)) continue;
        drawCell(i, name, y, h);
        laid = y + h + CellGap;
    }
    fillWhite(*Image_z->Canvas(), W, laid, Image_z->Picture().Height());
    ThumbTops[size_t(files)] = y + h + CellGap;
    // An empty folder gives -1, which FormKeyDown tests before it uses an index.
    ThumbLast = files - 1;
}

// Inverts the band of cell k, restoring the one inverted before.
void TZukeiDlg::moveBand(int k) {
    TCanvas& c = *Image_z->Canvas();
    c.Pen.Color = clBlack;
    c.Pen.Width = 3;
    c.Pen.Style = psSolid;
    c.Pen.Mode = pmNotXor;
    c.Brush.Color = clBlack;
    SetBrushStyle(c, bsSolid);
    const int W = ThumbWidth();
    // Black in pmNotXor inverts what it covers, so the same rectangle drawn again restores the
    // picture. The stored bounds must therefore be exactly those drawn last.
    if (ThumbSelBottom > ThumbSelTop) c.Rectangle(0, ThumbSelTop, W, ThumbSelBottom);
    ThumbSelTop = ThumbTops[size_t(k)];
    // With tops at 0 and 131 the band runs from 0 to 123, over picture and name, leaving 8 rows
    // free before the next cell.
    ThumbSelBottom = ThumbTops[size_t(k) + 1] - BandGap;
    if (ThumbSelBottom > ThumbSelTop) c.Rectangle(0, ThumbSelTop, W, ThumbSelBottom);
    c.Pen.Mode = pmCopy;
    c.Pen.Width = 1;
    Image_z->Changed();
}

// Looks the file up by its name and then runs the list's own click handler, as setting the current
// item alone would not be a click.
void TZukeiDlg::chooseThumb(int k) {
    const QList<QListWidgetItem*> items =
        FileListBox1->findItems(QString::fromStdString(ThumbNames[size_t(k)]), Qt::MatchExactly);
    if (!items.isEmpty()) FileListBox1->setCurrentItem(items.front());
    FileListBox1Click();
}

void TZukeiDlg::Image_zMouseDown(int y) {
    int k = -1;
    for (int i = 0; i <= ThumbLast && size_t(i) + 1 < ThumbTops.size(); ++i)
        if (ThumbTops[size_t(i)] < y && y < ThumbTops[size_t(i) + 1] - BandGap) {
            k = i;
            break;
        }
    // Between the bands nothing is chosen.
    if (k < 0) return;
    // The keys continue from the cell pressed.
    ThumbIndex = k;
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    const int top = ThumbTops[size_t(k)], bottom = ThumbTops[size_t(k) + 1] - BandGap, H = ScrollBox1->viewport()->height();
    int p = bar->value();
    // Scrolls just enough to show a cell that is cut off. At position 100 in a view 400 high, a
    // cell from 450 to 573 moves the position to 573 - 400 = 173.
    if (top < p && p < bottom) p = top;
    if (H + p < bottom && H + p > top) p = bottom - H;
    bar->setValue(p);
    moveBand(k);
    chooseThumb(k);
}

void TZukeiDlg::FormKeyDown(int key) {
    // The keys count only while the thumbnails are shown and enabled.
    if (!ScrollBox1->isVisible() || !ScrollBox1->isEnabled() || ThumbLast < 0) return;
    switch (key) {
    case Qt::Key_Up:
        // The index stops at both ends instead of wrapping; at an end the band is redrawn in place
        // and the same file chosen again.
        if (ThumbIndex > 0) --ThumbIndex;
        break;
    case Qt::Key_Down:
        if (ThumbIndex < ThumbLast) ++ThumbIndex;
        break;
    case Qt::Key_PageUp: ThumbIndex = 0; break;
    case Qt::Key_PageDown: ThumbIndex = ThumbLast; break;
    default: return;
    }
    const int k = ThumbIndex;
    moveBand(k);
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    const int top = ThumbTops[size_t(k)], bottom = ThumbTops[size_t(k) + 1] - BandGap, H = ScrollBox1->viewport()->height();
    int p = bar->value();
    // Unlike a press, a key can reach a cell wholly out of sight, so the tests are wider. For a
    // cell higher than the view the second one decides and shows its lower end.
    if (top < p) p = top;
    if (H + p < bottom) p = bottom - H;
    bar->setValue(p);
    chooseThumb(k);
}

// Disabled widgets take no keyboard input in Qt, so while the pointer is over the pictures the
// arrow keys do not move the lists. ListsMouseMove gives them back.
void TZukeiDlg::Image_zMouseMove() {
    ScrollBox1->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{DriveComboBox1, FileListBox1, DirectoryListBox1}) w->setEnabled(false);
}

void TZukeiDlg::ListsMouseMove() {
    for (QWidget* w : std::initializer_list<QWidget*>{DriveComboBox1, FileListBox1, DirectoryListBox1}) w->setEnabled(true);
}
