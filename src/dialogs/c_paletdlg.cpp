/*
 * Shows the swatches, lets the user shift the system colours' brightness or redefine a user
 * colour, and delivers a picked colour to whoever opened the palette. An opener sets LabelTarget
 * or ColorSlotEdited before the window shows; a press then runs through ShapeMouseDown or
 * UserShapeMouseDown to PickColour, where a label goes before the slot. Showing the window runs
 * FormShow, which centres the bar and records the base colours that ScrollBar1Change works from.
 * The user colours are shared state, read from and written to the settings file by free functions
 * that work without the window.
 */
#include "dialogs/c_paletdlg.h"
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include "platform/panel.h"
#include <cmath>
#include "dialogs/gradationdlg.h"
#include "input/attribute_changes.h"
#include "palettes/btimagedlg.h"
#include "palettes/colordlg.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/inifile.h"
#include "render/patterns.h"
#include "state/colour_settings.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/requests.h"
#include "store/drawings.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/windowvars.h"

namespace {
// Column and row count cells of the grid. The colour holds red in its lowest byte, then green,
// then blue, so 0x0000F7 is a red of 247.
struct Swatch {
    int shape, column, row;
    TColor colour;
};
// In base-colour order: column by column, top to bottom.
constexpr Swatch kSystem[16] = {
    {1, 0, 0, 0xFFFFFF},  {2, 0, 1, 0x000000},  {7, 0, 2, 0x808080},  {8, 0, 3, 0xC0C0C0},
    {3, 1, 0, 0x0000F7},  {4, 1, 1, 0xFF00FF},  {5, 1, 2, 0x800080},  {6, 1, 3, 0x808000},
    {9, 2, 0, 0xFF0000},  {11, 2, 1, 0x800000}, {13, 2, 2, 0xFFFF00}, {15, 2, 3, 0x00FFFF},
    {10, 3, 0, 0x00FF00}, {12, 3, 1, 0x008000}, {14, 3, 2, 0x000080}, {16, 3, 3, 0x008080}};
// The swatch of each settings key Color1 .. Color16, column by column.
constexpr int kUserOrder[16] = {19, 17, 32, 31, 30, 18, 27, 28, 29, 26, 25, 24, 20, 21, 22, 23};
// The first user swatch, index 0 in kUserOrder. It gets no hint, and brushTile treats it like
// white: the fill sample loses its pattern.
constexpr int kNoColourSwatch = 19;

// Finds the UserColours index of a swatch number: 19 gives 0 and 17 gives 1. A number outside the
// table gives -1, which callers must test before indexing.
int userIndex(int shape) {
    for (int i = 0; i < 16; ++i)
        if (kUserOrder[i] == shape) return i;
    return -1;
}

// Pure red marks the boundary fill's area and means another colour to the
// DXF writer: no user colour keeps it.
TColor notPureRed(TColor c) { return c == 0x0000FF ? 0x0000F7 : c; }

void setBackground(QWidget* w, TColor c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
}  // namespace

TC_PaletDlg::TC_PaletDlg(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("C_PaletDlg");
    setWindowTitle(QStringLiteral("color"));
    resize(163, 89);
    setBackground(this, clWhite);
    const QString hint = QStringLiteral("左ｸﾘｯｸ：色の選定、 右ｸﾘｯｸ：ｼｽﾃﾑ色の変更  ");
    for (const Swatch& s : kSystem) {
        const std::string name = "Shape" + std::to_string(s.shape);
        // A pitch of 19 with swatches of 18 leaves one pixel between neighbours; column 3, row 2
        // lands at 57, 38.
        auto* shape = new TShape(this, name.c_str(), QRect(19 * s.column, 19 * s.row, 18, 18));
        shape->Rounded = true;
        shape->SetBrushColor(s.colour);
        shape->SetPenColor(s.shape == 7 ? clSilver : clGray);
        shape->setStatusTip(hint);
        shape->OnMouseDown = [this, n = s.shape](Qt::MouseButton) { ShapeMouseDown(n); };
        Shape[s.shape] = shape;
    }
    for (int i = 0; i < 16; ++i) {
        const int n = kUserOrder[i];
        const std::string name = "Shape" + std::to_string(n);
        // The index runs down each column of four: i = 5 is column 1, row 1, at 105, 19.
        auto* shape = new TShape(this, name.c_str(), QRect(86 + 19 * (i / 4), 19 * (i % 4), 18, 18));
        shape->Rounded = true;
        shape->SetPenColor(clGray);
        if (n != kNoColourSwatch) shape->setStatusTip(QStringLiteral("左ｸﾘｯｸ：色の選定、 右ｸﾘｯｸ：ﾕｰｻﾞｰ色の変更"));
        shape->OnMouseDown = [this, n](Qt::MouseButton b) { UserShapeMouseDown(n, b); };
        Shape[n] = shape;
    }
    // Must follow both loops, since it uses the sixteen user entries of Shape without a null test.
    ShowUserColours();
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName("ScrollBar1");
    ScrollBar1->setGeometry(0, 75, 76, 14);
    ScrollBar1->setRange(1, 15);
    ScrollBar1->setPageStep(0);
    // The middle of 1 to 15 means no shift; ScrollBar1Change subtracts 8 to get -7 to 7.
    ScrollBar1->setValue(8);
    Label1 = new QLabel(QStringLiteral("0"), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(80, 75, 20, 14);
    // Connected after setValue, so that building the window does not run ScrollBar1Change while
    // the base colours are still unrecorded zeros.
    ConnectGuarded(ScrollBar1, &QScrollBar::valueChanged, this, [this](int) { ScrollBar1Change(); });
}

// An index out of range gives 0, a number no swatch has; Shape[0] stays null.
int UserSwatchShape(int i) { return i >= 0 && i < 16 ? kUserOrder[i] : 0; }

uint8_t ShiftedComponent(uint8_t c, int k) {
    // For c = 100, step 4 gives 155 / 8 * 4 + 100 = 177.5, rounded to 178, and step -4 gives 50.
    // Step 0 takes the second branch and returns c unchanged. Within -7 to 7 the result stays in 0
    // to 255, so the cast loses nothing.
    const double v = k > 0 ? (255 - c) / 8.0 * k + c : c / 8.0 * k + c;
    return uint8_t(std::nearbyint(v));
}

void ReadUserColours(const TIniFile& ini) {
    for (size_t i = 0; i < 16; ++i) {
        const int v = ini.ReadInteger("Color", "Color" + std::to_string(i + 1), -1);
        UserColours[i] = v == -1 ? UserColourForm[i] : notPureRed(TColor(uint32_t(v)));
    }
    // The settings may be read before the palette exists; its constructor then shows the colours
    // itself.
    if (C_PaletDlg) C_PaletDlg->ShowUserColours();
}

void WriteUserColours(TIniFile& ini) {
    for (size_t i = 0; i < 16; ++i) ini.WriteInteger("Color", "Color" + std::to_string(i + 1), int(UserColours[i]));
}

void TC_PaletDlg::ShowUserColours() {
    for (int i = 0; i < 16; ++i) Shape[kUserOrder[i]]->SetBrushColor(UserColours[size_t(i)]);
}

void TC_PaletDlg::UserShapeMouseDown(int n, Qt::MouseButton button) {
    const int i = userIndex(n);
    if (i < 0) return;
    // A part dialog's label takes any button's press; no redefining meanwhile.
    if (LabelTarget || button != Qt::RightButton) {
        PickColour(UserColours[size_t(i)], n);
        return;
    }
    TColor c = UserColours[size_t(i)];
    if (ColorDialog(c)) UserColours[size_t(i)] = c;
    // Runs whether or not the dialog gave a new colour, so 0x0000FF ends as 0x0000F7 in both cases
    // and the swatch below shows the colour actually kept.
    UserColours[size_t(i)] = notPureRed(UserColours[size_t(i)]);
    Shape[n]->SetBrushColor(UserColours[size_t(i)]);
}

void TC_PaletDlg::FormShow() {
    setBackground(this, BackColour);
    ShowUserColours();
    // Must come before the loop. If the bar stood elsewhere, this runs ScrollBar1Change, which
    // puts the swatches back to their unshifted colours. Read earlier, the shifted colours would
    // become the new bases and the brightness would drift with each opening.
    ScrollBar1->setValue(8);
    for (int i = 1; i <= 16; ++i) {
        const TColor c = Shape[kSystem[i - 1].shape]->BrushColor();
        SwatchBaseRed[i] = uint8_t(c % 256);
        SwatchBaseGreen[i] = uint8_t(c / 256 % 256);
        SwatchBaseBlue[i] = uint8_t(c / 65536 % 256);
    }
}

// The layer dialog's batch colour keeps the palette open; a label's does not.
void TC_PaletDlg::FormDeactivate() {
    if (LabelTarget || ColorSlotEdited != 5) close();
}

// The layer dialog's batch colour is armed by a pick, not by the close.
void TC_PaletDlg::FormClose() {}

void TC_PaletDlg::ScrollBar1Change() {
    const int k = SystemSwatchShift = ScrollBar1->value() - 8;
    Label1->setText(QString::number(k));
    // Each step starts from the recorded base, not from the colour on show, so moving the bar back
    // and forth gathers no rounding error. The base arrays follow the order of kSystem, not the
    // swatch numbers: index 5 belongs to Shape[3].
    for (int i = 1; i <= 16; ++i)
        Shape[kSystem[i - 1].shape]->SetBrushColor(TColor(ShiftedComponent(SwatchBaseRed[size_t(i)], k)) +
                                                   256 * TColor(ShiftedComponent(SwatchBaseGreen[size_t(i)], k)) +
                                                   65536 * TColor(ShiftedComponent(SwatchBaseBlue[size_t(i)], k)));
}

void TC_PaletDlg::ShapeMouseDown(int n) {
    if (n >= 1 && n <= 16) PickColour(Shape[n]->BrushColor(), n);
}

namespace {
// White and black swatches give the box the other one's colour as its text colour.
void boxText(TPanel* box, int swatch) {
    if (swatch == 1) box->SetFontColor(C_PaletDlg->Shape[2]->BrushColor());
    else if (swatch == 2) box->SetFontColor(C_PaletDlg->Shape[1]->BrushColor());
}

// Every drawing window shows the new background at once, not at its next activation.
void repaintOnNewBackground() {
    MainWindow* main = TheMainWindow();
    if (!main) return;
    DrawingWindowBase* front = main->ActiveDrawingWindow();
    for (DrawingWindowBase* w : main->DrawingWindows())
        if (w && w != front) w->TakeBackColour();
    // The one in front last: the repaint leaves its state as the user works with it.
    if (front) front->TakeBackColour();
}

void brushTile(TColor c, int swatch) {
    TColorDlg& p = *ColorDlg;
    if (swatch == 1 || swatch == kNoColourSwatch) {
        if (FillPatternImage != 0) p.Shape1->SetBrushBitmap(TBitmap());
        return;
    }
    if (FillPatternImage == 0) return;
    // A pattern number outside 1 to 20 keeps this plain white tile.
    TBitmap tile(QImage(8, 8, QImage::Format_RGB32));
    tile.image.fill(Qt::white);
    if (FillPatternImage >= 1 && FillPatternImage <= 20) tile = PatternBrush(FillPatternImage, c);
    p.Shape1->SetBrushBitmap(tile);
    p.theBrushBitmap = tile;
}
}  // namespace

void TC_PaletDlg::PickColour(TColor c, int swatch) {
    // The label wins over any slot, and the return keeps the pick away from the drawing's own
    // colours.
    if (LabelTarget) {
        QPalette p = LabelTarget->palette();
        p.setColor(QPalette::WindowText, toQColor(c));
        LabelTarget->setPalette(p);
        // Modal over the part dialog, it gives the dialog back at once.
        close();
        return;
    }
    switch (ColorSlotEdited) {
    case 1:
        if (ColorDlg) ColorDlg->SetPanel3Color(c), boxText(ColorDlg->Panel3, swatch);
        // While attributes are being changed the pick is marked as a change for the entities, and
        // the current pen colour stays as it was. The fill below follows the same rule.
        if (EditCommand != ecChangeAttributes) PenColour = c;
        else MarkLineColourChange(c);
        break;
    case 2:
        if (ColorDlg) ColorDlg->SetBoxColor(ColorDlg->panel2, c), boxText(ColorDlg->panel2, swatch);
        if (EditCommand != ecChangeAttributes) {
            if (ColorDlg) brushTile(c, swatch);
            BrushColour = c;
        } else {
            MarkFillColourChange(c);
        }
        break;
    case 4:
        if (ColorDlg) ColorDlg->SetBoxColor(ColorDlg->Panel5, c), boxText(ColorDlg->Panel5, swatch);
        BackColour = c;
        repaintOnNewBackground();
        break;
    case 5:
        BatchLineColor = c;
        BatchLineColorSet = 1;
        close();
        break;
    case 6:
    case 7:
    case 8:
        // The gradation's end, start and middle colour boxes.
        if (GradationDlg) {
            // Only the box is coloured here. The gradation dialog compares its boxes with its
            // working colours on the next mouse move and redraws then.
            TGradationDlg& g = *GradationDlg;
            (ColorSlotEdited == 6 ? g.Panel3 : ColorSlotEdited == 7 ? g.Panel2 : g.Panel4)->SetColor(c);
        }
        close();
        break;
    default: break;
    }
}

// The swatches' hints go to the status line, not into pop-ups.
bool TC_PaletDlg::event(QEvent* e) { return HintToStatusPanel(e) || QDialog::event(e); }

void TC_PaletDlg::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TC_PaletDlg::closeEvent(QCloseEvent* e) {
    RunGuarded([this] { FormClose(); });
    QDialog::closeEvent(e);
}

void TC_PaletDlg::changeEvent(QEvent* e) {
    // The test for visibility keeps a loss of activation that comes from hiding the window from
    // asking for another close.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        RunGuarded([this] { FormDeactivate(); });
    QDialog::changeEvent(e);
}

namespace {
void showAt(int left, int top, Qt::WindowModality modality) {
    // Qt applies a changed modality only when the window is hidden and shown again. A palette
    // already visible with the right modality just moves, without a show event, so FormShow does
    // not run and the brightness stays.
    if (C_PaletDlg->windowModality() != modality) {
        C_PaletDlg->hide();
        C_PaletDlg->setWindowModality(modality);
    }
    C_PaletDlg->move(left, top);
    C_PaletDlg->show();
    C_PaletDlg->raise();
    C_PaletDlg->activateWindow();
}
}  // namespace

void ShowColourPaletteFor(uint8_t slot, int width, int left, int top) {
    ColorSlotEdited = slot;
    if (!C_PaletDlg) return;
    // A label left from an earlier opening would otherwise take the pick meant for the slot.
    C_PaletDlg->LabelTarget = nullptr;
    C_PaletDlg->resize(width, C_PaletDlg->height());
    showAt(left, top, Qt::NonModal);
}

void ShowColourPaletteForLabel(QLabel* label, int left, int top) {
    // Slot 0 has no case in PickColour. If the label is destroyed before the pick, LabelTarget
    // becomes null and the pick changes nothing instead of reaching the previous slot's receiver.
    ColorSlotEdited = 0;
    if (!C_PaletDlg) return;
    C_PaletDlg->LabelTarget = label;
    showAt(left, top, Qt::ApplicationModal);
}
