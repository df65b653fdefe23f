// The layer dialog's batch conversions: the conversion buttons, the filters,
// and the line-type, colour and delete passes of a box click, each one
// undoable step of the drawing.
#include <algorithm>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <span>
#include "dialogs/c_paletdlg.h"
#include "dialogs/layerdlg.h"
#include "palettes/colordlg.h"
#include "platform/paintbox.h"
#include "platform/panel.h"
#include "platform/speedbutton.h"
#include "render/erase.h"
#include "render/miniature.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/requests.h"
#include "state/undostate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "store/place_index.h"

namespace {

bool captionIs(const QPushButton* b, std::initializer_list<const char*> texts) {
    for (const char* t : texts)
        if (b->text() == QString::fromUtf8(t)) return true;
    return false;
}

// A batch step on the drawing window, drawn as a fresh repaint would show it
// without one: the going records painted over in their old look, the change
// made, the coming records' new places kept as damage, and one repair.
template <class Change>
void changeOnScreen(DrawingWindowBase* w, std::span<TDrawEntity* const> going, Change change,
                    std::span<TDrawEntity* const> coming) {
    if (w) {
        for (TDrawEntity* e : going) e->DrawState = -2;
        ImageEraseRecords(*w, going);
    }
    change();
    CacheBitmapStale = 1;
    if (!w) return;
    for (const TDrawEntity* e : coming) RecordEntityDamage(*w, *e);
    RepairDamage(*w);
}

}  // namespace

// What the boxes stand for: the page view, or the listed page's layers.
int TLayerDlg::ViewKey() const { return PageView ? 16 : ListedPage(); }

DrawingWindowBase* TLayerDlg::ShownWindow() const {
    MainWindow* main = TheMainWindow();
    DrawingWindowBase* w = main ? main->ActiveDrawingWindow() : nullptr;
    return w && w->Slot() == CurrentDrawing ? w : nullptr;
}

// The conversion buttons; false for a caption of the display set.
bool TLayerDlg::ConversionClick(int n) {
    QPushButton* b = Button[size_t(n)];
    auto arm = [this](uint8_t del, uint8_t copy, uint8_t move) {
        BatchDeleteArmed = del, BatchCopyArmed = copy, BatchMoveArmed = move;
        autoDrag_ = copy || move;
    };
    if (n == 1 && captionIs(b, {"レイヤ削除", "ページ削除"})) arm(1, 0, 0);
    else if (n == 2 && captionIs(b, {"線種変更"})) Panel21->show();
    else if (n == 3 && captionIs(b, {"線色変更"})) ShowColourPaletteFor(5, 162, x() + 392, y() + 58);
    else if (n == 4 && captionIs(b, {"レイヤ複写", "ページ複写"})) arm(0, 1, 0);
    else if (n == 5 && captionIs(b, {"レイヤ移動", "ページ移動"})) arm(0, 0, 1);
    else return false;
    return true;
}

void TLayerDlg::SpeedButton1Click() {
    if (SpeedButton1->Down()) {
        Panel18->move(0, 163);
        Panel18->show();
        const bool pages = PageView != 0;
        const char* captions[5] = {pages ? "ページ削除" : "レイヤ削除", "線種変更", "線色変更", pages ? "ページ複写" : "レイヤ複写",
                                   pages ? "ページ移動" : "レイヤ移動"};
        for (int n = 1; n <= 5; ++n) Button[size_t(n)]->setText(QString::fromUtf8(captions[n - 1]));
        return;
    }
    Panel18->hide();
    BatchMoveArmed = BatchCopyArmed = BatchDeleteArmed = BatchLineTypeArmed = BatchLineColorSet = 0;
    static const char* const display[5] = {"全てON", "全てOFF", "全てロック", "全ロック解除", "淡色表示"};
    for (int n = 1; n <= 5; ++n) Button[size_t(n)]->setText(QString::fromUtf8(display[n - 1]));
    autoDrag_ = false;
}

void TLayerDlg::ListBox2Click() {
    const int row = ListBox2->currentRow();
    if (row < 0 || row > 4) return;
    BatchLineType = uint8_t(row + 1);
    BatchLineTypeArmed = 1;
    Panel21->hide();
}

void TLayerDlg::Panel20Click() {
    Shape[17]->SetBrushColor(BackColour == clBlack ? clWhite : clBlack);
    Panel19->move(Panel20->x(), Panel20->y() + 7);
    Panel19->show();
    Panel19->raise();
}

void TLayerDlg::ShapeMouseDown(int n) {
    Panel20->SetColor(Shape[size_t(n)]->BrushColor());
    Panel20->setText(QString());
    Panel19->hide();
}

void TLayerDlg::Label4MouseDown() {
    Panel20->SetColor(clWhite);
    Panel20->setText(QStringLiteral("全て"));
    Panel19->hide();
}

TLayerDlg::Filters TLayerDlg::CurrentFilters() const {
    return {ComboBox1->currentIndex(), ComboBox2->currentIndex(), Panel20->text() == QStringLiteral("全て"),
            Panel20->Color()};
}

bool TLayerDlg::Filters::Pass(const TDrawEntity& e) const {
    switch (kind) {
    case 1: if (e.Kind != ekLine && e.Kind != ekPoint) return false; break;
    case 2: if (e.Kind != ekCircle && e.Kind != ekArc && e.Kind != ekSector) return false; break;
    case 3: if (e.Kind != ekText) return false; break;
    case 4: return false;   // the pictures are no entities
    default: break;
    }
    // The list shows the line types in the order 1, 3, 2, 4, 5.
    static constexpr int32_t listed[6] = {0, 1, 3, 2, 4, 5};
    const int t = lineType;
    if (t >= 1 && t <= 5 && e.LineType != listed[t]) return false;
    return anyColour || e.Colour == colour;
}

// Line type and colour passes take the filtered live entities of box n, the
// delete pass all of them; the box's page swatch and miniature follow.
void TLayerDlg::BatchPass(int n, BatchKind kind) {
    const uint8_t d = CurrentDrawing;
    const int32_t step = DrawingStep[d];
    const bool pages = kind == BatchKind::Delete ? windowTitle() == QStringLiteral("Page") : PageView != 0;
    const int listed = ListedPage();
    const Filters filters = CurrentFilters();
    std::vector<TDrawEntity*> hit;
    // The pages the entities a delete leaves use: the swatches without another walk.
    std::array<bool, 16> usedAfter{};
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Step < 1 || e.Step > step) continue;
        if (!InMiniatureBox(e.Group, e.Layer, n, pages, listed)) {
            usedAfter[e.Group & 15] = true;
            continue;
        }
        if (kind != BatchKind::Delete && !filters.Pass(e)) continue;
        // A text's, a dimension's or an area mark's line type holds its character size.
        if (kind == BatchKind::LineType && LineTypeHoldsSize(e.Kind)) continue;
        hit.push_back(&e);
    }
    if (!hit.empty()) {
        TInPlaceEdit& edit = BeginInPlaceEdit();
        KeepStatesBefore(edit, hit);
        const bool deleting = kind == BatchKind::Delete;
        changeOnScreen(
            ShownWindow(), hit,
            [&] {
                for (TDrawEntity* e : hit) {
                    // Emptied in place: a fresh record moved over it, no text copied.
                    if (deleting) *e = TDrawEntity{};
                    else if (kind == BatchKind::LineType) e->LineType = BatchLineType;
                    else e->Colour = BatchLineColor;
                }
            },
            deleting ? std::span<TDrawEntity* const>{} : std::span<TDrawEntity* const>{hit});
        RedoCount = 0;
        CommandUndoDone = 1;
        DrawingModified[d] = 1;
        if (deleting) ShowSwatches(usedAfter);
    }
    // A delete takes every live entity of the box it shows.
    if (kind == BatchKind::Delete && pages == (PageView != 0)) RepaintKnownBox(n, {});
    else LBox[size_t(n)]->Repaint();
}

// ---------------------------------------------------------------------------
// Moving and copying by dragging one box onto another

void TLayerDlg::LBoxStartDrag(int n) {
    if (!ShowsCurrentDrawing() || !autoDrag_) return;
    const uint8_t d = CurrentDrawing;
    const bool pages = PageView != 0;
    if (!pages) {
        Panel18->hide();
        ListBox1->setFocus();
    }
    if (pages) DragSourcePage = n - 1;
    else DragSourceLayer = n - 1, DragSourcePage = ListedPage();
    transit_.clear();
    const int32_t step = DrawingStep[d];
    const int listed = ListedPage();
    const Filters filters = CurrentFilters();
    const TDList* list = DrawingEntities[d];
    DragFound& found = dragFound_;
    found = {d, list, list ? list->Serial : 0, list ? list->Count() : 0, step, ViewKey(), false};
    // The box's own records, from the index, in list order.
    std::vector<TDrawEntity*> inBox;
    const MiniatureLayer source = MiniatureBoxLayer(n, pages, listed);
    EntitiesOnLayer(d, source.group, source.layer, inBox);
    for (TDrawEntity* e : inBox) {
        if (!EntityLive(e->Step, d) || !InMiniatureBox(e->Group, e->Layer, n, pages, listed)) continue;
        if (filters.Pass(*e)) transit_.push_back(e);
        else found.othersInSource = true;
    }
    // A move's entities stay where they are until the drop; the source box leaves them out meanwhile.
    if (BatchMoveArmed) moving_.assign(transit_.begin(), transit_.end()), movingSorted_ = false;
    dragging_ = true;
    dragFrom_ = n;
    if (!BatchMoveArmed) return;
    if (!found.othersInSource) RepaintKnownBox(n, {});
    else LBox[size_t(n)]->Repaint();
}

bool TLayerDlg::DragFound::Current(int viewNow) const {
    const TDList* now = slot >= 1 && slot <= BatchSlot ? DrawingEntities[slot] : nullptr;
    return slot == CurrentDrawing && now && now == list && now->Serial == serial && now->Count() == count &&
           DrawingStep[slot] == step && view == viewNow;
}

void TLayerDlg::LBoxEndDrag() {
    if (!dragging_) return;
    const bool moved = !moving_.empty();
    dragging_ = false;
    transit_.clear();
    moving_.clear();
    Panel18->show();
    // A move's entities come back into the box they left.
    if (moved) LBox[size_t(dragFrom_)]->Repaint();
}

void TLayerDlg::LBoxDragDrop(int m) {
    if (!dragging_) return;
    const uint8_t d = CurrentDrawing;
    const bool pages = PageView != 0;
    const int listed = ListedPage();
    const bool onSource = pages ? DragSourcePage == m - 1 : DragSourceLayer == m - 1 && DragSourcePage == listed;
    // A drop of nothing changes nothing and books no undo step.
    if ((onSource && BatchCopyArmed) || transit_.empty()) return LBoxEndDrag();
    // Whether the box dropped on holds anything but what the drop places
    // there; a record of a page or layer beyond the sixteen counts too, so
    // the box is painted from its records rather than from the drop's.
    const MiniatureLayer target = MiniatureBoxLayer(m, pages, listed);
    const bool othersThere = !dragFound_.Current(ViewKey()) ||
                             (m == dragFrom_ ? dragFound_.othersInSource
                                             : LiveEntityOnLayer(d, target.group, target.layer));
    std::vector<TDrawEntity*> copies;
    int32_t generation = 0;
    const bool moving = BatchMoveArmed != 0;
    // A copy is a menu operation too: undo takes it back first, before the
    // picks a command left pending, as the dialog's own Undo means.
    TInPlaceEdit& edit = BeginInPlaceEdit();
    generation = edit.Generation;
    if (moving) {
        KeepStatesBefore(edit, transit_);
    } else {
        for (TDrawEntity* e : transit_) {
            // Its own text, and none of the source's pick marks.
            TDrawEntity copy = WithoutMarks(*e);
            copy.DrawState = 0;
            TDrawEntity* made = TDrawEntity::Init(nullptr, copy);
            DrawingEntities[d]->Add(made);
            copies.push_back(made);
        }
    }
    // A move places the entities in transit themselves, kept until the last repaint.
    const std::span<TDrawEntity* const> placed = moving ? std::span<TDrawEntity* const>{transit_} : copies;
    // A move leaves its old place; both show up at their new layer or page.
    changeOnScreen(
        ShownWindow(), moving ? placed : std::span<TDrawEntity* const>{},
        [&] {
            // Records that shared a shape number share one new number.
            int32_t& counter = DrawingShapeCounter[d];
            ++counter;
            int32_t remembered = 0;
            for (size_t i = 0; i < placed.size(); ++i) {
                TDrawEntity& e = *placed[i];
                if (i > 0 && e.ShapeNo != remembered) ++counter;
                remembered = e.ShapeNo;
                e.ShapeNo = counter;
                e.Step = generation;
                e.WorkMark = 0;
                if (pages) {
                    e.Group = uint8_t(m - 1);
                } else {
                    e.Layer = uint8_t(m - 1);
                    e.Group = uint8_t(listed);
                }
            }
        },
        placed);
    dropGeneration_ = generation;
    dropDrawing_ = d;
    dropFrom_ = dragFrom_, dropOn_ = m, dropView_ = ViewKey();
    UndoBtn->setEnabled(true);
    RedoCount = 0;
    CommandUndoDone = 1;
    DrawingModified[d] = 1;
    dragging_ = false;
    moving_.clear();
    Panel18->show();
    // In layer view the entities stay on the page they were taken from.
    if (pages || DragSourcePage != listed) LoadSwatches();
    // The source box has left a move's entities out since the drag began, and
    // a copy leaves it as it was: only the box dropped on shows other entities.
    // Placed where nothing else lies, they are all it shows, in list order.
    if (!othersThere) RepaintKnownBox(m, placed);
    else LBox[size_t(m)]->Repaint();
    transit_.clear();
}

void TLayerDlg::RepaintKnownBox(int n, std::span<TDrawEntity* const> entities) {
    knownBox_ = n;
    knownEntities_ = entities;
    struct Forget {
        TLayerDlg* dlg;
        ~Forget() { dlg->knownBox_ = 0, dlg->knownEntities_ = {}; }
    } forget{this};
    LBox[size_t(n)]->Repaint();
}

void TLayerDlg::UndoBtnClick() {
    DrawingWindowBase* w = ShownWindow();
    const uint8_t d = CurrentDrawing;
    // Only while the drop is the drawing's newest step.
    const bool undo = w && d == dropDrawing_ && dropGeneration_ > 0 && DrawingStep[d] == dropGeneration_;
    if (undo) w->UndoGo();
    dropGeneration_ = 0;
    UndoBtn->setEnabled(false);
    LoadSwatches();
    if (!undo) return;
    // The two boxes the drop joined, while they still stand for what they did.
    if (dropView_ != ViewKey()) return RepaintBoxes();
    LBox[size_t(dropFrom_)]->Repaint();
    if (dropOn_ != dropFrom_) LBox[size_t(dropOn_)]->Repaint();
}
