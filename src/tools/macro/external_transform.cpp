// The external transformation starts on the first move over the drawing
// after its batch file was chosen (or after it ran), or on the press when no
// move did: the exchange records' header goes into the window's buffer and
// the script begins.
#include "tools/macro/external_transform.h"
#include "input/macro_lines.h"
#include "state/drawingwindow.h"
#include "state/macro_settings.h"
#include "state/projection3d.h"
#include "state/tooltable.h"
#include "state/workingview.h"

void StartExternalScript(DrawingWindowBase& w) {
    if (ExtTransformHeaderWritten) return;
    ExtInputText.clear();
    const long double k = (long double)ScaleDenominator / GroupScale[CurrentGroup & 15];
    w.ExchangeLines = ExchangeHeaderRecords(BaseCoordAngle, k);
    ExtTransformHeaderWritten = 1;
    w.Gaiburead();
}

namespace {

void move(DrawingWindowBase& w, const ToolEvent&) { StartExternalScript(w); }

}  // namespace

extern const ToolArm ExternalTransformTool = {nullptr, move, nullptr, nullptr, nullptr, nullptr};
