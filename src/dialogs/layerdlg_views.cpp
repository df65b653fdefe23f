// What the layer dialog's boxes stand for and what the user does with them:
// the page list, the page and layer views, ticks and locks, the display
// buttons and making a layer or page current. Each family of sixteen is one
// function of the box number.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>
#include "dialogs/c_paletdlg.h"
#include "dialogs/layerdlg.h"
#include "platform/paintbox.h"
#include "platform/speedbutton.h"
#include "platform/widgetcolor.h"
#include "render/miniature.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "view3d/zheightdlg.h"

namespace {

// Box 3 with the name "Wall" reads "3:Wall"; an empty name still leaves "3:".
QString caption(int n, const std::string& name) { return QString::fromStdString(std::to_string(n) + ":" + name); }

}  // namespace

// A change that a fresh repaint shows: the drawing's window is rebuilt at
// once and its cached view is stale.
void TLayerDlg::RedrawDrawing(uint8_t d) {
    // Raised whether or not anything is repainted below: only an active window that shows drawing
    // d repaints at once, so a change to another drawing leaves just this flag behind.
    CacheBitmapStale = 1;
    MainWindow* main = TheMainWindow();
    DrawingWindowBase* w = main ? main->ActiveDrawingWindow() : nullptr;
    if (w && w->Slot() == d) w->FullRepaintNow();
}

// With no row selected currentRow() is -1, and the clamp turns it into page 0, so the result can
// index the sixteen pages without a check.
int TLayerDlg::ListedPage() const { return std::clamp(ListBox1->currentRow(), 0, 15); }

// Asks isHidden() and not isVisible(): the latter is also false while the dialog itself is hidden,
// which would make every box read as unlocked.
bool TLayerDlg::Locked(int n) const { return !lock[size_t(n)]->isHidden(); }

TColor TLayerDlg::CaptionColour(int n) const { return WidgetColor(LCheck[size_t(n)], QPalette::WindowText); }

void TLayerDlg::BoxPaint(int n) {
    PaintedBox = uint8_t(n);
    TPaintBox* box = LBox[size_t(n)];
    // The known box is drawn from knownEntities_ and leaves nothing out; the other boxes leave out
    // the entities in moving_, if there are any.
    const bool known = n == knownBox_;
    const bool leaveOut = !moving_.empty() && !known;
    // Sorted by the first box that needs it and reused by the rest. Code that refills moving_ has
    // to clear movingSorted_, or the next paint hands over an unsorted list.
    if (leaveOut && !movingSorted_) std::ranges::sort(moving_, std::less<>()), movingSorted_ = true;
    DrawMiniature(*box->Canvas(), box->width(), box->height(),
                  MiniatureBox{n, PageView != 0, ListedPage(), GreyOtherLayers != 0, BoxScale,
                               leaveOut ? std::span<const TDrawEntity* const>(moving_) : std::span<const TDrawEntity* const>{},
                               known ? std::optional(knownEntities_) : std::nullopt});
}

void TLayerDlg::RepaintBoxes() {
    for (int n = 1; n <= 16; ++n) LBox[size_t(n)]->Repaint();
}

// Ticks and lock marks from the flags of what the boxes stand for; no click's work runs.
void TLayerDlg::LoadTicksAndLocks() {
    const uint8_t d = CurrentDrawing;
    const size_t p = size_t(ListedPage());
    // Box n stands for element n - 1: page n - 1 in page view, layer n - 1 of the listed page p in
    // layer view.
    for (size_t n = 1; n <= 16; ++n) {
        LCheck[n]->setChecked(PageView ? GroupVisible[d][n - 1] != 0 : LayerVisible[d][p][n - 1] != 0);
        lock[n]->setVisible(PageView ? GroupReadOnly[d][n - 1] != 0 : LayerReadOnly[d][p][n - 1] != 0);
    }
}

void TLayerDlg::LoadCaptions() {
    const uint8_t d = CurrentDrawing;
    const int p = ListedPage();
    for (int n = 1; n <= 16; ++n)
        LCheck[size_t(n)]->setText(caption(n, PageView ? DrawingGroupNames[d][size_t(n - 1)]
                                                       : DrawingLayerNames[d][size_t(p)][size_t(n - 1)]));
}

// The current layer's (or page's) caption red, the others black; in layer
// view while another page is listed, all black.
void TLayerDlg::ColourCaptions() {
    // With CurrentGroup 2 and CurrentLayer 4, page view gives box 3 and layer view gives box 5
    // while row 2 is listed; with another row listed it gives 0, which matches no box.
    const int red = PageView ? CurrentGroup + 1 : ListedPage() == CurrentGroup ? CurrentLayer + 1 : 0;
    for (int n = 1; n <= 16; ++n) SetWidgetColor(LCheck[size_t(n)], QPalette::WindowText, n == red ? clRed : clBlack);
}

void TLayerDlg::ShowDrawing() {
    const uint8_t d = CurrentDrawing;
    // Makes the call cheap to repeat: the boxes are reloaded only when the current drawing differs
    // from the one they show.
    if (d == shownDrawing_) return;
    shownDrawing_ = d;
    // The mask keeps the stored numbers within 0 to 15, so 17 becomes 1, because they index
    // families of sixteen.
    CurrentLayer = DrawingCurrentLayer[d] & 15;
    CurrentGroup = DrawingCurrentGroup[d] & 15;
    LoadSwatches();
    for (int n = 1; n <= 16; ++n) SetWidgetColor(Panel[size_t(n)], QPalette::Window, BackColour);
    {
        // The row has to be set before the loads below, which read it through ListedPage(). The
        // blocker keeps the list from signalling the change while the dialog is only half
        // switched.
        const QSignalBlocker quiet(ListBox1);
        ListBox1->setCurrentRow(CurrentGroup);
    }
    // Pixels per unit of paper width: a box 100 pixels wide and a PaperWidth of 400 give 0.25.
    // BoxPaint passes this on, so it is set before the boxes are repainted.
    BoxScale = (long double)LBox[1]->width() / PaperWidth;
    LoadCaptions();
    LoadTicksAndLocks();
    ColourCaptions();
    RepaintBoxes();
}

// A click meant for the drawing the boxes showed does nothing to another:
// the dialog shows the new one instead.
bool TLayerDlg::ShowsCurrentDrawing() {
    // Handlers call this first and return on false, so the click is used up by the switch and the
    // user has to click again to act on the new drawing.
    if (CurrentDrawing == shownDrawing_) return true;
    ShowDrawing();
    return false;
}

void TLayerDlg::ListBox1Click() {
    if (!ShowsCurrentDrawing()) return;
    // In page view the boxes stand for pages, so the listed row changes nothing in them.
    if (PageView) return;
    RepaintBoxes();
    PageListChoice = uint8_t(ListedPage());
    LoadCaptions();
    ColourCaptions();
    LoadTicksAndLocks();
}

void TLayerDlg::ListBox1MouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton || PageView) return;
    ShowZheightDlg(this);
}

void TLayerDlg::SpeedButton2Click() {
    if (!ShowsCurrentDrawing()) return;
    static const char* const renamed[3][2] = {{"レイヤ移動", "ページ移動"}, {"レイヤ複写", "ページ複写"}, {"レイヤ削除", "ページ削除"}};
    // The button's caption is the switch: it names the view that the press leads to, not the one
    // being shown.
    const bool toPages = SpeedButton2->text() == QStringLiteral("Page表示");
    QPushButton* const buttons[3] = {Button[5], Button[4], Button[1]};
    // A button is renamed only if it carries the expected caption of the old view; one showing
    // some other text keeps it. Going to pages, "レイヤ移動" becomes "ページ移動".
    for (int i = 0; i < 3; ++i)
        if (buttons[i]->text() == QString::fromUtf8(renamed[i][toPages ? 0 : 1]))
            buttons[i]->setText(QString::fromUtf8(renamed[i][toPages ? 1 : 0]));
    PageView = toPages ? 1 : 0;
    // ButtonClick compares this title with "Page" to choose between pages and layers, so the text
    // is more than decoration.
    setWindowTitle(toPages ? QStringLiteral("Page") : QStringLiteral("Layer"));
    SpeedButton2->setText(toPages ? QStringLiteral("Layer表示") : QStringLiteral("Page表示"));
    ListBox1->setEnabled(!toPages);
    // Back in layer view the list returns to the current page, silently, before the loads below
    // read the row.
    if (!toPages) {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->setCurrentRow(CurrentGroup);
    }
    LoadCaptions();
    LoadTicksAndLocks();
    ColourCaptions();
    // A pending PageViewRequest suppresses the repaint for one switch to pages and is then used
    // up.
    if (!toPages || !PageViewRequest) RepaintBoxes();
    if (toPages) PageViewRequest = 0;
}

// Check box n changed by the user or the display set.
void TLayerDlg::LCheckClick(int n) {
    if (!ShowsCurrentDrawing()) return;
    const uint8_t d = CurrentDrawing;
    const uint8_t c = LCheck[size_t(n)]->isChecked() ? 1 : 0;
    if (PageView) {
        // A page's tick overwrites all sixteen of its layer flags: unticking box 3 clears
        // LayerVisible[d][2][0] to [15], and ticking it again sets them all, whatever the mix was
        // before.
        LayerVisible[d][size_t(n - 1)].fill(c);
        GroupVisible[d][size_t(n - 1)] = c;
    } else {
        LayerVisible[d][size_t(ListedPage())][size_t(n - 1)] = c;
    }
    DrawingModified[d] = 1;
    // ButtonClick raises manyTicks_ while it changes many boxes and repaints once at its end,
    // instead of once per box.
    if (!manyTicks_) RedrawDrawing(d);
}

void TLayerDlg::SetTick(int n, bool ticked) {
    // A box already in the wanted state is passed over, so its flags are not rewritten either.
    if (LCheck[size_t(n)]->isChecked() == ticked) return;
    LCheck[size_t(n)]->setChecked(ticked);
    // setChecked() does not emit clicked(), so the work of a click is called directly.
    LCheckClick(n);
}

// The read-only flag of box n's element from its mark.
void TLayerDlg::WriteLock(int n) {
    const uint8_t d = CurrentDrawing;
    // The visible mark is the source and the flag follows it, so SetLock has to come before this
    // call.
    const uint8_t v = Locked(n) ? 1 : 0;
    if (PageView) GroupReadOnly[d][size_t(n - 1)] = v;
    else LayerReadOnly[d][size_t(ListedPage())][size_t(n - 1)] = v;
    DrawingModified[d] = 1;
}

void TLayerDlg::SetLock(int n, bool locked) { lock[size_t(n)]->setVisible(locked); }

void TLayerDlg::LBoxMouseDown(int n, Qt::MouseButton button) {
    if (button != Qt::RightButton) return;
    if (!ShowsCurrentDrawing()) return;
    // The current layer (by its number alone) or page keeps its mark.
    if ((PageView ? CurrentGroup : CurrentLayer) != n - 1) SetLock(n, !Locked(n));
    WriteLock(n);
}

void TLayerDlg::LBoxClick(int n) {
    if (!ShowsCurrentDrawing()) return;
    // An armed batch takes the click, and the current layer or page stays as it was. If several
    // are armed, line type goes before colour and colour before delete.
    if (BatchLineTypeArmed) return BatchPass(n, BatchKind::LineType);
    if (BatchLineColorSet) return BatchPass(n, BatchKind::Colour);
    if (BatchDeleteArmed) return BatchPass(n, BatchKind::Delete);
    const uint8_t d = CurrentDrawing;
    if (PageView) {
        CurrentGroup = uint8_t(n - 1);
        // Making an element current also unlocks it, in the flag here and in the mark below.
        GroupReadOnly[d][size_t(n - 1)] = 0;
    } else {
        CurrentLayer = uint8_t(n - 1);
        // Picking a layer also makes its listed page current. This has to precede the next line,
        // which uses CurrentGroup as the page index.
        CurrentGroup = uint8_t(ListedPage());
        LayerReadOnly[d][CurrentGroup][size_t(n - 1)] = 0;
    }
    for (int k = 1; k <= 16; ++k) SetWidgetColor(LCheck[size_t(k)], QPalette::WindowText, k == n ? clRed : clBlack);
    SetLock(n, false);
    // Pale display greys by the current layer: boxes and drawing follow it.
    if (GreyOtherLayers) {
        RepaintBoxes();
        RedrawDrawing(d);
    }
}

void TLayerDlg::ButtonClick(int n) {
    if (!ShowsCurrentDrawing()) return;
    const uint8_t d = CurrentDrawing;
    // ConversionClick gets the press first; when it returns true, the captions below are not
    // looked at.
    if (ConversionClick(n)) return;
    // The action is chosen by the button's caption, so changing a caption changes what the button
    // does.
    const std::string text = Button[size_t(n)]->text().toStdString();
    const bool pages = windowTitle() == QStringLiteral("Page");
    const size_t g = CurrentGroup & 15, own = pages ? g : size_t(CurrentLayer & 15);
    manyTicks_ = true;
    // Lowers manyTicks_ on every way out, the early returns and exceptions included; left raised,
    // it would stop single ticks from repainting.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{manyTicks_};
    if (text == "全て ON" || text == "全てON") {
        for (int k = 1; k <= 16; ++k) SetTick(k, true);
        if (pages) GroupVisible[d].fill(1);
        else LayerVisible[d][g].fill(1);
    } else if (text == "全て OFF" || text == "全てOFF") {
        for (int k = 1; k <= 16; ++k) SetTick(k, false);
        // The current element comes back on after the sweep: own = 4 ticks box 5 again. In page
        // view this also leaves all sixteen layers of the current page visible.
        SetTick(int(own) + 1, true);
        for (size_t k = 0; k < 16; ++k) {
            const uint8_t v = LCheck[k + 1]->isChecked() ? 1 : 0;
            if (pages) GroupVisible[d][k] = v;
            else LayerVisible[d][g][k] = v;
        }
    } else if (text == "全てロック" || text == "全ロック解除") {
        const bool all = text == "全てロック";
        for (int k = 1; k <= 16; ++k) SetLock(k, all);
        // Locking everything spares the current element; unlocking has no exception.
        if (all) SetLock(int(own) + 1, false);
        for (size_t k = 0; k < 16; ++k) {
            const uint8_t v = Locked(int(k) + 1) ? 1 : 0;
            if (pages) GroupReadOnly[d][k] = v;
            else LayerReadOnly[d][g][k] = v;
        }
        DrawingModified[d] = 1;
        // Locks are saved with the drawing but need no repaint, so this leaves before
        // RedrawDrawing.
        return;
    } else if (text == "淡色表示" || text == "ﾌﾙｶﾗｰ表示") {
        // Display only, so the drawing is not marked modified. The new caption names the mode that
        // the next press brings.
        GreyOtherLayers = GreyOtherLayers ? 0 : 1;
        Button[size_t(n)]->setText(GreyOtherLayers ? QStringLiteral("ﾌﾙｶﾗｰ表示") : QStringLiteral("淡色表示"));
        RepaintBoxes();
        RedrawDrawing(d);
        return;
    } else {
        return;
    }
    DrawingModified[d] = 1;
    RedrawDrawing(d);
}
