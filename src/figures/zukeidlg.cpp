#include "figures/zukeidlg.h"
#include <cmath>
#include <QFrame>
#include <QPushButton>
#include <QShowEvent>
#include "state/workingview.h"
#include "state/figure_settings.h"
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "render/circles.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/edit/transform.h"
#include "state/windowvars.h"

namespace {

const QString RegisterCaption = QStringLiteral("図形登録");
constexpr int CurveSegments = 36;

}  // namespace

TZukeiDlg::TZukeiDlg(QWidget* owner) : QDialog(owner) {
    setObjectName("ZukeiDlg");
    setWindowTitle(QStringLiteral("図形選択"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(642, 432);
    thumbBtn = new QPushButton(this);
    thumbBtn->setObjectName("thumbBtn");
    SpeedButton4 = new QPushButton(QStringLiteral("新規登録"), this);
    SpeedButton4->setObjectName("SpeedButton4");
    SpeedButton4->setGeometry(414, 2, 74, 25);
    Panel2 = new QFrame(this);
    Panel2->setObjectName("Panel2");
    Panel2->setGeometry(150, 30, 334, 251);
    PaintBox1 = new TPaintBox(Panel2, "PaintBox1");
    PaintBox1->setGeometry(0, 0, 334, 251);
    Panel4 = new QFrame(this);
    Panel4->setObjectName("Panel4");
    Panel4->setGeometry(502, 0, 140, 432);
    ConnectGuarded(PaintBox1, &TPaintBox::paint, this, [this] { PaintBox1Paint(); });
}

// The form may go with its owner; the variable must not outlive it.
TZukeiDlg::~TZukeiDlg() {
    if (ZukeiDlg == this) ZukeiDlg = nullptr;
}

void TZukeiDlg::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TZukeiDlg::FormShow() {
    const bool registering = windowTitle() == RegisterCaption;
    thumbBtn->setVisible(!registering);
    Panel4->setVisible(!registering);
    SpeedButton4->setVisible(registering);
    resize(registering ? 502 : 622, height());
    // A margin of 10 paper millimetres around the figure along the tighter direction.
    const long double u = ScaleDenominator > 0 ? ScaleDenominator : 1;
    const long double zx = PaintBox1->width() / ((FigureXHigh - (long double)FigureXLow) / u + 20);
    const long double zy = PaintBox1->height() / ((FigureYHigh - (long double)FigureYLow) / u + 20);
    PreviewZoom = float(zx < zy ? zx : zy);
    PreviewOriginX = FigureXLow;
    PreviewOriginY = FigureYLow;
    PaintBox1->Repaint();
}

void TZukeiDlg::PaintBox1Paint() {
    TCanvas& c = *PaintBox1->Canvas();
    c.Pen.Mode = pmCopy;
    c.Pen.Color = BackColour;
    c.Brush.Color = BackColour;
    SetBrushStyle(c, bsSolid);
    c.Rectangle(0, 0, PaintBox1->width() + 1, PaintBox1->height() + 1);
    if (windowTitle() != RegisterCaption) return;   // the chosen figure is drawn by the library's own work
    const long double u = ScaleDenominator > 0 ? ScaleDenominator : 1, k = PreviewZoom / u;
    auto px = [&](long double x) { return int(std::nearbyint((x - PreviewOriginX) * k + 10 * PreviewZoom)); };
    auto py = [&](long double y) { return int(std::nearbyint((y - PreviewOriginY) * k + 10 * PreviewZoom)); };
    SetBrushStyle(c, bsClear);
    for (const TFigureEntity& r : RecordsOf<TFigureEntity>(CopyBuffer)) {
        if (r.Kind == ekEmpty || r.Kind == ekReferencePoint) continue;
        c.Pen.Color = r.Colour == 0 && BackColour == 0 ? 0xFFFFFF : r.Colour;
        c.Pen.Width = r.Width > 0 ? r.Width : 1;
        if (r.Kind == ekText) {
            c.Font.Color = c.Pen.Color;
            c.TextOut(px(r.X1), py(r.Y1), r.Text);
        } else if (CurveKind(r.Kind)) {
            // Curves as polylines along their parameter, turned as the kind keeps its turn.
            const bool arc = AngledCurveKind(r.Kind);
            const long double from = arc ? r.Z1 : 0, span = arc ? r.Z2 - (long double)r.Z1 : 360;
            const bool elliptical = r.Kind != ekArc && r.Kind != ekSector && r.Kind != ekFilledArc;
            const long double ratio = elliptical ? r.Y2 : 1;
            const CosSin turn = DegreeCosSin(elliptical ? CurveTurn(r) : 0);
            std::vector<TPoint> pts;
            for (int i = 0; i <= CurveSegments; ++i) {
                const CosSin t = DegreeCosSin(from + span * i / CurveSegments);
                const long double x = r.X2 * t.cos, y = r.X2 * ratio * t.sin;
                pts.push_back({px(r.X1 + x * turn.cos - y * turn.sin), py(r.Y1 - (x * turn.sin + y * turn.cos))});
            }
            c.Polyline(pts);
        } else {
            c.MoveTo(px(r.X1), py(r.Y1));
            c.LineTo(px(r.X2), py(r.Y2));
        }
    }
}

void OpenFigureLibraryToRegister(QWidget* owner) {
    if (ZukeiDlg) ZukeiDlg->deleteLater();
    ZukeiDlg = new TZukeiDlg(owner);
    ZukeiDlg->setWindowFlag(Qt::Window);
    ZukeiDlg->setWindowTitle(QStringLiteral("図形登録"));
    ZukeiDlg->show();
}
