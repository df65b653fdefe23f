// The carry-outs after a confirmed selection that either act at once
// (delete) or hand the selection on: to another drawing by a drag, to the Z
// dialog, to the figure library, to a macro, to the sky-factor study, and
// the range of an external transformation. Each tests its own conditions.
#pragma once
#include "input/releaseparts.h"

class DrawingWindowBase;

ReleaseFlow DeleteCarryOut(DrawingWindowBase& window, const ToolEvent& event);          // delete.cpp
ReleaseFlow TransferCarryOut(DrawingWindowBase& window, const ToolEvent& event);        // transfer.cpp
ReleaseFlow RegisterFigureCarryOut(DrawingWindowBase& window, const ToolEvent& event);  // register.cpp
ReleaseFlow AlongZHandOver(DrawingWindowBase& window, const ToolEvent& event);          // handover.cpp
ReleaseFlow MacroHandOver(DrawingWindowBase& window, const ToolEvent& event);
ReleaseFlow SkyFactorHandOver(DrawingWindowBase& window, const ToolEvent& event);
ReleaseFlow ExternalRangeHandOver(DrawingWindowBase& window, const ToolEvent& event);
