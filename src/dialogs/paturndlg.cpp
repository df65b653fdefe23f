/*
 * Picks the fill pattern, a brush swatch or a picture tile, and the background behind it. Each
 * showing repaints the swatches and tiles from BrushColour in FormShow. A press then takes one of
 * two ways: during a change of attributes it records FillPatternIndex for the picked entities,
 * otherwise it sets BrushPattern and FillPatternImage. Losing the activation to another window of
 * the program closes the dialog, and the hide event that follows runs FormHide, which lists the
 * recorded change.
 */
#include "dialogs/paturndlg.h"
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include "input/attribute_changes.h"
#include "palettes/colordlg.h"
#include "platform/canvas.h"
#include "platform/guard.h"
#include "platform/panel.h"
#include "platform/speedbutton.h"
#include "render/patterns.h"
#include "state/attribute_changes.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "store/entities.h"

namespace {
constexpr uint8_t ChangeAttributes = 23;
constexpr TColor NoColour = 0x1FFFFFFF;

// Swatch n (1..8): its brush style as BrushPattern holds it and the
// fills' own code for it.
struct Swatch {
    int left, top;
    uint8_t style;
    int32_t code;
};
// Entry 0 is a blank so that swatches[n] belongs to Shape[n]. Swatch 3, for example, stands at 0,
// 38 with brush style 5 and fill code 3; style and code are separate numberings and must not be
// mixed.
constexpr Swatch swatches[9] = {{},           {0, 0, 1, 2},   {0, 19, 0, 1},  {0, 38, 5, 3}, {0, 57, 4, 4},
                                {19, 0, 2, 7}, {19, 19, 3, 8}, {19, 38, 6, 5}, {19, 57, 7, 6}};

bool openLine(const TDrawEntity& e) { return e.Kind == ekLine && e.PolyIndex == 0; }
// Only BrushStyle 2 together with Pattern 0 counts as unfilled.
bool hasFill(const TDrawEntity& e) { return e.BrushStyle != 2 || e.Pattern != 0; }

// The pattern for the picked entities: the walk only records it; the
// picker's own prompt follows whatever it found.
template <class Accepts> void markPattern(int32_t index, Accepts accepts) {
    // The index is captured by value, so the callback does not depend on this function's
    // parameter.
    MarkPendingChange(6, nullptr, accepts, [index](TDrawEntity&) { FillPatternIndex = index; });
    SetStatusText("確定：画面を右クリックしてください。");
}

void clearPaletteSample() {
    if (ColorDlg) ColorDlg->Image1->clear();
}
}  // namespace

TpaturnDlg::TpaturnDlg(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("paturnDlg");
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(12);
    setFont(f);
    setFixedSize(222, 76);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::white);
    setPalette(ground);
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "Shape" + std::to_string(n);
        Shape[n] = new TShape(this, name.c_str(), QRect(swatches[n].left, swatches[n].top, 18, 18));
        Shape[n]->SetBrushColor(clBlack);
        Shape[n]->SetBrushStyle(swatches[n].style);
        // n is captured by value because the handler runs long after the loop has ended.
        Shape[n]->OnMouseDown = [this, n](Qt::MouseButton) { ShapeMouseDown(n); };
    }
    for (int n = 9; n <= 32; ++n) {
        const std::string name = "Shape" + std::to_string(n);
        // Four to a column, filled downwards: 9 lands at 46, 0 and 32 at column 5, row 3, which is
        // 141, 57.
        const int column = (n - 9) / 4, row = (n - 9) % 4;
        Shape[n] = new TShape(this, name.c_str(), QRect(46 + 19 * column, 19 * row, 18, 18));
        Shape[n]->SetBrushStyle(1);
    }
    for (int n = 1; n <= 20; ++n) {
        const std::string name = "Image" + std::to_string(n);
        const int column = (n - 1) / 4, row = (n - 1) % 4;
        // One pixel inside its frame on each side: tile 1 at 47, 1 measures 16 x 16 within the 18
        // x 18 Shape9 at 46, 0. The twenty tiles fill five columns, so frames 29 to 32 hold none.
        Image[n] = new TPanel(this, name.c_str(), QRect(47 + 19 * column, 1 + 19 * row, 16, 16));
        ConnectGuarded(Image[n], &TPanel::mouseDown, this,
                       [this, n](Qt::MouseButton, TShiftState, int, int) { ImageMouseDown(n); });
    }
    Image21 = new QLabel(this);
    Image21->setObjectName("Image21");
    Image21->setGeometry(1, 1, 16, 16);
    Image21->setAttribute(Qt::WA_TransparentForMouseEvents);   // its presses reach Shape1
    Button1 = new TSpeedButton(this, "Button1", 161, 0);
    Button2 = new TSpeedButton(this, "Button2", 161, 19);
    for (auto [b, caption] : {std::pair{Button1, "透明色"}, std::pair{Button2, "不透明色"}}) {
        b->resize(60, 18);
        b->setText(QString::fromUtf8(caption));
        b->GroupIndex = 76;
        b->AllowAllUp = false;
    }
    Button1->PressInGroup();
    ConnectGuarded(Button1, &TSpeedButton::Click, this, [this] { Button1Click(); });
    ConnectGuarded(Button2, &TSpeedButton::Click, this, [this] { Button2Click(); });
    // Needs Image21, so it runs after the controls exist.
    FormCreate();
}

void TpaturnDlg::FormCreate() {
    TBitmap x;
    x.SetSize(16, 16);
    TCanvas& c = *x.Canvas();
    c.Pen.Color = clBlack;
    c.MoveTo(0, 0);
    c.LineTo(16, 16);
    c.MoveTo(0, 16);
    c.LineTo(16, 0);
    Image21->setPixmap(QPixmap::fromImage(TBitmap(x).image));
}

void TpaturnDlg::FormShow() {
    // 0 means no background chosen yet; during a change of attributes the buttons set 1 or 2.
    PatternBackMode = 0;
    (ToumeiHas(Toumei, ToumeiFlag::P) ? Button2 : Button1)->PressInGroup();
    Shape[1]->SetBrushColor(NoColour);
    // White would vanish on the dialog's white ground, so the swatches turn black for it. The
    // tiles below keep white and replace only the missing colour.
    const TColor swatch = BrushColour == NoColour || BrushColour == clWhite ? clBlack : BrushColour;
    for (int n = 2; n <= 8; ++n) Shape[n]->SetBrushColor(swatch);
    // No fill colour paints the tiles black, as the swatches.
    const TColor ink = BrushColour == NoColour ? clBlack : BrushColour;
    for (int n = 1; n <= 20; ++n) {
        TBitmap tile;
        tile.SetSize(16, 16);
        TCanvas& c = *tile.Canvas();
        c.Brush.Color = ink;
        // BrushCopy puts the brush colour where the pattern is black, which gives the tile its
        // ink.
        c.BrushCopy(Rect(0, 0, 16, 16), FillPatternDouble(n), Rect(0, 0, 16, 16), clBlack);
        Image[n]->setPixmap(QPixmap::fromImage(TBitmap(tile).image));
    }
}

void TpaturnDlg::FormActivate() {
    qApp->setProperty("HelpFile", "Qelva.hlp");
    setProperty("HelpContext", 178);
}

void TpaturnDlg::FormDeactivate() { close(); }

// However it goes (its deactivation, the pointer over a drawing) the pattern
// recorded for the picked is listed.
void TpaturnDlg::FormHide() {
    // 0 means nothing recorded. A real pick cannot be 0, since swatch codes run from 1 to 8 and
    // tiles from 11 to 30.
    if (EditCommand == ChangeAttributes && FillPatternIndex != 0) NameChangedAttribute(6, "塗パターン");
}

void TpaturnDlg::ImageMouseDown(int n) {
    if (EditCommand == ChangeAttributes) {
        // New figures keep their settings: only the picked ones change.
        markPattern(10 + n, [](const TDrawEntity& e) { return !openLine(e) && hasFill(e); });
        return;
    }
    // A tile leaves BrushPattern at 0 and its number in FillPatternImage. ShapeMouseDown does the
    // reverse, so one of the two choices replaces the other.
    BrushPattern = 0;
    PatternBrush(n, BrushColour);
    FillPatternImage = n;
    clearPaletteSample();
}

void TpaturnDlg::ShapeMouseDown(int n) {
    if (EditCommand == ChangeAttributes) {
        // Swatch 1 takes a fill away, so it asks for entities that have one. The other swatches
        // may also fill an unfilled figure.
        const bool needsFill = n == 1;
        markPattern(swatches[n].code, [needsFill](const TDrawEntity& e) { return !openLine(e) && (!needsFill || hasFill(e)); });
        return;
    }
    FillPatternImage = 0;
    BrushPattern = swatches[n].style;
    clearPaletteSample();
}

void TpaturnDlg::Button1Click() {
    if (EditCommand == ChangeAttributes) PatternBackMode = 1;
    else Toumei = ToumeiWith(Toumei, ToumeiFlag::P, false);
}

void TpaturnDlg::Button2Click() {
    if (EditCommand == ChangeAttributes) PatternBackMode = 2;
    else Toumei = ToumeiWith(Toumei, ToumeiFlag::P, true);
}

void TpaturnDlg::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TpaturnDlg::hideEvent(QHideEvent* e) {
    RunGuarded([this] { FormHide(); });
    QDialog::hideEvent(e);
}

void TpaturnDlg::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange) {
        // activeWindow() is null when no window of this program is active, so switching to another
        // program leaves the picker open.
        if (isActiveWindow()) RunGuarded([this] { FormActivate(); });
        // Another window of the program took the activation: another program's does not count.
        else if (isVisible() && QApplication::activeWindow()) RunGuarded([this] { FormDeactivate(); });
    }
    QDialog::changeEvent(e);
}
