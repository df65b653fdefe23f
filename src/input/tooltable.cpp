/*
 * Turns the choice of a drawing tool into changes of the shared editing state, and passes the
 * later steps of input to the handlers of the current tool. A constant-initialised table, indexed
 * by tool mode, pairs each tool's start with its optional arm of step handlers. StartTool takes
 * such a start, or one of the separate starts for tools without a row, runs its preparation and
 * then has ApplyToolLetters write the mode, command, phase and flags. From then on RunToolStep
 * finds the arm by the ToolMode left there, so an arm must be plugged before a step can reach it.
 */
#include "input/tooltable.h"
#include <array>
#include <cstring>
#include <initializer_list>
#include "app/mainform.h"
#include "dialogs/part_settings.h"
#include "input/editstate.h"
#include "input/toolstate.h"
#include "palettes/palette_settings.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/programstate.h"
#include "tools/annotation/textdlg.h"
#include "window/band.h"
#include "window/requests.h"

namespace {

constexpr const char* kStartPoint = "始点を指示してください。(左クリック)";
constexpr const char* kOnCircle = "円周上の一点を指示してください。(左クリック)";
constexpr const char* kPassPoint = "通過点１をクリックしてください。";
constexpr const char* kDimensionBase = "寸法基点をクリックしてください。(左クリック)";
constexpr const char* kBaseWall = "基準となる壁を選択してください。";
// Used in the refusal column: a start that carries it is turned down while Is3DView is set, and
// this text is shown instead.
constexpr const char* kPlanOnly = "3Dでは描画できません。";

// The tools' own values that choosing them sets.

// The straight line cancels a step that is running, and only then clears it.
void cancelRunningLine() {
    // The line's letters "pts" hold neither b nor f, so the letters leave both flags alone. An
    // idle start therefore changes nothing here, and raises no cancel request.
    if (!ToolBusyFlag) return;
    DrawCancelPending = 1;
    ToolBusyFlag = FirstPointTaken = 0;
}

void pressRectangleButton() {
    // The palette may not exist yet, and the tool must still start without it.
    if (ToolDlg2) ToolDlg2->SikakuBtn->SetDown(true);
    // ApplyToolLetters writes EditCommand but not EditCommand2, so it is reset here.
    EditCommand2 = ecNone;
}

// The text tool shows its dialog and keeps an attribute change going.
void showTextDialog() {
    if (TextDlg) TextDlg->show();
    // This reads the command of the tool before, which still stands because the row keeps mode and
    // command. On this path ToolSwitched stays as it was, which is why the row's letters are "bft"
    // without s; phase 1 and those letters are applied either way.
    if (EditCommand == ecChangeAttributes) return;
    EditCommand = ecNone;
    ToolSwitched = 1;
    SetStatusText("文字を入力し、「確定」または「閉じる」ボタンを押してください。");
}

// No letter clears these two, so the five dimension rows name this as their preparation.
void clearDimensionPoints() { DimLinePlaced = DimPointsSet = 0; }
void firstDoorSizeFromSectionDefault() { DoorDims[0] = SectionOpeningDefault; }
// TypedSizePending is separate from TypedPointPending, which the letter t clears.
void dropTypedSize() { TypedSizePending = 0; }

void closeArchitectureFlyout() {
    // The architecture fly-out is not a window of its own yet; its flag is.
    ArchitectureFlyoutOpen = 0;
}

// A start has room for one preparation only, so the two that plan openings need are joined here.
void startPlanOpening() {
    closeArchitectureFlyout();
    TypedSizePending = 0;
}

void stampFirstPoint() {
    ToolStepCounter = 0;
    // The letters are applied after this, so the stamp's "tws" must go without b and f: either
    // would clear the flag just set.
    ToolBusyFlag = FirstPointTaken = 1;
}

// The new origin's frame follows the pointer at once.
void frameFollowsPointer() {
    PreviewDrawn = 0;
    // Holds only because the row's letters are empty; a b or f there would undo it.
    ToolBusyFlag = FirstPointTaken = 1;
}

// Sphere and hemisphere both start tmSphere, and this flag tells them apart. The whole sphere has
// to clear it, or it would stay set from a hemisphere chosen before.
void wholeSphere() { HalfSphere = 0; }
void halfSphere() { HalfSphere = 1; }

void pickTriangleBase() {
    // The start sets tmEditCommand with ecPickEntity, neither of which names the triangle, so this
    // flag carries the purpose of the pick.
    TriangleAreaPick = 1;
    ToolStepCounter = 0;
}

void cancelDrawing() { DrawCancelPending = 1; }

// Places every listed row at its mode; the modes left out get an empty row.
constexpr std::array<ToolTableRow, ToolModeCount> byMode(std::initializer_list<ToolTableRow> rows) {
    // Value-initialised: a mode that is not listed keeps a null arm and null flags, which
    // StartTool and RunToolStep answer with false.
    std::array<ToolTableRow, ToolModeCount> table{};
    for (int32_t mode = 0; mode < ToolModeCount; ++mode) table[mode].mode = mode;
    for (const ToolTableRow& row : rows) {
        // A listed row has flags that are not null, even when they are the empty string as for
        // hatching, so a second row of the same mode is noticed. As the table is constinit,
        // reaching the throw stops the build rather than the program.
        if (table[row.mode].arm || table[row.mode].start.flags) throw "a tool mode is listed twice";
        table[row.mode] = row;
    }
    return table;
}

// Columns of a start: tool mode, edit command, input phase, letters, prompt,
// fly-out button and its family button, refusal in 3D, preparation.
constexpr ToolStart elevationStart(int32_t mode) { return {mode, ecNone, KeepValue, "ts", "", "KentikuBtn6", "KentikuBtn"}; }

// Not const, because PlugToolArm fills in arms at run time; constinit has the rows in place before
// any dynamic initialiser runs. As an example of a row, tmLine with phase 1 and "pts" notes the
// previous mode, drops a pending typed point and sets ToolSwitched, and with no fly-out named it
// leaves the palette alone.
constinit std::array<ToolTableRow, ToolModeCount> toolTable = byMode({
    {tmLine, nullptr, {tmLine, ecNone, 1, "pts", kStartPoint, nullptr, nullptr, nullptr, cancelRunningLine}},
    {tmFreehand, nullptr, {tmFreehand, ecNone, 1, "cts", kStartPoint, "JiyuBtn6", "JiyuBtn"}},
    {tmRectangle, nullptr,
     {tmRectangle, ecNone, 1, "pbfts", "長方形の頂点を指示してください。(左クリック)", nullptr, nullptr, nullptr,
      pressRectangleButton}},
    {tmEllipse, nullptr, {tmEllipse, ecNone, 1, "cts", "楕円の中心を指示してください。(左クリック)", "EnBtn5", "EnBtn"}},
    {tmCircleByDiameter, nullptr, {tmCircleByDiameter, ecNone, 1, "cts", kOnCircle, "EnBtn2", "EnBtn"}},
    {tmSquare, nullptr,
     {tmSquare, ecNone, 1, "ts", "正方形の頂点を指示してください。(左クリック)", "SikakuBtn4", "SikakuBtn"}},
    {tmTriangle, nullptr, {tmTriangle, ecNone, 1, "pbfts", "正三角形の中心を指示してください。(左クリック)"}},
    {tmCircle, nullptr, {tmCircle, ecNone, 1, "pbfts", "円の中心を指示してください。(左クリック)"}},
    // The text tool's dialog chooses tmTextPlacement when the text is confirmed.
    {tmTextPlacement, nullptr, {KeepValue, KeepValue, 1, "bft", nullptr, nullptr, nullptr, kPlanOnly, showTextDialog}},
    {tmInscribedEllipse, nullptr,
     {tmInscribedEllipse, ecNone, 1, "cts", "内接楕円の外接長方形の頂点を指示してください。(左クリック)", "EnBtn7",
      "EnBtn"}},
    {tmSquareByCentre, nullptr,
     {tmSquareByCentre, ecNone, 1, "ts", "正方形の中心を指示してください。(左クリック)", "SikakuBtn5", "SikakuBtn"}},
    {tmPolyline, nullptr,
     {tmPolyline, ecNone, 1, "ts", "始点を指示してください（左クリック）", "LineBtn3", "LineBtn"}},
    {tmRectangleBySide, nullptr,
     {tmRectangleBySide, ecNone, 1, "ts", "長方形底辺の始点を指示してください。(左クリック)", "SikakuBtn3",
      "SikakuBtn"}},
    {tmSquareBySide, nullptr,
     {tmSquareBySide, ecNone, 1, "ts", "正方形の底辺の始点を指示してください。(左クリック)", "SikakuBtn6",
      "SikakuBtn"}},
    {tmPentagon, nullptr,
     {tmPentagon, ecNone, 1, "cts", "正五角形の中心を指示してください。(左クリック)", "PolyGBtn2", "PolyGBtn"}},
    {tmStar, nullptr, {tmStar, ecNone, 1, "cts", "星型の中心を指示してください。(左クリック)", "PolyGBtn5", "PolyGBtn"}},
    {tmHexagon, nullptr,
     {tmHexagon, ecNone, 1, "cts", "正六角形の中心を指示してください。(左クリック)", "PolyGBtn3", "PolyGBtn"}},
    {tmDoubleLine, nullptr, {tmDoubleLine, ecNone, 1, "ts", kStartPoint, "LineBtn2", "LineBtn"}},
    {tmRectangleByCentre, nullptr,
     {tmRectangleByCentre, ecNone, 1, "ts", "長方形の中心を指示してください。(左クリック)", "SikakuBtn2",
      "SikakuBtn"}},
    {tmDoor, nullptr, {tmDoor, ecNone, 4, "bftws", kBaseWall, "KentikuBtn2", "KentikuBtn", nullptr, dropTypedSize}},
    {tmInscribedCircle, nullptr,
     {tmInscribedCircle, ecNone, 1, "cts", "内接円の外接正方形の頂点を指示してください。(左クリック)", "EnBtn4",
      "EnBtn"}},
    {tmPolygon, nullptr,
     {tmPolygon, ecNone, 1, "cts", "最初の頂点を指示してください。(左クリック)", "PolyGBtn6", "PolyGBtn"}},
    {tmArc, nullptr, {tmArc, ecNone, 1, "pbfts", "円弧の中心を指示してください。(左クリック)"}},
    {tmThreePointCircle, nullptr, {tmThreePointCircle, ecNone, 1, "cts", kOnCircle, "EnBtn3", "EnBtn"}},
    {tmSector, nullptr,
     {tmSector, ecNone, 1, "cts", "扇形の中心を指示してください。(左クリック)", "Enko3Btn", "EnkoBtn"}},
    // The point tool keeps the edit command of the tool before.
    {tmPoint, nullptr, {tmPoint, KeepValue, 1, "ts", "", "SunpoBtn7", "SunpoBtn"}},
    {tmHorizontalDimension, nullptr,
     {tmHorizontalDimension, ecNone, 1, "pbfts", kDimensionBase, nullptr, nullptr, kPlanOnly, clearDimensionPoints}},
    {tmVerticalDimension, nullptr,
     {tmVerticalDimension, ecNone, 1, "bts", kDimensionBase, "SunpoBtn2", "SunpoBtn", nullptr,
      clearDimensionPoints}},
    {tmFreeCurve, nullptr,
     {tmFreeCurve, ecNone, 1, "pbfts", kStartPoint, nullptr, nullptr, kPlanOnly, firstDoorSizeFromSectionDefault}},
    // The splines keep a typed point that is pending.
    {tmOpenSpline, nullptr, {tmOpenSpline, ecNone, 1, "cs", kStartPoint, "jiyubtn2", "JiyuBtn"}},
    {tmClosedSpline, nullptr,
     {tmClosedSpline, ecNone, 1, "cs", "最初の制御点を指示してください。(左クリック)", "JiyuBtn3", "JiyuBtn"}},
    {tmParabola, nullptr, {tmParabola, ecNone, 1, "cts", kPassPoint, "JiyuBtn5", "JiyuBtn"}},
    {tmSineCurve, nullptr, {tmSineCurve, ecNone, 1, "cts", kPassPoint, "JiyuBtn4", "JiyuBtn"}},
    {tmThreePointArc, nullptr,
     {tmThreePointArc, ecNone, 1, "cts", "円弧の一番目の端点を指示してください。", "Enko2Btn", "EnkoBtn"}},
    {tmHatching, nullptr, {tmHatching, ecNone, KeepValue, ""}},
    {tmElevationTwoPane, nullptr, elevationStart(tmElevationTwoPane)},
    {tmElevationThreePane, nullptr, elevationStart(tmElevationThreePane)},
    {tmElevationThird, nullptr, elevationStart(tmElevationThird)},
    {tmRoofSection, nullptr, {tmRoofSection, ecNone, KeepValue, "ts", "", "KentikuBtn7", "KentikuBtn"}},
    {tmLeaderLine, nullptr, {tmLeaderLine, ecNone, KeepValue, "bfts", "", "KentikuBtn9", "KentikuBtn"}},
    {tmStamp, nullptr,
     {tmStamp, ecNone, KeepValue, "tws", "Shiftを押すと、基準点が変化します。", "KentikuBtn8", "KentikuBtn", nullptr,
      stampFirstPoint}},
    // The stairs dialog chooses tmStairs with its OK.
    {tmStairs, nullptr, {KeepValue, KeepValue, KeepValue, "ts", "", "KentikuBtn5", "KentikuBtn"}},
    {tmChangeOrigin, nullptr,
     {tmChangeOrigin, ecNone, KeepValue, "", nullptr, nullptr, nullptr, nullptr, frameFollowsPointer}},
    {tmAlignedDimension, nullptr,
     {tmAlignedDimension, ecNone, 1, "bts", kDimensionBase, "SunpoBtn3", "SunpoBtn", nullptr, clearDimensionPoints}},
    {tmPlanOpening, nullptr,
     {tmPlanOpening, ecNone, 4, "cpbfts", kBaseWall, nullptr, nullptr, kPlanOnly, startPlanOpening}},
    {tmSectionOpening, nullptr,
     {tmSectionOpening, ecNone, 4, "bftws", kBaseWall, "KentikuBtn10", "KentikuBtn", nullptr, dropTypedSize}},
    {tmWall, nullptr, {tmWall, ecNone, 1, "pcbfts", "始点をクリックしてください。", "KentikuBtn4", "KentikuBtn"}},
    {tmDiameterDimension, nullptr,
     {tmDiameterDimension, ecNone, 1, "bts", "円の線上をクリックしてください。", "SunpoBtn8", "SunpoBtn", nullptr,
      clearDimensionPoints}},
    {tmRadiusDimension, nullptr,
     {tmRadiusDimension, ecNone, 1, "bts", "円または円弧の線上をクリックしてください。", "SunpoBtn9", "SunpoBtn",
      nullptr, clearDimensionPoints}},
    {tmEllipticalArc, nullptr,
     {tmEllipticalArc, ecNone, 1, "cts", "楕円弧の中心を指示してください。(左クリック)", "Enko4Btn", "EnkoBtn"}},
    {tmSphere, nullptr,
     {tmSphere, ecNone, 1, "pcbfts", "球の中心を指示してください。（左クリック）", "EnBtn8", "EnBtn", nullptr,
      wholeSphere}},
});
KEEP_START_VALUE(toolTable);

void keepArmReset(const ToolArm* arm) {
    // An arm without a reset has nothing to register, and a null arm is a row still unplugged.
    if (arm && arm->reset) program_state::Register(const_cast<ToolArm*>(arm), arm->reset);
}

// Covers arms written into the table itself, while statics are initialised; PlugToolArm does the
// same for those plugged later.
[[maybe_unused]] const bool armResetsKept = [] {
    for (const ToolTableRow& row : toolTable) keepArmReset(row.arm);
    return true;
}();

// The palette shows the tool last chosen: the fly-out button's glyph goes
// onto its family button.
TSpeedButton* paletteButton(const char* name) {
    // ToolDlg2 is searched before ToolDlg3, and a palette not yet made is skipped. Only direct
    // children count, and names match by exact case, so a button moved into a nested container
    // would no longer be found.
    for (QWidget* palette : {static_cast<QWidget*>(ToolDlg2), static_cast<QWidget*>(ToolDlg3)})
        if (palette)
            if (auto* b = palette->findChild<TSpeedButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
                return b;
    return nullptr;
}

void showOnPalette(const char* flyout, const char* family) {
    TSpeedButton* from = paletteButton(flyout);
    TSpeedButton* to = paletteButton(family);
    // Only the picture is copied. With either button missing the palette stays as it is, and the
    // tool has started all the same.
    if (from && to) to->SetGlyph(from->Glyph());
}

}  // namespace

// These four starts have no row of their own, as they share a mode with other tools or choose
// none, so callers hand them to StartTool directly.
const ToolStart HemisphereStart = {tmSphere, ecNone, 1, "pcbfts", "半球の中心を指示してください。（左クリック）",
                                   "EnBtn9", "EnBtn", nullptr, halfSphere};
const ToolStart TriangleAreaStart = {tmEditCommand, ecPickEntity, KeepValue, "pcbftws",
                                     "三角形の底辺を指示してください。", "SunpoBtn10", "SunpoBtn", nullptr,
                                     pickTriangleBase};
// Mode, command and phase are all kept, yet the letter p still copies the current mode into
// PrevToolMode.
const ToolStart SteelMemberStart = {KeepValue, KeepValue, KeepValue, "pbfts", "", "KentikuBtn3", "KentikuBtn",
                                    nullptr, cancelDrawing};
const ToolStart SunShadowStart = {tmEditCommand, ecNone, 1, "pcbfts", "", "KentikuBtn11", "KentikuBtn", nullptr,
                                  closeArchitectureFlyout};

const ToolTableRow& ToolRow(int32_t mode) {
    // Stands in for any mode out of range, so callers get a valid row with no arm and no flags and
    // need no range check of their own.
    static const ToolTableRow none{-1};
    return mode >= 0 && mode < ToolModeCount ? toolTable[mode] : none;
}

void ApplyToolLetters(int32_t toolMode, int32_t editCommand, int32_t inputPhase, const char* flags,
                      const char* prompt) {
    // The order of letters in the string does not matter; null flags count as no letters.
    auto has = [flags](char c) { return flags && std::strchr(flags, c) != nullptr; };
    // Must come before ToolMode is written. Going from tmCircle to tmLine with "pts", PrevToolMode
    // becomes tmCircle; one line later it would be tmLine.
    if (has('p')) PrevToolMode = ToolMode;
    if (toolMode != KeepValue) ToolMode = toolMode;
    if (editCommand != KeepValue) EditCommand = editCommand;
    if (inputPhase != KeepValue) InputPhase = inputPhase;
    if (has('d')) ToolDisplayStale = 1;
    if (has('c')) FlyoutChosen = 1;
    if (has('b')) ToolBusyFlag = 0;
    if (has('f')) FirstPointTaken = 0;
    if (has('t')) TypedPointPending = 0;
    if (has('w')) StatusWarning = 0;
    if (has('s')) ToolSwitched = 1;
    // Null leaves the status text standing, while an empty prompt replaces it with an empty text.
    if (prompt) SetStatusText(prompt);
}

bool StartTool(const ToolStart& start) {
    // Flags that are null mark a mode without a start; an empty string is a valid start without
    // letters.
    if (!start.flags) return false;
    // Tested before anything is changed, so a refused tool leaves the running one as it was, apart
    // from the status text.
    if (start.refusal && Is3DView) {
        SetStatusText(start.refusal);
        return false;
    }
    // Runs before the letters because preparations read the state of the tool before:
    // cancelRunningLine looks at ToolBusyFlag, showTextDialog at EditCommand. Whatever a
    // preparation sets can in turn be overwritten by the start's values and letters.
    if (start.prepare) start.prepare();
    ApplyToolLetters(start.toolMode, start.editCommand, start.inputPhase, start.flags, start.prompt);
    // A start that names a fly-out button must name its family button too, as only the first is
    // tested.
    if (start.flyout) showOnPalette(start.flyout, start.family);
    return true;
}

bool RunToolStep(ToolStep step, TMDIChild& window, const ToolEvent& event) {
    // Looked up once, before the handler runs, so a handler may change ToolMode without affecting
    // this step.
    const ToolArm* arm = ToolRow(ToolMode).arm;
    if (!arm) return false;
    ToolStepFn fn = nullptr;
    switch (step) {
        case ToolStep::Press: fn = arm->press; break;
        case ToolStep::Move: fn = arm->move; break;
        case ToolStep::Release: fn = arm->release; break;
        case ToolStep::Cancel: fn = arm->cancel; break;
        case ToolStep::Typed: fn = arm->typed; break;
    }
    // False tells the caller that the current tool has no handler for this step; true means only
    // that one was called, not what came of it.
    if (!fn) return false;
    fn(window, event);
    return true;
}

void PlugToolArm(int32_t mode, const ToolArm* arm) {
    if (mode < 0 || mode >= ToolModeCount) return;
    // The table keeps the pointer, not a copy, so the arm must outlive its use here. It replaces
    // the arm plugged before and leaves the row's start untouched; null unplugs the mode.
    toolTable[mode].arm = arm;
    keepArmReset(arm);
}
