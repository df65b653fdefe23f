#include "view3d/d3steps.h"
#include <QLineEdit>
#include "calc/keisan.h"
#include "palettes/tooldlg2.h"
#include "render/renderstate.h"
#include "state/mainwindow.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "view3d/d3datadlg.h"
#include "view3d/d3dlg.h"

namespace {

// The 3D fly-out's viewpoint buttons lend their look to the drawing palette's 3D button.
void lendD3Look(TSpeedButton* (*make)(QWidget*), bool caption) {
    QWidget holder;
    const TSpeedButton* from = make(&holder);
    if (!ToolDlg2) return;
    if (caption) {
        TakeButtonLook(from, ToolDlg2->D3Btn);
    } else {
        ToolDlg2->D3Btn->SetGlyph(from->Glyph());
        ToolDlg2->D3Btn->setText(QString());
    }
}

// The viewing-distance box of the 3D data dialog, when it has one.
QLineEdit* viewDistanceBox() { return D3DataDlg ? D3DataDlg->findChild<QLineEdit*>("Edit1") : nullptr; }

bool openSlot(uint8_t d) { return d >= 1 && d <= MaxDrawings && DrawingEntities[d]; }

}  // namespace

void ViewpointMoveStep3D() {
    lendD3Look(&MakeViewpointMoveButton, false);
    ApplyToolLetters(tmEditCommand, ecNone, 1, "pbts", "");
    // The view is not blanked here: a drag draws its own frames over a clear
    // paint box, and a mode ended without one would leave the drawing off the screen.
    ViewpointMoveMode = 1;
}

void FixViewpointStep3D(uint8_t d, bool skipFlat) {
    lendD3Look(&MakeViewpointFixButton, true);
    ViewpointMoveMode = 0;
    ToolMode = PrevToolMode;
    if (!openSlot(d)) return;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || e.PolyIndex == 0 || (skipFlat && e.Text == "2d")) continue;
        e.BrushStyle = 2;
        e.DrawMode = 0;
    }
}

void WorkPlaneStep3D(bool longPrompt) {
    ViewpointMoveMode = 0;
    lendD3Look(&MakeViewpointFixButton, true);
    PrevToolMode = ToolMode;
    ToolMode = tmWorkPlane;
    WorkPlaneMode = 1;
    bool switched = false;
    if (QLineEdit* box = viewDistanceBox())
        if (box->text() != QLatin1String("mugen")) {
            box->setText(QStringLiteral("mugen"));
            switched = true;
        }
    SetStatusText(longPrompt && switched ? "アクソメ表示に切り替えました。描画平面の原点を指示してください。"
                                         : "描画平面の原点を指示してください。");
    FullRedrawPending = 1;
    ToolBusyFlag = FirstPointTaken = 0;
    EditCommand = ecNone;
    TypedPointPending = StatusWarning = 0;
    InputPhase = 1;
    ToolSwitched = 1;
    ToolStepCounter = 0;
}

void BaseCoordinatesStep3D(uint8_t d) {
    WorkPlaneDefined = WorkPlaneMode = 0;
    if (!ViewDistanceInfinite)
        if (QLineEdit* box = viewDistanceBox()) box->setText(QString::fromStdString(FloatToStr(View3DFactor)));
    D3CoordAngle = DrawCoordAngle1 = DrawCoordAngle2 = 0;
    lendD3Look(&MakeViewpointFixButton, true);
    ViewpointMoveMode = 0;
    ToolMode = PrevToolMode;
    FullRedrawPending = 1;
    if (!openSlot(d)) return;
    // The work plane's marker lines go with it, past undo and redo.
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Kind != ekLine || e.Step <= 0 || e.Text != "heimen") continue;
        e.Text.clear();
        e.Step = -1;
    }
}
