// The coordinate band of the drawing window: X/Y/Z entry with value lists,
// entry modes, offset boxes, paper and scale buttons and their popups, the
// band's placement cycle and its drag-scrolling.
#include <algorithm>
#include <functional>
#include <vector>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include "state/workingview.h"
#include "store/drawings.h"
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "dialogs/userinput.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "palettes/colordlg.h"
#include "palettes/editoptiondlgs.h"
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "platform/speedbutton.h"
#include "render/renderstate.h"
#include "render/repaint.h"
#include "pointer/moveparts.h"
#include "state/among.h"
#include "state/band.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "tools/curves/freehand.h"

namespace {

struct PaperItem { const char* name; const char* caption; float width, height; };
const PaperItem kPaperItems[] = {
    {"A01", "A0横", 1189, 841}, {"A11", "A1横", 841, 594}, {"A21", "A2横", 594, 420},
    {"A31", "A3横", 420, 297},  {"A41", "A4横", 297, 210}, {"A51", "A5横", 210, 148},
    {"KA01", "A0縦", 841, 1189}, {"KA11", "A1縦", 594, 841}, {"KA21", "A2縦", 420, 594},
    {"KA31", "A3縦", 297, 420},  {"KA41", "A4縦", 210, 297}, {"KA51", "A5縦", 148, 210},
};

struct ScaleItem { const char* name; int denominator; };
const ScaleItem kScaleItems[] = {
    {"N111", 1},    {"N121", 2},     {"N131", 3},     {"N151", 5},     {"N1101", 10},   {"N1201", 20},
    {"N1301", 30},  {"N1401", 50},   {"N11001", 100}, {"N12001", 200}, {"N13001", 300}, {"N15001", 500},
};

// Left positions along a horizontal band: restored (after the placement
// cycle) with its top, and the base the drag-scroll subtracts its offset from.
struct BandSpot { int restoredLeft, restoredTop, scrollBase; };
constexpr BandSpot kBandSpots[] = {
    {5, 6, 5},     {32, 3, 32},   {116, 6, 113}, {133, 3, 133}, {209, 6, 209}, {225, 3, 225}, {302, 2, 299},
    {339, 2, 336}, {380, 3, 377}, {469, 3, 467}, {560, 2, 564}, {585, 2, 589}, {624, 6, 628}, {655, 3, 659},
    {698, 6, 702}, {727, 3, 731}, {791, 6, 795}, {878, 6, 882}, {947, 6, 971},
};

QString q(const std::string& s) { return QString::fromStdString(s); }

// Key, pointer and double-click events of the band's controls go to the
// window's handlers before the control sees them.
class BandEvents : public GuardedEventFilter {
public:
    explicit BandEvents(TMDIChild* w) : GuardedEventFilter(w), w_(w) {}

protected:
    bool Filter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // Keys come to the box itself (its text field's focus stands for
            // it), and the box hands them on to the field unfiltered.
            if (o == w_->Edit1 || o == w_->Edit1->lineEdit()) return w_->Edit1KeyDown(k->key(), k->modifiers());
            if (o == w_->Edit2 || o == w_->Edit2->lineEdit()) return w_->Edit2KeyDown(k->key(), k->modifiers());
            if (o == w_->Edit3) return w_->Edit3KeyDown(k->key(), k->modifiers());
            if (o == w_->Edit6) return w_->Edit6KeyDown(k->key());
            if (o == w_->Edit7) return w_->Edit7KeyDown(k->key());
            break;
        }
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (o == w_->Label5) w_->Label5MouseDown(m->button());
            else if (o == w_->Edit6) w_->Edit6MouseDown(m->button());
            else if (o == w_->Edit7) w_->Edit7MouseDown(m->button());
            else if (o == w_->Label9 && m->button() == Qt::LeftButton) w_->Label9Click();
            else if (o == w_->Panel2 || o == w_->Shape5) w_->Panel2MouseDown(m->globalPosition().toPoint());
            break;
        }
        case QEvent::MouseButtonRelease:
            if (o == w_->Panel2 || o == w_->Shape5) {
                w_->Panel2MouseUp();
                if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) w_->Panel2Click();
            }
            break;
        case QEvent::FocusOut:
            // What was typed into the Z box counts once the box is left.
            if (o == w_->Edit3) EvaluateZBox(*w_);
            break;
        case QEvent::MouseButtonDblClick:
            if (o == w_->Edit1->lineEdit()) w_->Edit1DblClick();
            else if (o == w_->Panel2 || o == w_->Shape5) w_->Panel2DblClick();
            break;
        case QEvent::MouseMove:
            if (o == w_->Panel2 || o == w_->Shape5) w_->Panel2MouseMove(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            else if (o == w_->Label9) w_->Label9MouseMove();
            else w_->EditMouseMove();
            break;
        default: break;
        }
        return false;
    }

private:
    TMDIChild* w_;
};

// Evaluates a box's expression in place; a text that is no number (or has no
// finite value) stays for the user to correct and the status bar says so (false).
bool evaluateBox(const std::function<QString()>& get, const std::function<void(const QString&)>& set) {
    try {
        set(q(CalculateExpression(get().toStdString())));
        return true;
    } catch (const EConvertError&) {
    } catch (const EMathError&) {
    }
    StatusWarning = 1;
    SetStatusText("数値入力エラー");
    return false;
}

// The band's controls in the order of the layout tables.
std::vector<QWidget*> bandControls(TMDIChild* w) {
    return {w->Label5, w->Edit1, w->Label6,       w->Edit2,        w->Label8, w->Edit3,   w->label1,
            w->label2, w->Edit6, w->Edit7,        w->SpeedButton1, w->SpeedButton2,       w->Label9,
            w->Edit4,  w->Label10, w->Edit5,      w->Label3,       w->Label4, w->Label7};
}

void addToValueList(QComboBox* box, std::string& pending) {
    if (box->currentText().isEmpty() || pending.empty()) return;
    if (box->count() >= ValueListSize) box->removeItem(0);
    const QString v = q(pending);
    if (box->findText(v, Qt::MatchExactly) < 0) {
        const QString text = box->currentText();
        box->addItem(v);
        box->setEditText(text);   // adding must not change what the box shows
    }
    pending.clear();
}

}  // namespace

void TMDIChild::SetUpBand() {
    auto* events = new BandEvents(this);
    for (QObject* o : std::initializer_list<QObject*>{Edit1, Edit1->lineEdit(), Edit2, Edit2->lineEdit(), Edit3, Label5,
                                                      Label9, Panel2, Shape5, Edit6, Edit7})
        o->installEventFilter(events);
    for (QWidget* wdg : std::initializer_list<QWidget*>{Edit1->lineEdit(), Edit2->lineEdit(), Edit3, Edit6, Edit7,
                                                        Panel2, Shape5, Label9})
        wdg->setMouseTracking(true);
    ConnectGuarded(Edit1->lineEdit(), &QLineEdit::textEdited, this, [this] { Edit1Change(-1); });
    ConnectGuarded(Edit1, &QComboBox::activated, this, [this](int i) { Edit1Change(i); });
    ConnectGuarded(Edit2->lineEdit(), &QLineEdit::textEdited, this, [this] { Edit2Change(-1); });
    ConnectGuarded(Edit2, &QComboBox::activated, this, [this](int i) { Edit2Change(i); });
    ConnectGuarded(Edit3, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
    ConnectGuarded(label1, &QPushButton::clicked, this, &TMDIChild::label1Click);
    ConnectGuarded(label2, &QPushButton::clicked, this, &TMDIChild::label2Click);
    ConnectGuarded(SpeedButton1, &TSpeedButton::released, this, &TMDIChild::SpeedButton1MouseUp);
    ConnectGuarded(SpeedButton2, &TSpeedButton::Click, this, &TMDIChild::SpeedButton2Click);

    auto item = [this](QMenu* menu, const char* name, const char* caption, auto&& handler) {
        ConnectGuarded(AddItem(menu, name, caption), &QAction::triggered, this, handler);
    };
    for (int k = 0; k < 6; ++k) item(PopupMenu1, kPaperItems[k].name, kPaperItems[k].caption, [this, k] { PaperItemClick(k); });
    item(PopupMenu1, "N22", "ﾕｰｻﾞｰ", [this] { N22Click(); });
    for (int k = 6; k < 12; ++k) item(PopupMenu1, kPaperItems[k].name, kPaperItems[k].caption, [this, k] { PaperItemClick(k); });
    item(PopupMenu1, "K94", "はがき横", [this] { K94Click(); });
    item(PopupMenu1, "K168", "はがき縦", [this] { K168Click(); });
    for (const ScaleItem& s : kScaleItems)
        item(PopupMenu2, s.name, ("1/" + std::to_string(s.denominator)).c_str(), [this, n = s.denominator] { ScaleItemClick(n); });
    item(PopupMenu2, "N21", "ﾕｰｻﾞｰ", [this] { N21Click(); });
}

// ---------------------------------------------------------------------------
// X, Y and Z boxes

namespace {
// The arc and the sector take their start and end from the pointer or a
// snap alone: while they wait for those, no prompt says a typed point counts.
bool takesTypedPoint() { return !FirstPointTaken || Is3DView || (ToolMode != tmArc && ToolMode != tmSector); }
}  // namespace

void TMDIChild::Edit1Change(int chosen) {
    InputBoxEdited = 1;
    if (ToolSwitched) BoxTypedSinceSwitch = 1;
    TypedXText.clear();
    // The band says at once what the typed value stands for.
    TypedPointCaptions(*this);
    if (chosen < 0) {
        if (!takesTypedPoint()) {}   // the tool's own prompt stays
        else if (InputPhase == 1 || InputPhase == 3) SetStatusText("TABを押してY値を入力してください。");
        else if (InputPhase == 2) SetStatusText("TABを押して角度(時計逆回り）を入力してください。");
        else if (FirstPointTaken) SetStatusText("数値入力確定：作図画面をクリックしてください。");
        // The door and the openings keep their reference pick in it; their
        // width waits in the box for the far face's pick.
        if (!among(ToolMode, {tmDoor, tmPlanOpening, tmSectionOpening})) TypedSizePending = 1;
        TypedXText = Edit1->currentText().toStdString();
    } else if (chosen < Edit1->count()) {
        Edit1->setEditText(Edit1->itemText(chosen));
    }
    if (ToolMode == tmPlaceFigure) PreviewOffScreen = 1;
}

void TMDIChild::Edit2Change(int chosen) {
    InputBoxEdited = 1;
    TypedPointCaptions(*this);
    if (ToolSwitched) BoxTypedSinceSwitch = 1;
    if (chosen < 0) {
        // Y completes a point, the start of a gesture as well as a later one.
        const bool point = FirstPointTaken || InputPhase == 1 || InputPhase == 2 || InputPhase == 3;
        if (!Edit3->isEnabled() && point && takesTypedPoint())
            SetStatusText("数値入力確定：作図画面をクリックしてください。");
        TypedYText = Edit2->currentText().toStdString();
    } else {
        if (chosen < Edit2->count()) Edit2->setEditText(Edit2->itemText(chosen));
        TypedYText.clear();
    }
}

void TMDIChild::Edit3Change() {
    if (Edit3->text().isEmpty()) Edit3->setText(QStringLiteral("0"));
    PanelEdit3Changed = 1;
}

namespace {
enum class BoxKey { Other, Enter, Evaluated };
// Keys of the X and Y boxes: a proposed value goes at the first key that
// replaces it; Enter evaluates a box that is not empty.
BoxKey valueBoxKey(QComboBox* box, bool replacesProposed, int key) {
    if (InputBoxOvertype && replacesProposed) {
        InputBoxOvertype = 0;
        box->setEditText(QString());
    }
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || box->currentText().isEmpty()) return BoxKey::Other;
    return evaluateBox([box] { return box->currentText(); }, [box](const QString& t) { box->setEditText(t); })
               ? BoxKey::Evaluated
               : BoxKey::Enter;
}
}  // namespace

bool TMDIChild::Edit1KeyDown(int key, Qt::KeyboardModifiers shift) {
    // Ctrl alone (Ctrl+V, Ctrl+C) works on the proposed value; any other key replaces it.
    const BoxKey k = valueBoxKey(Edit1, (shift & ~Qt::KeypadModifier) != Qt::ControlModifier, key);
    if (k == BoxKey::Evaluated) Edit1Change(-1);   // the evaluated value is what waits for the list
    return k != BoxKey::Other;
}

bool TMDIChild::Edit2KeyDown(int key, Qt::KeyboardModifiers) {
    const BoxKey k = valueBoxKey(Edit2, true, key);
    if (k == BoxKey::Evaluated) Edit2Change(-1);
    return k != BoxKey::Other;
}

// Enter takes the Z box's value as a pointer move would (pointer/movesync.cpp).
bool TMDIChild::Edit3KeyDown(int key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (Edit3->text().isEmpty()) Edit3->setText(QStringLiteral("0"));
    EvaluateZBox(*this);
    return true;
}

void TMDIChild::TypedValuesToLists() {
    addToValueList(Edit1, TypedXText);
    if (Edit2->isVisible()) addToValueList(Edit2, TypedYText);
}

// A new repeat-count dialog each time, owned by the window, as the copy settings item makes it.
void TMDIChild::Edit1DblClick() { MenuForm(RenzokuDlg, true, this)->show(); }

void TMDIChild::EditMouseMove() { SetScreenCursor(crDefault); }

// ---------------------------------------------------------------------------
// Entry mode and offset

void TMDIChild::Label5MouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton) return;
    if (InputPhase == 1) {
        InputPhase = 2;
        Label5->setText(QStringLiteral("L="));
        Label6->setText(QStringLiteral("角="));
    } else if (InputPhase == 2) {
        InputPhase = 3;
        Label5->setText(QStringLiteral("x="));
        Label6->setText(QStringLiteral("y="));
    } else if (InputPhase == 3 && FirstPointTaken) {
        InputPhase = 1;
        Label5->setText(QStringLiteral("X="));
        Label6->setText(QStringLiteral("Y="));
    }
}

void TMDIChild::Label9Click() {
    if (Label9->text() != QStringLiteral("Offset")) {
        Label9->setText(QStringLiteral("Offset"));
        Edit4->hide();
        Label10->hide();
        Edit5->hide();
        OffsetBoxX = OffsetBoxY = 0;
        Edit1->setFocus();
    } else {
        Label9->setText(QStringLiteral("OfX="));
        Edit4->show();
        Label10->show();
        Edit5->show();
        Edit4->setFocus();
    }
}

void TMDIChild::Label9MouseMove() {
    Label9->setToolTip(Edit4->isVisible() ? QStringLiteral("ｸﾘｯｸ：オフセット終了") : QStringLiteral("ｸﾘｯｸ：オフセット入力"));
}

// ---------------------------------------------------------------------------
// Band click, placement cycle and drag-scroll

void TMDIChild::Panel2Click() {
    // A repaint draws no chain without its last piece: a stroke left open
    // under a pick command would vanish from the screen and come back ended
    // by the undo that takes it.
    EndOpenFreehandStroke(*this);
    ToolMode = tmEditCommand;
    EditCommand = ecNone;
    FirstPointTaken = ToolBusyFlag = SelectionDone = EditPicked = SelectionClickPending = 0;
    // A trim's edge goes with the trim: a drag with no command would draw
    // its stroke, which no step of that drag takes off again.
    TrimEdgePicked = 0;
    if (EditCommand2 == ecTrim) EditCommand2 = ecNone;
    // What the command picked or cut out goes with it, as at a tool switch:
    // left, an undo would take a copy's pieces for a drawing step.
    if (const uint8_t d = SelectOwnDrawing(); d >= 1 && d <= BatchSlot && DrawingEntities[d]) {
        LetGoOfPendingSelection(*this, d);
        ImageDraw2();
    }
    ToolDisplayStale = 1;
    // The tool let go of has no step left to take its band off the paint box,
    // and the view takes the look of no tool at once.
    image1->Repaint();
    SyncViewWithTool(*this);
}

void TMDIChild::Panel2DblClick() {
    const int next = bandAlign_ % 4 + 1;   // top, bottom, left, right, top
    if (next == 3) LayoutBandVertical();
    else if (next == 1) LayoutBandHorizontal();
    bandAlign_ = next;
    ObiPos = next;
    CrosshairOffScreen = 1;
    LayoutForm();
    // The drawing's area took another size: its picture is drawn for it at once.
    FullRepaintNow();
}

void TMDIChild::LayoutBandHorizontal() {
    const auto controls = bandControls(this);
    for (size_t k = 0; k < controls.size(); ++k)
        controls[k]->move(kBandSpots[k].restoredLeft, kBandSpots[k].restoredTop);
}

void TMDIChild::Panel2MouseDown(const QPoint& screenPos) {
    BandDragActive = 1;
    BandDragLastPos = screenPos;
}

void TMDIChild::Panel2MouseMove(const QPoint& screenPos) {
    if (BandDragActive && Panel2->width() < 1000 && (bandAlign_ == 1 || bandAlign_ == 2)) {
        BandScrollOffset = std::max(0, BandScrollOffset + BandDragLastPos.x() - screenPos.x());
        const auto controls = bandControls(this);
        for (size_t k = 0; k < controls.size(); ++k)
            controls[k]->move(kBandSpots[k].scrollBase - BandScrollOffset, controls[k]->y());
        BandDragLastPos = screenPos;
    }
    PointerOverInputBar = 1;
    SetScreenCursor(crDefault);
}

void TMDIChild::Panel2MouseUp() { BandDragActive = 0; }

// ---------------------------------------------------------------------------
// Paper and scale

void TMDIChild::label1Click() { PopupMenu1->popup(QCursor::pos() + QPoint(2, 2)); }
void TMDIChild::label2Click() { PopupMenu2->popup(QCursor::pos() + QPoint(2, 2)); }

void TMDIChild::FullRepaintNow() {
    ViewRebuild = 1;
    Image1Paint();
}

namespace {
// Paper size of a drawing and the working copy.
void setPaper(uint8_t d, float width, float height) {
    DrawingPaperWidth[d] = PaperWidth = width;
    DrawingPaperHeight[d] = PaperHeight = height;
    DrawingModified[d] = 1;
}
bool validSlot(uint8_t d) { return d >= 1 && d <= BatchSlot; }
}  // namespace

void TMDIChild::PaperItemClick(int item) {
    if (item < 0 || item >= int(std::size(kPaperItems))) return;
    const uint8_t d = SelectOwnDrawing();
    const PaperItem& p = kPaperItems[item];
    label1->setText(QString::fromUtf8(p.caption));
    if (!validSlot(d)) return;
    setPaper(d, p.width, p.height);
    if (item < 6) Yousi = p.caption;
    FullRepaintNow();
    CacheBitmapStale = 1;
}

void TMDIChild::K94Click() {
    const uint8_t d = SelectOwnDrawing();
    label1->setText(QStringLiteral("葉書横"));
    if (!validSlot(d)) return;
    setPaper(d, 148, 104);
    FullRepaintNow();
}

void TMDIChild::K168Click() {
    const uint8_t d = SelectOwnDrawing();
    label1->setText(QStringLiteral("葉書縦"));
    if (!validSlot(d)) return;
    setPaper(d, 104, 148);
    FullRepaintNow();
}

void TMDIChild::ScaleItemClick(int n) {
    const uint8_t d = SelectOwnDrawing();
    label2->setText(q("1/" + std::to_string(n)));
    if (!validSlot(d) || n <= 0) return;
    const uint8_t g = CurrentGroup & 15;
    if (g != 0 || !basicgroup) {
        DrawingGroupScales[d][g] = DrawingScale[d] / float(n);
        GroupScale[g] = DrawingGroupScales[d][g];
    } else {
        DrawingScale[d] = ScaleDenominator = float(n);
    }
    DrawingModified[d] = 1;
    FullRepaintNow();
    CacheBitmapStale = 1;
    TemplateIniName = "ファイル";
}

namespace {
void showUserInput(TMDIChild* owner, uint8_t target) {
    UserInput = new TUserInput(owner);
    UserInputTarget = target;
    UserInput->show();
}
}  // namespace

void TMDIChild::N21Click() { showUserInput(this, 1); }
void TMDIChild::N22Click() { showUserInput(this, 2); }
