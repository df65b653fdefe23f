/*
 * Builds the property palette and turns its clicks and choices into changes of global drawing
 * state. The handlers work in two ways: while EditCommand is ecChangeAttributes the two lists and
 * the pattern sample serve the picked figures, otherwise they set the current pen and fill. The
 * sample leads to the pattern, gradation or picture dialog or loads a picture, and FillMode tells
 * whether a picture fill is on. Qt's show, close and activation events are passed on to FormShow,
 * FormClose and FormActivate, and ColorDlgServesForms registers the callbacks through which other
 * code reaches the palette.
 */
#include "palettes/colordlg.h"
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <filesystem>
#include <string>
#include "dialogs/c_paletdlg.h"
#include "dialogs/gradationdlg.h"
#include "dialogs/hatchdlg.h"
#include "dialogs/opaquebuttons.h"
#include "dialogs/paintdlg.h"
#include "dialogs/patternbitdlg.h"
#include "dialogs/paturndlg.h"
#include "input/attribute_changes.h"
#include "palettes/btimagedlg.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "calc/keisan.h"
#include "platform/guard.h"
#include "platform/jpeg.h"
#include "platform/metafile.h"
#include "render/repaint.h"
#include "state/colour_settings.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/palette_settings.h"
#include "state/requests.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/overlays.h"
#include "render/selected.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {
constexpr int kPalette = 4;
// The form is built 191 pixels high; FormShow changes that to 193.
constexpr int kWidth = 55, kHeight = 191, kShownHeight = 193;
const char* const kLineTypes[] = {"――――", "－－－－", "‐‐‐‐‐‐‐‐", "―‐―‐―", "―‐‐―‐‐", "補助線", "透明"};
// These are positions in kLineTypes and so in ComboBox3 as well; reordering the table means
// changing them too.
constexpr int kAuxItem = 5, kClearItem = 6;

// The size is given in pixels because the controls are laid out at fixed pixel positions; a point
// size would grow with the screen resolution and overrun them.
QFont paletteFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

TPanel* colourBox(QWidget* owner, const char* name, int top, const char* text) {
    auto* box = new TPanel(owner, name, QRect(1, top, 53, 18));
    box->setText(QString::fromUtf8(text));
    box->setFont(paletteFont(12, true));
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return box;
}

// A hint pops up over the control and stands in status panel 0.
void setHint(QWidget* w, const QString& hint) {
    w->setToolTip(hint);
    w->setStatusTip(hint);
}

bool among(int32_t v, std::initializer_list<int32_t> set) {
    for (int32_t s : set)
        if (s == v) return true;
    return false;
}

// Tools that draw auxiliary lines, and tools whose figures may go without an outline.
bool offersAuxiliary() {
    // This first list counts only while DoubleAllFigures is off. The tools and edit commands in
    // the second test count either way.
    if (!DoubleAllFigures && among(ToolMode, {3, 6, 7, 8, 9, 12, 13, 16, 17, 19, 22, 24, 27, 64})) return true;
    return among(ToolMode, {1, 4, 11, 15, 21, 25, 28, 31, 39, 40, 41, 61, 63}) ||
           among(EditCommand, {29, 30, 31, 42});
}
bool offersClear() {
    // Either condition withdraws the item whatever the tool is. Below, tool 21 offers it only
    // while WLineCloseEnds is set.
    if (BrushPattern == 1 || Is3DView) return false;
    return among(ToolMode, {3, 4, 6, 7, 8, 9, 11, 12, 15, 16, 17, 19, 22, 24, 25, 28, 39, 64}) ||
           (ToolMode == 21 && WLineCloseEnds) || among(EditCommand, {23, 24});
}
}  // namespace

TShape::TShape(QWidget* parent, const char* name, const QRect& bounds) : QWidget(parent) {
    setObjectName(QString::fromUtf8(name));
    setGeometry(bounds);
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(toQColor(pen_), penWidth_));
    // The position in this table is the style number. The range check below sends any number
    // outside 0 to 7 to a solid fill, so the table is not read past its ends.
    static constexpr Qt::BrushStyle hatches[8] = {Qt::SolidPattern,  Qt::NoBrush,       Qt::HorPattern,
                                                  Qt::VerPattern,    Qt::FDiagPattern,  Qt::BDiagPattern,
                                                  Qt::CrossPattern,  Qt::DiagCrossPattern};
    if (!brushBitmap_.Empty()) p.setBrush(QBrush(brushBitmap_.image));
    else p.setBrush(QBrush(toQColor(brush_), brushStyle_ >= 0 && brushStyle_ < 8 ? hatches[brushStyle_] : Qt::SolidPattern));
    // QPainter draws a one pixel outline one pixel beyond the rectangle's width and height, so
    // without the reduction the right and bottom edges would fall outside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (Circle) p.drawEllipse(r);
    else if (Rounded) p.drawRoundedRect(r, 4, 4);
    else p.drawRect(r);
}

void TShape::mousePressEvent(QMouseEvent* e) {
    if (OnMouseDown) RunGuarded([this, b = e->button()] { OnMouseDown(b); });
}

TColorDlg::TColorDlg(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      theBrushBitmap(QImage(8, 8, QImage::Format_RGB32)) {
    setObjectName("ColorDlg");
    setWindowTitle(QString());
    setFont(paletteFont(15));
    // A QImage built from a size and a format has undefined pixels until it is filled.
    theBrushBitmap.image.fill(Qt::white);
    Panel1 = MakePaletteTitle(this, "Property", clBlue);
    Panel1->setGeometry(0, 0, kWidth, 16);
    Panel3 = colourBox(this, "Panel3", 17, "  Pen");
    panel2 = colourBox(this, "panel2", 36, " Brush");
    Panel5 = colourBox(this, "Panel5", 55, "  Back");
    Panel4 = new TPanel(this, "Panel4", QRect(1, 73, 53, 28));
    Panel4->SetColor(clWhite);
    Panel4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel4->setAutoFillBackground(true);
    setHint(Panel4, QStringLiteral("ﾊﾟﾀｰﾝの設定； 右ｸﾘｯｸ：BitMap読み込み "));
    Shape1 = new TShape(Panel4, "Shape1", QRect(1, 1, 50, 25));
    Shape1->OnMouseDown = [this](Qt::MouseButton b) { Shape1MouseDown(b); };
    Image1 = new QLabel(Panel4);
    Image1->setObjectName("Image1");
    // contentsRect leaves out the frame, so the frame style of Panel4 has to be set before this
    // line.
    Image1->setGeometry(Panel4->contentsRect());
    Image1->setScaledContents(true);
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);   // its presses reach the sample
    Shape1->installEventFilter(this);   // the pointer over the sample rewrites its hint
    // Until the pointer first comes over the sample it shows the picture's first hint.
    for (QWidget* sample : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Shape1)})
        setHint(sample, QStringLiteral("右ｸﾘｯｸ：BitMap読込； 左ｸﾘｯｸ：ﾊﾟﾀｰﾝ設定"));
    SpeedButton2 = new TSpeedButton(this, "SpeedButton2", 1, 103, 53);
    SpeedButton2->resize(53, 21);
    SpeedButton2->GroupIndex = 121;
    setHint(SpeedButton2, QStringLiteral("ハッチング（右クリック：詳細設定）"));
    SpeedButton1 = new TSpeedButton(this, "SpeedButton1", 1, 125, 53);
    SpeedButton1->resize(53, 21);
    SpeedButton1->GroupIndex = 120;
    setHint(SpeedButton1, QStringLiteral("境界内塗りつぶし（右クリック：詳細設定）"));
    SpeedButton1->SetGlyph(PalettePicture("paint_bmp"));
    SpeedButton2->SetGlyph(PalettePicture("Hatch_bmp"));
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName("ComboBox3");
    ComboBox3->setGeometry(0, 148, kWidth, 20);
    ComboBox3->setFont(paletteFont(12));
    setHint(ComboBox3, QStringLiteral("線種"));
    for (const char* t : kLineTypes) ComboBox3->addItem(QString::fromUtf8(t));
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName("ComboBox4");
    ComboBox4->setGeometry(0, 170, kWidth, 20);
    ComboBox4->setFont(paletteFont(12));
    setHint(ComboBox4, QStringLiteral("線幅"));
    for (const char* t : {"線幅１", "線幅２", "線幅３", "線幅４", "線幅５"}) ComboBox4->addItem(QString::fromUtf8(t));
    ComboBox3->setCurrentIndex(0);
    ComboBox4->setCurrentIndex(0);
    SetPanel3Color(PenColour);
    SetBoxColor(panel2, BrushColour);
    SetBoxColor(Panel5, BackColour);
    if (BackColour == 0) Panel5->SetFontColor(clWhite);
    setFixedSize(kWidth, kHeight);
    PaletteWidths[kPalette] = kWidth;
    PaletteHeights[kPalette] = kHeight;
    Drag.FrameShape.SetFrameRect(Rect(0, 0, kWidth, kHeight));

    // Connects a colour box or the sample's panel to a click method. The panel reports presses of
    // every button, and only the left one is let through.
    auto clicks = [this](TPanel* box, void (TColorDlg::*handler)()) {
        ConnectGuarded(box, &TPanel::mouseDown, this, [this, handler](Qt::MouseButton b, TShiftState, int, int) {
            if (b == Qt::LeftButton) (this->*handler)();
        });
    };
    clicks(Panel3, &TColorDlg::Panel3Click);
    clicks(panel2, &TColorDlg::panel2Click);
    clicks(Panel5, &TColorDlg::Panel5Click);
    clicks(Panel4, &TColorDlg::Panel4Click);
    ConnectGuarded(Panel1, &TPanel::mouseDown, this,
                   [this](Qt::MouseButton b, TShiftState, int x, int y) { Panel1MouseDown(b, x, y); });
    ConnectGuarded(Panel1, &TPanel::mouseMove, this, [this](TShiftState, int x, int y) { Panel1MouseMove(x, y); });
    ConnectGuarded(Panel1, &TPanel::mouseUp, this, [this](Qt::MouseButton b, TShiftState, int, int) { Panel1MouseUp(b); });
    // The activated signal comes only from the user's own choice. The setCurrentIndex calls in
    // OfferLineTypes and ColorDlgServesForms therefore change what the list shows without running
    // ComboBox3Change.
    ConnectGuarded(ComboBox3, &QComboBox::activated, this, [this](int) { ComboBox3Change(); });
    ConnectGuarded(ComboBox4, &QComboBox::activated, this, [this](int) { ComboBox4Change(); });
    ConnectGuarded(SpeedButton1, &TSpeedButton::Click, this, [this] { SpeedButton1Click(); });
    ConnectGuarded(SpeedButton2, &TSpeedButton::Click, this, [this] { SpeedButton2Click(); });
    ConnectGuarded(SpeedButton1, &TSpeedButton::mouseDown, this,
                   [this](Qt::MouseButton b, TShiftState, int, int) { SpeedButton1MouseDown(b); });
    ConnectGuarded(SpeedButton2, &TSpeedButton::mouseUp, this,
                   [this](Qt::MouseButton b, TShiftState, int, int) { SpeedButton2MouseUp(b); });
}

void TColorDlg::SetPanel3Color(TColor c) {
    panel3Colour_ = c;
    Panel3->SetColor(c);
}

void TColorDlg::SetBoxColor(TPanel* box, TColor c) { box->SetColor(c); }

void TColorDlg::FormShow() {
    // With either of these set nothing below runs, and the palette keeps the size it was built
    // with.
    if (ToolBox3 || UseToolBox4) return;
    PaletteShown(this, kPalette, Drag);
    setFixedSize(kWidth, kShownHeight);
    // The window, the size tables and the drag frame each hold their own copy of the size, so the
    // three are changed together.
    PaletteWidths[kPalette] = kWidth;
    PaletteHeights[kPalette] = kShownHeight;
    Drag.FrameShape.SetFrameRect(Rect(0, 0, kWidth, kShownHeight));
    FlyoutChosen = 0;
    SetBoxColor(Panel5, BackColour);
    if (PenColour == 0) Panel3->SetFontColor(clWhite);
    if (BrushColour == 0) panel2->SetFontColor(clWhite);
    if (BackColour == 0) Panel5->SetFontColor(clWhite);
}

void TColorDlg::OfferLineTypes() {
    // A withdrawn item keeps its place with an empty text, because removing it would shift the
    // positions that ComboBox3Change relies on. If it was the chosen one, the list falls back to
    // the first item.
    auto offer = [this](int item, bool on) {
        ComboBox3->setItemText(item, on ? QString::fromUtf8(kLineTypes[item]) : QString());
        if (!on && ComboBox3->currentIndex() == item) ComboBox3->setCurrentIndex(0);
    };
    offer(kAuxItem, offersAuxiliary());
    offer(kClearItem, offersClear());
}

void TColorDlg::FormActivate() {
    OfferLineTypes();
    PaletteActivated(kPalette);
}

void TColorDlg::FormClose() { PaletteClosed(kPalette); }

void TColorDlg::openColourPalette(uint8_t slot, int width, int beside, int before) {
    if (!C_PaletDlg) return;
    // The colour palette goes to the right if the screen has room, otherwise to the left. With
    // beside 220 and before 162 on a screen 1200 wide, a palette at x 900 needs 1120 and opens it
    // at 955; at x 1000 it would need 1220, so it opens at 838.
    const int left = ScreenWidthInUse() >= x() + beside ? x() + kWidth : x() - before;
    ShowColourPaletteFor(slot, width, left, y() + 15);
    TakeOverlaysOffScreen();
}

void TColorDlg::Panel3Click() { openColourPalette(1, 162, 220, 162); }
void TColorDlg::panel2Click() { openColourPalette(2, 162, 220, 162); }
void TColorDlg::Panel5Click() { openColourPalette(4, 80, 220 + 140, 77); }

void TColorDlg::ComboBox3Change() {
    const int i = ComboBox3->currentIndex();
    const QString item = ComboBox3->currentText();
    if (EditCommand != ecChangeAttributes) {
        // A change made after the first point of a figure is flagged, since that figure is already
        // under way.
        if (FirstPointTaken) PenStyleChanged = 1;
        if (i >= 0 && i <= 4) {
            LineStyle = uint8_t(i);
            AuxLineTypeSelected = 0;
        } else if (i == kAuxItem) {
            // The text is compared because a withdrawn item can still be chosen as an empty row.
            // Choosing it here changes neither the line style nor the auxiliary flag.
            if (item == QString::fromUtf8("補助線")) AuxLineTypeSelected = 1;
        } else if (i == kClearItem) {
            // For an empty row the line style stays, but the auxiliary flag is still cleared
            // below.
            if (item == QString::fromUtf8("透明")) LineStyle = 5;
            AuxLineTypeSelected = 0;
        }
    } else if (!item.isEmpty()) {
        // A withdrawn item marks nothing.
        const int32_t code = i == kAuxItem ? 13 : i == kClearItem ? 6 : i + 1;
        // The first five items give the codes 1 to 5, so the third item gives 3. The last two do
        // not follow their positions: "透明" gives 6 and "補助線" gives 13.
        MarkLineTypeChange(code);
    }
    PreviewOffScreen = 1;
}

void TColorDlg::ComboBox4Change() {
    const int i = ComboBox4->currentIndex();
    if (EditCommand != ecChangeAttributes) {
        if (FirstPointTaken) PenStyleChanged = 1;
        // After these three lines PenWidthSaved holds the larger of the old and the new width:
        // going from 5 to 2 leaves 5, going from 2 to 4 leaves 4.
        PenWidthSaved = PenWidth;
        if (i >= 0 && i <= 4) PenWidth = i + 1;
        if (PenWidthSaved < PenWidth) PenWidthSaved = PenWidth;
    } else {
        MarkLineWidthChange(i + 1);
        // The chosen width was meant for the picked figures only, so the list goes back to the
        // current pen width, whose item is one less than the width. The blocker keeps this reset
        // from sending signals.
        const QSignalBlocker quiet(ComboBox4);
        ComboBox4->setCurrentIndex(PenWidth - 1);
    }
    PreviewOffScreen = 1;
}

void ToggleToolOfButton(bool on, int32_t tool) {
    if (on) {
        // Only one earlier tool is remembered. If hatching is switched on while the fill tool is
        // active, switching it off returns to the fill tool. EditCommand is cleared on the way in
        // and is not restored on the way back.
        PrevToolMode = ToolMode;
        ToolMode = tool;
        EditCommand = ecNone;
    } else {
        ToolMode = PrevToolMode;
    }
    ToolDisplayStale = 1;
    // The tool swapped from outside its gesture leaves no preview behind.
    TakeOverlaysOffScreen();
    // The view takes the look of the tool now chosen at once.
    SyncActiveViewWithTool();
}

void TColorDlg::SpeedButton1Click() { ToggleToolOfButton(SpeedButton1->Down(), tmBoundaryFill); }
void TColorDlg::SpeedButton2Click() { ToggleToolOfButton(SpeedButton2->Down(), tmHatching); }

void TColorDlg::SpeedButton1MouseDown(Qt::MouseButton button) {
    // While PaintDlgOpen is set, further right presses are ignored, so the dialog is not requested
    // a second time.
    if (button != Qt::RightButton || PaintDlgOpen) return;
    PaintDlgOpen = 1;
    QWidget* dlg = MenuForm(PaintDlg, true, this);
    dlg->show();
}

void TColorDlg::SpeedButton2MouseUp(Qt::MouseButton button) {
    if (button != Qt::RightButton || HatchDlgOpen) return;
    QWidget* dlg = MenuForm(HatchDlg, true, this);
    HatchDlgOpen = 1;
    // Each opening from here starts with hatching by type: the other two sources are switched off
    // before the dialog is shown.
    HatchByType = 1;
    HatchByMetafile = HatchByBitmap = 0;
    dlg->show();
}

namespace {
enum class Picked { None, Plain, Gradation, Bitmap, Metafile };
// What the picked faces are filled with: the last filled one decides; the
// picture id and the transparency code come from the last that has them.
struct PickedFill {
    Picked kind = Picked::None;
    int32_t pictureId = 0;
    uint8_t blend = 0;
};
PickedFill pickedFill() {
    PickedFill f;
    const uint8_t d = uint8_t(CurrentDrawing);
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!IsSelected(e) || !EntityLive(e.Step, d)) continue;
        // Any live picked figure gives at least Plain, so None means that nothing usable is
        // picked. A plain figure later in the list does not displace a fill already found.
        if (f.kind == Picked::None) f.kind = Picked::Plain;
        const uint8_t blend = uint8_t(e.DrawMode);
        // For kinds above 30 BrushStyle names the fill: 0 is a bitmap, 2 and more a gradation, the
        // rest a metafile. With a picture, FillColour holds the picture's id and not a colour.
        if (e.Kind > 30) {
            // A gradation face's own code decides its dialog's buttons.
            f.kind = e.BrushStyle > 1 ? Picked::Gradation : e.BrushStyle == 0 ? Picked::Bitmap : Picked::Metafile;
            f.blend = blend;
            if (e.BrushStyle <= 1) f.pictureId = int32_t(e.FillColour);
        } else if (e.Kind == ekText && e.DrawMode != 0) {
            // A text keeps its fill kind in the remainder by 16 of PolyIndex without its sign: -18
            // gives 2, a metafile. 1 is a bitmap, 3 to 5 are gradations, and other values leave
            // the result as it was. Widening before the minus keeps the lowest 32-bit value from
            // overflowing.
            const int32_t mode = (e.PolyIndex < 0 ? -int64_t(e.PolyIndex) : e.PolyIndex) % 16;
            if (mode < 1 || mode > 5) continue;
            f.kind = mode == 1 ? Picked::Bitmap : mode == 2 ? Picked::Metafile : Picked::Gradation;
            f.blend = blend;
            // In a filled text the picture id is in SavedColour.
            if (mode <= 2) f.pictureId = int32_t(e.SavedColour);
        }
    }
    return f;
}

// The picked faces' picture becomes the one the picture-pattern dialog
// changes; the tile size of the last such item, 0 when none.
int32_t takePickedPicture(const PickedFill& f) {
    const uint8_t d = uint8_t(CurrentDrawing);
    int32_t tile = 0;
    if (f.kind == Picked::Bitmap) {
        for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) {
            // Dead items, items with TileMode 0 and other pictures are passed over. The loop does
            // not stop at a match, so with several matches the last one supplies picture and tile
            // size.
            if (!EntityLive(b.Step, d) || b.TileMode == 0 || b.PictureId != f.pictureId) continue;
            // The bitmap object is made once and then overwritten in place. It is the same one
            // that LoadFillPicture fills, so taking a picked picture replaces the picture loaded
            // there.
            if (!FillBitmap) FillBitmap = new TBitmap;
            *FillBitmap = b.Bitmap;
            PictureFillChangeKind = 1;
            tile = b.TileSize;
        }
        return tile;
    }
    for (const TMetafileItem& m : MetafilesOf(DrawingMetafiles[d])) {
        if (!EntityLive(m.Step, d) || m.TileMode == 0 || m.PictureId <= 0 || m.PictureId != f.pictureId) continue;
        // The mask keeps group and layer numbers within 0 to 15 when they index the visibility
        // tables. A metafile in a hidden group or layer is not taken.
        if (!GroupVisible[d][m.Group & 15] || !LayerVisible[d][m.Group & 15][m.Layer & 15]) continue;
        if (!FillMetafile) FillMetafile = new TMetafile;
        *FillMetafile = m.Metafile;
        PictureFillChangeKind = 2;
        tile = m.TileSize;
    }
    return tile;
}

// Opens a dialog next to the palette, or does nothing if the dialog does not exist. It goes to the
// right if the screen reaches room pixels past the palette's left edge, otherwise before pixels to
// the left: with room 220, a palette at x 100 on a wide screen puts it at 155.
void showBeside(QWidget* form, const QWidget* palette, int top, int room, int before) {
    if (!form) return;
    const int left = ScreenWidthInUse() >= palette->x() + room ? palette->x() + 55 : palette->x() - before;
    form->move(left, palette->y() + top);
    form->show();
    form->raise();
    TakeOverlaysOffScreen();
}
}  // namespace

void TColorDlg::Panel4Click() {
    if (paturnDlg) paturnDlg->show();
}

void TColorDlg::Shape1MouseDown(Qt::MouseButton button) {
    FillPatternIndex = 0;
    if (EditCommand == ecChangeAttributes) {
        // In attribute editing the mouse button makes no difference; the fill of the picked
        // figures decides which dialog opens.
        const PickedFill f = pickedFill();
        switch (f.kind) {
        case Picked::None:
            StatusWarning = 1;
            SetStatusText("図形を先に選択してください。");
            break;
        case Picked::Plain: showBeside(paturnDlg, this, 60, 220, 212); break;
        case Picked::Gradation:
            // The transparency buttons are set before the dialog is shown, so it opens with the
            // state of the picked face.
            if (GradationDlg)
                PressOpaqueOrClear(GradationDlg->Button1, GradationDlg->Button2, ToumeiHas(f.blend, ToumeiFlag::G));
            showBeside(GradationDlg, this, 0, 220, 212);
            break;
        case Picked::Bitmap:
        case Picked::Metafile: {
            // This call also makes the picked picture the current one, so it comes before the
            // dialog is shown. Tile sizes are in hundredths of a millimetre: 250 is shown as 2.5,
            // while 100 leaves the box empty.
            const int32_t tile = takePickedPicture(f);
            if (patternbitDlg) {
                // A tile of 1 mm or less, or a stretched picture, leaves the box empty.
                patternbitDlg->Edit1->setText(tile / 100.0 > 1 ? QString::fromStdString(FloatToStr(tile / 100.0L))
                                                               : QString());
                // Only a bitmap sets the transparency buttons; for a metafile they stay as they
                // are.
                if (f.kind == Picked::Bitmap)
                    PressOpaqueOrClear(patternbitDlg->Button1, patternbitDlg->Button2, ToumeiHas(f.blend, ToumeiFlag::B));
            }
            showBeside(patternbitDlg, this, 0, 220, 212);
            break;
        }
        }
        return;
    }
    if (button == Qt::LeftButton) {
        // While a picture fill is on, a left click opens the picture dialog and leaves FillMode
        // alone. Otherwise left clicks alternate through SwatchOpensGradation: the first opens the
        // pattern picker, the next hides it and opens the gradation dialog.
        if (FillMode == 1 || FillMode == 2) {
            showBeside(patternbitDlg, this, 0, 317, 250);
        } else if (!SwatchOpensGradation) {
            FillMode = 0;
            showBeside(paturnDlg, this, 60, 285, 222);
            SwatchOpensGradation = 1;
        } else {
            FillMode = 0;
            if (paturnDlg) paturnDlg->hide();
            showBeside(GradationDlg, this, 0, 360, 298);
            SwatchOpensGradation = 0;
        }
    } else if (button == Qt::RightButton && (FillMode == 1 || FillMode == 2)) {
        FillMode = 0;   // the picture fill is switched off
        Image1->clear();
    } else if (button == Qt::RightButton) {
        // With no picture fill on, a right click loads one. Since a right click also switches a
        // picture fill off, replacing a picture this way takes two.
        LoadFillPicture();
    }
}

void TColorDlg::LoadFillPicture() {
    FileDialogOptions o;
    o.filter = "*.BMP|*.BMP|*.JPG|*.JPG|*.EMF|*.EMF|*.WMF|*.WMF";
    o.defaultExt = "BMP";
    o.filterIndex = 1;
    const std::string path = OpenFileDialog(o);
    // An empty path means that no file was chosen, and the current fill stays.
    if (path.empty()) return;
    const std::string ext = std::filesystem::path(path).extension().string();
    // The extension alone picks the loader; the content is not examined. A file that matches none
    // of the three groups is dropped without a message.
    const bool bitmap = ext == ".bmp" || ext == ".BMP", jpeg = ext == ".jpg" || ext == ".JPG";
    const bool metafile = ext == ".emf" || ext == ".EMF" || ext == ".wmf" || ext == ".WMF";
    if (!bitmap && !jpeg && !metafile) return;
    std::string bytes;
    bool read = ReadFileBytes(path, bytes);
    // Decoding goes into these locals, and the global fill pictures are replaced only once read is
    // known to be true.
    TBitmap picture;
    TMetafile drawing;
    int error = 0;
    if (read && bitmap) read = picture.LoadFromStream(bytes);
    else if (read && jpeg) read = LoadJpegFromStream(bytes, picture, error);
    else if (read) read = drawing.LoadFromFile(path);
    if (!read) {
        // The fill and the sample stay as they were.
        MessageDlg("読込エラー", mtError, mbOK);
        return;
    }
    if (metafile) {
        if (!FillMetafile) FillMetafile = new TMetafile;
        *FillMetafile = drawing;
        // The label needs pixels, so the metafile is drawn into a white bitmap of the label's
        // size, stretched to fit without keeping its proportions. The fill itself uses the
        // unscaled copy in FillMetafile.
        TBitmap shown(QImage(Image1->size(), QImage::Format_RGB32));
        shown.image.fill(Qt::white);
        shown.Canvas()->StretchDraw(Rect(0, 0, shown.Width(), shown.Height()), drawing);
        Image1->setPixmap(QPixmap::fromImage(TBitmap(shown).image));
        // FillMode is 2 for a metafile and 1 for a bitmap, and a JPEG counts as a bitmap once
        // decoded.
        FillMode = 2;
    } else {
        if (!FillBitmap) FillBitmap = new TBitmap;
        *FillBitmap = picture;
        Image1->setPixmap(QPixmap::fromImage(picture.image));
        FillMode = 1;
    }
}

void TColorDlg::Panel1MouseDown(Qt::MouseButton button, int x, int y) {
    PaletteTitleDown(kPalette, Drag, button, x, y);
}

void TColorDlg::Panel1MouseMove(int x, int y) { PaletteTitleMove(kPalette, Drag, x, y); }

void TColorDlg::Panel1MouseUp(Qt::MouseButton button) {
    // Whether a drag was under way is noted before PaletteTitleUp deals with the release. The move
    // afterwards is made only if the window is not already at the drag position.
    const bool dragged = button == Qt::LeftButton && Drag.FrameShape.Dragging;
    PaletteTitleUp(kPalette, Drag, button);
    if (dragged && pos() != QPoint(Drag.DragPos.x, Drag.DragPos.y)) move(Drag.DragPos.x, Drag.DragPos.y);
}

void TColorDlg::Image1MouseMove() {
    const bool picker = paturnDlg && paturnDlg->isVisible();
    const QString hint = picker ? QStringLiteral("右ｸﾘｯｸ:BitMap読込;左ｸﾘｯｸ: ｸﾞﾗﾃﾞｰｼｮﾝ設定")
                                : QStringLiteral("右ｸﾘｯｸ:BitMap読込;左ｸﾘｯｸ: ﾊﾟﾀｰﾝ設定");
    // The picture lets the pointer through to the sample under it, which shows the hint.
    setHint(Image1, hint);
    setHint(Shape1, hint);
}

// The hint handling sees each event first; when it reports true, the event counts as handled and
// QWidget does not get it.
bool TColorDlg::event(QEvent* e) { return HintToStatusPanel(e) || QWidget::event(e); }

bool TColorDlg::eventFilter(QObject* watched, QEvent* e) {
    // The filter only listens: it returns the base class's answer, so the sample still receives
    // its Enter event.
    if (watched == Shape1 && e->type() == QEvent::Enter) RunGuarded([this] { Image1MouseMove(); });
    return QWidget::eventFilter(watched, e);
}

void TColorDlg::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QWidget::showEvent(e);
}

void TColorDlg::closeEvent(QCloseEvent* e) {
    RunGuarded([this] { FormClose(); });
    QWidget::closeEvent(e);
}

void TColorDlg::changeEvent(QEvent* e) {
    // ActivationChange arrives both when the window becomes active and when it stops being so; the
    // second test lets only the first case through. The line types are thus matched to the current
    // tool each time the palette is activated.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
    QWidget::changeEvent(e);
}

bool ColorDlgServesForms() {
    // The callbacks capture nothing and look up ColorDlg at each call. They can therefore be
    // registered during static initialisation, before a palette exists, and until then answer null
    // or false.
    Forms.paletteBrushBitmap = []() -> TBitmap* { return ColorDlg ? &ColorDlg->theBrushBitmap : nullptr; };
    Forms.showPenInPalette = [] {
        if (!ColorDlg) return false;
        ColorDlg->SetPanel3Color(PenColour);
        ColorDlg->SetBoxColor(ColorDlg->panel2, BrushColour);
        // Styles 0 to 4 equal their list positions. For style 5, the clear line, the list keeps
        // its present item.
        if (LineStyle <= 4) ColorDlg->ComboBox3->setCurrentIndex(LineStyle);
        return true;
    };
    // The constant result lets the initialiser of a variable in the header run this function.
    return true;
}
