/*
 * Shifts entities along Z, either replacing the selected ones or adding copies of the held lines.
 * OpenAlongZDialog has SetUpFor choose the mode before the dialog is shown, and the window title
 * carries that choice to OKBtnClick. There the input is checked first, then moveAlongZ or
 * copyAlongZ runs, and last the edit command's state is cleared.
 */
#include "view3d/zjikudlg.h"
#include <vector>
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "input/selectparts.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "input/releaseparts.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "state/requests.h"
#include "view3d/d3view.h"

using namespace optionform;

namespace {

// Also the mode mark: OKBtnClick takes a title equal to this text as a move and any other as a
// copy.
const QString MoveCaption = QStringLiteral("Z軸移動");
constexpr int32_t MaxCopies = 255;

// Works through the global EntityTemplate, which it overwrites. Subtracting raises the user's Z: a
// stored -500 with dz 300 becomes -800. The result can be null, so copyAlongZ tests it before use.
TDrawEntity* addLowered(const TDrawEntity& from, int32_t step, long double dz) {
    EntityTemplate = from;
    EntityTemplate.Z1 = CheckedFloat(from.Z1 - dz);
    EntityTemplate.Z2 = CheckedFloat(from.Z2 - dz);
    EntityTemplate.Step = step;
    EntityTemplate.DrawState = -1;
    return AddEntityFromTemplate(0);
}

// The stored z grows downward, so the user's Z rises by `dz`. The moved
// entities replace their originals under one generation that undo takes back.
void moveAlongZ(uint8_t d, long double dz) {
    TInPlaceEdit& edit = BeginInPlaceEdit();
    // Collected first for two reasons: IsSelected must be asked before DeselectAll, and the new
    // entities must not join the list while it is being walked.
    std::vector<TDrawEntity*> moved;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && IsSelected(e) && (e.Kind == ekLine || e.Kind == ekCircle)) moved.push_back(&e);
    DeselectAll(d);
    for (TDrawEntity* e : moved) {
        addLowered(*e, edit.Generation, dz);
        // The old step is noted before it is overwritten: an entity of step 7 is kept as {7, -1},
        // which gives undo the value to restore.
        edit.Steps[e] = {e->Step, -1};
        e->Step = -1;
    }
}

// A line from a point of one copy to the same point of the copy before it.
void addUpright(const TDrawEntity& copy, float x, float y, float zFrom, float zTo, int32_t step) {
    EntityTemplate = copy;
    EntityTemplate.X1 = EntityTemplate.X2 = x;
    EntityTemplate.Y1 = EntityTemplate.Y2 = y;
    EntityTemplate.Z1 = zFrom;
    EntityTemplate.Z2 = zTo;
    EntityTemplate.Step = step;
    AddEntityFromTemplate(0);
}

void copyAlongZ(uint8_t d, long double dz, int32_t count, bool sweep) {
    DeselectAll(d);
    // All copies and uprights share this one step, while each copy gets a shape number of its own
    // below.
    const int32_t step = BeginDrawingOperation();
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t shape = ++DrawingShapeCounter[d];
        for (const TFigureEntity& held : RecordsOf<TFigureEntity>(SelectionBuffer)) {
            if (held.Kind != ekLine || held.Step <= 0) continue;
            TDrawEntity line = EntityFromFigure(held);
            // A line held while selected has its own colour in SavedColour, so the copy takes that
            // and not the selection's colour.
            line.Colour = IsSelected(line) ? held.SavedColour : held.Colour;
            line.SavedColour = 0;
            line.ShapeNo = shape;
            // Measured from the original each time, so rounding does not add up: with dz 3000, a
            // stored 0 gives -3000, then -6000.
            const TDrawEntity* copy = addLowered(line, step, dz * i);
            if (!sweep || !copy) continue;
            // Adding dz back gives the height of the copy before, or of the original for the first
            // one: -6000 + 3000 = -3000.
            addUpright(*copy, copy->X1, copy->Y1, copy->Z1, CheckedFloat(copy->Z1 + dz), step);
            addUpright(*copy, copy->X2, copy->Y2, copy->Z2, CheckedFloat(copy->Z2 + dz), step);
        }
    }
}

// Throws EConvertError for a text that is no number; OKBtnClick catches it.
long double numberIn(const QLineEdit* box) { return StrToFloat(CalculateExpression(box->text().toStdString())); }

}  // namespace

TZ_jikuDlg::TZ_jikuDlg(QWidget* owner) : TOptionForm(owner, "Z_jikuDlg", "Z軸移動", nullptr) {
    Edit1 = Edit(this, "Edit1", "0", 16, 12, 120);
    Label3 = Label(this, "連続", 16, 42);
    Edit2 = Edit(this, "Edit2", "1", 56, 40, 48);
    Label4 = Label(this, "回", 110, 42);
    CheckBox1 = Check(this, "CheckBox1", "スイープする。", 16, 68, 160);
    OKBtn = Button(this, "OKBtn", "OK", 16, 98);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 100, 98);
    Finish(this, 196, 132, 0, OKBtn, CancelBtn);
}

void TZ_jikuDlg::SetUpFor(int32_t editCommand) {
    const bool copy = editCommand == ecCopyAlongZ;
    setWindowTitle(copy ? QStringLiteral("Z軸複写") : MoveCaption);
    // The casts give the list one common element type, without which the loop would not compile.
    for (QWidget* c : {static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4)})
        c->setEnabled(copy);
    CheckBox1->setVisible(copy);
}

void TZ_jikuDlg::OKBtnClick() {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) {
        close();
        return;
    }
    const bool move = windowTitle() == MoveCaption;
    long double dz = 0;
    int32_t count = 0;
    try {
        dz = numberIn(Edit1);
        // Read for copying alone, so a wrong text in the disabled box cannot stop a move.
        // Fractions are cut off: 2.9 makes 2 copies, and 0.5 becomes 0 and is refused below.
        if (!move) count = int32_t(numberIn(Edit2));
    } catch (const EConvertError&) {
        StatusWarning = 1;
        SetStatusText("数値入力エラー");
        return;
    }
    if (!move && (count < 1 || count > MaxCopies)) {
        StatusWarning = 1;
        SetStatusText("数値入力エラー");
        return;
    }
    if (move) moveAlongZ(d, dz);
    else copyAlongZ(d, dz, count, CheckBox1->isChecked());
    // The selection that opened the dialog is used up; clearing the command and its flags ends it
    // before the redraw.
    EditCommand = ecNone;
    SelectionClickPending = SelectionDone = EditPicked = ToolBusyFlag = 0;
    FullRedrawPending = 1;
    if (PlaneInput3D && D3VIEW) D3VIEW->RequestRedraw();
    close();
}

void TZ_jikuDlg::CancelBtnClick() { close(); }

void OpenAlongZDialog(int32_t editCommand) {
    if (Z_jikuDlg) Z_jikuDlg->close();
    TZ_jikuDlg* dlg = MenuForm(Z_jikuDlg, true);
    dlg->SetUpFor(editCommand);
    dlg->show();
}
