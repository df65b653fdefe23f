/*
 * Turns two picked entities and a typed count into a division copy. OK checks the count, erases
 * the picks from the screen, takes their marks off while noting the second one's coordinates, and
 * passes both picks to Divide and the outcome to AddDivision. Cancel takes the marks off and
 * divides nothing. Both routes clear the tool flags and end in close(), whose FormClose asks for
 * the redraw. The picks themselves live in shared state that the picking tool fills before the
 * dialog shows.
 */
#include "dialogs/bunkatudlg.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include "input/snapcascade.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/pickstate.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "tools/edit/division.h"

using namespace optionform;

namespace {

// The picks leave the screen before they lose their marks; the timer draws
// them again as they are.
void erasePicks() {
    if (MainWindow* m = TheMainWindow())
        if (DrawingWindowBase* w = m->ActiveDrawingWindow()) w->ImageErase();
}

// The picks lose their marks; the second one's coordinates are noted.
bool releasePicks(uint8_t d) {
    bool second = false;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.WorkMark == 1) {
            // A figure's edge picked first and clicked again has its own
            // colour back already and none saved.
            if (IsSelected(e)) DeselectEntity(e);
            e.WorkMark = 0;
        } else if (IsSelected(e)) {
            DeselectEntity(e);
            // An end angle below the start gets a full turn, so 350 and 10 become 350 and 370 and
            // the end never lies before the start. Pattern is kept in thousandths: 1500 gives 1.5.
            PickedShape = {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2 < e.Z1 ? e.Z2 + 360 : e.Z2, e.Pattern / 1000.0f};
            second = true;
        }
    }
    return second;
}

DivisionPick firstPick() {
    DivisionPick p;
    p.Kind = PickedKind1;
    for (size_t i = 0; i < 6; ++i) p.V[i] = PickLine[i];
    // The seventh value comes from WorkPointX because PickLine supplies just the first six; the
    // second pick has its seven together in PickedShape.
    p.V[6] = WorkPointX;
    p.AtX = CrossPointX, p.AtY = CrossPointY;
    return p;
}

DivisionPick secondPick() {
    DivisionPick p;
    p.Kind = PickedKind2;
    for (size_t i = 0; i < 7; ++i) p.V[i] = PickedShape[i];
    p.AtX = PickPointX, p.AtY = PickPointY;
    return p;
}

}  // namespace

TbunkatuDlg::TbunkatuDlg(QWidget* owner) : TOptionForm(owner, "bunkatuDlg", "分割", nullptr) {
    Label1 = Label(this, "分割数", 8, 11);
    Edit1 = Edit(this, "Edit1", "2", 56, 8, 41);
    CheckBox1 = Check(this, "CheckBox1", "角度分割", 104, 10, 64);
    OKBtn = Button(this, "OKBtn", "OK", 8, 44, 72);
    bunkatudlg = Button(this, "bunkatudlg", "ｷｬﾝｾﾙ", 88, 44, 72);
    OKBtn->setDefault(true);
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    ConnectGuarded(bunkatudlg, &QPushButton::clicked, this, [this] { bunkatudlgClick(); });
    setFixedSize(168, 76);
    CentreOnScreen(this);
}

void TbunkatuDlg::OKBtnClick() {
    long long n = IntegerOf(Edit1);
    // Tested on the long long, before the cast to int32_t below. This return comes before any pick
    // is touched, so the user can correct the count and press OK again.
    if (n > MostDivisions) {
        ShowMessage("分割数が大きすぎます。");
        return;
    }
    // Unlike a count that is too large, one below 2 does not stop the command: it goes on with 2
    // in the same click.
    if (n < 2) {
        ShowMessage("分割数 2 以上を代入してください");
        Edit1->setText("2");
        n = 2;
    }
    const uint8_t d = CurrentDrawing;
    erasePicks();
    // releasePicks stands left of the || so that it runs even when pairKept_ is set. After a
    // parallel refusal no entity is selected any more, and pairKept_ then vouches for the
    // coordinates still held in PickedShape.
    const bool second = releasePicks(d) || pairKept_;
    EntityTemplate.DrawState = -1;
    const DivisionOutcome made =
        second ? Divide(firstPick(), secondPick(), int32_t(n), CheckBox1->isChecked()) : DivisionOutcome{};
    // Unticks the angle option and leaves the dialog open with its tool flags untouched, so the
    // next OK divides the same pair without it.
    if (made.End == DivisionEnd::Parallel) {
        CheckBox1->setChecked(false);
        pairKept_ = true;
        IncrementalDrawPending = 1;   // the picks shown unmarked
        return;
    }
    if (made.End == DivisionEnd::Refused) {
        StatusWarning = 1;
        SetStatusText("分割コピーできません。");
    }
    AddDivision(made);
    pairKept_ = false;
    DivideLinePicked = 0;
    ToolBusyFlag = 0;
    close();
}

void TbunkatuDlg::bunkatudlgClick() {
    const uint8_t d = CurrentDrawing;
    erasePicks();
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (DeselectIfSelected(e, d)) e.WorkMark = 0;
    FullRedrawPending = 1;
    pairKept_ = false;
    DivideLinePicked = 0;
    ToolBusyFlag = 0;
    close();
}

void TbunkatuDlg::FormClose() {
    IncrementalDrawPending = 1;
    CacheBitmapStale = 1;
    TOptionForm::FormClose();
}

void TbunkatuDlg::closeEvent(QCloseEvent* e) {
    RunGuarded([this] { FormClose(); });
    TOptionForm::closeEvent(e);
}

// Esc is the cancel button.
void TbunkatuDlg::keyPressEvent(QKeyEvent* e) {
    // Esc is taken before the base class sees it, so the picks lose their marks and the tool flags
    // are cleared exactly as with the button.
    if (e->key() != Qt::Key_Escape) return TOptionForm::keyPressEvent(e);
    RunGuarded([this] { bunkatudlgClick(); });
}
