/*
 * Builds a drawing window of the MDI program and keeps it in step with the drawing slot it shows.
 * The constructor creates controls and menus, then FormCreate resets the working tool state and
 * reads the template for an untitled drawing. A resize lays the window out and goes through
 * FormResize to FormActivate, which loads the slot's view and decides what to rebuild, redraw or
 * repaint; Image1Paint draws the picture and FormPaint refreshes captions and names. The working
 * variables, such as CurrentDrawing, outlive any one window, so FormActivate, FormResize and
 * FormPaint first call SelectOwnDrawing to make their own slot current.
 */
#include "platform/olecontainer.h"
#include "window/mdichild.h"
#include "dialogs/layerdlg.h"
#include "dialogs/kankyodlg.h"
#include "dialogs/settings_file.h"
#include "dialogs/shortcut_menus.h"
#include "render/repaint.h"
#include <QCloseEvent>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <tuple>
#include "state/workingview.h"
#include "store/drawings.h"
#include "exchange/formats.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "palettes/btimagedlg.h"
#include "palettes/colordlg.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/files.h"
#include "platform/typedcombo.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/inifile.h"
#include "platform/menumerge.h"
#include "platform/paintbox.h"
#include "platform/panel.h"
#include "platform/speedbutton.h"
#include "platform/widgetcolor.h"
#include "paste/transfer.h"
#include "render/damage.h"
#include "render/renderstate.h"
#include "render/styleline.h"
#include "store/entities.h"
#include "state/requests.h"
#include "view3d/d3view.h"
#include "window/skydlg.h"
#include "state/windowvars.h"

namespace {

// Place of a control on the band. There is no height here: BuildControls picks it by kind of
// control, and LayoutBandVertical keeps the height it finds.
struct BandPos { int left, top, width; };

// Paper label rows: caption, width range, height range (mm, ends included).

// Shortcut slots of the drawing window's menus 2..5: item n (from 1) and its
// sub-items i (from 1); an item without sub-items is its own sub-item 1.
struct SlotItem { const char* caption; std::vector<const char*> subs; };
// The position in these lists is the slot number, so inserting or reordering an entry moves the
// shortcuts stored for the ones after it. The captions must equal the menu texts character for
// character, half-width kana included, apart from '&', because childAction finds the actions by
// text. Slot (2, 1, 3), for instance, is 直線 > ﾎﾟﾘﾗｲﾝ.
const std::vector<SlotItem> kShortCutMenus[4] = {
    {   // &Draw
        {"直線", {"一線", "二線", "ﾎﾟﾘﾗｲﾝ", "平行線", "垂線", "一線数値入力", "二線数値入力"}},
        {"四角", {"対角長方形", "中心長方形", "辺長方形", "対角正方形", "中心正方形", "辺正方形", "数値入力"}},
        {"円", {"中心円", "直径円", "三点円", "内接円", "中心楕円", "内接楕円", "球", "半球"}},
        {"円弧", {"円弧", "3点円弧", "扇形", "楕円弧"}},
        {"曲線", {"自由曲線", "開ｽﾌﾟﾗｲﾝ", "閉ｽﾌﾟﾗｲﾝ", "ｻｲﾝ曲線", "放物線", "ﾌﾘｰﾊﾝﾄﾞ"}},
        {"多角形", {"正三角形", "正五角形", "星形", "正六角形", "ﾎﾟﾘｺﾞﾝ", "設定"}},
        {"3D", {"3D切り替え", "視点移動", "視点固定", "作図座標の作成", "基本座標に戻る"}},
        {"寸法", {"水平寸法線", "垂直寸法線", "斜め寸法線", "直径寸法", "半径寸法", "寸法線設定", "距離測定",
                  "面積測定", "角度測定", "点", "三斜計算"}},
        {"建築", {"平面開口", "断面開口", "ドア", "鉄骨部材", "壁", "階段", "建具姿", "屋根", "スタンプ",
                  "引き出し線", "日影図", "詳細設定"}},
        {"ﾃｷｽﾄ", {}},
    },
    {   // &Modify
        {"選択", {"全選択", "文字選択", "文字以外選択", "ﾋﾞｯﾄﾏｯﾌﾟ選択"}},
        {"undo", {}},
        {"redo", {}},
        {"削除", {"全削除", "削除", "線部分削除", "線切断", "矩形切抜", "円形切抜", "ﾎﾟﾘｺﾞﾝ切抜"}},
        {"ﾄﾘﾑ", {}},
        {"移動", {"平行移動", "回転移動", "反転移動", "画面移動", "他図面移動", "Ｚ軸移動", "面図形前後移動"}},
        {"複写", {"平行複写", "回転複写", "反転複写", "分割線", "他図面複写", "Ｚ軸複写", "複写設定"}},
        {"拡大・縮小", {"拡大", "縮小", "全画面"}},
        {"伸縮", {"ｽﾄﾚｯﾁ", "複線化", "線伸縮", "曲線化", "頂点追加"}},
        {"突合", {}},
        {"面取", {"角面取", "凹面取", "丸面取", "設定"}},
        {"包絡処理", {}},
        {"属性", {"属性変更", "現属性に変更", "線種取得", "塗色・ﾊﾟﾀｰﾝ取得", "ﾚｲﾔｰ取得", "軸角取得"}},
        {"文字サイズ一括変更", {}},
    },
    {   // &Prop.
        {"ペンスタイル", {"実線", "破線", "点線", "一点鎖線", "二点鎖線"}},
        {"ペン太さ", {"線幅１", "線幅２", "線幅３", "線幅４", "線幅５"}},
        {"ペン色", {}}, {"塗りﾊﾟﾀｰﾝ", {}}, {"塗り色", {}}, {"背景色", {}}, {"八ッチング", {}},
        {"塗りつぶし", {}}, {"オプション", {}},
    },
    {   // &Other
        {"ｽﾅｯﾌﾟ", {"直角", "端点", "交点", "中点", "垂線", "線上", "接点", "グリッド", "直交オプション"}},
        {"ﾎﾟﾘｺﾞﾝ解除", {}},
        {"グループ", {"ｸﾞﾙｰﾌﾟ化", "ｸﾞﾙｰﾌﾟ解除"}},
        {"３Ｄ画面を２次元に変換", {}}, {"グリッド", {}}, {"ｱｲｿﾒｸﾞﾘｯﾄﾞ", {}}, {"十字カーソル", {}},
        {"Layer", {}}, {"全体表示", {}}, {"環境設定", {}}, {"原点と全体表示の変更", {}}, {"線整理", {}},
        {"線数表示", {}},
        {"Drawコマンド切り替え", {"建築", "電設", "機械", "土木", "論理回路"}},
    },
};

// Finds a direct child by its text without the '&' mnemonic marks; the first match wins and
// submenus are not searched. A null menu gives null, so callers may pass the result of
// QAction::menu() unchecked.
QAction* childAction(const QMenu* menu, const std::string& caption) {
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->text().remove('&').toStdString() == caption) return a;
    return nullptr;
}

QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// A window shows the slot that was current when it was made: File > New and
// the readers take the slot first and then make its window.
TMDIChild::TMDIChild(QWidget* parent) : QWidget(parent) {
    // The slot is fixed here for the life of the window's set-up; the later handlers go by slot_,
    // not by whatever CurrentDrawing has become since.
    slot_ = CurrentDrawing;
    setWindowTitle(q(UntitledName));
    QFont f(ResolveFontFace("ＭＳ Ｐゴシック"));
    f.setPixelSize(13);
    setFont(f);
    setAutoFillBackground(true);
    BuildControls();
    BuildMenus();
    SetUpBand();
    SetUpKeys();
    // Has to come last: it dereferences the band controls and menu actions such as K101 and K153.
    FormCreate();
}

// This body runs before ~QWidget deletes the child widgets, so the menu goes first. Deleting a
// null pointer does nothing.
TMDIChild::~TMDIChild() { delete MainMenu1; }

// ---------------------------------------------------------------------------
// Controls

void TMDIChild::BuildControls() {
    // The small factories below give each widget a parent, which owns and deletes it, and an
    // object name by which it can be looked up.
    auto label = [](QWidget* parent, const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), parent);
        l->setObjectName(name);
        return l;
    };
    auto lineEdit = [](QWidget* parent, const char* name) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        return e;
    };
    auto combo = [](QWidget* parent, const char* name) {
        auto* c = new QComboBox(parent);
        c->setObjectName(name);
        MakeTypedCombo(c);
        return c;
    };
    auto button = [](QWidget* parent, const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), parent);
        b->setObjectName(name);
        return b;
    };
    auto panel = [](QWidget* parent, const char* name) {
        auto* p = new QFrame(parent);
        p->setObjectName(name);
        // Without this a child widget does not fill itself with its palette's Window colour, and
        // the colours set through SetColorOf would not show.
        p->setAutoFillBackground(true);
        return p;
    };

    Panel2 = panel(this, "Panel2");
    // The size is only a start value; LayoutForm stretches the shape over the whole band.
    Shape5 = new TShape(Panel2, "Shape5", QRect(0, 0, 10, 25));
    Label5 = label(Panel2, "Label5", "  X=");
    Label5->setToolTip(QStringLiteral("右クリック：座標選択"));
    Edit1 = combo(Panel2, "Edit1");
    Label6 = label(Panel2, "Label6", "Y=");
    Edit2 = combo(Panel2, "Edit2");
    Label8 = label(Panel2, "Label8", "Z=");
    Label8->setToolTip(QStringLiteral("右クリック：３Ｄ入力"));
    Edit3 = lineEdit(Panel2, "Edit3");
    Edit3->setText(QStringLiteral("0"));
    Edit3->setEnabled(false);
    label1 = button(Panel2, "label1", "A3横");
    label1->setToolTip(QStringLiteral("用紙選択"));
    label2 = button(Panel2, "label2", "1/100");
    label2->setToolTip(QStringLiteral("縮尺選択"));
    Edit6 = lineEdit(Panel2, "Edit6");
    Edit7 = lineEdit(Panel2, "Edit7");
    for (QLineEdit* e : {Edit6, Edit7}) {
        e->setReadOnly(true);
        e->setToolTip(QStringLiteral("レイヤ表示"));
        // Makes a right click emit customContextMenuRequested instead of opening the line edit's
        // own cut and paste menu.
        e->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    SpeedButton1 = new TSpeedButton(Panel2, "SpeedButton1");
    SpeedButton1->setToolTip(QStringLiteral("Undo"));
    SpeedButton1->SetGlyph(PalettePicture("undo_bmp"));
    SpeedButton2 = new TSpeedButton(Panel2, "SpeedButton2");
    SpeedButton2->setToolTip(QStringLiteral("Redo"));
    SpeedButton2->SetGlyph(PalettePicture("redo_bmp"));
    Label9 = label(Panel2, "Label9", "Offset");
    Edit4 = lineEdit(Panel2, "Edit4");
    Label10 = label(Panel2, "Label10", "OfY=");
    Edit5 = lineEdit(Panel2, "Edit5");
    // These three are hidden but still get places in both band layouts, so they can be shown
    // without another layout pass.
    Edit4->hide();
    Label10->hide();
    Edit5->hide();
    Label3 = label(Panel2, "Label3", "X=");
    Label4 = label(Panel2, "Label4", "Y=");
    Label7 = label(Panel2, "Label7", "");

    // Design layout along the band: left, top, width.
    const std::pair<QWidget*, BandPos> design[] = {
        {Label5, {5, 6, 27}},      {Edit1, {32, 3, 80}},     {Label6, {113, 6, 20}},   {Edit2, {133, 3, 75}},
        {Label8, {209, 6, 16}},    {Edit3, {225, 3, 70}},    {label1, {296, 2, 36}},   {label2, {332, 2, 43}},
        {Edit6, {376, 3, 90}},     {Edit7, {467, 3, 92}},    {SpeedButton1, {560, 2, 25}},
        {SpeedButton2, {587, 2, 25}}, {Label9, {616, 6, 31}}, {Edit4, {647, 3, 42}},   {Label10, {690, 6, 29}},
        {Edit5, {719, 3, 44}},     {Label3, {764, 6, 77}},   {Label4, {842, 6, 104}},  {Label7, {947, 6, 120}},
    };
    // Widgets derived from QAbstractButton are made 23 pixels high, the others 21. These heights
    // also hold for the vertical band, which changes positions and widths only.
    for (const auto& [w, p] : design) w->setGeometry(p.left, p.top, p.width, qobject_cast<QAbstractButton*>(w) ? 23 : 21);
    // The shape covers the whole band, so it has to stay at the bottom of the stacking order or it
    // would hide the controls.
    Shape5->lower();

    BackPL = panel(this, "BackPL");
    BackImage = new TImage(BackPL, "BackImage");
    image1 = new TPaintBox(BackPL, "image1");
    image1->SetBackground(BackImage);
    // The handlers are connected through ConnectGuarded, like the timer and the window state
    // signal further down. The lambda drops whatever the paint signal carries, as Image1Paint
    // takes no arguments.
    ConnectGuarded(image1, &TPaintBox::paint, this, [this] { Image1Paint(); });
    ConnectGuarded(image1, &TPaintBox::mouseDown, this, &TMDIChild::Image1MouseDown);
    ConnectGuarded(image1, &TPaintBox::mouseMove, this, &TMDIChild::Image1MouseMove);
    ConnectGuarded(image1, &TPaintBox::mouseUp, this, &TMDIChild::Image1MouseUp);
    InstallTransferHandlers(*this);
    Label15 = label(BackPL, "Label15", "");

    BuildLayerColumns();

    MacroMemo = new QTextEdit(this);
    MacroMemo->setObjectName("MacroMemo");
    MacroMemo->hide();

    // Selection panel: four 28 x 28 squares (their colours are set by the
    // menu file) and the line-pick button below them.
    DrugPL = panel(this, "DrugPL");
    struct Square {
        const char* name;
        const char* text;
        int x, y;
    };
    // The squares stand one pixel apart: the first ends at 2 + 28 = 30 and the next begins at 31.
    // With a margin of 2 the panel is 31 + 28 + 2 = 61 wide, and the button below ends at 61 + 22,
    // which with the margin gives the height of 85.
    const Square squares[] = {
        {"DrugHani", "範囲", 2, 2}, {"DrugKiritori", "切取", 31, 2},
        {"DrugHangai", "範外", 2, 31}, {"DrugHannai", "範内", 31, 31}};
    for (const Square& def : squares) {
        QLabel* sq = label(DrugPL, def.name, def.text);
        sq->setAlignment(Qt::AlignCenter);
        sq->setAutoFillBackground(true);
        sq->setGeometry(def.x, def.y, 28, 28);
    }
    LineBtn = button(DrugPL, "LineBtn", "Line選択");
    LineBtn->setGeometry(2, 61, 57, 22);
    // Top 25 is just below a band docked at the top, which is 25 pixels high.
    DrugPL->setGeometry(0, 25, 61, 85);
    DrugPL->hide();

    OleContainer1 = new TOleContainer(this);
    OleContainer1->setObjectName("OleContainer1");
    OleContainer1->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The timer is not single shot, so it keeps firing about every millisecond until stopped. No
    // timeout can arrive before control is back in the event loop, so starting it ahead of the
    // rest of the set-up does no harm.
    Timer1->setInterval(1);
    ConnectGuarded(Timer1, &QTimer::timeout, this, &TMDIChild::Timer1Timer);
    Timer1->start();

    StyleLine = std::make_unique<TStyleLine>();
}

int TMDIChild::GroupIndex(const QMenu* menu) { return MenuGroupIndex(menu); }

// Turns a shortcut slot into its menu action: k picks the menu, n the item and i the sub-item, all
// checked before they index the table. (2, 2, 7) gives 四角 > 数値入力, and (2, 10, 1) gives ﾃｷｽﾄ
// itself. Slots outside the table and captions not found in the menu give null.
QAction* TMDIChild::ShortCutItem(int k, int n, int i) const {
    if (k < 2 || k > 5 || n < 1 || i < 1) return nullptr;
    const auto& items = kShortCutMenus[k - 2];
    if (n > int(items.size())) return nullptr;
    const SlotItem& it = items[size_t(n - 1)];
    // The order must match that of kShortCutMenus, as both are indexed by k - 2.
    const QMenu* menus[] = {DrawMenu, K61, K2, OtherMenu};
    QAction* a = childAction(menus[k - 2], it.caption);
    if (!a) return nullptr;
    // An item listed without sub-items answers to i = 1 only, and only if the real action has no
    // submenu, since triggering a submenu's action would run no command.
    if (it.subs.empty()) return i == 1 && !a->menu() ? a : nullptr;
    if (i > int(it.subs.size())) return nullptr;
    return childAction(a->menu(), it.subs[size_t(i - 1)]);
}

// ---------------------------------------------------------------------------
// Colours and layout helpers

TColor TMDIChild::ColorOf(const QWidget* w) { return WidgetColor(w, QPalette::Window); }
void TMDIChild::SetColorOf(QWidget* w, TColor c) { SetWidgetColor(w, QPalette::Window, c); }
TColor TMDIChild::FontColorOf(const QWidget* w) { return WidgetColor(w, QPalette::WindowText); }
void TMDIChild::SetFontColorOf(QWidget* w, TColor c) { SetWidgetColor(w, QPalette::WindowText, c); }

// The colour is kept in color_ besides the palette; other methods compare Color() with BackColour
// to skip needless palette changes.
void TMDIChild::SetColor(TColor c) {
    color_ = c;
    SetColorOf(this, c);
}

std::string TMDIChild::Caption() const { return windowTitle().toStdString(); }
void TMDIChild::SetCaption(const std::string& caption) { setWindowTitle(q(caption)); }

// The widget that carries the window's outer size and position: the MDI sub-window once this
// widget sits in one, otherwise the widget itself. The result can therefore change after
// reparenting and should not be stored.
QWidget* TMDIChild::Frame() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub ? static_cast<QWidget*>(sub) : this;
}

int TMDIChild::FormHeight() { return Frame()->height(); }

// Makes this window's slot the current one and returns it. Slot 0 leaves CurrentDrawing alone but
// is still returned, so callers check for 1 to BatchSlot before indexing the drawing tables.
uint8_t TMDIChild::SelectOwnDrawing() {
    if (slot_ != 0) CurrentDrawing = slot_;
    return slot_;
}

// Docks the parts in a fixed order, each taking its strip from what is left: the macro memo at the
// right, then the band, and BackPL gets the remainder. Changing the order would change which part
// spans the full width or height.
void TMDIChild::LayoutForm() {
    QRect client = rect();
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for all
    // children until the window is shown, and the layout made by FormCreate would leave them out.
    if (!MacroMemo->isHidden()) {
        // QRect::right() is left + width - 1, hence 199 for a strip of 200. In a client 800 wide,
        // right is 799, the memo starts at 600 and the rest ends at 599.
        MacroMemo->setGeometry(client.right() - 199, client.top(), 200, client.height());
        client.setRight(client.right() - 200);
    }
    if (!Panel2->isHidden()) {
        // 2 docks the band at the bottom, 3 at the left, 4 at the right and any other value at the
        // top. Horizontal bands are 25 high, vertical ones 100 wide.
        switch (bandAlign_) {
        case 2: Panel2->setGeometry(client.left(), client.bottom() - 24, client.width(), 25); client.setBottom(client.bottom() - 25); break;
        case 3: Panel2->setGeometry(client.left(), client.top(), 100, client.height()); client.setLeft(client.left() + 100); break;
        case 4: Panel2->setGeometry(client.right() - 99, client.top(), 100, client.height()); client.setRight(client.right() - 100); break;
        default: Panel2->setGeometry(client.left(), client.top(), client.width(), 25); client.setTop(client.top() + 25); break;
        }
        Shape5->setGeometry(0, 0, Panel2->width(), Panel2->height());
    }
    BackPL->setGeometry(client);
    image1->setGeometry(0, 0, BackPL->width(), BackPL->height());
}

// Places the band controls in rows for a band 100 pixels wide. FormCreate calls it for alignments
// 3 and 4; the positions for top and bottom are those set in BuildControls.
void TMDIChild::LayoutBandVertical() {
    const std::pair<QWidget*, BandPos> rows[] = {
        {Label5, {5, 6, 20}},        {Edit1, {25, 3, 70}},   {Label6, {5, 31, 20}},  {Edit2, {25, 28, 70}},
        {Label8, {5, 56, 20}},       {Edit3, {25, 53, 70}},  {label1, {5, 81, 90}},  {label2, {5, 106, 90}},
        {Edit6, {5, 129, 90}},       {Edit7, {5, 154, 90}},  {SpeedButton1, {5, 177, 23}},
        {SpeedButton2, {35, 177, 23}}, {Label9, {5, 206, 40}}, {Edit4, {45, 203, 50}}, {Label10, {5, 231, 40}},
        {Edit5, {45, 228, 50}},      {Label3, {5, 256, 90}}, {Label4, {5, 281, 90}}, {Label7, {5, 306, 90}},
    };
    for (const auto& [w, p] : rows) w->setGeometry(p.left, p.top, p.width, w->height());
}

// ---------------------------------------------------------------------------
// Creation

void TMDIChild::CreateParams() {
    // A fifth of the main window's width and 20 high. FormActivate returns at once at a height of
    // 20 or less, so a frame of this size sets off no drawing.
    Frame()->resize(TheMainWindow() ? TheMainWindow()->Widget()->width() / 5 : width(), 20);
}

DrawingWindowBase::~DrawingWindowBase() = default;

// Sets the starting state of a new window. Besides its own controls it resets the working tool
// variables and releases the palette buttons, so a command in progress ends when a window is
// created.
void TMDIChild::FormCreate() {
    const uint8_t d = slot_;
    K101->setChecked(Jujicursor != 0);
    K96->setChecked(ShowGrid != 0);

    Frame()->setWindowState(Qt::WindowNoState);
    CreateParams();
    Frame()->move(0, Frame()->y());
    BackImage->resize(width(), height());

    // Override cursors are stacked, so each set needs its restore; a return added between the two
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UserToolClosedByTool = 1;
    LayerPenApplied = 0;
    K136->setEnabled(false);
    K103->setEnabled(false);

    ToolMode = tmEditCommand;
    EditCommand = ecNone;
    InputPhase = 1;
    ViewRebuild = 1;
    PolygonInscribed = 1;
    FillByLineColour = 0;
    SineWaves = 1;
    MoveScaleX = MoveScaleY = 1.0f;
    DetailScaleLimit = 50;
    DoubleLineLeftOffset = DoubleLineRightOffset = 90.0f;
    GridScaleX = GridScaleY = 1000.0f;
    RepeatCount = 1;
    PenWidth = 1;
    LineStyle = 0;
    // Twice the paper width in drawing units: a width of 420 at a scale denominator of 100 gives
    // 84000.
    View3DFactor = PaperWidth * 2 * ScaleDenominator;
    ToolBusyFlag = FirstPointTaken = BaseSideGiven = SnapOrtho = ZoomGesture = PanGesture = 0;
    ClickState = SelectionClickPending = SelectionDone = EditPicked = 0;

    SetColorOf(Panel2, ObiColor);
    Shape5->SetBrushColor(ObiColor);
    Shape5->SetPenColor(ObiColor);
    SetFontColorOf(Panel2, ObiFontColor);
    SetColor(ObiColor);

    // Values of ObiPos outside 1 to 4 fall back to 1, the top. bandAlign_ must be set before
    // LayoutForm, which reads it.
    bandAlign_ = (ObiPos >= 1 && ObiPos <= 4) ? ObiPos : 1;
    if (bandAlign_ >= 3) LayoutBandVertical();
    LayoutForm();

    if (Color() != BackColour) SetColor(BackColour);
    // Remembers the background this drawing was last given; FormActivate compares it with
    // BackColour to notice a change made since.
    if (d >= 1 && d <= BatchSlot) DrawingBackColour[d] = BackColour;
    SetColorOf(BackPL, BackColour);

    if (DrawCommandSet == 0 || DrawCommandSet == 1) {
        // The button of the set in use goes to x = 1 and the other to x = 64. For values of
        // DrawCommandSet other than 0 and 1 neither the menu nor the buttons are touched.
        const bool building = DrawCommandSet == 0;
        (building ? K153 : K154)->setChecked(true);
        if (ToolDlg2) {
            ToolDlg2->KentikuBtn->SetLeft(building ? 1 : 64);
            ToolDlg2->DensetuBtn->SetLeft(building ? 64 : 1);
        }
    }
    Label7->setText(QString());

    // The palettes may not exist yet, hence the null checks. Their buttons are released to agree
    // with the edit command reset to ecNone above.
    if (ToolDlg2)
        for (TSpeedButton* b : {ToolDlg2->LineBtn, ToolDlg2->SikakuBtn, ToolDlg2->EnkoBtn, ToolDlg2->EnBtn,
                                ToolDlg2->JiyuBtn, ToolDlg2->SunpoBtn, ToolDlg2->PolyGBtn, ToolDlg2->TextBtn,
                                ToolDlg2->KentikuBtn})
            b->SetDown(false);
    if (ColorDlg) {
        ColorDlg->SpeedButton2->SetDown(false);
        ColorDlg->SpeedButton1->SetDown(false);
    }
    SelectionClickPending = SelectionDone = EditPicked = 0;
    if (ToolDlg3)
        for (TSpeedButton* b : {ToolDlg3->TrimBtn, ToolDlg3->SakujoBtn, ToolDlg3->IdoBtn, ToolDlg3->FukushaBtn,
                                ToolDlg3->StretchBtn, ToolDlg3->ZokuseiBtn, ToolDlg3->HorakuBtn, ToolDlg3->MentoriBtn})
            b->SetDown(false);
    QApplication::restoreOverrideCursor();

    // Reading the template is tied to the path containing the untitled name, so a drawing opened
    // under another name keeps its own settings.
    if (d >= 1 && d <= BatchSlot && DrawingPath[d].find(UntitledName) != std::string::npos) ReadTemplate(d);
    // Cleared again after the template, so that the next FormActivate takes the pen from the
    // current layer as it stands then.
    LayerPenApplied = 0;
}

// The environment-settings file as the template of a new untitled drawing;
// a drawing reader that asked to keep its own pages takes the print settings only.
void TMDIChild::ReadTemplate(uint8_t d) {
    // SkipTemplateOnce holds for one window only. The scope has to be worked out before the flag
    // is cleared on the next line.
    const SettingsScope scope = SkipTemplateOnce ? SettingsScope::PrintOnly : SettingsScope::Whole;
    SkipTemplateOnce = 0;
    ReadSettingsFile(TemplateFilePath(), scope, d);
}

// Puts up to ten file names, without their folders, into the macro menu. An entry whose text is
// only its own number, such as "3" for Macro[2], has no file and is hidden.
void TMDIChild::FormShow() {
    if (TheMainWindow() && TheMainWindow()->FileListBox1)
        for (int k = 0; k < TheMainWindow()->FileListBox1->count() && k < 10; ++k)
            Macro[k]->setText(QFileInfo(TheMainWindow()->FileListBox1->item(k)->text()).fileName());
    for (int k = 0; k < 10; ++k) Macro[k]->setVisible(Macro[k]->text() != QString::number(k + 1));
}

// ---------------------------------------------------------------------------
// Activation and repaint

bool TMDIChild::BandColourFor(const std::string& caption, const std::string& path, TColor& colour) {
    // The caption is tested first, so an untitled drawing is silver whatever its path says. When
    // false is returned colour is left as it was, and ColourBand relies on that to keep ObiColor.
    if (caption.find(UntitledName) != std::string::npos) {
        colour = clSilver;
        return true;
    }
    const auto format = FormatOfExtension(path);
    if (!format) return false;
    using F = FileFormat;
    switch (*format) {
    case F::Jwc: colour = clRed; return true;
    case F::Jww: colour = clAqua; return true;
    case F::Dxf: colour = clBlue; return true;
    case F::Dwg: colour = clGreen; return true;
    case F::Mpp: colour = clMaroon; return true;
    case F::Qls: colour = clPurple; return true;
    case F::Sfc: colour = clTeal; return true;
    default: return false;
    }
}

// Indexes DrawingPath without a check, so d must already be known to be a valid slot. The text
// turns black only where a format colour is used; otherwise both colours are the configured ones.
void TMDIChild::ColourBand(uint8_t d) {
    TColor c = ObiColor, font = ObiFontColor;
    if (Obichange && BandColourFor(Caption(), DrawingPath[d], c)) font = clBlack;
    SetColorOf(Panel2, c);
    SetFontColorOf(Panel2, font);
    Shape5->SetBrushColor(c);
    Shape5->SetPenColor(c);
}

// Brings the working state over to this window's drawing and then does only the drawing that is
// needed. The tests below gather three wishes: rebuild becomes ViewRebuild, redraw calls
// Image1Paint and repaint calls FormPaint. They are carried out at the end, after the view, pen
// and 3D state are in place.
void TMDIChild::FormActivate() {
    if (FormHeight() <= 20) return;
    MovesSinceActivate = 0;
    ViewWidthPixels = image1->width();
    ViewHeightPixels = image1->height();
    const uint8_t d = SelectOwnDrawing();
    if (Color() != BackColour) SetColor(BackColour);
    SetColorOf(BackPL, BackColour);
    SetColorOf(DrugPL, BackColour);
    if (d < 1 || d > BatchSlot) return;
    // A slot still being set up has no scale or paper size, and the view cannot be worked out from
    // zeros. Returning here also leaves WindowResized set, which FormResize looks at.
    if (!(DrawingScale[d] > 0 && DrawingPaperHeight[d] > 0 && DrawingPaperWidth[d] > 0)) return;

    LoadWorkingView(d);
    if (LayerDlgOpen && LayerDlg) LayerDlg->ShowDrawing();

    bool rebuild = false, redraw = false, repaint = false;
    if (LastActiveDrawing != d) {
        repaint = true;
        LayerPenApplied = 0;
    }
    if (Obichange) ColourBand(d);
    // Both flags are one-shot: the window activated next takes them, clears them and redraws
    // everything.
    for (uint8_t* flag : {&LayerDlgApplied, &SettingsChanged})
        if (*flag) {
            CacheBitmapStale = 1;
            rebuild = redraw = repaint = true;
            *flag = 0;
        }
    if (!WindowResized && DrawingBackColour[d] == BackColour) {
        // With size and background unchanged the picture is only shown again. If a settings change
        // asked for a rebuild above, ViewRebuild is set back to 1 further down.
        ViewRebuild = 0;
        CrosshairOffScreen = 1;
        redraw = true;
    } else if (WindowResized) {
        // The band is dropped in frames less than 200 pixels high. LayoutForm must follow, because
        // it gives the band's strip to the picture when the band is hidden.
        Panel2->setVisible(FormHeight() >= 200);
        LayoutForm();
        WindowResized = 0;
        DropCachedPicture(d);
        // The old origin and the picture cached for this slot belong to the old size, so both are
        // discarded and the drawing is fitted to the paper again.
        ViewOriginX = ViewOriginY = 0;
        DrawingViewX[d][0] = DrawingViewY[d][0] = 0;
        FitToPaper = 1;
        CacheRebuildPending = 1;
        rebuild = redraw = true;
    }
    // Tested apart from the resize, since both can apply in one activation.
    if (DrawingBackColour[d] != BackColour) {
        DrawingBackColour[d] = BackColour;
        CacheBitmapStale = 1;
        FitToPaper = 1;
        DropCachedPicture(d);
        rebuild = redraw = true;
        MovesSinceActivate = 0;
    }
    // The request is cleared before the call, so an activation set off by the undo cannot run it
    // twice. If both are pending, undo goes first and redo waits for the next activation.
    if (UndoRequest) {
        UndoRequest = 0;
        UndoGo();
    } else if (RedoRequest) {
        RedoRequest = 0;
        SpeedButton2Click();
    }
    if (LayerPenApplied == 0) {
        // The mask with 15 keeps the indexes inside the 16 groups and 16 layers. Stored line types
        // count from 1 and LineStyle and the combo from 0, so a stored 3 gives 2; a value outside
        // 1 to 5 leaves the line style alone.
        const uint8_t t = DrawingLayerLineTypes[d][CurrentGroup & 15][CurrentLayer & 15];
        if (t >= 1 && t <= 5) {
            LineStyle = t - 1;
            if (ColorDlg) ColorDlg->ComboBox3->setCurrentIndex(t - 1);
        }
        PenColour = DrawingLayerColours[d][CurrentGroup & 15][CurrentLayer & 15];
        if (ColorDlg) {
            ColorDlg->Shape1->SetPenColor(PenColour);
            ColorDlg->SetPanel3Color(PenColour);
        }
        LayerPenApplied = 1;
    }
    // The overview is repainted only when it still shows another drawing.
    if (SkyDlgOpen && OverviewDrawing != d) {
        OverviewDrawing = d;
        RepaintOverview();
    }
    if (PlaneInput3D) {
        if (D3ViewDrawing != d) {
            D3ViewDrawing = d;
            SetFontColorOf(Label8, clBlack);
            Edit3->setEnabled(true);
            N3D2->setChecked(true);
            D3ViewDirty = 1;
            Repaint3DView();
        }
    } else {
        SetFontColorOf(Label8, clGray);
        Edit3->setEnabled(false);
        N3D2->setChecked(false);
    }
    // Updated after the comparison above, which needs the former value to detect a change of
    // drawing.
    LastActiveDrawing = d;
    // In 3D plane input nothing is drawn here, and a wish for a rebuild is not passed on;
    // FormResize makes up for this after a resize.
    if (!PlaneInput3D) {
        if (rebuild) ViewRebuild = 1;
        if (redraw) Image1Paint();
        if (repaint) FormPaint();
    }
}

namespace {
// Values restored when the scope ends.
template <class... T> class KeptValues {
public:
    // Holds references to the variables and copies of their present values, so it must be created
    // before the first of them is changed. The variables must outlive the object and be copyable.
    explicit KeptValues(T&... values) : refs_(values...), kept_(values...) {}
    KeptValues(const KeptValues&) = delete;
    KeptValues& operator=(const KeptValues&) = delete;
    // Assigning to a tuple of references writes through to the variables themselves. As a
    // destructor it also runs when the scope is left by an exception.
    ~KeptValues() { refs_ = kept_; }

private:
    std::tuple<T&...> refs_;
    std::tuple<T...> kept_;
};
}  // namespace

// Gives the window the new background without activating it. The colour is recorded and the cached
// picture dropped even for a slot that has no scale yet and cannot be drawn.
void TMDIChild::TakeBackColour() {
    if (Color() != BackColour) SetColor(BackColour);
    SetColorOf(BackPL, BackColour);
    SetColorOf(DrugPL, BackColour);
    const uint8_t d = slot_;
    if (d < 1 || d > BatchSlot) return;
    DrawingBackColour[d] = BackColour;
    DropCachedPicture(d);
    if (!(DrawingScale[d] > 0 && DrawingPaperHeight[d] > 0 && DrawingPaperWidth[d] > 0)) return;
    if (d == CurrentDrawing) {
        CacheBitmapStale = 1;
        FullRepaintNow();
        return;
    }
    // A window behind draws in its own view; the one in front keeps all it works with.
    const KeptValues kept(CurrentDrawing, ScaleDenominator, ViewOriginX, ViewOriginY, Zoom, PaperWidth, PaperHeight,
                          GroupScale, CurrentGroup, CurrentLayer, ViewWidth, ViewHeight, ViewWidthPixels,
                          ViewHeightPixels, BackImageView, BackDrawnForTool, CacheBitmapStale, FitToPaper, ViewRebuild,
                          EraseDamage, ZBoxNonZero, InputPlaneHeight, TextFontName, SkipTemplateOnce, NoPaperFrame);
    // From here to the end of the function the working variables describe this window's drawing. A
    // variable newly changed on this path must be added to the list above, or the change would
    // leak into the window in front.
    CurrentDrawing = d;
    LoadWorkingView(d);
    ViewWidthPixels = image1->width();
    ViewHeightPixels = image1->height();
    FitToPaper = 0;
    FullRepaintNow();
}

// Raises WindowResized and runs an activation, so the resize goes through the same path as a
// change of window.
void TMDIChild::FormResize() {
    const uint8_t d = SelectOwnDrawing();
    // A slot still being set up has no scale yet; the tools divide by it.
    if (d >= 1 && d <= BatchSlot && DrawingScale[d] > 0) ScaleDenominator = DrawingScale[d];
    WindowResized = 1;
    LayerPenApplied = 0;
    Panel2->repaint();
    FormActivate();
    // The activation resets the view for the new size but draws nothing in
    // 3D plane input, which would leave the old picture under the new origin.
    if (PlaneInput3D && !WindowResized) FullRepaintNow();
}

// Refreshes the texts around the picture: group and layer names, scale, paper size and band
// colour. The picture itself belongs to Image1Paint. While the view is being panned nothing is
// done, not even the change of slot.
void TMDIChild::FormPaint() {
    if (PanGesture) return;
    const uint8_t d = SelectOwnDrawing();
    if (d < 1 || d > BatchSlot) return;
    // The environment dialog edits the tables it took from its own drawing.
    if (!KankyoDlgOpen) LoadLayerTables(d);
    CurrentGroup = DrawingCurrentGroup[d] & 15;
    CurrentLayer = DrawingCurrentLayer[d] & 15;
    // Pads one-digit numbers so that the names line up: " 3:" and "12:".
    auto prefix = [](int k) { return (k < 10 ? " " : "") + std::to_string(k) + ":"; };
    // k is the number shown and k - 1 the index. CurrentGroup and CurrentLayer count from 0, so
    // group 0 appears as "1:" in Edit6.
    for (int k = 1; k <= 16; ++k) {
        P_group[k - 1]->setText(q(prefix(k) + DrawingGroupNames[d][size_t(k - 1)]));
        P_layer[k - 1]->setText(q(prefix(k) + DrawingLayerNames[d][CurrentGroup][size_t(k - 1)]));
    }
    Edit6->setText(q(std::to_string(CurrentGroup + 1) + ":" + DrawingGroupNames[d][CurrentGroup]));
    Edit7->setText(q(std::to_string(CurrentLayer + 1) + ":" + DrawingLayerNames[d][CurrentGroup][CurrentLayer]));
    label2->setText(q(ScaleCaption(d)));
    label1->setText(q(PaperCaption(DrawingPaperWidth[d], DrawingPaperHeight[d])));
    MarkCurrentButtons();
    ColourBand(d);
    if (ShortCutsApplyPending) {
        // Cleared before the call, so a paint caused by the new shortcuts does not start the work
        // again.
        ShortCutsApplyPending = 0;
        ApplyShortCuts();
    }
}

// Tries every slot up to 15 items and 12 sub-items, which covers the longest lists in
// kShortCutMenus: 14 items, and 12 sub-items under 建築. Longer lists would need larger limits here.
void TMDIChild::ApplyShortCuts() {
    for (int k = 2; k <= 5; ++k)
        for (int n = 1; n <= 15; ++n)
            for (int i = 1; i <= 12; ++i) {
                if (ShortCutSet[size_t(k)][size_t(n)][size_t(i)] != 1) continue;
                // The mark is used up even if no menu item answers to the slot, so an unknown slot
                // is not tried again.
                ShortCutSet[size_t(k)][size_t(n)][size_t(i)] = 0;
                if (QAction* a = ShortCutItem(k, n, i))
                    a->setShortcut(ShortCutKeys(ShortCutTexts[size_t(k)][size_t(n)][size_t(i)]));
            }
}

void TMDIChild::FormDeactivate() {}

// ---------------------------------------------------------------------------
// Filled in by the timer, the full repaint, undo and the view windows.

void TMDIChild::Image1Paint() {
    // Hands FullRepaint the sizes, canvas and Z text it needs, then carries the results back to
    // the controls. The target is a local object; it lends pointers to BackImage's picture and
    // StyleLine, which stay owned by the window.
    RepaintTarget t;
    t.BackPicture = &BackImage->Picture();
    t.Screen = image1->Canvas();
    t.ShowScreen = [this] { image1->ShowNow(); };
    t.StyleLine = StyleLine.get();
    t.PaintWidth = image1->width();
    t.PaintHeight = image1->height();
    t.PaintLeft = image1->x();
    t.PaintTop = image1->y();
    t.FormHeight = FormHeight();
    t.ZBoxText = Edit3->text().toStdString();
    FullRepaint(t);
    // Labels and prompt are changed only where the repaint supplied a text, so the present ones
    // stay otherwise.
    if (t.Label1Set) label1->setText(QString::fromStdString(t.Label1));
    if (t.Label2Set) label2->setText(QString::fromStdString(t.Label2));
    if (!t.StatusText.empty()) SetStatusPrompt(t.StatusText);
    // Without a rebuild the background picture is unchanged, so its place and the OLE container
    // need no update.
    if (!t.Rebuilt) return;
    BackImage->setGeometry(t.BackLeft, t.BackTop, t.BackPicture->Width(), t.BackPicture->Height());
    // The picture was drawn through the pointer in t, so BackImage has to be told of the change.
    // image1 uses BackImage as its background and is invalidated after it.
    BackImage->Changed();
    image1->Invalidate();
    if (t.OleFound) {
        OleContainer1->setGeometry(t.OleBounds.Left, t.OleBounds.Top, t.OleBounds.Width(), t.OleBounds.Height());
        // The container is only ever shown here; when OleShow is not set its visibility stays as
        // it is.
        if (t.OleShow && !OleContainer1->isVisible()) OleContainer1->show();
    }
}
void TMDIChild::RepaintOverview() { RepaintSkyDlg(); }
void TMDIChild::Repaint3DView() {
    // The 3D window may not exist, in which case nothing is repainted.
    if (D3VIEW) D3VIEW->D3IMAGE->Repaint();
}

// ---------------------------------------------------------------------------
// Qt events

void TMDIChild::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // In this handler and the next two, Qt's own handling comes first and the window's work runs
    // inside RunGuarded.
    RunGuarded([this] { FormShow(); });
}

void TMDIChild::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    RunGuarded([this] { FormPaint(); });
}

void TMDIChild::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    RunGuarded([this] {
        // Must come before FormResize: FormActivate reads the size of image1 at its start, ahead
        // of its own layout, and would otherwise take the old one.
        LayoutForm();
        FormResize();
    });
}

bool TMDIChild::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange) {
        // The connection to the former sub-window must go, or that one could still activate this
        // window. Disconnecting a connection that was never made only returns false.
        disconnect(frameConn_);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frameConn_ = ConnectGuarded(sub, &QMdiSubWindow::windowStateChanged, this,
                                        [this](Qt::WindowStates before, Qt::WindowStates now) {
                                            // The signal also reports maximising and minimising,
                                            // so only a change of the active bit counts.
                                            // Maximising an active window gives true for both was
                                            // and is, and nothing happens.
                                            const bool was = before & Qt::WindowActive, is = now & Qt::WindowActive;
                                            if (is && !was) FormActivate();
                                            else if (was && !is) FormDeactivate();
                                        });
    }
    return QWidget::event(e);
}
