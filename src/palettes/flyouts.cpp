/*
 * Runs the fly-outs of both palettes from one table, which gives each its form, open flag, parent
 * button, size and position. Hovering a parent button creates or shows the form and closes
 * competing ones; a press on one of its buttons closes it and starts a tool or runs the row's own
 * action. Forms with an open flag delete themselves on closing, while the one without is hidden
 * and reused. Because deletion comes later than closing, an old form can overlap its successor, so
 * cleanup first checks that the table still points to the form concerned. Closing the last edit
 * fly-out also performs drawing that was held back meanwhile.
 */
#include "palettes/flyouts.h"
#include <array>
#include <string>
#include <QApplication>
#include <QCloseEvent>
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "palettes/btimagedlg.h"
#include "platform/guard.h"
#include "palettes/densetudlg.h"
#include "palettes/maketool.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/cursors.h"
#include "platform/guard.h"
#include "platform/screen.h"
#include "render/incremental.h"
#include "state/drawingwindow.h"
#include "view3d/d3dlg.h"
#include "state/requests.h"
#include "state/overlays.h"

namespace {

// The form variable is a template argument, so the function reads its value at each call and the
// table can be constant.
template <class Form, Form*& Variable> TFlyout* formOf() { return Variable; }
template <class Form, Form*& Variable> TFlyout* makeInto(QWidget* owner) { return Variable = new Form(owner); }
// Clears the variable only if it still points to this form; a form destroyed late must not wipe
// out the pointer to its successor.
template <class Form, Form*& Variable> void forgetIn(TFlyout* f) {
    if (static_cast<void*>(Variable) == static_cast<void*>(f)) Variable = nullptr;
}
// Supplies three neighbouring table entries in the order form, make, forget.
#define QELVRA_FORM(Class, variable) &formOf<Class, variable>, &makeInto<Class, variable>, &forgetIn<Class, variable>

constexpr bool D = false, M = true;   // the parent's palette: drawing or modify

// Columns: fly-out, form variable, open flag, form, parent palette and button,
// the parent's picture, spare button, user-toolbox code, width (2D, 3D) and
// height, top, left and left when moved.
const std::array<FlyoutFrame, FlyoutCount> kFrames = {{
    {Flyout::Line, "LineDlg", &LineFlyoutOpen, QELVRA_FORM(TLineDlg, LineDlg), D, "LineBtn", "chokusen_bmp", "LineYobi",
     1, 127, 127, 28, 15, 27, 0},
    {Flyout::Arc, "EnkoDlg", &ArcFlyoutOpen, QELVRA_FORM(TEnkoDlg, EnkoDlg), D, "EnkoBtn", "enko1_bmp", "EnkoYobi", 2,
     101, 101, 28, 41, 27, 0},
    {Flyout::Circle, "EnDlg", &CircleFlyoutOpen, QELVRA_FORM(TEnDlg, EnDlg), D, "EnBtn", "en1_bmp", "EnYobi", 7, 152,
     202, 28, 41, 53, 28},
    {Flyout::Rectangle, "SikakuDlg", &RectangleFlyoutOpen, QELVRA_FORM(TSikakuDlg, SikakuDlg), D, "SikakuBtn",
     "chohokei_bmp", "SikakuYobi", 6, 127, 127, 28, 15, 53, 28},
    {Flyout::Curve, "jiyuDlg", &CurveFlyoutOpen, QELVRA_FORM(TjiyuDlg, jiyuDlg), D, "JiyuBtn", "jiyukyokusen_bmp",
     "JiyuBtnYobi", 8, 152, 152, 28, 67, 53, 28},
    {Flyout::Polygon, "PolyGDlg", &PolygonFlyoutOpen, QELVRA_FORM(TPolyGDlg, PolyGDlg), D, "PolyGBtn", "sankaku_bmp",
     "PolyGYobi", 9, 127, 127, 28, 93, 53, 27},
    {Flyout::Dimension, "SunpoDlg", &DimensionFlyoutOpen, QELVRA_FORM(TSunpoDlg, SunpoDlg), D, "SunpoBtn",
     "sunpo1_bmp", "SunpoYobi", 4, 127, 127, 79, 93, 27, 0},
    {Flyout::Architecture, "KentikuDlg", &ArchitectureFlyoutOpen, QELVRA_FORM(TKentikuDlg, KentikuDlg), D,
     "KentikuBtn", "kaiko_bmp", "KentikuYobi", 5, 152, 152, 79, 117, 27, 0},
    {Flyout::Equipment, "DensetuDlg", nullptr, QELVRA_FORM(TDensetuDlg, DensetuDlg), D, "DensetuBtn", "densetu_bmp",
     "DensetuYobi", 0, 102, 102, 28, 117, 27, 0},
    {Flyout::D3, "D3Dlg", &D3FlyoutOpen, QELVRA_FORM(TD3Dlg, D3Dlg), D, "D3Btn", "D3_bmp", "D3Yobi", 3, 177, 177, 28,
     67, 27, 0},
    {Flyout::Selection, "sentakuDlg", &SelectionFlyoutOpen, QELVRA_FORM(TsentakuDlg, sentakuDlg), M, "SentakuBtn",
     "sentaku1_bmp", "SentakuYobi", 11, 127, 127, 28, 15, 27, 0},
    {Flyout::Undo, "UndoDlg", &UndoDlgOpen, QELVRA_FORM(TUndoDlg, UndoDlg), M, "UndoBtn", "undo_bmp", "UndoYobi", 16,
     27, 27, 28, 15, 53, 27},
    {Flyout::Delete, "SakujoDlg", &SakujoDlgOpen, QELVRA_FORM(TSakujoDlg, SakujoDlg), M, "SakujoBtn", "sakujo_bmp",
     "SakujoYobi", 17, 127, 127, 28, 41, 53, 27},
    {Flyout::Copy, "FukushaDlg", &FukushaDlgOpen, QELVRA_FORM(TFukushaDlg, FukushaDlg), M, "FukushaBtn",
     "fukusha_bmp", "FukushaYobi", 18, 127, 127, 28, 67, 53, 27},
    {Flyout::Attribute, "ZokuseiDlg", &AttributeFlyoutOpen, QELVRA_FORM(TZokuseiDlg, ZokuseiDlg), M, "ZokuseiBtn",
     "zokusei1_bmp", "ZokuseiYobi", 19, 127, 127, 28, 68, 27, 0},
    {Flyout::Move, "IdoDlg", &IdoDlgOpen, QELVRA_FORM(TIdoDlg, IdoDlg), M, "IdoBtn", "Ido_bmp", "IdoYobi", 13, 152,
     152, 28, 92, 53, 27},
    {Flyout::Chamfer, "MentoriDlg", &MentoriDlgOpen, QELVRA_FORM(TMentoriDlg, MentoriDlg), M, "MentoriBtn",
     "mentori1_bmp", "MentoriYobi", 0, 26, 26, 28, 92, 27, 0},
    {Flyout::Stretch, "StretchDlg", &StretchFlyoutOpen, QELVRA_FORM(TStretchDlg, StretchDlg), M, "StretchBtn",
     "stretch_bmp", "StretchYobi", 14, 151, 151, 28, 118, 53, 27},
}};
#undef QELVRA_FORM

constexpr const char* kPlanOnly = "3Dでは描画できません。";

// The fly-outs that stand beside the drawing palette's buttons.
constexpr std::initializer_list<Flyout> kDrawingFlyouts = {
    Flyout::Line, Flyout::Rectangle, Flyout::Circle, Flyout::Arc, Flyout::D3,
    Flyout::Curve, Flyout::Polygon, Flyout::Dimension, Flyout::Architecture};

// The highest button of the user toolbox that carries the code; 0 when none does.
int userToolButton(int code) {
    // Buttons count from 1, which leaves 0 free to mean not found.
    for (int a = 24; a >= 1; --a)
        if (UserToolCommands[a] == code) return a;
    return 0;
}

}  // namespace

// Uses the enumeration value as the index without looking at the Flyout stored in the row, so the
// row for value k has to be the k-th of the table, counting from 0.
const FlyoutFrame& FlyoutRow(Flyout which) { return kFrames[static_cast<size_t>(which)]; }

TFlyout* FlyoutForm(Flyout which) { return FlyoutRow(which).form(); }

QWidget* FlyoutPalette(Flyout which) {
    return FlyoutRow(which).modifyPalette ? static_cast<QWidget*>(ToolDlg3) : static_cast<QWidget*>(ToolDlg2);
}

// Finds the button by object name among the palette's direct children. Renaming it or putting it
// inside another container makes this return null, as does a missing palette; callers test for
// that.
TSpeedButton* FlyoutParentButton(Flyout which) {
    QWidget* palette = FlyoutPalette(which);
    return palette ? palette->findChild<TSpeedButton*>(QString::fromLatin1(FlyoutRow(which).parentButton),
                                                       Qt::FindDirectChildrenOnly)
                   : nullptr;
}

TFlyout* ShowFlyout(Flyout which) {
    const FlyoutFrame& f = FlyoutRow(which);
    TFlyout* form = f.form();
    // A cleared flag asks for a new form even if the pointer is set, since the old form may be
    // closed and awaiting deletion. Making the new one redirects the variable, and the old one
    // then fails current(). A fly-out without a flag is not created here.
    if (f.open && (!*f.open || !form)) {
        QWidget* owner = FlyoutPalette(which);
        form = f.make(owner ? owner : (TheMainWindow() ? TheMainWindow()->Widget() : nullptr));
    }
    // Reached with null when a fly-out without an open flag has no form yet.
    if (!form) return nullptr;
    // Their areas overlap: in the table the dimension form starts at 93 and is 79 high, reaching
    // 172, while the architecture form starts at 117.
    if (which == Flyout::Dimension) CloseFlyout(Flyout::Architecture);
    // Read before show(), after which the form no longer counts as hidden.
    const bool appearing = form->isHidden();
    form->show();
    // It appears as the active window, so that a click anywhere else closes
    // it; never taken from another program.
    if (appearing && QApplication::activeWindow()) form->activateWindow();
    return form;
}

void CloseFlyout(Flyout which) {
    const FlyoutFrame& f = FlyoutRow(which);
    TFlyout* form = f.form();
    // Without an open flag the form lacks delete-on-close, so close() just hides it and it can be
    // shown again.
    if (!f.open) {
        if (form && !form->isHidden()) form->close();
        return;
    }
    // Makes repeated calls harmless: once the flag is clear there is nothing to do.
    if (!*f.open) return;
    // The form is closed while its flag is still set. FormClose compares EditFlyOutOpen before and
    // after clearing the flag, and clearing it earlier would make FormClose miss the change that
    // triggers the owed drawing. The assignment below covers a set flag without a form.
    if (form) form->close();
    *f.open = 0;
}

void CloseFlyouts(std::initializer_list<Flyout> which) {
    for (Flyout f : which) CloseFlyout(f);
}

void FlyoutParentHover(Flyout which, int y) {
    // The opening band is y from 4 to 21; closer to the upper or lower edge the fly-out of this
    // button is closed.
    if (y <= 3 || y >= 22) {
        CloseFlyout(which);
        return;
    }
    ViewRebuild = 0;
    if (QWidget* palette = FlyoutPalette(which)) palette->repaint();
    if (TheMainWindow() && (which == Flyout::Curve || which == Flyout::Polygon || which == Flyout::Dimension ||
                     which == Flyout::Architecture))
        TheMainWindow()->Widget()->repaint();
    ShowScreenCursor(crDefault);
    TSpeedButton* parent = FlyoutParentButton(which);
    if (!parent) return;
    // Until a tool has been chosen from a fly-out, hovering is enough to press the parent. After
    // that, just a parent that is already down gets past the next test, so passing over other
    // families does not open them.
    if (!FlyoutChosen) parent->PressInGroup();
    if (!parent->Down() || (which == Flyout::Curve && Is3DView)) return;
    ToolDisplayStale = 1;
    TFlyout* form = ShowFlyout(which);
    TakeOverlaysOffScreen();
    // The hidden spare button still holds the family's picture, and this restores it over the
    // picture of the last chosen tool.
    if (form) parent->SetGlyph(form->Spare()->Glyph());
    // The list leaves out the equipment fly-out and the modify palette's, so those are not closed
    // by this loop.
    for (Flyout other : kDrawingFlyouts)
        if (other != which) CloseFlyout(other);
    if (which == Flyout::Architecture || which == Flyout::Equipment) CloseFlyouts({Flyout::Selection, Flyout::Undo});
}

// ---- The form ---------------------------------------------------------------

TFlyout::TFlyout(QWidget* owner, Flyout which)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), which_(which) {
    const FlyoutFrame& f = FlyoutRow(which);
    setObjectName(QString::fromLatin1(f.name));
    // The flag goes up during construction, so a form counts as open before it is first shown.
    // Equipment has no flag and therefore survives being closed.
    if (f.open) {
        setAttribute(Qt::WA_DeleteOnClose);
        *f.open = 1;
    }
    // Placed at the larger of the two widths, beyond the right edge in both views: 202 for the
    // circle fly-out, which is 152 wide in 2D. It serves as a store for the parent's picture.
    spare_ = new TSpeedButton(this, f.spare, std::max(f.width, f.width3D), 2, 25);
    spare_->GroupIndex = 30;
    spare_->SetGlyph(PalettePicture(f.parentPicture));
    spare_->hide();
    resize(f.width, f.height);
}

TFlyout::~TFlyout() {
    const FlyoutFrame& f = FlyoutRow(which_);
    // A form that has been replaced must leave the flag and the variable alone, as they now belong
    // to its successor. For the current form this also covers destruction without a preceding
    // close.
    if (!current()) return;
    if (f.open) *f.open = 0;
    f.forget(this);
}

bool TFlyout::current() const {
    return static_cast<const void*>(FlyoutRow(which_).form()) == static_cast<const void*>(this);
}

// Runs at each show, so size and position follow the present view, palette position and screen
// width.
void TFlyout::FormShow() {
    const FlyoutFrame& f = FlyoutRow(which_);
    const int w = Is3DView ? f.width3D : f.width;
    resize(w, f.height);
    const int screen = ScreenWidth();
    const int a = f.userToolGroup ? userToolButton(f.userToolGroup) : 0;
    if (a && UserToolEnable && UserToolCommandActive && UserToolLive && MakeTool) {
        // The toolbox has two buttons to a row, odd numbers on the left. Button 1 gives x + 27 and
        // y + 18; button 4 gives x + 53 and y + 43.
        const int column = a % 2;
        int left = MakeTool->x() + 53 - column * 26;
        // When it would pass the right screen edge, the form goes to the left of its button
        // instead: its right edge lands at x for an odd button and at x + 26 for an even one.
        if (left + w > screen) left = MakeTool->x() + 26 - column * 26 - w;
        move(left, MakeTool->y() + (a + 1) / 2 * 25 - 7);
        return;
    }
    const QWidget* palette = FlyoutPalette(which_);
    const QPoint p = palette ? palette->pos() : QPoint();
    int left = p.x() + f.left;
    // Take a palette at x 1700 and a screen 1920 wide. The circle fly-out starts at 1753 and ends
    // at 1905 in 2D, so it stays; in 3D it would end at 1955, so it moves to 1700 + 28 - 202 =
    // 1526.
    bool moved = left + w > screen;
    // The chamfer form also changes sides when fewer than 25 pixels are left to the right of the
    // palette.
    if (which_ == Flyout::Chamfer && palette) moved = moved || p.x() + palette->width() + 25 > screen;
    // Leaves 53 pixels more than the form itself needs. In the example above it would end at 1904
    // but still moves, since 1957 exceeds 1920.
    if (which_ == Flyout::Stretch) moved = left + w + 53 > screen;
    if (moved) left = p.x() + f.movedLeft - w;
    move(left, p.y() + f.top);
}

// Works together with ShowFlyout, which activates the form as it appears; without that activation
// there would be no later loss of it to close the form.
void TFlyout::FormDeactivate() {
    // A dialog that one of its buttons opened keeps it open behind.
    if (QApplication::activeModalWidget()) return;
    close();
}

void TFlyout::FormClose() {
    const FlyoutFrame& f = FlyoutRow(which_);
    // A replaced form closing late must not clear the flag its successor has set.
    if (!f.open || !current()) return;
    // Has to be read before the flag is cleared, so that the change from held to not held can be
    // seen below.
    const bool heldTheScreen = EditFlyOutOpen();
    *f.open = 0;
    // The records made or undone while an edit fly-out held the screen are
    // drawn or painted out once the last one goes: no later draw need come
    // before the user looks, and the draw's clean-up would take the erase's
    // marks. A repaint meanwhile drew none of them: the view is drawn again.
    if (!heldTheScreen || EditFlyOutOpen()) return;
    DrawingWindowBase* w = TheMainWindow() ? TheMainWindow()->ActiveDrawingWindow() : nullptr;
    if (!w || !w->image1) return;
    // Selects the window's drawing before its state is examined. A full repaint covers whatever is
    // owed, so the incremental branch is taken only without hidden entities, and there the erase
    // precedes the draw.
    const uint8_t d = w->SelectOwnDrawing();
    if (EntitiesHiddenByFlyout[d]) {
        w->FullRepaintNow();
    } else if (IncrementalDrawOwed(d)) {
        if (EraseOwed(d)) w->ImageErase();
        w->ImageDraw2();
    }
}

void TFlyout::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QWidget::showEvent(e);
}

// Puts FormClose on the path of each close request, whether it comes from CloseFlyout, a lost
// activation or a button press.
void TFlyout::closeEvent(QCloseEvent* e) {
    RunGuarded([this] { FormClose(); });
    QWidget::closeEvent(e);
}

bool TFlyout::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate) RunGuarded([this] { FormDeactivate(); });
    return QWidget::event(e);
}

// ---- Its buttons --------------------------------------------------------------

TSpeedButton* TFlyout::AddButton(const FlyoutButton& row, int left, int top) {
    auto* b = new TSpeedButton(this, row.name, left, top, 25);
    b->setToolTip(QString::fromUtf8(row.hint));
    b->SetGlyph(PalettePicture(row.picture));
    b->GroupIndex = 30;
    // Stores the row's address and not a copy, so the table passed in must outlive the form, as a
    // constant at namespace scope does.
    buttons_.emplace_back(b, &row);
    // Acts when the mouse button goes down, not on a completed click, and passes on which button
    // it was.
    ConnectGuarded(b, &TSpeedButton::mouseDown, this,
                   [this, b](Qt::MouseButton m, TShiftState, int, int) { ButtonMouseDown(b, m); });
    ConnectGuarded(b, &TSpeedButton::mouseMove, this, [this, b](TShiftState, int, int) { ButtonMouseMove(b); });
    return b;
}

// Buttons start at 1 and stand 25 apart, so four of them end at 101, inside the equipment form's
// width of 102. There may be fewer members than rows; the remaining buttons are then reachable
// through the form alone.
void TFlyout::AddButtons(std::span<const FlyoutButton> rows, std::initializer_list<TSpeedButton**> members) {
    auto member = members.begin();
    int left = 1;
    for (const FlyoutButton& row : rows) {
        TSpeedButton* b = AddButton(row, left, 2);
        if (member != members.end()) **member++ = b;
        left += 25;
    }
}

void TFlyout::AddButtons(std::span<const FlyoutButton> rows) { AddButtons(rows, {}); }

const FlyoutButton* TFlyout::ButtonRow(const TSpeedButton* button) const {
    for (const auto& [b, row] : buttons_)
        if (b == button) return row;
    return nullptr;
}

void TFlyout::ButtonMouseMove(TSpeedButton* button) {
    const FlyoutButton* row = ButtonRow(button);
    if (!row) return;
    // A request is a single action and not a tool, so its button is not left pressed; hovering the
    // others presses them within their group.
    if (row->traits & FlyoutButton::Request) button->SetDown(false);
    else button->PressInGroup();
    if (row->traits & FlyoutButton::RowEnd)
        if (TSpeedButton* parent = FlyoutParentButton(which_)) parent->SetDown(false);
}

// The start of the button's tool with the letters of a fly-out's press.
void TFlyout::startTool(const FlyoutButton& row) {
    // The row's own start comes first, then its edit command, and the start of its tool mode is
    // the last resort.
    ToolStart start = row.own                 ? *row.own
                      : row.editCommand != ecNone ? EditCommandStart(row.editCommand)
                                                  : ToolRow(row.toolMode).start;
    auto without = [&row](uint16_t trait) { return (row.traits & trait) == 0; };
    // The letters keep a fixed order and each Keeps trait leaves one out. A row without such
    // traits gives "pcbfts"; the equipment symbols, which keep the first point and the tool
    // switch, give "pcbt".
    std::string letters = "p";
    if (without(FlyoutButton::KeepsFlyoutChosen)) letters += 'c';
    letters += 'b';
    if (without(FlyoutButton::KeepsFirstPoint)) letters += 'f';
    letters += 't';
    if (without(FlyoutButton::KeepsToolSwitched)) letters += 's';
    // Points into the local string, which must stay unchanged and alive until StartTool returns.
    start.flags = letters.c_str();
    start.refusal = nullptr;
    start.flyout = start.family = nullptr;
    // Lets the row set what its tool depends on, such as EditCommand2 for the equipment symbols,
    // before the tool starts.
    if (row.values) row.values();
    StartTool(start);
}

void TFlyout::ButtonMouseDown(TSpeedButton* button, Qt::MouseButton mouse) {
    const FlyoutButton* row = ButtonRow(button);
    if (!row) return;
    // With options, the right button runs them and goes no further, and the middle button starts
    // the tool just for rows that allow it. Without options, the press starts the tool whichever
    // button was used.
    if (row->options) {
        if (mouse == Qt::RightButton) row->options();
        const bool middleStarts = mouse == Qt::MiddleButton && (row->traits & FlyoutButton::MiddleStarts);
        if (mouse != Qt::LeftButton && !middleStarts) return;
    }
    const bool left = mouse == Qt::LeftButton;
    QWidget* palette = FlyoutPalette(which_);
    auto hidePalette = [&] {
        if (left && ToolBox3 && palette) palette->hide();
    };
    // Checked before close(), so a refused press leaves the fly-out open for another choice.
    if ((row->traits & FlyoutButton::RefusedIn3D) && Is3DView) {
        SetStatusText(kPlanOnly);
        if (row->traits & FlyoutButton::HidesWhenRefused) hidePalette();
        return;
    }
    if (row->traits & FlyoutButton::OnlyItsPress) {
        row->press();
        return;
    }
    // Qt defers a delete-on-close to the event loop, so this form and the pressed button can still
    // be used in the steps below.
    if (!(row->traits & FlyoutButton::StaysOpen)) close();
    // The parent takes over the picture of the chosen tool until the next hover restores the
    // family's own.
    if (!(row->traits & (FlyoutButton::Request | FlyoutButton::KeepsParentGlyph)))
        if (TSpeedButton* parent = FlyoutParentButton(which_)) parent->SetGlyph(button->Glyph());
    // A row with its own press bypasses startTool. FlyoutChosen is set for it here, before the
    // press runs, unless the row is a mere request.
    if (row->press) {
        if (!(row->traits & FlyoutButton::Request)) FlyoutChosen = 1;
        row->press();
    } else {
        startTool(*row);
    }
    AfterStart(mouse);
}

// Clean-up shared by tool starts and own presses: it ends a visible user toolbox, then hides the
// parent palette after a left press while ToolBox3 is set.
void TFlyout::AfterStart(Qt::MouseButton mouse) {
    if (UserToolEnable && MakeTool && MakeTool->isVisible()) {
        UserToolLive = 0;
        MakeTool->close();
    }
    QWidget* palette = FlyoutPalette(which_);
    if (mouse == Qt::LeftButton && ToolBox3 && palette) palette->hide();
}
