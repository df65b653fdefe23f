/*
 * Drives the eight snap buttons from one table: the constructor walks kRows to make and connect
 * them, and the click handlers pass their row to toggled. That writes the button's state into the
 * row's flag, refuses some snaps in 3D, or starts and ends the perpendicular-line command, which
 * borrows ToolMode and later gives it back from PrevToolMode. Right presses lead to the option
 * dialogs. Placing, folding and dragging are left to the shared palette functions, called with
 * kPalette.
 */
#include "palettes/tooldlg1.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "state/overlays.h"
#include "platform/guard.h"
#include "palettes/chokkosnapdlg.h"
#include "palettes/chutendlg.h"
#include "palettes/flyouts.h"
#include "state/palette_settings.h"
#include "palettes/colordlg.h"
#include "palettes/palettelayout.h"
#include <QCloseEvent>
#include "platform/cursors.h"
#include "state/requests.h"

namespace {

constexpr int kPalette = 1;   // the snap palette in the column

struct SnapRow {
    TSpeedButton* TToolDlg1::*button;
    const char* name;
    const char* hint;
    const char* picture;
    uint8_t* flag;         // nullptr: the perpendicular command
    bool refusedIn3D;
};

using T = TToolDlg1;
// The order of the rows matters: row i is placed by its index, is handled by clicks[i] in the
// constructor and is named by the enum below. A row moved here has to move in those two as well.
const SnapRow kRows[] = {
    {&T::ChokkakuBtn, "ChokkakuBtn", "直角ｽﾅｯﾌﾟ(右クリック：詳細設定）", "chokkaku_bmp", &SnapOrtho, false},
    {&T::TantenBtn, "TantenBtn", "端点ｽﾅｯﾌﾟ（右クリック：詳細設定）", "tanten_bmp", &SnapEndpoint, false},
    {&T::KotenBtn, "KotenBtn", "交点ｽﾅｯﾌﾟ", "koten_bmp", &SnapIntersection, true},
    {&T::ChutenBtn, "ChutenBtn", "中点ｽﾅｯﾌﾟ（右クリック：詳細設定）", "chuten_bmp", &SnapMidpoint, false},
    {&T::SuisenBtn, "SuisenBtn", "垂線ｽﾅｯﾌﾟ", "suisensnap_bmp", nullptr, true},
    {&T::SenjoBtn, "SenjoBtn", "線上ｽﾅｯﾌﾟ", "senjo_bmp", &SnapOnLine, true},
    {&T::SettenBtn, "SettenBtn", "接点ｽﾅｯﾌﾟ", "setten_bmp", &SnapTangent, false},
    {&T::GridBtn, "GridBtn", "ｸﾞﾘｯﾄﾞｽﾅｯﾌﾟ", "grid_bmp", &SnapGrid, false},
};
enum : int { kChokkaku, kTanten, kKoten, kChuten, kSuisen, kSenjo, kSetten, kGrid };

// The point options, made when none is open; nullptr when one is.
TChutenDlg* newPointOptions() {
    // One dialog serves both the midpoint and the end-point options, so a second one is not made
    // beside it.
    if (ChutenDlgOpen) return nullptr;
    return MenuForm(ChutenDlg, true);
}

}  // namespace

TToolDlg1::TToolDlg1(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("ToolDlg1");
    setWindowTitle(QStringLiteral("ｽﾅｯﾌﾟ"));
    setProperty("HelpContext", 50);
    // The height is the title's 17 pixels and four rows of 25: 17 + 4 * 25 = 117.
    setFixedSize(53, 117);
    setMouseTracking(true);
    Shape1 = new TShape(this, "Shape1", QRect(0, 0, PaletteWidth, 16));
    Shape1->SetBrushColor(9803263);
    Shape1->SetPenColor(9803263);
    Panel1 = MakePaletteTitle(this, "Snap", clRed);
    ConnectGuarded(Panel1, &TPanel::mouseDown, this, &TToolDlg1::Panel1MouseDown);
    ConnectGuarded(Panel1, &TPanel::mouseMove, this, &TToolDlg1::Panel1MouseMove);
    ConnectGuarded(Panel1, &TPanel::mouseUp, this, &TToolDlg1::Panel1MouseUp);
    void (T::*clicks[])() = {&T::ChokkakuBtnClick, &T::TantenBtnClick, &T::KotenBtnClick, &T::ChutenBtnClick,
                             &T::SuisenBtnClick,   &T::SenjoBtnClick,  &T::SettenBtnClick, &T::GridBtnClick};
    int i = 0;
    for (const SnapRow& r : kRows) {
        TSpeedButton* b = makeColumnButton(this, r.name, i);
        b->setToolTip(QString::fromUtf8(r.hint));
        b->SetGlyph(PalettePicture(r.picture));
        // Groups 21 to 28, one for each button; with a shared number, pressing one snap would
        // release another.
        b->GroupIndex = 21 + i;
        b->AllowAllUp = true;
        this->*r.button = b;
        ConnectGuarded(b, &TSpeedButton::Click, this, clicks[i]);
        ConnectGuarded(b, &TSpeedButton::mouseMove, this, [this, b](TShiftState, int, int) { ButtonMouseMove(b); });
        // The outer lambda is used only within this pass of the loop and may capture by reference;
        // the connected one outlives it and therefore copies press.
        auto onDown = [&](void (TToolDlg1::*press)(Qt::MouseButton)) {
            ConnectGuarded(b, &TSpeedButton::mouseDown, this,
                           [this, press](Qt::MouseButton m, TShiftState, int, int) { (this->*press)(m); });
        };
        if (i == kChokkaku) onDown(&TToolDlg1::ChokkakuBtnMouseDown);
        if (i == kChuten) onDown(&TToolDlg1::ChutenBtnMouseDown);
        if (i == kTanten) {
            onDown(&TToolDlg1::TantenBtnMouseDown);
            ConnectGuarded(b, &TSpeedButton::mouseUp, this,
                           [this](Qt::MouseButton m, TShiftState, int, int) { TantenBtnMouseUp(m); });
        }
        ++i;
    }
    PlacePaletteByDefault(this, kPalette, Drag);
}

void TToolDlg1::ChokkakuBtnClick() { toggled(kChokkaku); }
void TToolDlg1::TantenBtnClick() { toggled(kTanten); }
void TToolDlg1::KotenBtnClick() { toggled(kKoten); }
void TToolDlg1::ChutenBtnClick() { toggled(kChuten); }
void TToolDlg1::SuisenBtnClick() { toggled(kSuisen); }
void TToolDlg1::SenjoBtnClick() { toggled(kSenjo); }
void TToolDlg1::SettenBtnClick() { toggled(kSetten); }
void TToolDlg1::GridBtnClick() { toggled(kGrid); }

void TToolDlg1::toggled(int row) {
    const SnapRow& r = kRows[row];
    TSpeedButton* b = this->*r.button;
    if (r.refusedIn3D && Is3DView) {
        // The click has already pressed the button, so it is raised again; the snap flag is not
        // touched.
        b->SetDown(false);
        SetStatusText("3Dではスナップできません。");
        return;
    }
    if (r.flag) {
        *r.flag = b->Down() ? 1 : 0;
        if (!r.refusedIn3D) SetStatusText("");
        return;
    }
    // The perpendicular button chooses the perpendicular line from the foot
    // point, keeping the prompt and the selection; released, the tool before.
    if (b->Down()) {
        if (SnapTangentMenu) {
            SnapTangentMenu = 0;
            SettenBtn->SetDown(false);
        }
        SnapPerpendicular = 1;
        EditCommand = ecPerpendicularLine;
        // Saved before ToolMode is overwritten, because the release puts PrevToolMode back: with
        // tmLine active the press stores tmLine and sets tmEditCommand, and the release returns to
        // tmLine.
        PrevToolMode = ToolMode;
        ToolMode = tmEditCommand;
    } else {
        SnapPerpendicular = 0;
        EditCommand = ecNone;
        ToolMode = PrevToolMode;
        // The gesture of the tool given back goes on: an undo under the
        // perpendicular command took the busy flag its moves wait on.
        if (FirstPointTaken && ToolMode != tmEditCommand) ToolBusyFlag = 1;
    }
    // The tool left drew its preview last; the moves of the other one do not take it off.
    TakeOverlaysOffScreen();
}

void TToolDlg1::ChokkakuBtnMouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton || ChokkosnapDlgOpen) return;
    MenuForm(ChokkosnapDlg, true)->show();
}

void TToolDlg1::ChutenBtnMouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton) return;
    // With the options already open this is nullptr and the press does nothing. Otherwise
    // EditMidpoints chooses the dialog's use before it appears.
    if (TChutenDlg* dialog = newPointOptions()) {
        dialog->EditMidpoints();
        dialog->show();
    }
}

// The press makes the dialog, the release shows it as the end-point options.
void TToolDlg1::TantenBtnMouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) newPointOptions();
}

void TToolDlg1::TantenBtnMouseUp(Qt::MouseButton button) {
    // A press that made nothing because the options were open still ends here, and the open dialog
    // then turns to the end-point settings.
    if (button != Qt::RightButton || !ChutenDlg) return;
    ChutenDlg->EditEndpoints();
    ChutenDlg->show();
}

void TToolDlg1::ButtonMouseMove(TSpeedButton* button) {
    // These two form the lowest row, at y = 92. In the default column the drawing palette comes
    // next below, and its first two buttons are the ones that own these fly-outs.
    if (button == SettenBtn || button == GridBtn) CloseFlyouts({Flyout::Line, Flyout::Rectangle});
    ViewRebuild = 0;
    ShowScreenCursor(crDefault);
}

void TToolDlg1::FormMouseMove() { ShowScreenCursor(crDefault); }

void TToolDlg1::mouseMoveEvent(QMouseEvent* e) {
    RunGuarded([this] { FormMouseMove(); });
    QWidget::mouseMoveEvent(e);
}

void TToolDlg1::FormClose() { PaletteClosed(kPalette); }

void TToolDlg1::FormActivate() { PaletteActivated(kPalette); }

// Drag carries the start point and the new position from the press through the moves to the
// release, so the three title handlers must pass the same one.
void TToolDlg1::Panel1MouseDown(Qt::MouseButton Button, TShiftState, int X, int Y) {
    PaletteTitleDown(kPalette, Drag, Button, X, Y);
}

void TToolDlg1::Panel1MouseMove(TShiftState, int X, int Y) { PaletteTitleMove(kPalette, Drag, X, Y); }

void TToolDlg1::Panel1MouseUp(Qt::MouseButton Button, TShiftState, int, int) { PaletteTitleUp(kPalette, Drag, Button); }

void TToolDlg1::closeEvent(QCloseEvent* e) {
    RunGuarded([this] { FormClose(); });
    QWidget::closeEvent(e);
}

void TToolDlg1::changeEvent(QEvent* e) {
    // The event comes both when the window gains and when it loses activation; the second test
    // keeps only the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
    QWidget::changeEvent(e);
}

void TToolDlg1::FormShow() { PaletteShown(this, kPalette, Drag); }

void TToolDlg1::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QWidget::showEvent(e);
}
