/*
 * Starts tools and hands pointer and keyboard steps to the one in use. Two tables indexed by tool
 * mode hold the arms, which are sets of step functions: one also carries the start values, the
 * other serves 3D views. StartTool drops the steps of the tool before, runs the start's
 * preparation, writes its values and letters into the shared tool state, then refreshes the view,
 * the band and the palette. RunToolStep and RunToolStep3D look up ToolMode at each call, so a
 * changed mode redirects the very next step. Arms can be replaced at run time, and an arm that has
 * a reset gets it registered with program_state.
 */
#include "render/repaint.h"
#include "state/tooltable.h"
#include <array>
#include <cstring>
#include <initializer_list>
#include <utility>
#include "state/mainwindow.h"
#include "state/part_settings.h"
#include "state/editstate.h"
#include "pointer/moveparts.h"
#include "pointer/palettebuttons.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "palettes/flyouts.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"
#include "tools/annotation/textdlg.h"
#include "tools/polygons/triangle_area.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/undostate.h"

// The arms of the tools, each in its family's folder.
extern const ToolArm LineTool, PolylineTool, DoubleLineTool, PolygonTool, PointTool, ParallelLineTool, OffsetTool,
    CentreLineTool, TextTool, HorizontalDimensionTool, VerticalDimensionTool, AlignedDimensionTool,
    DiameterDimensionTool, RadiusDimensionTool, FreehandTool, CentreEllipseTool, DiameterCircleTool, CentreCircleTool,
    InscribedEllipseTool, InscribedCircleTool, ArcTool, ThreePointCircleTool, SectorTool, FreeCurveTool,
    OpenSplineTool, ClosedSplineTool, ParabolaTool, SineCurveTool, ThreePointArcTool, BezierTool, EllipticalArcTool,
    ThreePointEllipseTool, RectangleTool, SquareTool, CentreSquareTool, SideRectangleTool, SideSquareTool,
    CentreRectangleTool, FillTool, EquilateralTriangleTool, PentagonTool, StarTool, HexagonTool, RegularPolygonTool,
    HatchTool, SideTriangleTool, TriangleAreaTool, FittingElevationTool, RoofSectionTool, LeaderLineTool, StampTool,
    StairsTool, WallTool, DoorTool, PlanOpeningTool, SectionOpeningTool, FigurePlaceTool, MacroPointTool,
    SkyFactorPointTool, PrintAreaTool, OriginTool;
// A const at namespace scope has internal linkage by default, so the file that defines an arm must
// declare it extern as well, or the linker will not find it.
extern const ToolArm ExternalTransformTool;
// Their steps in a 3D view, in src/tools/draw3d and the paper tools.
extern const ToolArm Line3DTool, Freehand3DTool, Rectangle3DTool, CentreEllipse3DTool, DiameterCircleSquare3DTool,
    RegularFigure3DTool, InscribedEllipse3DTool, Polyline3DTool, SideRectangle3DTool, SideSquare3DTool,
    DoubleLine3DTool, Polygon3DTool, Arc3DTool, FigurePlace3DTool, EllipticalArc3DTool, Sphere3DTool, WorkPlane3DTool,
    Distance3DTool, PrintArea3DTool;

namespace {

// Shared by the line, freehand, double line, free curve and open spline starts, so a change of
// wording shows in all of them.
constexpr const char* kStartPoint = "始点を指示してください。(左クリック)";
constexpr const char* kOnCircle = "円周上の一点を指示してください。(左クリック)";
constexpr const char* kPassPoint = "通過点１をクリックしてください。";
constexpr const char* kDimensionBase = "寸法基点をクリックしてください。(左クリック)";
constexpr const char* kBaseWall = "基準となる壁を選択してください。";
// Used as a refusal: StartTool shows it in a 3D view and does not start the tool.
constexpr const char* kPlanOnly = "3Dでは描画できません。";

// The tools' own values that choosing them sets.

// The straight line cancels a step that is running, and only then clears it.
void cancelRunningLine() {
    // Runs before the letters are applied, while ToolBusyFlag still tells of the step in progress.
    // The line's letters hold neither b nor f, so with no step running both flags keep their
    // values.
    if (!ToolBusyFlag) return;
    DrawCancelPending = 1;
    ToolBusyFlag = FirstPointTaken = 0;
}

// The parabola and the sine curve start again at pass point 1.
void passPointsAfresh() { ParabolaSineState1 = ParabolaSineState2 = 0; }

// EditCommand2 has no column in a start, so it is cleared here. A cut-out left in it would make
// byToolMode take the new rectangle for a cutting shape.
void pressRectangleButton() {
    if (ToolDlg2) ToolDlg2->SikakuBtn->SetDown(true);
    EditCommand2 = ecNone;
}

// The text tool shows its dialog and keeps an attribute change going.
void showTextDialog() {
    // The row keeps mode and command, so everything that depends on the command is done here.
    // During an attribute change the function stops after showing the dialog: the command stays,
    // no tool switch is flagged and the status text is not replaced.
    if (TextDlg) TextDlg->show();
    if (EditCommand == ecChangeAttributes) return;
    EditCommand = ecNone;
    // Set by hand because the row's letters lack s, which would flag a switch during an attribute
    // change too.
    ToolSwitched = 1;
    SetStatusText(TextRequestPrompt);
}

// No letter stands for these two flags, so the dimension starts clear them through their
// preparation.
void clearDimensionPoints() { DimLinePlaced = DimPointsSet = 0; }
void firstDoorSizeFromSectionDefault() { DoorDims[0] = SectionOpeningDefault; }
// The letter t clears TypedPointPending, a different flag, so a pending size needs this step.
void dropTypedSize() { TypedSizePending = 0; }

void closeArchitectureFlyout() { CloseFlyout(Flyout::Architecture); }

// A start has room for one preparation only, so closing the fly-out and dropping the typed size
// are joined here.
void startPlanOpening() {
    closeArchitectureFlyout();
    TypedSizePending = 0;
}

void stampFirstPoint() {
    ToolStepCounter = 0;
    // The stamp counts as begun without a click. This holds only because its letters leave out b
    // and f: they are applied after the preparation and would clear both flags again.
    ToolBusyFlag = FirstPointTaken = 1;
}

// The new origin's frame follows the pointer at once.
void frameFollowsPointer() {
    PreviewDrawn = 0;
    // Raised here for the same reason as in stampFirstPoint, so adding b or f to this start's
    // letters would undo it.
    ToolBusyFlag = FirstPointTaken = 1;
}

// Sphere and hemisphere share tmSphere and differ only in HalfSphere. Both starts must set it, or
// a sphere chosen after a hemisphere would stay half.
void wholeSphere() { HalfSphere = 0; }
void halfSphere() { HalfSphere = 1; }

void pickTriangleBase() {
    // Marks the pick as one for the triangle areas; ShowToolName reads the flag to tell it from
    // the angle pick, which uses the same command.
    TriangleAreaPick = 1;
    EditCommand2 = ecNone;   // no arrowhead or symbol left behind acts first
    // Needed here because StartTool leaves the counter alone for starts in tmEditCommand.
    ToolStepCounter = 0;
    ForgetTriangles();
}

// The steel member start keeps mode, command and phase, so this request is what ends a drawing in
// progress.
void cancelDrawing() { DrawCancelPending = 1; }

// Places every listed row at its mode; the modes left out get an empty row.
constexpr std::array<ToolTableRow, ToolModeCount> byMode(std::initializer_list<ToolTableRow> rows) {
    // Value-initialised: a mode that is not listed has a null arm and null flags, which
    // RunToolStep and StartTool take as nothing to do.
    std::array<ToolTableRow, ToolModeCount> table{};
    // Gives the unlisted rows their own mode too, so a row's mode equals its index throughout the
    // table.
    for (int32_t mode = 0; mode < ToolModeCount; ++mode) table[mode].mode = mode;
    for (const ToolTableRow& row : rows) {
        // The table is built during compilation, where a throw is a compile error, so a duplicate
        // never reaches a running program. Testing arm or flags catches both a row without a
        // start, such as tmBoundaryFill, and one without an arm, such as tmSphere.
        if (table[row.mode].arm || table[row.mode].start.flags) throw "a tool mode is listed twice";
        table[row.mode] = row;
    }
    return table;
}

// The 3D arms by tool mode; the modes left out have none.
constexpr std::array<const ToolArm*, ToolModeCount> armsByMode(
    std::initializer_list<std::pair<int32_t, const ToolArm*>> rows) {
    // Null means that the mode has no steps in a 3D view.
    std::array<const ToolArm*, ToolModeCount> table{};
    for (const auto& [mode, arm] : rows) {
        // Stops compilation on a duplicate, as in byMode.
        if (table[mode]) throw "a tool mode is listed twice";
        table[mode] = arm;
    }
    return table;
}

// Columns of a start: tool mode, edit command, input phase, letters, prompt,
// fly-out button and its family button, refusal in 3D, preparation.
constexpr ToolStart elevationStart(int32_t mode) { return {mode, ecNone, KeepValue, "ts", "", "KentikuBtn6", "KentikuBtn"}; }

// constinit has the table filled before any dynamic initialisation runs, yet it stays writable for
// PlugToolArm. Reading a row, tmDoor sets mode tmDoor, command ecNone and input phase 4; its
// letters bftws clear the busy flag, the first point, the typed point and the warning, and flag a
// tool switch. dropTypedSize runs before all of that. tmSphere has no arm here, so its steps exist
// only in the 3D table.
constinit std::array<ToolTableRow, ToolModeCount> toolTable = byMode({
    {tmLine, &LineTool, {tmLine, ecNone, 1, "pts", kStartPoint, nullptr, nullptr, nullptr, cancelRunningLine}},
    {tmFreehand, &FreehandTool, {tmFreehand, ecNone, 1, "cts", kStartPoint, "JiyuBtn6", "JiyuBtn"}},
    {tmRectangle, &RectangleTool,
     {tmRectangle, ecNone, 1, "pbfts", "長方形の頂点を指示してください。(左クリック)", nullptr, nullptr, nullptr,
      pressRectangleButton}},
    {tmEllipse, &CentreEllipseTool, {tmEllipse, ecNone, 1, "cts", "楕円の中心を指示してください。(左クリック)", "EnBtn5", "EnBtn"}},
    {tmCircleByDiameter, &DiameterCircleTool, {tmCircleByDiameter, ecNone, 1, "cts", kOnCircle, "EnBtn2", "EnBtn"}},
    {tmSquare, &SquareTool,
     {tmSquare, ecNone, 1, "ts", "正方形の頂点を指示してください。(左クリック)", "SikakuBtn4", "SikakuBtn"}},
    {tmTriangle, &EquilateralTriangleTool, {tmTriangle, ecNone, 1, "pbfts", "正三角形の中心を指示してください。(左クリック)"}},
    {tmCircle, &CentreCircleTool, {tmCircle, ecNone, 1, "pbfts", "円の中心を指示してください。(左クリック)"}},
    // The text tool's dialog chooses tmTextPlacement when the text is confirmed.
    {tmTextPlacement, &TextTool, {KeepValue, KeepValue, 1, "bft", nullptr, nullptr, nullptr, kPlanOnly, showTextDialog}},
    {tmInscribedEllipse, &InscribedEllipseTool,
     {tmInscribedEllipse, ecNone, 1, "cts", "内接楕円の外接長方形の頂点を指示してください。(左クリック)", "EnBtn7",
      "EnBtn"}},
    {tmSquareByCentre, &CentreSquareTool,
     {tmSquareByCentre, ecNone, 1, "ts", "正方形の中心を指示してください。(左クリック)", "SikakuBtn5", "SikakuBtn"}},
    {tmPolyline, &PolylineTool,
     {tmPolyline, ecNone, 1, "ts", "始点を指示してください（左クリック）", "LineBtn3", "LineBtn"}},
    {tmRectangleBySide, &SideRectangleTool,
     {tmRectangleBySide, ecNone, 1, "ts", "長方形底辺の始点を指示してください。(左クリック)", "SikakuBtn3",
      "SikakuBtn"}},
    {tmSquareBySide, &SideSquareTool,
     {tmSquareBySide, ecNone, 1, "ts", "正方形の底辺の始点を指示してください。(左クリック)", "SikakuBtn6",
      "SikakuBtn"}},
    {tmPentagon, &PentagonTool,
     {tmPentagon, ecNone, 1, "cts", "正五角形の中心を指示してください。(左クリック)", "PolyGBtn2", "PolyGBtn"}},
    {tmStar, &StarTool, {tmStar, ecNone, 1, "cts", "星型の中心を指示してください。(左クリック)", "PolyGBtn5", "PolyGBtn"}},
    {tmHexagon, &HexagonTool,
     {tmHexagon, ecNone, 1, "cts", "正六角形の中心を指示してください。(左クリック)", "PolyGBtn3", "PolyGBtn"}},
    {tmDoubleLine, &DoubleLineTool, {tmDoubleLine, ecNone, 1, "ts", kStartPoint, "LineBtn2", "LineBtn"}},
    {tmRectangleByCentre, &CentreRectangleTool,
     {tmRectangleByCentre, ecNone, 1, "ts", "長方形の中心を指示してください。(左クリック)", "SikakuBtn2",
      "SikakuBtn"}},
    {tmDoor, &DoorTool, {tmDoor, ecNone, 4, "bftws", kBaseWall, "KentikuBtn2", "KentikuBtn", nullptr, dropTypedSize}},
    {tmInscribedCircle, &InscribedCircleTool,
     {tmInscribedCircle, ecNone, 1, "cts", "内接円の外接正方形の頂点を指示してください。(左クリック)", "EnBtn4",
      "EnBtn"}},
    {tmPolygon, &PolygonTool,
     {tmPolygon, ecNone, 1, "cts", "最初の頂点を指示してください。(左クリック)", "PolyGBtn6", "PolyGBtn"}},
    {tmArc, &ArcTool, {tmArc, ecNone, 1, "pbfts", "円弧の中心を指示してください。(左クリック)"}},
    {tmThreePointCircle, &ThreePointCircleTool, {tmThreePointCircle, ecNone, 1, "cts", kOnCircle, "EnBtn3", "EnBtn"}},
    {tmSector, &SectorTool,
     {tmSector, ecNone, 1, "cts", "扇形の中心を指示してください。(左クリック)", "Enko3Btn", "EnkoBtn"}},
    // The point tool keeps the edit command of the tool before.
    {tmPoint, &PointTool, {tmPoint, KeepValue, 1, "ts", "", "SunpoBtn7", "SunpoBtn"}},
    {tmHorizontalDimension, &HorizontalDimensionTool,
     {tmHorizontalDimension, ecNone, 1, "pbfts", kDimensionBase, nullptr, nullptr, kPlanOnly, clearDimensionPoints}},
    {tmVerticalDimension, &VerticalDimensionTool,
     {tmVerticalDimension, ecNone, 1, "bts", kDimensionBase, "SunpoBtn2", "SunpoBtn", nullptr,
      clearDimensionPoints}},
    {tmFreeCurve, &FreeCurveTool,
     {tmFreeCurve, ecNone, 1, "pbfts", kStartPoint, nullptr, nullptr, kPlanOnly, firstDoorSizeFromSectionDefault}},
    // The splines keep a typed point that is pending.
    {tmOpenSpline, &OpenSplineTool, {tmOpenSpline, ecNone, 1, "cs", kStartPoint, "jiyubtn2", "JiyuBtn"}},
    {tmClosedSpline, &ClosedSplineTool,
     {tmClosedSpline, ecNone, 1, "cs", "最初の制御点を指示してください。(左クリック)", "JiyuBtn3", "JiyuBtn"}},
    {tmParabola, &ParabolaTool, {tmParabola, ecNone, 1, "cfts", kPassPoint, "JiyuBtn5", "JiyuBtn", nullptr, passPointsAfresh}},
    {tmSineCurve, &SineCurveTool, {tmSineCurve, ecNone, 1, "cfts", kPassPoint, "JiyuBtn4", "JiyuBtn", nullptr, passPointsAfresh}},
    {tmThreePointArc, &ThreePointArcTool,
     {tmThreePointArc, ecNone, 1, "cts", "円弧の一番目の端点を指示してください。", "Enko2Btn", "EnkoBtn"}},
    {tmHatching, &HatchTool, {tmHatching, ecNone, KeepValue, ""}},
    {tmElevationTwoPane, &FittingElevationTool, elevationStart(tmElevationTwoPane)},
    {tmElevationThreePane, &FittingElevationTool, elevationStart(tmElevationThreePane)},
    {tmElevationThird, &FittingElevationTool, elevationStart(tmElevationThird)},
    {tmRoofSection, &RoofSectionTool, {tmRoofSection, ecNone, KeepValue, "ts", "", "KentikuBtn7", "KentikuBtn"}},
    {tmLeaderLine, &LeaderLineTool, {tmLeaderLine, ecNone, KeepValue, "bfts", "", "KentikuBtn9", "KentikuBtn"}},
    {tmStamp, &StampTool,
     {tmStamp, ecNone, KeepValue, "tws", "Shiftを押すと、基準点が変化します。", "KentikuBtn8", "KentikuBtn", nullptr,
      stampFirstPoint}},
    // The stairs dialog chooses tmStairs with its OK.
    {tmStairs, &StairsTool, {KeepValue, KeepValue, KeepValue, "ts", "", "KentikuBtn5", "KentikuBtn"}},
    {tmChangeOrigin, &OriginTool,
     {tmChangeOrigin, ecNone, KeepValue, "", nullptr, nullptr, nullptr, nullptr, frameFollowsPointer}},
    {tmAlignedDimension, &AlignedDimensionTool,
     {tmAlignedDimension, ecNone, 1, "bts", kDimensionBase, "SunpoBtn3", "SunpoBtn", nullptr, clearDimensionPoints}},
    {tmPlanOpening, &PlanOpeningTool,
     {tmPlanOpening, ecNone, 4, "cpbfts", kBaseWall, nullptr, nullptr, kPlanOnly, startPlanOpening}},
    {tmSectionOpening, &SectionOpeningTool,
     {tmSectionOpening, ecNone, 4, "bftws", kBaseWall, "KentikuBtn10", "KentikuBtn", nullptr, dropTypedSize}},
    {tmWall, &WallTool, {tmWall, ecNone, 1, "pcbfts", "始点をクリックしてください。", "KentikuBtn4", "KentikuBtn"}},
    {tmDiameterDimension, &DiameterDimensionTool,
     {tmDiameterDimension, ecNone, 1, "bts", "円の線上をクリックしてください。", "SunpoBtn8", "SunpoBtn", nullptr,
      clearDimensionPoints}},
    {tmRadiusDimension, &RadiusDimensionTool,
     {tmRadiusDimension, ecNone, 1, "bts", "円または円弧の線上をクリックしてください。", "SunpoBtn9", "SunpoBtn",
      nullptr, clearDimensionPoints}},
    {tmEllipticalArc, &EllipticalArcTool,
     {tmEllipticalArc, ecNone, 1, "cts", "楕円弧の中心を指示してください。(左クリック)", "Enko4Btn", "EnkoBtn"}},
    {tmSphere, nullptr,
     {tmSphere, ecNone, 1, "pcbfts", "球の中心を指示してください。（左クリック）", "EnBtn8", "EnBtn", nullptr,
      wholeSphere}},
    // Tools whose start is not in this table: dialogs and other commands choose them.
    {tmBoundaryFill, &FillTool},
    {tmPrintAreaPick, &PrintAreaTool},
    {tmGuidedLine, &ParallelLineTool},
    {tmRegularPolygon, &RegularPolygonTool},
    {tmOffset, &OffsetTool},
    {tmPlaceFigure, &FigurePlaceTool},
    {tmBezierCurve, &BezierTool},
    {tmCentreLine, &CentreLineTool},
    {tmTriangleBySide, &SideTriangleTool},
    {tmTriangleAreaTable, &TriangleAreaTool},
    {tmThreePointEllipse, &ThreePointEllipseTool},
    {tmThreePointEllipticalArc, &ThreePointEllipseTool},
    {tmMacroPoints, &MacroPointTool},
    {tmSkyFactorPoint, &SkyFactorPointTool},
    {tmExternalTransform, &ExternalTransformTool},
});
KEEP_START_VALUE(toolTable);

// The steps of a release in a 3D view, by tool mode.
constinit std::array<const ToolArm*, ToolModeCount> tool3DArms = armsByMode({
    {tmLine, &Line3DTool},
    {tmFreehand, &Freehand3DTool},
    {tmRectangle, &Rectangle3DTool},
    {tmEllipse, &CentreEllipse3DTool},
    {tmCircleByDiameter, &DiameterCircleSquare3DTool},
    {tmSquare, &DiameterCircleSquare3DTool},
    {tmTriangle, &RegularFigure3DTool},
    {tmCircle, &RegularFigure3DTool},
    {tmInscribedEllipse, &InscribedEllipse3DTool},
    {tmSquareByCentre, &RegularFigure3DTool},
    {tmPolyline, &Polyline3DTool},
    {tmRectangleBySide, &SideRectangle3DTool},
    {tmSquareBySide, &SideSquare3DTool},
    {tmPentagon, &RegularFigure3DTool},
    {tmHexagon, &RegularFigure3DTool},
    {tmDoubleLine, &DoubleLine3DTool},
    {tmRectangleByCentre, &Rectangle3DTool},
    {tmPolygon, &Polygon3DTool},
    {tmArc, &Arc3DTool},
    {tmRegularPolygon, &RegularFigure3DTool},
    {tmPrintAreaPick, &PrintArea3DTool},
    {tmPlaceFigure, &FigurePlace3DTool},
    {tmEllipticalArc, &EllipticalArc3DTool},
    {tmSphere, &Sphere3DTool},
    {tmWorkPlane, &WorkPlane3DTool},
    {tmDistance3D, &Distance3DTool},
});
KEEP_START_VALUE(tool3DArms);

// Arms without a reset are passed over. The arms are declared const while Register is handed a
// non-const pointer, hence the cast. An arm that serves several modes comes through here once for
// each of them, as FittingElevationTool does for its three.
void keepArmReset(const ToolArm* arm) {
    if (arm && arm->reset) program_state::Register(const_cast<ToolArm*>(arm), arm->reset);
}

// The variable exists only so that the lambda runs during static initialisation. Both tables are
// ready by then, but the arms live in other source files: an arm must be constant-initialised too,
// or its reset may still read as null here.
[[maybe_unused]] const bool armResetsKept = [] {
    for (const ToolTableRow& row : toolTable) keepArmReset(row.arm);
    for (const ToolArm* arm : tool3DArms) keepArmReset(arm);
    return true;
}();

// The palette shows the tool last chosen: the fly-out button's glyph goes
// onto its family button.
void showOnPalette(const char* flyout, const char* family) {
    // Both buttons must be found; otherwise the family button keeps its glyph.
    TSpeedButton* from = PaletteButton(flyout);
    TSpeedButton* to = PaletteButton(family);
    if (from && to) to->SetGlyph(from->Glyph());
}

}  // namespace

// Searches ToolDlg2 first, then ToolDlg3, so a name present on both yields the one on ToolDlg2. A
// palette not created yet is skipped, and callers must be ready for nullptr.
TSpeedButton* PaletteButton(const char* name) {
    // The casts give the braced list one element type, which two different dialog classes would
    // not.
    for (QWidget* palette : {static_cast<QWidget*>(ToolDlg2), static_cast<QWidget*>(ToolDlg3)})
        if (palette)
            if (auto* b = palette->findChild<TSpeedButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
                return b;
    return nullptr;
}

// Stands outside the table because tmSphere already has its row there and byMode refuses a second
// one for the same mode.
const ToolStart HemisphereStart = {tmSphere, ecNone, 1, "pcbfts", "半球の中心を指示してください。（左クリック）",
                                   "EnBtn9", "EnBtn", nullptr, halfSphere};
// Runs as an edit command, not as a drawing mode, so its steps are looked up under tmEditCommand
// until another mode is set.
const ToolStart TriangleAreaStart = {tmEditCommand, ecPickEntity, KeepValue, "pcbftws",
                                     "三角形の底辺を指示してください。", "SunpoBtn10", "SunpoBtn", nullptr,
                                     pickTriangleBase};
// With KeepValue three times, only the letters and the preparation act: the mode before is saved
// in PrevToolMode though ToolMode itself does not change, and s still resets the selection step.
const ToolStart SteelMemberStart = {KeepValue, KeepValue, KeepValue, "pbfts", "", "KentikuBtn3", "KentikuBtn",
                                    nullptr, cancelDrawing};
const ToolStart SunShadowStart = {tmEditCommand, ecNone, 1, "pcbfts", "", "KentikuBtn11", "KentikuBtn", nullptr,
                                  closeArchitectureFlyout};

// Returns a usable row for any number, so callers can read its arm or start without a range check.
const ToolTableRow& ToolRow(int32_t mode) {
    // Static, so the returned reference stays valid after the call; its mode of -1 belongs to no
    // real tool.
    static const ToolTableRow none{-1};
    return mode >= 0 && mode < ToolModeCount ? toolTable[mode] : none;
}

// Each letter of flags triggers one assignment, and their order in the string does not matter.
// KeepValue leaves a number as it is.
void ApplyToolLetters(int32_t toolMode, int32_t editCommand, int32_t inputPhase, const char* flags,
                      const char* prompt) {
    // Null flags count as no letters at all.
    auto has = [flags](char c) { return flags && std::strchr(flags, c) != nullptr; };
    // Has to come before ToolMode is overwritten. Going from the line to the circle, whose letters
    // are pbfts, stores tmLine here; one line later the old mode would be lost.
    if (has('p')) PrevToolMode = ToolMode;
    if (toolMode != KeepValue) ToolMode = toolMode;
    if (editCommand != KeepValue) EditCommand = editCommand;
    // A tool or command starts with no selection step and no undo of its own:
    // what the last command did is undone by the general step.
    if (editCommand != KeepValue || has('s')) SelectionStepTaken = 0, CommandUndoDone = 1;
    if (inputPhase != KeepValue) InputPhase = inputPhase;
    if (has('d')) ToolDisplayStale = 1;
    if (has('c')) FlyoutChosen = 1;
    // Applied after a start's preparation, so b and f override what the preparation wrote to these
    // flags.
    if (has('b')) ToolBusyFlag = 0;
    if (has('f')) FirstPointTaken = 0;
    if (has('t')) TypedPointPending = 0;
    if (has('w')) StatusWarning = 0;
    // The next pointer move then lets ToolSwitchReset drop what the previous tool left behind,
    // unless an edit fly-out is still open.
    if (has('s')) ToolSwitched = 1;
    // A null prompt leaves the status line alone, as the text tool needs, whose preparation writes
    // its own.
    if (prompt) SetStatusText(prompt);
}

// Returns true once the tool is started, and false with the state untouched if the row has no
// start or the view refuses it.
bool StartTool(const ToolStart& start) {
    if (!start.flags) return false;
    // Tested before anything is reset, so choosing a plan-only tool in a 3D view leaves the
    // running tool as it was.
    if (start.refusal && Is3DView) {
        SetStatusText(start.refusal);
        return false;
    }
    // Whatever the tool before was asking for next goes, as a cancel does.
    ForgetToolSteps();
    // Starts that keep the mode or use tmEditCommand keep the counter, too; one that needs it at
    // zero clears it in its preparation.
    if (start.toolMode != KeepValue && start.toolMode != tmEditCommand) ToolStepCounter = 0;
    // Called while ToolMode, EditCommand and the flags still hold the old tool's values, which
    // cancelRunningLine and showTextDialog depend on.
    if (start.prepare) start.prepare();
    ApplyToolLetters(start.toolMode, start.editCommand, start.inputPhase, start.flags, start.prompt);
    // A band or a point mark the start lets go of has no step left to erase
    // it; the menus repaint the paint box, and so does a start from a palette.
    DrawingWindowBase* active = TheMainWindow() ? TheMainWindow()->ActiveDrawingWindow() : nullptr;
    // Without a main window or an active drawing the start still takes effect; only the refresh
    // steps are left out.
    if (!ViewRebuild && active) active->image1->Repaint();
    if (active) SyncViewWithTool(*active);
    // The band shows the chosen tool's boxes at once, with the mark of what a
    // value typed before the pointer reaches the drawing will mean.
    if (active) StartCaptions(*active);
    // Starts without a fly-out button, such as the plain line, do not touch the family glyph here.
    if (start.flyout) showOnPalette(start.flyout, start.family);
    return true;
}

// Gives nullptr both for a mode out of range and for one without 3D steps.
const ToolArm* Tool3DArm(int32_t mode) { return mode >= 0 && mode < ToolModeCount ? tool3DArms[mode] : nullptr; }

namespace {
// Returns true if the arm had a function for the step and it was called, whatever that function
// achieved. A false lets the caller tell that the tool does not handle the step.
bool runStep(const ToolArm* arm, ToolStep step, DrawingWindowBase& window, const ToolEvent& event) {
    if (!arm) return false;
    // Stays null if the arm leaves this step out, which is allowed for each of the five.
    ToolStepFn fn = nullptr;
    switch (step) {
        case ToolStep::Press: fn = arm->press; break;
        case ToolStep::Move: fn = arm->move; break;
        case ToolStep::Release: fn = arm->release; break;
        case ToolStep::Cancel: fn = arm->cancel; break;
        case ToolStep::Typed: fn = arm->typed; break;
    }
    if (!fn) return false;
    fn(window, event);
    return true;
}
}  // namespace

bool RunToolStep(ToolStep step, DrawingWindowBase& window, const ToolEvent& event) {
    // A ToolMode outside the table gets the empty row and so ends as a step not handled.
    return runStep(ToolRow(ToolMode).arm, step, window, event);
}

bool RunToolStep3D(ToolStep step, DrawingWindowBase& window, const ToolEvent& event) {
    // There is no fallback to the plan arm: a mode missing from tool3DArms, such as tmStar,
    // returns false unless an arm was plugged in for it.
    return runStep(Tool3DArm(ToolMode), step, window, event);
}

// Only the arm changes, the row's start values stay. The table stores the bare pointer, so the arm
// has to outlive its use; null takes the mode's steps away.
void PlugToolArm(int32_t mode, const ToolArm* arm) {
    if (mode < 0 || mode >= ToolModeCount) return;
    toolTable[mode].arm = arm;
    // Covers arms that were not in the table when armResetsKept ran. The registration of the arm
    // replaced is not withdrawn here.
    keepArmReset(arm);
}

// The 3D counterpart is independent: plugging one table leaves the other's arm for the same mode
// in place.
void PlugToolArm3D(int32_t mode, const ToolArm* arm) {
    if (mode < 0 || mode >= ToolModeCount) return;
    tool3DArms[mode] = arm;
    keepArmReset(arm);
}
