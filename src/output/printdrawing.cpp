#include "output/printdrawing.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>
#include "output/print/print_run.h"
#include "output/print_settings.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "render/render_settings.h"
#include "render/renderstate.h"
#include "state/appstate.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/windowvars.h"

PrintInput PrintInputOf(uint8_t d) {
    PrintInput in;
    in.Slot = d;
    in.DrawingStep = DrawingStep[d];
    in.ScaleDenominator = DrawingScale[d];
    in.PaperWidth = DrawingPaperWidth[d];
    in.PaperHeight = DrawingPaperHeight[d];
    in.GroupScale = DrawingGroupScales[d];
    in.PrintScale = PrintScale;
    in.Rotate90 = PrintRotate90 != 0;
    // The hidden drawing of a batch prints as a plan, whatever the active window shows.
    in.Is3DView = Is3DView != 0 && d != BatchSlot;
    // The page is the paper chosen, turned print or not: a plan turns on it.
    // The plan's pick stores a turned origin crosswise; a 3D view is never
    // turned and its pick stores the pointer's point as it is. The settings
    // stay as the dialog and the pick left them.
    in.PrintPaperWidth = PrintPaperWidth;
    in.PrintPaperHeight = PrintPaperHeight;
    const bool crosswise = in.Rotate90 && !in.Is3DView;
    in.PrintOriginX = crosswise ? PrintOriginY : PrintOriginX;
    in.PrintOriginY = crosswise ? PrintOriginX : PrintOriginY;
    in.ViewDistanceInfinite = ViewDistanceInfinite != 0;
    in.View3DRotation = View3DRotation;
    in.View3DElevation = View3DElevation;
    in.View3DFactor = View3DFactor;
    in.Render3DMode = Render3DMode;
    in.HideLines3D = HideLines3D != 0;
    in.BackColour = BackColour;
    in.BitmapPatternScale = BitmapPatternScale;
    in.CircleDivisionAngle = CircleDivisionAngle;
    in.PrtColor = PrtColor;
    in.PrtThick = PrtThick;
    for (size_t r = 0; r < PrtSenshu.size() && r < in.PrtSenshu.size(); ++r) in.PrtSenshu[r] = PrtSenshu[r];
    in.PrintFontColor = PrintFontColor;
    in.PointPrintRadius = PointPrintRadius;
    in.DimensionEnds = sunpoya;
    in.ArrowLength = sya_l;
    in.ArrowWidth = sya_w;
    if (!DrawingPath[d].empty()) in.OleSidePath = std::filesystem::path(DrawingPath[d]).replace_extension(".ola").string();
    return in;
}

bool PrintDrawing(const std::string& document) {
    uint8_t d = BatchRunning ? uint8_t(BatchSlot) : PrintDrawingSlot;
    if (d < 1 || d > BatchSlot) d = CurrentDrawing;
    std::string error;
    bool ok = d >= 1 && d <= BatchSlot;
    if (!ok) error = "印刷する図面がありません。";
    SetScreenCursor(crHourGlass);
    TPrinter& printer = Printer();
    if (ok) {
        const PrintInput in = PrintInputOf(d);
        ok = printer.BeginDoc(in.PrintPaperWidth, in.PrintPaperHeight, error, document);
        if (ok) {
            try {
                const auto scratch = std::make_unique<PrintScratch>();
                RecordPrintPage(in, *scratch, printer.Canvas());
                ok = printer.EndDoc(error);
            } catch (const std::exception& e) {
                printer.Abort();
                error = e.what();
                ok = false;
            }
        }
    }
    SetScreenCursor(crDefault);
    PreviewOffScreen = 1;
    if (!ok) ShowMessage("印刷できません。\n" + error);
    return ok;
}
