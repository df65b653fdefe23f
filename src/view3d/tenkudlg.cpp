/*
 * Puts a finished sky-factor study on screen and rebuilds it as a figure ready for placing. The
 * hook in Forms leads to ShowStudy, which shows the dialog, marks the measurement as present and
 * fills in picture and result. OKBtnClick relies on that mark, on the point in PickedShape and on
 * the lines still in PickColour. From them it fills PlaceBuffer with a label, a circle and
 * projected chords around the origin, then calls HoldFigure.
 */
#include "view3d/tenkudlg.h"
#include <cmath>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QPixmap>
#include "calc/keisan.h"
#include "calc/sky_projection.h"
#include "platform/faults.h"
#include "platform/screen.h"
#include "render/renderstate.h"
#include "state/editstate.h"
#include "state/figure_settings.h"
#include "state/forms.h"
#include "state/keystate.h"
#include "state/mainwindow.h"
#include "state/requests.h"
#include "state/skyfactor.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/figures/figure_place.h"

namespace {

constexpr int FormWidth = 205, FormHeight = 277;

// Reports and returns, so the caller must still leave by itself before it changes anything.
void numberError() {
    StatusWarning = 1;
    SetStatusText("数値入力エラー");
}

// PlaceBuffer must already be the fresh list that OKBtnClick makes, or the record would join the
// figure held before.
void append(const TFigureEntity& f) { PlaceBuffer->Add(TFigureEntity::Init(nullptr, f)); }

// The look shared by the circle and the chords; the coordinates are left to the caller.
TFigureEntity lineLook(uint8_t kind) {
    TFigureEntity f;
    f.Kind = kind;
    f.Group = CurrentGroup;
    f.Layer = CurrentLayer;
    f.Colour = PenColour;
    // The line styles 0 to 6 give the line types 1 to 7, as the drawing tools give them.
    f.LineType = int32_t(LineStyle) + 1;
    f.Width = 1;
    f.BrushStyle = 2;
    f.DrawMode = 1;
    f.Step = 1;
    f.ShapeNo = 1;
    return f;
}

}  // namespace

TTenkuDlg::TTenkuDlg(QWidget* owner) : TOptionForm(owner, "TenkuDlg", "天空図", nullptr) {
    using namespace optionform;
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(12);
    setFont(f);
    auto* frame = new QFrame(this);
    frame->setObjectName("Panel1");
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setGeometry(0, 0, FormWidth, 205);
    Panel1 = frame;
    Image1 = new QLabel(frame);
    Image1->setObjectName("Image1");
    // The 201-pixel picture and the frame's 2-pixel border on either side make up the form's
    // width: 2 + 201 + 2 = 205.
    Image1->setGeometry(2, 2, SkyPictureSize, SkyPictureSize);
    Label1 = Label(this, "天空率＝", 16, 208);
    Label1->setObjectName("Label1");
    Label4 = Label(this, "", 69, 208, 100);
    Label4->setObjectName("Label4");
    Label2 = Label(this, "図面上の半球半径(印刷)=", 2, 230);
    Label2->setObjectName("Label2");
    Edit1 = Edit(this, "Edit1", "20", 137, 226, 47);
    Label3 = Label(this, "mm", 184, 232);
    Label3->setObjectName("Label3");
    OKBtn = Button(this, "OKBtn", "図面に貼り付ける", 0, 250, 110);
    OKBtn->setFixedHeight(24);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 112, 250, 90);
    CancelBtn->setFixedHeight(24);
    Finish(this, FormWidth, FormHeight, 242, OKBtn, CancelBtn);
}

void TTenkuDlg::FormShow() {
    // At the left edge, with 30 pixels free below: a height of 277 on a screen of 1080 gives a top
    // of 773.
    move(0, ScreenHeight() - height() - 30);
    // A diagram stands on a point measured while the dialog is shown.
    SkyFactorMeasured = 0;
}

void TTenkuDlg::FormActivate() {
    qApp->setProperty("HelpFile", "Qelva.hlp");
    setProperty("HelpContext", 242);
}

void TTenkuDlg::changeEvent(QEvent* e) {
    // Qt sends this event when activation is lost as well as gained; isActiveWindow keeps the
    // gain. The help file is a property of the whole application, so it is set again each time.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
    TOptionForm::changeEvent(e);
}

void TTenkuDlg::CancelBtnClick() { close(); }

void TTenkuDlg::ShowStudy() {
    if (!isVisible()) show();
    // Shown after FormShow, which forgets older measurements.
    SkyFactorMeasured = 1;
    // A null picture leaves the one already in the label, while the result text below is replaced
    // in either case.
    if (!SkyFactorPicture.isNull()) Image1->setPixmap(QPixmap::fromImage(SkyFactorPicture));
    Label4->setText(QString::fromStdString(SkyFactorResult));
}

void TTenkuDlg::OKBtnClick() {
    if (!SkyFactorMeasured) {
        SetStatusText("測定点をクリックしてください。");
        return;
    }
    // The radius is read before anything changes: a wrong one leaves the held figure and the tool.
    long double paperRadius = 0;
    try {
        paperRadius = StrToFloat(CalculateExpression(Edit1->text().toStdString()));
    } catch (const EConvertError&) {
        numberError();
        return;
    }
    // Paper millimetres become drawing units through the scale and the current group's factor: a
    // radius of 20 at 1/100 gives 2000 with a group factor of 1, and 1000 with a factor of 2. The
    // mask keeps the group index within 0 to 15.
    const long double u = ScaleDenominator, s = GroupScale[CurrentGroup & 15];
    const long double R = paperRadius * u / s;
    // A group factor of zero would end here as an infinite or undefined radius.
    if (!std::isfinite(R)) {
        numberError();
        return;
    }
    const long double cx = PickedShape[0], cy = PickedShape[1];

    FigureEntityTemplate = TFigureEntity{};
    FigureEntityTemplate.Step = -1;
    // The old list is released before the pointer is replaced; afterwards nothing here could reach
    // it.
    FreeFigureList(PlaceBuffer);
    PlaceBuffer = TDList::Init();

    TFigureEntity label;
    label.Text = "天空率=" + Label4->text().toStdString();
    label.Kind = ekText;
    label.Group = CurrentGroup;
    label.Layer = CurrentLayer;
    label.Colour = 0x8000;
    // 2.5 paper millimetres high in the text tool's size unit, starting 7.5
    // paper millimetres left of the centre: a legible label.
    label.LineType = int32_t(std::nearbyint(25 * u / s));
    // In a text record Width carries the index of the main window's ComboBox2. Qt gives -1 when
    // nothing is chosen, which would turn into 255 in a uint8_t, hence the lower bound of 0.
    if (MainWindow* m = TheMainWindow(); m && m->ComboBox2) label.Width = uint8_t(std::max(0, m->ComboBox2->currentIndex()));
    label.Step = 1;
    label.ShapeNo = 1;
    label.X1 = float(-7.5L * u / s);
    // Ten paper millimetres past the circle's edge in y: at 1/100 with R = 2000 this is 3000.
    label.Y1 = float(R + 10 * u / s);
    append(label);

    TFigureEntity circle = lineLook(ekCircle);
    // Opposite corners of the square around the circle, which puts its centre on the figure's
    // origin.
    circle.X1 = circle.Y1 = float(-R);
    circle.X2 = circle.Y2 = float(R);
    append(circle);

    TFigureEntity chord = lineLook(ekLine);
    const uint8_t d = CurrentDrawing;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        // A step of zero or less, or one beyond the drawing's current step, is not part of the
        // drawing now: at step 12, lines of step -1 or 13 are passed over.
        if (e.Kind != ekLine || e.Colour != PickColour || e.Step <= 0 || e.Step > DrawingStep[d]) continue;
        // The projection calls back with the two ends of a segment; the one chord record keeps its
        // look and gets new ends before each append.
        ProjectSkyObstruction(e, cx, cy, R, u / 1000, [&](const SkyPoint& p, const SkyPoint& q) {
            chord.X1 = float(p.x), chord.Y1 = float(p.y), chord.X2 = float(q.x), chord.Y2 = float(q.y);
            append(chord);
        });
    }

    // Placed from its origin, at scale 1, unturned; afterwards the point tool goes on.
    FigureStretchState = 0;
    HoldFigure(FigureHandOver{});
    PrevToolMode = tmSkyFactorPoint;
    EditCommand2 = ecSkyFactor;
}

namespace {
// The constant exists for its initializer, which stores the hook during static initialisation; the
// comma operator then yields true. A call before the dialog exists does nothing.
const bool tenkuServesForms = (Forms.showSkyFactor = [] {
    if (TenkuDlg) TenkuDlg->ShowStudy();
}, true);
}  // namespace
