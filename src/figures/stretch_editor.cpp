// The figure dialog's stretch settings: reference points set and added by
// clicks in the preview, the block counts, the non-stretch areas captured
// rectangle by rectangle as the prompt asks, and the preview's own zoom
// gesture with both buttons.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <string>
#include "figures/figure_file.h"
#include "figures/figure_pick.h"
#include "figures/zukeidlg.h"
#include "input/snapcascade.h"
#include "platform/dialogs.h"
#include "platform/folderlists.h"
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "platform/speedbutton.h"
#include "render/render_settings.h"
#include "render/renderstate.h"
#include "state/figure_settings.h"
#include "state/keystate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/entities.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// The colour is what tells the reference points apart: red is point 1, blue point 2, green point
// 3. Red sits in the low byte, blue in the high one.
constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Green = 0x008000;

// The shared group lets one of the mode buttons be down at a time, and AllowAllUp lets the pressed
// one be released again. PaintBox1MouseMove reads their state.
TSpeedButton* modeButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = new TSpeedButton(parent, name);
    b->setText(QString::fromUtf8(caption));
    b->setToolTip(QString::fromUtf8(hint));
    b->setFixedSize(130, 25);
    b->GroupIndex = 1;
    b->AllowAllUp = true;
    return b;
}

// The count includes the blocks at both reference points, so the index is the number of points
// between them: 2 blocks is index 0, 4 blocks index 2.
QComboBox* blockCounts(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (int n = 2; n <= 11; ++n) c->addItem(QString::number(n));
    c->setCurrentIndex(0);
    return c;
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int whole(double v) { return int(std::nearbyint(v)); }

// The 36 points of an arc or elliptic arc lie strictly inside the rectangle.
bool curveInside(const TFigureEntity& e, double xa, double ya, double xb, double yb) {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // An elliptic arc keeps its tilt in Pattern, in thousandths of a degree; Y2 is the ratio of
    // its second axis to the first.
    const double rho = e.Kind == ekEllipticalArc ? e.Pattern / 1000.0 * Pi / 180 : 0;
    for (int i = 0; i < 36; ++i) {
        // Dividing by 35 makes the 36 samples include both ends: from 0 to 70 degrees there is one
        // every 2 degrees.
        const double a = (e.Z1 + (e.Z2 - double(e.Z1)) * i / 35) * Pi / 180;
        double x, y;
        if (e.Kind == ekArc) {
            x = e.X1 + e.X2 * std::cos(a), y = e.Y1 - e.X2 * std::sin(a);
        } else {
            const double ex = e.X2 * std::cos(a), ey = e.X2 * e.Y2 * std::sin(a);
            x = e.X1 + ex * std::cos(rho) - ey * std::sin(rho);
            y = e.Y1 - (ex * std::sin(rho) + ey * std::cos(rho));
        }
        if (i == 0 || x < minX) minX = x;
        if (i == 0 || x > maxX) maxX = x;
        if (i == 0 || y < minY) minY = y;
        if (i == 0 || y > maxY) maxY = y;
    }
    return minX > xa && maxX < xb && minY > ya && maxY < yb;
}

// The code packs a fraction of the span: 3002 reads as "2/3", the second of the points that cut it
// into three.
std::string midPrompt(const char* stretch, int32_t code) {
    return std::string("基準点") + stretch + "間の" + std::to_string(code % 1000) + "/" + std::to_string(code / 1000) +
           "中間点に属する非伸縮範囲を選択してください。";
}

void setPrompt(QLineEdit* edit, const std::string& text) { edit->setText(QString::fromStdString(text)); }

}  // namespace

void TZukeiDlg::buildStretchPanel(QVBoxLayout* right) {
    SpeedButton3 = modeButton(Panel4, "SpeedButton3", "基準点1 の変更", "基準点1の変更");
    SpeedButton5 = modeButton(Panel4, "SpeedButton5", "基準点2の変更、追加", "基準点2の変更又は追加");
    SpeedButton6 = modeButton(Panel4, "SpeedButton6", "基準点3の変更、追加", "基準点3の変更又は追加");
    SpeedButton7 = modeButton(Panel4, "SpeedButton7", "非伸縮エリアの設定", "伸縮線の設定");
    Label7 = new QLabel(QStringLiteral("1 - 2 ブロック数"), Panel4);
    Label7->setObjectName("Label7");
    ComboBox1 = blockCounts(Panel4, "ComboBox1");
    Label8 = new QLabel(QStringLiteral("2 - 3 ブロック数"), Panel4);
    Label8->setObjectName("Label8");
    ComboBox2 = blockCounts(Panel4, "ComboBox2");
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton5, SpeedButton6, SpeedButton7, Label7,
                                                       ComboBox1, Label8, ComboBox2})
        right->addWidget(w);
    // Connected after the boxes are filled, so the index set in blockCounts does not run the
    // handlers. The three reference point buttons need no handler here, as the pointer methods
    // poll them.
    ConnectGuarded(SpeedButton7, &TSpeedButton::Click, this, [this] { SpeedButton7Click(); });
    ConnectGuarded(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    ConnectGuarded(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
}

// Starts the run over at point 1. AreaCode23 of 0 selects the span from 1 to 2, and clearing
// AreaCornerTaken drops a rectangle of which one corner was set.
void TZukeiDlg::SpeedButton7Click() {
    AreaCode12 = 1;
    AreaCode23 = 0;
    AreaCornerTaken = 0;
    setPrompt(Edit7, "基準点１に属する非伸縮範囲を選択してください。");
}

// A reference point's Group holds the box's index, that is the number of points between it and the
// one before. ComboBox1 belongs to blue, ComboBox2 to green.
void TZukeiDlg::ComboBox1Change() {
    for (TFigureEntity& e : RecordsOf<TFigureEntity>(PlaceBuffer))
        if (e.Kind == ekReferencePoint && e.Colour == Blue) e.Group = uint8_t(ComboBox1->currentIndex());
    PaintBox1->Repaint();
}

void TZukeiDlg::ComboBox2Change() {
    for (TFigureEntity& e : RecordsOf<TFigureEntity>(PlaceBuffer))
        if (e.Kind == ekReferencePoint && e.Colour == Green) e.Group = uint8_t(ComboBox2->currentIndex());
    PaintBox1->Repaint();
}

void TZukeiDlg::SpeedButton2Click() {
    // A name typed without an extension is saved as typed.
    FigureWriteFrame frame;
    frame.scale = FigureFileScale;
    frame.fromJwk = ZukeiFromJwk != 0;
    frame.jwkScale = FigureScale;
    saveFigureAs("", PlaceBuffer, frame);
}

void TZukeiDlg::markChanged() {
    SpeedButton1->setEnabled(true);
    SpeedButton2->setEnabled(true);
}

// ---- The pointer ----------------------------------------------------------

void TZukeiDlg::PaintBox1MouseDown(Qt::MouseButton, TShiftState shift, int X, int Y) {
    // Needs exactly the two buttons, without a modifier key. Start and last point are set equal,
    // so the first erase in zoomBox works on an empty box.
    if (shift == (ssLeft | ssRight) && !ZoomGesture) {
        ZoomGesture = 1;
        TCanvas& c = *PaintBox1->Canvas();
        c.Pen.Mode = pmNotXor;
        c.Pen.Style = psSolid;
        SetBrushStyle(c, bsClear);
        PreviewGestureStart = PreviewGestureLast = TPoint{X, Y};
        return;
    }
    if (PickRefPoint1 || PickRefPoint2 || PickRefPoint3) PreviewPointSearch(PlaceBuffer, X, Y, Preview);
}

void TZukeiDlg::PaintBox1MouseMove(TShiftState shift, int X, int Y) {
    // The flags are rebuilt from the buttons on each move. Whoever ends a mode must therefore
    // raise the button too, or the next move switches the mode on again.
    PickRefPoint1 = SpeedButton3->Down() ? -1 : 0;
    PickRefPoint2 = SpeedButton5->Down() ? -1 : 0;
    PickRefPoint3 = SpeedButton6->Down() ? -1 : 0;
    AreaPick = SpeedButton7->Down() ? -1 : 0;
    if (PickRefPoint1) setPrompt(Edit7, "新しい基準点１を図形画面上で指示して(クリック)してください。");
    else if (!AreaPick) Edit7->clear();
    if (ZoomGesture) {
        // After one button is up the box is no longer redrawn, but the return below still keeps
        // the area rectangle from being drawn during the gesture.
        if (shift == (ssLeft | ssRight)) zoomBox(X, Y);
        return;
    }
    if (!AreaPick) return;
    if (AreaCornerTaken) {
        TCanvas& c = *PaintBox1->Canvas();
        c.Pen.Mode = pmNotXor;
        c.Pen.Width = 1;
        c.Pen.Color = 0x808080;
        c.Pen.Style = psDot;
        SetBrushStyle(c, bsClear);
        const int x0 = whole(SnapFirstX), y0 = whole(SnapFirstY);
        // In pmNotXor the same rectangle drawn twice vanishes: this call removes the one of the
        // last move, the next draws the new one.
        c.Rectangle(x0, y0, LastPointer.x, LastPointer.y);
        c.Rectangle(x0, y0, X, Y);
    }
    // Kept up to date before a corner is set as well, so the first erase after the click begins at
    // the pointer's latest place.
    LastPointer = TPoint{X, Y};
}

void TZukeiDlg::PaintBox1MouseUp(Qt::MouseButton, TShiftState, int X, int Y) {
    // The order matters: an open zoom gesture takes the release first, so it can set neither an
    // area corner nor a reference point.
    if (ZoomGesture) return zoomRelease(X, Y);
    if (Registering()) return;
    if (AreaPick) return areaCorner(X, Y);
    if (PickRefPoint1 || PickRefPoint2 || PickRefPoint3) setReferencePoint(X, Y);
}

// ---- Reference points -----------------------------------------------------

void TZukeiDlg::setReferencePoint(int X, int Y) {
    bool blue = false, green = false;
    for (const TFigureEntity& e : RecordsOf<TFigureEntity>(PlaceBuffer)) {
        if (e.Kind != ekReferencePoint) continue;
        blue |= e.Colour == Blue;
        green |= e.Colour == Green;
    }
    // A snapped point wins over the raw pointer; both are preview pixels. The hit is cleared at
    // once, so it serves a single click.
    const double px = SnapHitFirst ? SnapFirstX : X, py = SnapHitFirst ? SnapFirstY : Y;
    SnapHitFirst = 0;
    // From preview pixels to figure coordinates, with a margin of 10 * zoom pixels: at zoom 2,
    // scale 1 and origin 0, pixel 120 gives (120 - 20) / 2 = 50.
    const double fx = (px - 10 * Preview.zoom) * Preview.scale / Preview.zoom + Preview.originX;
    const double fy = (py - 10 * Preview.zoom) * Preview.scale / Preview.zoom + Preview.originY;
    // Moves the reference points of one colour and tells whether there was one. Point 1 is also
    // the figure's base, so FigureBaseX and FigureBaseY follow it, divided by FigureScale for a
    // JWK figure.
    auto moveAll = [&](TColor colour) {
        bool moved = false;
        for (TFigureEntity& e : RecordsOf<TFigureEntity>(PlaceBuffer))
            if (e.Kind == ekReferencePoint && e.Colour == colour) {
                e.X1 = float(fx), e.Y1 = float(fy);
                moved = true;
                if (colour == Red) {
                    const float q = ZukeiFromJwk ? FigureScale : 1.0f;
                    FigureBaseX = e.X1 / q, FigureBaseY = e.Y1 / q;
                }
            }
        return moved;
    };
    auto addOrMove = [&](bool present, TColor colour, QComboBox* blocks) {
        if (!present) {
            // Nothing reads a reference point's other fields: they stay neutral.
            TFigureEntity r{};
            r.Text.clear();
            r.Kind = ekReferencePoint;
            r.Group = uint8_t(blocks->currentIndex());
            r.Colour = colour;
            r.Width = 1;
            r.FillColour = int32_t(colour);
            r.BrushStyle = 1;
            r.ShapeNo = ZukeiShapeCount + 1;
            r.X1 = float(fx), r.Y1 = float(fy);
            PlaceBuffer->Add(TFigureEntity::Init(nullptr, r));
        } else {
            moveAll(colour);
        }
        markChanged();
    };
    if (PickRefPoint1) {
        // Point 1 can be moved but not added here: without a red record nothing is marked as
        // changed.
        if (moveAll(Red)) markChanged();
    } else if (PickRefPoint2) {
        addOrMove(blue, Blue, ComboBox1);
    } else {
        addOrMove(green, Green, ComboBox2);
    }
    PaintBox1->Repaint();
    // Each click sets one point: flags and buttons are reset together, since PaintBox1MouseMove
    // derives the flags from the buttons.
    PickRefPoint1 = PickRefPoint2 = PickRefPoint3 = 0;
    for (TSpeedButton* b : {SpeedButton3, SpeedButton5, SpeedButton6}) b->SetDown(false);
}

// ---- Non-stretch areas ----------------------------------------------------

void TZukeiDlg::areaCorner(int X, int Y) {
    // The first release keeps its corner in preview pixels, because PaintBox1MouseMove draws the
    // dotted rectangle from it. The second release completes the area.
    if (!AreaCornerTaken) {
        AreaCornerTaken = -1;
        SnapFirstX = float(X), SnapFirstY = float(Y);
        return;
    }
    AreaCornerTaken = 0;
    auto fx = [&](double p) { return (p - 10 * Preview.zoom) * Preview.scale / Preview.zoom + Preview.originX; };
    auto fy = [&](double p) { return (p - 10 * Preview.zoom) * Preview.scale / Preview.zoom + Preview.originY; };
    // Must run before advanceAreas, which moves on the very codes that captureArea writes.
    captureArea(fx(SnapFirstX), fy(SnapFirstY), fx(X), fy(Y));
    PaintBox1->Repaint();
    advanceAreas();
}

// Writes the code of the current step into the figures inside the rectangle. A line or dimension
// is marked end by end: if its start lies in the area of point 1 and its end in that of point 2,
// it gets 1 and 2. A later capture overwrites an earlier code, and reference points are passed
// over.
void TZukeiDlg::captureArea(double xa, double ya, double xb, double yb) {
    // No reordering of the corners: only a rectangle drawn down to the right captures.
    auto inside = [&](double x, double y) { return xa < x && x < xb && ya < y && y < yb; };
    const bool first = AreaCode23 == 0;
    const int32_t code = first ? AreaCode12 : AreaCode23;
    for (TFigureEntity& e : RecordsOf<TFigureEntity>(PlaceBuffer)) {
        // Borrowed fields: the span from 1 to 2 uses WorkMark for the first end and SavedColour
        // for the second, the span from 2 to 3 uses Step and ShapeNo. A line caught in the second
        // span loses its former ShapeNo.
        int32_t& one = first ? e.WorkMark : e.Step;
        auto setTwo = [&] {
            if (first) e.SavedColour = TColor(code);
            else e.ShapeNo = code;
        };
        switch (e.Kind) {
        case ekLine:
        case ekDimension:
            if (inside(e.X1, e.Y1)) one = code;
            if (inside(e.X2, e.Y2)) setTwo();
            break;
        case ekCircle:
        case ekPoint:
        case ekEllipse:
            if (inside(e.X1, e.Y1)) one = code;
            break;
        case ekText:
            if (inside(e.X1, e.Y1) && inside(e.X2, e.Y2)) one = code;
            break;
        case ekArc:
        case ekEllipticalArc:
            // An arc or elliptic arc counts as a whole, with a single code; the samples must lie
            // strictly inside.
            if (curveInside(e, xa, ya, xb, yb)) one = code;
            break;
        default: break;
        }
    }
}

// Moves the codes to the next area and sets its prompt. With 4 blocks in the first span (k1 = 2)
// the codes are 1, 2, 3001 and 3002. With M equal to 1 the run then ends; with M equal to 2 it
// goes on with the span from 2 to 3.
void TZukeiDlg::advanceAreas() {
    const int k1 = ComboBox1->currentIndex(), k2 = ComboBox2->currentIndex(), M = HeldFigureRefMode;
    bool ended = false;
    if (AreaCode12 == 1) {
        AreaCode12 = 2;
    } else if (AreaCode12 >= 2 && AreaCode23 == 0) {
        if (k1 == 0 && M == 1) ended = true;
        else if (AreaCode12 == 2) AreaCode12 = (k1 + 1) * 1000 + 1;
        else {
            // r is the point just captured, so it is compared after the code has moved on: at k1 =
            // 2, r = 1 continues with 3002 and r = 2 finishes the span.
            const int r = AreaCode12 % 1000;
            AreaCode12 = (k1 + 1) * 1000 + r + 1;
            if (r >= k1) {
                if (M == 1) ended = true;
                else if (M == 2) AreaCode23 = 1;
            }
        }
    }
    // Independent of the block above: an AreaCode23 just set to 1 matches neither test here and is
    // left for the prompt step below.
    if (AreaCode23 == 2) {
        AreaCode23 = 3;
    } else if (AreaCode23 >= 3) {
        if (k2 == 0 && M == 2) ended = true;
        else if (AreaCode23 == 3) AreaCode23 = (k2 + 1) * 1000 + 1;
        else {
            const int r = AreaCode23 % 1000;
            AreaCode23 = (k2 + 1) * 1000 + r + 1;
            if (M == 2 && r >= k2) ended = true;
        }
    }
    if (ended) {
        // Flag and button go together, or the next mouse move would start the picking again.
        AreaPick = 0;
        SpeedButton7->SetDown(false);
    }
    if (AreaCode23 == 1) {
        setPrompt(Edit7, "基準点2 に属する非伸縮範囲を選択してください。");
        // Point 2 is asked for a second time, now as the start of the second span, and its code
        // goes into Step and ShapeNo.
        AreaCode23 = 2;
    } else if (AreaCode23 == 3) {
        setPrompt(Edit7, "基準点3 に属する非伸縮範囲を選択してください。");
    } else if (AreaCode23 != 0) {
        setPrompt(Edit7, midPrompt("2～3", AreaCode23));
    } else if (AreaCode12 == 2) {
        setPrompt(Edit7, "基準点2 に属する非伸縮範囲を選択してください。");
    } else {
        setPrompt(Edit7, midPrompt("1～2", AreaCode12));
    }
    // The step below waits until the run has ended, when both ends of the lines have their final
    // codes.
    if (AreaPick || SpeedButton7->Down()) return;
    // The lines whose ends move apart are the stretch lines.
    for (TFigureEntity& e : RecordsOf<TFigureEntity>(PlaceBuffer))
        if (e.Kind == ekLine && e.WorkMark != int32_t(e.SavedColour)) e.Group = 1;
    PaintBox1->Repaint();
}

// ---- The zoom gesture -----------------------------------------------------

namespace {

// The pen of the box by its direction from the start; level or upright leaves it.
void gesturePen(TCanvas& c, TPoint from, TPoint to) {
    if (to.x == from.x || to.y == from.y) return;
    const bool right = to.x > from.x, down = to.y > from.y;
    c.Pen.Width = 2;
    if (right && !down) c.Pen.Color = 0x808000;
    else if (right) c.Pen.Color = BackColour == 0x808000 ? 0x800000 : 0x0000FF;
    else if (down) c.Pen.Color = 0x008080;
    else c.Pen.Color = 0x800080;
}

}  // namespace

void TZukeiDlg::zoomBox(int X, int Y) {
    TCanvas& c = *PaintBox1->Canvas();
    c.Pen.Mode = pmNotXor;
    c.Pen.Style = psSolid;
    SetBrushStyle(c, bsClear);
    const TPoint s = PreviewGestureStart;
    // The old box is removed with the pen of its own direction, since an inverted line disappears
    // only under the same colour and width. The pen is then chosen anew for the new box.
    gesturePen(c, s, PreviewGestureLast);
    c.Rectangle(s.x, s.y, PreviewGestureLast.x, PreviewGestureLast.y);
    gesturePen(c, s, TPoint{X, Y});
    c.Rectangle(s.x, s.y, X, Y);
    PreviewGestureLast = TPoint{X, Y};
}

// The direction of the drag picks the action: down right enlarges the box drawn, up left reduces
// the view, down left returns to the previous view, up right fits the figure. A release at the
// start only closes the gesture.
void TZukeiDlg::zoomRelease(int X, int Y) {
    const int sx = PreviewGestureStart.x, sy = PreviewGestureStart.y;
    const double W = PaintBox1->width(), H = PaintBox1->height();
    const double S = Preview.scale, Z = Preview.zoom, OX = Preview.originX, OY = Preview.originY;
    auto keepPrevious = [&] {
        PreviewPrevZoom = Preview.zoom, PreviewPrevOriginX = Preview.originX, PreviewPrevOriginY = Preview.originY;
    };
    if (X == sx && Y == sy) {
        ZoomGesture = 0;
        return;
    }
    if (sx < X && Y > sy) {
        ZoomGesture = 0;
        ViewHeight = int(H), ViewWidth = int(W);
        // Enlarging stops below 4 * S: neither a view already there nor a result reaching it is
        // accepted, and the view then stays as it was.
        if (Z < 4 * S) {
            const double w = X - sx, h = Y - sy;
            double nx, ny, nz;
            // A box taller in proportion than the preview is fitted by height and centred across.
            // In a preview of 400 by 300 at Z and S of 1 and OX 0, a box 100 wide and 150 high
            // from x 120 gives zoom 2 and origin 120 - (200 - 100) / 2 = 70. The preview's margin
            // is 10 * S at any zoom and so drops out.
            if (h / w > H / W) {
                nx = sx * S / Z + OX - (h * W / H - w) / 2 * S / Z;
                ny = sy * S / Z + OY;
                nz = H / h * Z;
            } else {
                nx = sx * S / Z + OX;
                ny = sy * S / Z + OY - (w * H / W - h) / 2 * S / Z;
                nz = W / w * Z;
            }
            if (nz < 4 * S) {
                keepPrevious();
                Preview.zoom = float(nz), Preview.originX = float(nx), Preview.originY = float(ny);
            }
        }
    } else if (sx > X && Y < sy) {
        ZoomGesture = 0;
        ViewHeight = int(H), ViewWidth = int(W);
        if (!(1 / S >= Z)) {
            const double w = sx - X, h = sy - Y;
            const bool tall = h / w > H / W;
            const double paper = tall ? PaperHeight : PaperWidth, box = tall ? H : W;
            double nz, nx, ny;
            if (paper * Z > box) {
                nz = h / box * Z;
                // Chosen so that what was at the preview's top left corner comes to lie at (X, Y),
                // the top left of the box drawn.
                nx = OX - X * S / nz, ny = OY - Y * S / nz;
            } else {
                nz = h / paper;
                nx = -X * S / nz, ny = -Y * S / nz;
            }
            // The lower limit is tested on the result too, and the previous view is kept only when
            // the new one is taken.
            if (nz > 1 / S) {
                keepPrevious();
                Preview.zoom = float(nz), Preview.originX = float(nx), Preview.originY = float(ny);
            }
        }
    } else if (sx > X && Y > sy) {
        ZoomGesture = 0;
        // Before any view was kept there is none to go back to.
        if (PreviewPrevZoom != 0) {
            // Swapping rather than copying lets the same gesture go back and forth between two
            // views.
            std::swap(Preview.zoom, PreviewPrevZoom);
            std::swap(Preview.originX, PreviewPrevOriginX);
            std::swap(Preview.originY, PreviewPrevOriginY);
        }
    } else if (sx < X && Y < sy) {
        ZoomGesture = 0;
        // Has to precede the fit, which overwrites the view being kept.
        keepPrevious();
        Preview = FitPreview(int(W), int(H), FigureXLow, FigureYLow, FigureXHigh, FigureYHigh, float(S));
    } else {
        return;   // level or upright: the gesture stays open
    }
    // Reached also when a limit refused the change, so the box drawn by zoomBox goes away in
    // either case.
    PaintBox1->Repaint();
}
