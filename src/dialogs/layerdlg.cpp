// The layer dialog's form: its controls, opening, activation, OK, Cancel,
// closing and the layout of the box grid on resizing.
#include "dialogs/layerdlg.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <cmath>
#include "dialogs/c_paletdlg.h"
#include "palettes/colordlg.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "platform/panel.h"
#include "platform/speedbutton.h"
#include "platform/widgetcolor.h"
#include "state/mainwindow.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/place_index.h"

namespace {

// The outer frame around the client area at design: 640 x 480 outside, 631 x 446 inside.
constexpr int kFrameWidth = 9;
// Also the narrowest client width FormResize accepts once the dialog has been painted.
constexpr int kDesignClientWidth = 640 - kFrameWidth;

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int nearestInt(long double v) { return int(std::nearbyint(v)); }

// The design's 446 would cut off the right-hand column, which reaches to 450;
// the height the layout gives the width shows it whole, as after any resize.
int openingClientHeight() { return LayerDlgClientHeightFor(kDesignClientWidth); }

QPixmap padlock() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(QColor(96, 96, 96), 2));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 180 *
    // 16 is the upper half of the ellipse: the shackle's bow.
    g.drawArc(4, 1, 8, 10, 0, 180 * 16);
    g.drawLine(4, 6, 4, 8);
    g.drawLine(12, 6, 12, 8);
    g.fillRect(2, 8, 12, 8, QColor(200, 160, 0));
    g.fillRect(7, 10, 2, 4, Qt::black);
    return p;
}

}  // namespace

// Boxes run down each column before the next one starts, so n must be 1 to 16. Box 6 has c = 1 and
// r = 1; in a client area of 631 x 458 it gets left 130 + 8 = 138, top 92 + 40 = 132, width 521 /
// 4 = 130 and height 92.
LayerBoxPlace LayerBoxPlaceFor(int n, int W, int H) {
    const int c = (n - 1) / 4, r = (n - 1) % 4;
    // The 110 pixels held back are the 90 of Panel17 plus the gaps between columns. At W = 631 the
    // last column starts at 390 + 16 = 406 and ends at 536, clear of Panel17, which begins at 541.
    const int width = (W - 110) / 4;
    static constexpr int columnGap[4] = {0, 8, 12, 16}, rowGap[4] = {20, 40, 60, 80};
    const int left = c == 0 ? 4 : (c * (W - 110)) / 4 + columnGap[c];
    const int top = r == 0 ? 20 : (r * (H - 90)) / 4 + rowGap[r];
    return {left, top, width, nearestInt(width / std::sqrt(2.0L))};
}

// Ties the height to the width so that four rows of boxes in the proportion 1 to the root of 2 fit
// with their captions: 631 gives 521 / 1.4142 + 90, rounded to 458, and the bottom row then ends
// at 356 + 92 = 448.
int LayerDlgClientHeightFor(int W) { return nearestInt((W - 110) / std::sqrt(2.0L) + 90); }

// Builds each control at its design place, hides the panels that appear on demand and connects the
// signals. Values of the drawing are not loaded here but in FormShow, at each showing.
TLayerDlg::TLayerDlg(QWidget* owner) : TMenuForm(owner, "LayerDlg", "Layer", &LayerDlgOpen) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);
    setSizeGripEnabled(true);
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(12);
    setFont(f);
    // The dialog is still hidden, so Qt holds the resize event back until it is shown; by then the
    // controls that FormResize moves exist.
    resize(kDesignClientWidth, openingClientHeight());
    const QPixmap lockPicture = padlock();
    for (int n = 1; n <= 16; ++n) {
        // The same column-first order as LayerBoxPlaceFor: box 6 stands at 138, 132 here too,
        // though 127 x 90 in size. These places hold until FormResize first lays the boxes out.
        const int left = 4 + 134 * ((n - 1) / 4), top = 21 + 111 * ((n - 1) % 4);
        const std::string num = std::to_string(n);
        Panel[n] = new QFrame(this);
        Panel[n]->setObjectName(QString::fromStdString("Panel" + num));
        Panel[n]->setGeometry(left, top, 127, 90);
        Panel[n]->setAutoFillBackground(true);
        // A child of its panel, so its coordinates start at the panel's corner and moving the
        // panel carries it along.
        LBox[n] = new TPaintBox(Panel[n], ("LBox" + num).c_str());
        LBox[n]->setGeometry(0, 0, 127, 90);
        LCheck[n] = new QCheckBox(QString::fromStdString("Layer" + num), this);
        LCheck[n]->setObjectName(QString::fromStdString("LCheck" + num));
        LCheck[n]->setGeometry(left + 3, top - 17, 97, 17);
        lock[n] = new QLabel(this);
        lock[n]->setObjectName(QString::fromStdString("lock" + num));
        lock[n]->setGeometry(left + 102, top - 18, 17, 16);
        lock[n]->setPixmap(lockPicture);
        lock[n]->hide();
        // The box number is captured by value, so each handler keeps its own n after the loop has
        // moved on.
        ConnectGuarded(LBox[n], &TPaintBox::paint, this, [this, n] { BoxPaint(n); });
        // While a copy or a move is armed a left press starts a drag at once;
        // its release drops onto the box beneath, or ends it.
        ConnectGuarded(LBox[n], &TPaintBox::mouseDown, this, [this, n](Qt::MouseButton b, TShiftState, int, int) {
            if (b == Qt::LeftButton && autoDrag_) LBoxStartDrag(n);
            else LBoxMouseDown(n, b);
        });
        // A release without a drag counts as a click only if the pointer is still over the pressed
        // box; sliding off before letting go cancels it.
        ConnectGuarded(LBox[n], &TPaintBox::mouseUp, this, [this, n](Qt::MouseButton b, TShiftState, int x, int y) {
            if (b != Qt::LeftButton) return;
            if (!dragging_) {
                if (LBox[n]->rect().contains(x, y)) LBoxClick(n);
                return;
            }
            // Qt sends the release to the box that took the press, so x and y are relative to that
            // box and may lie outside it. Going through the dialog's coordinates lets each box be
            // tested in its own.
            const QPoint at = LBox[n]->mapTo(this, QPoint(x, y));
            for (int m = 1; m <= 16; ++m)
                if (LBox[m]->rect().contains(LBox[m]->mapFrom(this, at))) return LBoxDragDrop(m);
            // Let go over no box: the drag is dropped and a move's entities show again in the box
            // they left.
            LBoxEndDrag();
        });
        // Qt emits clicked for the user's action but not for setChecked, so ticks set by the
        // program do not come through here.
        ConnectGuarded(LCheck[n], &QCheckBox::clicked, this, [this, n](bool) { LCheckClick(n); });
    }

    Panel17 = new QFrame(this);
    Panel17->setObjectName(QStringLiteral("Panel17"));
    // ConversionClick tells the two button sets apart by their text, so none of these captions may
    // equal one of the conversion captions.
    static const char* const displaySet[5] = {"全て ON", "全て OFF", "全てロック", "全ロック解除", "淡色表示"};
    for (int n = 1; n <= 5; ++n) {
        Button[size_t(n)] = new QPushButton(QString::fromUtf8(displaySet[n - 1]), Panel17);
        Button[size_t(n)]->setObjectName(QString::fromStdString("Button" + std::to_string(n)));
        Button[size_t(n)]->setGeometry(7, 6 + 26 * (n - 1), 75, 25);
        Button[size_t(n)]->setFocusPolicy(Qt::ClickFocus);
        // Push buttons in a QDialog are auto-default, and the focused one would take Enter;
        // switching this off leaves Enter to OKBtn.
        Button[size_t(n)]->setAutoDefault(false);
        ConnectGuarded(Button[size_t(n)], &QPushButton::clicked, this, [this, n] { ButtonClick(n); });
    }
    SpeedButton1 = new TSpeedButton(Panel17, "SpeedButton1", 7, 136);
    SpeedButton1->resize(75, 25);
    SpeedButton1->setText(QStringLiteral("一括変換"));
    // Stays down once pressed: SpeedButton1Click reads that state to show the conversion set or
    // bring the display set back.
    SpeedButton1->setCheckable(true);
    SpeedButton1->GroupIndex = 1;
    ListBox1 = new QListWidget(Panel17);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(22, 168, 60, 200);
    ListBox1->setToolTip(QStringLiteral("左ｸﾘｯｸ：ページの選択  右ｸﾘｯｸ：Z軸高さの設定"));
    // Items 12 pixels high, so that each stands beside its page's swatch.
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setUniformItemSizes(true);
    for (int n = 1; n <= 16; ++n) {
        ListBox1->addItem(QString::fromStdString("page" + std::to_string(n)));
        ListBox1->item(n - 1)->setSizeHint(QSize(54, 12));
    }
    for (int n = 1; n <= 16; ++n) {
        // Swatch n belongs to page index n - 1 and stands 12 pixels below the one before, in step
        // with the list rows: swatch 2 is at 184. The last one sits at 353.
        Shape[size_t(n)] = new TShape(Panel17, ("Shape" + std::to_string(n)).c_str(),
                                      QRect(8, n < 16 ? 172 + 12 * (n - 1) : 353, 10, 10));
        Shape[size_t(n)]->SetBrushColor(clWhite);
    }
    SpeedButton2 = new TSpeedButton(Panel17, "SpeedButton2", 5, 375);
    SpeedButton2->resize(77, 25);
    SpeedButton2->setText(QStringLiteral("Page表示"));
    SpeedButton2->setCheckable(false);
    SpeedButton2->SetCaptionColor(clBlue);
    OKBtn = new QPushButton(QStringLiteral("OK"), Panel17);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(4, 400, 78, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), Panel17);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(4, 426, 78, 24);
    CancelBtn->setAutoDefault(false);

    // Made after the list and the swatches, so it lies above them when shown; reaching from 163 to
    // 369, it covers the list at 168 to 368.
    Panel18 = new QFrame(Panel17);
    Panel18->setObjectName(QStringLiteral("Panel18"));
    Panel18->setGeometry(0, 163, 90, 206);
    Panel18->setAutoFillBackground(true);
    for (auto [text, x, y] : {std::tuple{"対象図形", 16, 10}, std::tuple{"対象線種", 17, 61}, std::tuple{"対象線色", 14, 114}}) {
        auto* label = new QLabel(QString::fromUtf8(text), Panel18);
        label->move(x, y);
    }
    ComboBox1 = new QComboBox(Panel18);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(2, 24, 84, 20);
    // The item order is the kind number Filters::Pass switches on: 1 takes lines and points, 2
    // curves, 3 texts, and 4 lets no entity through.
    for (const char* item : {"全て", "直線.・点", "曲線", "文字", "ﾋﾞｯﾄﾏｯﾌﾟ"}) ComboBox1->addItem(QString::fromUtf8(item));
    ComboBox2 = new QComboBox(Panel18);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(2, 76, 84, 20);
    // Rows are not line type numbers: Filters::Pass maps them, so row 2 selects line type 3 and
    // row 3 line type 2.
    for (const char* item : {"全て", "――――――", "‐‐‐‐‐‐‐‐‐‐‐‐", "―　―　―　―", "―‐―‐―‐―‐", "―‐‐―‐‐―‐‐"})
        ComboBox2->addItem(QString::fromUtf8(item));
    Panel20 = new TPanel(Panel18, "Panel20", QRect(2, 129, 83, 20));
    // The text is the filter's state: CurrentFilters takes this caption to mean every colour and
    // heeds the panel's colour only when the caption is gone.
    Panel20->setText(QStringLiteral("全て"));
    Panel20->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel20->SetColor(clWhite);
    UndoBtn = new QPushButton(QStringLiteral("Undo"), Panel18);
    UndoBtn->setObjectName(QStringLiteral("UndoBtn"));
    UndoBtn->setGeometry(4, 177, 77, 25);
    // Enabled by a drop in LBoxDragDrop, since Undo here takes back only the last drop.
    UndoBtn->setEnabled(false);
    UndoBtn->setAutoDefault(false);
    Panel18->hide();
    Panel19 = new QFrame(Panel17);
    Panel19->setObjectName(QStringLiteral("Panel19"));
    Panel19->setGeometry(2, 148, 84, 229);
    Panel19->setAutoFillBackground(true);
    Label4 = new TPanel(Panel19, "Label4", QRect(26, 8, 30, 12));
    Label4->setText(QStringLiteral("全て"));
    ConnectGuarded(Label4, &TPanel::mouseDown, this, [this](Qt::MouseButton, TShiftState, int, int) { Label4MouseDown(); });
    static constexpr TColor filterColours[15] = {clBlack, clGray,  clSilver, 0x0000F7, clFuchsia, clPurple, clTeal, clBlue,
                                                 clNavy,  clAqua, clYellow, clLime,   clGreen,   clMaroon, clOlive};
    // Panel20Click recolours swatch 17 to white or black against the background, so ShapeMouseDown
    // reads the swatch's brush and not this table.
    for (int n = 17; n <= 31; ++n) {
        Shape[size_t(n)] = new TShape(Panel19, ("Shape" + std::to_string(n)).c_str(), QRect(8, 23 + 12 * (n - 17), 65, 10));
        Shape[size_t(n)]->SetBrushColor(filterColours[n - 17]);
        // A plain callback and not a signal, so the guard that ConnectGuarded gives elsewhere is
        // put round it by hand.
        Shape[size_t(n)]->OnMouseDown = [this, n](Qt::MouseButton) { RunGuarded([this, n] { ShapeMouseDown(n); }); };
    }
    Panel19->hide();
    // A child of the dialog itself and made after the boxes, so it opens above them.
    Panel21 = new QFrame(this);
    Panel21->setObjectName(QStringLiteral("Panel21"));
    Panel21->setGeometry(432, 24, 103, 81);
    ListBox2 = new QListWidget(Panel21);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setGeometry(11, 8, 81, 65);
    // Unlike ComboBox2, the row gives the line type directly: ListBox2Click stores row + 1, so row
    // 1 means line type 2.
    for (const char* item : {"――――――", "－－－－－－", "‐‐‐‐‐‐‐‐‐‐‐‐", "―‐―‐―‐―‐", "―‐‐―‐‐―‐‐"}) {
        ListBox2->addItem(QString::fromUtf8(item));
        ListBox2->item(ListBox2->count() - 1)->setSizeHint(QSize(77, 12));
    }
    ConnectGuarded(ListBox2, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ListBox2Click(); });
    Panel21->hide();
    Panel17->setGeometry(width() - 90, 0, 90, height());

    // Both signals are needed: the arrow keys change the row without a click, and a click on the
    // row already current changes no row. A click on another row runs ListBox1Click twice, so it
    // must bear repeating.
    ConnectGuarded(ListBox1, &QListWidget::currentRowChanged, this, [this](int) { ListBox1Click(); });
    ConnectGuarded(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ListBox1Click(); });
    // Under this policy Qt reports a right click as a signal, which stands in for the right press
    // here.
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(ListBox1, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint&) { ListBox1MouseDown(Qt::RightButton); });
    ConnectGuarded(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
    ConnectGuarded(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    ConnectGuarded(Panel20, &TPanel::mouseDown, this, [this](Qt::MouseButton, TShiftState, int, int) { Panel20Click(); });
    ConnectGuarded(UndoBtn, &QPushButton::clicked, this, [this] { UndoBtnClick(); });
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    ConnectGuarded(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    // Comes last because it sets the row of ListBox1, which must exist by then.
    FormCreate();
}

void TLayerDlg::FormCreate() {
    // Holds FormResize back from laying out the boxes until the dialog has been painted.
    LayerDlgPainted = 0;
    // Without the blocker, setting the row would run ListBox1Click as if the user had chosen a
    // page.
    const QSignalBlocker quiet(ListBox1);
    ListBox1->setCurrentRow(CurrentGroup & 15);
}

void TLayerDlg::showEvent(QShowEvent* e) {
    TMenuForm::showEvent(e);
    // Spontaneous show events come from the window system, as on restoring a minimised window;
    // loading again then would throw away the user's uncommitted choice.
    if (!e->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TLayerDlg::FormShow() {
    const uint8_t d = CurrentDrawing;
    // Kept for done(), which puts page and layer back only if this drawing is still the current
    // one.
    shownDrawing_ = d;
    // The working page and layer start from the drawing's committed ones; the mask keeps them in 0
    // to 15, so they can serve as indexes and list rows.
    CurrentLayer = DrawingCurrentLayer[d] & 15;
    CurrentGroup = DrawingCurrentGroup[d] & 15;
    Panel21->hide();
    UndoBtn->setEnabled(false);
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    BatchDeleteArmed = BatchLineTypeArmed = BatchLineColorSet = 0;
    LoadSwatches();
    for (int n = 1; n <= 16; ++n) SetWidgetColor(Panel[size_t(n)], QPalette::Window, BackColour);
    if (PageViewRequest) return;   // the activation switches to page view and sets up the rest
    {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->setCurrentRow(CurrentGroup);
    }
    PageView = 0;
    resize(kDesignClientWidth, openingClientHeight());
    ListBox1->show();
    for (int n = 1; n <= 16; ++n) Shape[size_t(n)]->show();
    LoadCaptions();
    // 127 is the design width of a box: paper 254 wide gives 0.5 pixels per unit. FormResize works
    // the scale out again from the real box width.
    BoxScale = 127.0L / PaperWidth;
    LoadTicksAndLocks();
}

// Red where a page holds a live pasted bitmap or entity, else white.
void TLayerDlg::LoadSwatches() {
    const uint8_t d = CurrentDrawing;
    std::array<bool, 16> used{};
    for (int g = 0; g < 16; ++g) used[size_t(g)] = LiveEntityOnLayer(d, g, -1);
    ShowSwatches(used);
}

// The array comes by value and is completed here with the pages of the bitmaps, so a caller such
// as BatchPass can hand in a tally from its own walk of the entities.
void TLayerDlg::ShowSwatches(std::array<bool, 16> used) {
    const uint8_t d = CurrentDrawing;
    const int32_t step = DrawingStep[d];
    // Only steps from 1 up to the drawing's present step count as live: a bitmap of step 5 does
    // not redden its page while the drawing stands at step 4.
    for (const TBitmapItem& m : BitmapsOf(DrawingBitmaps[d]))
        if (m.Step >= 1 && m.Step <= step) used[m.Group & 15] = true;
    for (int n = 1; n <= 16; ++n) Shape[size_t(n)]->SetBrushColor(used[size_t(n - 1)] ? clRed : clWhite);
}

void TLayerDlg::changeEvent(QEvent* e) {
    TMenuForm::changeEvent(e);
    // Qt sends this event on losing activation as well as on gaining it; only the gain matters
    // here.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
}

void TLayerDlg::FormActivate() {
    qApp->setProperty("HelpFile", "Qelva.hlp");
    setProperty("HelpContext", 190);
    if (PageViewRequest) {
        // SpeedButton2Click switches between the two views, so calling it when pages are already
        // shown would lead back to layers.
        if (!PageView) SpeedButton2Click();
        // Cleared only after the switch; until then FormShow leaves the layer view unloaded and
        // FormPaint does not count the dialog as painted.
        PageViewRequest = 0;
        return;
    }
    if (!PageView && ListedPage() == CurrentGroup) ColourCaptions();
}

void TLayerDlg::paintEvent(QPaintEvent* e) {
    FormPaint();
    TMenuForm::paintEvent(e);
}

void TLayerDlg::FormPaint() {
    // From the first paint on, FormResize may lay the boxes out. A pending page view request
    // delays this until FormActivate has dealt with it.
    if (!PageViewRequest) LayerDlgPainted = 1;
}

void TLayerDlg::resizeEvent(QResizeEvent* e) {
    TMenuForm::resizeEvent(e);
    RunGuarded([this] { FormResize(); });
}

void TLayerDlg::FormResize() {
    // Never lower than 450, where CancelBtn ends (426 + 24), so a low window does not squash the
    // column.
    Panel17->setGeometry(width() - 90, 0, 90, std::max(height(), 450));
    if (LayerDlgPainted) {
        // On a visible dialog resize() delivers its event at once, so FormResize runs again inside
        // this call. The inner run finds the width corrected, which ends the recursion.
        if (width() < kDesignClientWidth) resize(kDesignClientWidth, height());
        const int clientHeight = LayerDlgClientHeightFor(width());
        // The height follows the width alone, so dragging only the lower edge springs back. A
        // width of 800 gives 690 / 1.4142 + 90, rounded to 578.
        if (height() != clientHeight) resize(width(), clientHeight);
        for (int n = 1; n <= 16; ++n) {
            const LayerBoxPlace p = LayerBoxPlaceFor(n, width(), height());
            Panel[size_t(n)]->setGeometry(p.left, p.top, p.width, p.height);
            LBox[size_t(n)]->setGeometry(0, 0, p.width, p.height);
            // Check box and lock keep the offsets from their box that the constructor used: 3 and
            // 102 to the right, 17 and 18 above.
            LCheck[size_t(n)]->move(p.left + 3, p.top - 17);
            lock[size_t(n)]->move(p.left + 102, p.top - 18);
        }
    }
    // Runs even before the first paint, when the boxes still have their design width; the
    // miniatures rely on it matching the width of LBox[1], which all boxes share.
    BoxScale = (long double)LBox[1]->width() / PaperWidth;
}

void TLayerDlg::OKBtnClick() {
    const uint8_t d = CurrentDrawing;
    // The view decides what is tested: the current layer in layer view, the current page in page
    // view. On refusal nothing has been stored and the dialog stays open.
    if (!PageView && !LayerVisible[d][CurrentGroup & 15][CurrentLayer & 15]) {
        ShowMessage("現在のレイヤーを非表示にできません。");
        return;
    }
    if (PageView && !GroupVisible[d][CurrentGroup & 15]) {
        ShowMessage("現在のページを非表示にできません。");
        return;
    }
    // Reset only after both tests, which depend on it.
    PageView = 0;
    // Must be stored before accept(): that leads to done(), which puts the drawing's stored page
    // and layer back wherever the working ones differ.
    DrawingCurrentGroup[d] = CurrentGroup;
    DrawingCurrentLayer[d] = CurrentLayer;
    LayerPenSyncPending = 1;
    LayerDlgApplied = 1;
    accept();
}

void TLayerDlg::CancelBtnClick() { reject(); }

// Every way of closing ends here: OK, Cancel, Escape and the frame's close
// box (whose close event the dialog turns into a reject).
void TLayerDlg::done(int result) {
    SetStatusText("");
    // Closed without OK: the drawing's own page and layer are the working ones
    // again, and a pale display greys by them.
    const uint8_t d = CurrentDrawing;
    // After OK both pairs agree and nothing happens. After Cancel with working layer 5 and stored
    // layer 2, layer 2 returns. If another drawing has become current since the last FormShow, its
    // values are left alone.
    if (d == shownDrawing_ && (CurrentGroup != DrawingCurrentGroup[d] || CurrentLayer != DrawingCurrentLayer[d])) {
        CurrentGroup = DrawingCurrentGroup[d] & 15;
        CurrentLayer = DrawingCurrentLayer[d] & 15;
        if (GreyOtherLayers) RedrawDrawing(d);
    }
    TMenuForm::done(result);
}

TLayerDlg* ShowLayerDlg(QWidget* owner) {
    // A dialog that is already open is returned as it stands, keeping its first owner; the owner
    // passed now counts only when a new one is made.
    if (!LayerDlgOpen || !LayerDlg) {
        // A closed dialog not yet freed gives way to a new one, which goes with its owner.
        delete LayerDlg;
        MenuForm(LayerDlg, true, owner);
    }
    return LayerDlg;
}
