// The release's own guards round the typed entry and the envelope: a
// failure there must not leave the band, the tool or the selection half
// done. What they do not take reaches the release's outer guard.
#include <QComboBox>
#include <QLineEdit>
#include "state/mainwindow.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "state/toolstate.h"
#include "platform/faults.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/requests.h"

namespace {

void warnNumberError() {
    StatusWarning = 1;
    SetStatusText("数値入力エラー");
}

// The marks an envelope pass gives: checked, found, and selected.
bool passMark(TColor c) { return c == 0x010001 || c == 0xFF0002 || c == PickColour; }

}  // namespace

ReleaseFlow TypedPointConversionGuard(DrawingWindowBase& w, const std::function<void()>& typedPoint) {
    try {
        typedPoint();
        return ReleaseFlow::Continue;
    } catch (const std::exception&) {
        // Also a fault of the arithmetic: the tool waits as it was, the boxes are empty.
        w.Edit1->setEditText(QString());
        w.Edit2->setEditText(QString());
        TypedPointPending = TypedAnglePending = 0;
        warnNumberError();
        return ReleaseFlow::End;
    }
}

ReleaseFlow OffsetConversionGuard(DrawingWindowBase& w, const std::function<void()>& offsets) {
    try {
        offsets();
        return ReleaseFlow::Continue;
    } catch (const EConvertError&) {
        w.Edit4->clear();
        w.Edit5->clear();
        OffsetBoxX = OffsetBoxY = 0;
        warnNumberError();
        return ReleaseFlow::End;
    }
}

ReleaseFlow TypedEntryFaultGuard(DrawingWindowBase& w, const std::function<ReleaseFlow()>& entry) {
    try {
        return entry();
    } catch (const std::exception&) {
        // The click goes on as if nothing had been typed from the fault on.
        w.Edit1->setEditText(QString());
        w.Edit2->setEditText(QString());
        w.Edit3->clear();
        w.Edit4->clear();
        w.Edit5->clear();
        return ReleaseFlow::Continue;
    }
}

ReleaseFlow EnvelopeFaultGuard(DrawingWindowBase& w, const std::function<ReleaseFlow()>& passes) {
    try {
        return passes();
    } catch (const std::exception&) {
        // The selection ends as after a pass; what the passes changed stays,
        // but no entity keeps a mark of the pass.
        ToolBusyFlag = SelectionDone = EditPicked = SelectionClickPending = 0;
        SelectionStepTaken = 1;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[CurrentDrawing])) {
            if (passMark(e.Colour)) e.Colour = e.SavedColour;
            if (e.Text == "check" || e.Text == "exist") e.Text = " ";
        }
        ViewRebuild = 1;
        w.Image1Paint();
        return ReleaseFlow::End;
    }
}
