/*
 * Edits a gradation's kind, angle, colours, middle position and opacity beside a live preview. The
 * controls' handlers lead to ImageDraw, which draws what Look() collects from the controls and the
 * shared working colours. A colour picked in the colour palette arrives only in a box;
 * takeBoxColours carries it into the working colours on a later mouse move or slider change. OK
 * copies the working values into the fill settings. While attributes are being changed, the dialog
 * instead starts from the picked gradation and keeps a pending change marked, which Cancel
 * withdraws.
 */
#include "dialogs/gradationdlg.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <cmath>
#include <tuple>
#include "calc/keisan.h"
#include "dialogs/c_paletdlg.h"
#include "dialogs/opaquebuttons.h"
#include "input/attribute_changes.h"
#include "palettes/colordlg.h"
#include "platform/canvas.h"
#include "platform/guard.h"
#include "platform/inputmethod.h"
#include "platform/panel.h"
#include "platform/radiogroup.h"
#include "platform/speedbutton.h"
#include "platform/widgetcolor.h"
#include "render/gradations.h"
#include "render/selected.h"
#include "state/attribute_changes.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/palette_settings.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {
constexpr uint8_t ChangeAttributes = 23;

QFont dialogFont() {
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(12);
    return f;
}

QLabel* label(QWidget* owner, const char* text, int left, int top) {
    auto* l = new QLabel(QString::fromUtf8(text), owner);
    l->move(left, top);
    l->adjustSize();
    return l;
}

TSpeedButton* button(QWidget* owner, const char* name, const char* caption, int left, int top) {
    auto* b = new TSpeedButton(owner, name, left, top);
    b->resize(47, 21);
    b->setText(QString::fromUtf8(caption));
    return b;
}
}  // namespace

TGradationDlg::TGradationDlg(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), Preview(QImage(98, 98, QImage::Format_RGB32)) {
    setObjectName("GradationDlg");
    setFont(dialogFont());
    resize(297, 191);
    // Qt otherwise sends mouse moves only while a button is held, and the dialog relies on plain
    // moves to notice new box colours.
    setMouseTracking(true);
    // A new QImage holds undefined pixels until it is filled.
    Preview.image.fill(Qt::white);
    Panel1 = new TPanel(this, "Panel1", QRect(8, 11, 100, 100));
    Panel1->SetColor(0xFFFFFF);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setGeometry(1, 1, 98, 98);
    Panel2 = new TPanel(this, "Panel2", QRect(8, 117, 30, 30));
    Panel4 = new TPanel(this, "Panel4", QRect(43, 117, 30, 30));
    Panel4->SetColor(0xFFFFFF);
    Panel4->hide();
    Panel3 = new TPanel(this, "Panel3", QRect(78, 117, 30, 30));
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setGeometry(-3, 155, 120, 30);
    TrackBar1->setRange(0, 10);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickInterval(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    RadioGroup1 = new TRadioGroup(this, "RadioGroup1", QString(),
                                  {QStringLiteral("平行"), QStringLiteral("円"), QStringLiteral("円錐")});
    RadioGroup1->setGeometry(125, 102, 60, 79);
    // Narrow margins keep the items whole in the group's width.
    RadioGroup1->layout()->setContentsMargins(2, 2, 0, 2);
    RadioGroup1->SetItemIndex(0);
    std::tie(Button1, Button2) = OpaqueClearButtons(this, 121, 11, 1);
    label(this, "角度", 194, 112);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(227, 108, 41, 20);
    TurnOffInputMethod(Edit1);
    label(this, "度", 272, 112);
    CheckBox1 = new QCheckBox(QStringLiteral("マウス入力"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->move(196, 136);
    SpeedButton1 = button(this, "SpeedButton1", "OK", 195, 160);
    SpeedButton2 = button(this, "SpeedButton2", "Cancel", 242, 160);

    // The three boxes share one connection body, with the handler kept as a member pointer;
    // buttons other than the left one are ignored.
    for (const auto& box : {std::pair{Panel2, &TGradationDlg::Panel2Click}, std::pair{Panel3, &TGradationDlg::Panel3Click},
                            std::pair{Panel4, &TGradationDlg::Panel4Click}}) {
        void (TGradationDlg::*handler)() = box.second;
        ConnectGuarded(box.first, &TPanel::mouseDown, this, [this, handler](Qt::MouseButton b, TShiftState, int, int) {
            if (b == Qt::LeftButton) (this->*handler)();
        });
    }
    // The change signals are connected after the controls have their first values, so construction
    // does not run ImageDraw and overwrite the shared gradation settings.
    ConnectGuarded(TrackBar1, &QSlider::valueChanged, this, [this](int) { TrackBar1Change(); });
    for (QRadioButton* item : RadioGroup1->findChildren<QRadioButton*>())
        ConnectGuarded(item, &QRadioButton::clicked, this, [this](bool) { RadioGroup1Click(); });
    ConnectGuarded(Edit1, &QLineEdit::textChanged, this, [this](const QString&) { Edit1Change(); });
    ConnectGuarded(Button1, &TSpeedButton::Click, this, [this] { Button1Click(); });
    ConnectGuarded(Button2, &TSpeedButton::Click, this, [this] { Button2Click(); });
    ConnectGuarded(SpeedButton1, &TSpeedButton::Click, this, [this] { SpeedButton1Click(); });
    ConnectGuarded(SpeedButton2, &TSpeedButton::Click, this, [this] { SpeedButton2Click(); });
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Image1)})
        w->installEventFilter(this);
    showPreview();
}

// The colours come from the shared working values, not from the boxes, so takeBoxColours has to
// run first when a box may have changed. With no kind chosen the look is parallel.
GradationLook TGradationDlg::Look() const {
    GradationLook g;
    g.kind = RadioGroup1->ItemIndex() < 0 ? gkParallel : RadioGroup1->ItemIndex();
    g.start = GradStartColor, g.middle = GradMidColor, g.end = GradEndColor;
    g.position = TrackBar1->value();
    g.angle = angleDegrees_;
    return g;
}

void TGradationDlg::showPreview() { Image1->setPixmap(QPixmap::fromImage(TBitmap(Preview).image)); }

void TGradationDlg::ImageDraw() {
    // The flag lets the change be marked once, however many redraws follow.
    if (EditCommand == ChangeAttributes && !GradationChangePending)
        MarkDialogChange(7, "グラデーション", GradationChangePending);
    // What the confirmation reads of the dialog.
    if (RadioGroup1->ItemIndex() >= 0) GradationKind = RadioGroup1->ItemIndex();
    GradBarPosition = uint8_t(TrackBar1->value());
    DrawGradationSample(*Preview.Canvas(), Look(), GradSample::Preview);
    showPreview();
}

void TGradationDlg::FormShow() {
    if (EditCommand == ChangeAttributes) {
        showPickedGradation();
        // Besides drawing, this marks the gradation change, so opening the dialog in this mode is
        // enough to make it pending.
        ImageDraw();
        return;
    }
    PressOpaqueOrClear(Button1, Button2, ToumeiHas(Toumei, ToumeiFlag::G));
    // Setting the bar or the angle text runs its change handler when the value differs, and that
    // handler draws with the former colours. The assignments and the drawing further down replace
    // what it leaves.
    TrackBar1->setValue(0);
    RadioGroup1->SetItemIndex(0);
    angleDegrees_ = 0;
    Edit1->setText(QStringLiteral("0"));
    Panel2->SetColor(BrushColour);
    Panel3->SetColor(0xFFFFFF);
    Panel4->SetColor(0xFFFFFF);
    GradStartColor = BrushColour;
    GradEndColor = 0xFFFFFF;
    // The parallel two-colour run at angle 0, one column a step.
    const GradRgb start = SplitColour(GradStartColor);
    // The run has 100 steps but the picture is 98 pixels wide, so columns 0 to 97 show and the
    // last ones are clipped just short of the end colour.
    const GradIncrement inc = GradIncrementOf(start, SplitColour(GradEndColor), 100);
    TCanvas& c = *Preview.Canvas();
    for (int x = 0; x <= 100; ++x) {
        SetSolidPenAndBrush(c, GradColour(start, inc, x), 1);
        c.MoveTo(x, 0);
        c.LineTo(x, 100);
    }
    showPreview();
}

// The later of the picked gradations in the list shows; nothing picked keeps the controls.
void TGradationDlg::showPickedGradation() {
    const uint8_t d = uint8_t(CurrentDrawing);
    // Leaves before indexing with a drawing number outside 1 to MaxDrawings, or with a drawing
    // that has no entity list.
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return;
    // Called explicitly because setText sends no signal when the text is unchanged, and
    // Edit1Change would then not set the angle. The shared angle is in hundredths of a degree:
    // 45.5 becomes 4550.
    auto angleFromBox = [this] {
        angleDegrees_ = float(StrToFloat(CalculateExpression(Edit1->text().toStdString())));
        GradationAngle = int32_t(std::nearbyint(double(float(angleDegrees_)) * 100));
    };
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!IsSelected(e) || e.Step < 1 || e.Step > DrawingStep[d] - 1) continue;
        // A filled figure keeps its gradation in fields named for other uses: SavedColour is the
        // end colour, FillColour the start, LineType the middle, Width the bar position, and
        // Pattern the angle in hundredths, so 4500 shows as 45. The boxes are set before the bar,
        // because the bar's handler copies them into the working colours.
        if (e.Kind > 30 && e.BrushStyle > 1) {
            Panel3->SetColor(e.SavedColour);
            Panel2->SetColor(TColor(e.FillColour));
            Panel4->SetColor(TColor(e.LineType));
            TrackBar1->setValue(e.Width);
            Edit1->setText(QString::fromStdString(FloatToStr(e.Pattern / 100.0L)));
            // Styles 2, 3 and 4 are kinds 0, 1 and 2; a higher style leaves the chosen kind alone.
            if (e.BrushStyle <= 4) RadioGroup1->SetItemIndex(e.BrushStyle - 2);
            GradEndColor = e.SavedColour, GradStartColor = TColor(e.FillColour), GradMidColor = TColor(e.LineType);
            angleFromBox();
            continue;
        }
        // The mode is the remainder by 16, whatever the sign: -20 gives 4, which further down
        // selects kind 1. Modes 0 to 2 carry no gradation and are passed over.
        const int32_t mode = std::abs(e.PolyIndex) % 16;
        if (e.Kind != ekText || e.DrawMode == 0 || mode <= 2) continue;
        // SavedColour holds the picture's id here, not a colour. The matching bitmap item carries
        // the colours as rounded coordinates, X1 the start, X2 the end and Y1 the middle, with the
        // bar position in Shape and the angle in hundredths in Y2.
        for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) {
            if (b.Step < 1 || b.Step > DrawingStep[d] || b.PictureId != int32_t(e.SavedColour)) continue;
            Panel2->SetColor(TColor(std::nearbyint(b.X1)));
            Panel3->SetColor(TColor(std::nearbyint(b.X2)));
            Panel4->SetColor(TColor(std::nearbyint(b.Y1)));
            TrackBar1->setValue(b.Shape);
            Edit1->setText(QString::fromStdString(FloatToStr(b.Y2 / 100.0L)));
        }
        if (mode <= 5) RadioGroup1->SetItemIndex(mode - 3);
        angleFromBox();
    }
}

void TGradationDlg::FormActivate() {
    qApp->setProperty("HelpFile", "Qelva.hlp");
    setProperty("HelpContext", 239);
}

void TGradationDlg::FormDeactivate() {
    // Its colours are chosen in the colour palette.
    if (!(C_PaletDlg && C_PaletDlg->isVisible())) close();
}

void TGradationDlg::FormClose() { SwatchOpensGradation = 0; }

// Visits the three boxes without stopping at the first difference, so several new colours are
// taken in one call. The result tells whether a redraw is due.
bool TGradationDlg::takeBoxColours() {
    bool changed = false;
    for (auto [box, colour] : {std::pair{Panel3, &GradEndColor}, std::pair{Panel2, &GradStartColor}, std::pair{Panel4, &GradMidColor}})
        if (box->Color() != *colour) {
            *colour = box->Color();
            changed = true;
        }
    return changed;
}

void TGradationDlg::FormMouseMove() {
    unsetCursor();
    // Without the test each mouse move would redraw the preview and could mark an attribute
    // change.
    if (takeBoxColours()) ImageDraw();
}

void TGradationDlg::RadioGroup1Click() { ImageDraw(); }

void TGradationDlg::TrackBar1Change() {
    const int p = TrackBar1->value();
    // The middle colour has its box only at positions 1 to 9; at either end of the bar two colours
    // remain.
    Panel4->setVisible(p >= 1 && p <= 9);
    // Must come before the drawing, since Look() reads the working colours.
    takeBoxColours();
    ImageDraw();
}

void TGradationDlg::Edit1Change() {
    const std::string text = Edit1->text().toStdString();
    // A text that is no number ends here: the angle stays and so does the preview.
    const float degrees = text.empty() ? 0.0f : float(StrToFloat(CalculateExpression(text)));
    angleDegrees_ = degrees;
    GradationAngle = int32_t(std::nearbyint(double(degrees) * 100));
    ImageDraw();
}

void TGradationDlg::openColourPalette(uint8_t slot) {
    ShowColourPaletteFor(slot, 162, x() + 120, y() + 10);
    // Must follow the call above: showing the palette runs its FormShow, which sets the drawing
    // background and would overwrite this colour.
    if (C_PaletDlg) SetWidgetColor(C_PaletDlg, QPalette::Window, WidgetColor(this, QPalette::Window));
}

// The opacity buttons change flag G of the shared setting at once, without waiting for OK.
void TGradationDlg::Button1Click() { Toumei = ToumeiWith(Toumei, ToumeiFlag::G, false); }
void TGradationDlg::Button2Click() { Toumei = ToumeiWith(Toumei, ToumeiFlag::G, true); }

void TGradationDlg::SpeedButton1Click() {
    // Kinds 0, 1 and 2 become fill modes 3, 4 and 5, the same numbering showPickedGradation undoes
    // for pictures. With no kind chosen the mode stays.
    if (RadioGroup1->ItemIndex() >= 0) FillMode = uint8_t(3 + RadioGroup1->ItemIndex());
    GradationColorA = GradStartColor;
    // B takes the end colour and C the middle one, so the letters do not follow the order along
    // the run.
    GradationColorB = GradEndColor;
    GradationMidPosition = uint8_t(TrackBar1->value());
    GradationColorC = GradMidColor;
    GradationAngle = int32_t(std::nearbyint(double(angleDegrees_) * 100));
    // The sample shows the settings for new figures, so it stays untouched while attributes of
    // existing ones are being changed.
    if (EditCommand != ChangeAttributes && ColorDlg) {
        // Painted over what the sample holds.
        QLabel* sample = ColorDlg->Image1;
        QImage held = sample->pixmap().toImage();
        // A label without a pixmap yields a null image, which cannot be painted on; a white one of
        // the label's size takes its place.
        if (held.isNull()) {
            held = QImage(sample->size(), QImage::Format_RGB32);
            held.fill(Qt::white);
        }
        TBitmap picture(held);
        DrawGradationSample(*picture.Canvas(), Look(), GradSample::Swatch);
        sample->setPixmap(QPixmap::fromImage(TBitmap(picture).image));
    }
    close();
}

void TGradationDlg::SpeedButton2Click() {
    if (EditCommand == ChangeAttributes) WithdrawDialogChange(7, GradationChangePending);
    close();
}

void TGradationDlg::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TGradationDlg::closeEvent(QCloseEvent* e) {
    RunGuarded([this] { FormClose(); });
    QDialog::closeEvent(e);
}

void TGradationDlg::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) RunGuarded([this] { FormActivate(); });
        // Another window of the program took the activation: another program's does not count.
        else if (isVisible() && QApplication::activeWindow()) RunGuarded([this] { FormDeactivate(); });
    }
    QDialog::changeEvent(e);
}

bool TGradationDlg::eventFilter(QObject* watched, QEvent* e) {
    // Watches the moves without consuming them. One move may pass here more than once on its way
    // from the picture to its parents; the repeats find no changed box and draw nothing.
    if (e->type() == QEvent::MouseMove) RunGuarded([this] { FormMouseMove(); });
    return QDialog::eventFilter(watched, e);
}
