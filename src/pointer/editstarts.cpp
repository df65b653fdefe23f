// How each edit command is chosen, by its number.
#include <array>
#include <initializer_list>
#include "input/attribute_changes.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/macro_settings.h"
#include "palettes/flyouts.h"
#include "state/palette_settings.h"
#include "render/renderstate.h"
#include "state/requests.h"

namespace {

constexpr const char* kPickMove = "移動要素を選択してください。";
constexpr const char* kPickCopy = "複写要素を選択してください。";
constexpr const char* kPickCutShape = "切り抜く面図形をポイント選択してください。";
constexpr const char* kBaseLine = "基準線を選んでください。";
constexpr const char* kNotIn3D = "3Dでは機能しません。";

// The commands' own values that choosing them sets.

void pickByWindow() { LineSelectMode = 0; }

// While a macro is recorded the move keeps the command it had.
void moveUnlessRecording() {
    if (!MacroRecording) EditCommand = ecMove;
    pickByWindow();
}

void cancelRunningStep() {
    if (ToolBusyFlag) DrawCancelPending = 1;
}

// An arrowhead or symbol command left behind would act instead of the base angle.
void baseAngleAfresh() { EditCommand2 = ecNone; }

void trimAfresh() {
    TrimEdgePicked = 0;
    TrimPhase = 0;
    pickByWindow();
}

// Only a trim's second command is dropped; the chamfer sides start afresh.
void joinAfresh() {
    if (EditCommand2 == ecTrim) EditCommand2 = ecNone;
    ActiveChamferSide1 = ActiveChamferSide2 = ActiveChamferSlant = 0;
    TrimPhase = 0;
}

// Every marker: nothing is applied that the prompt does not list.
void clearAttributeChanges() { ClearPendingAttributes(); }

void closeMoveFlyout() { CloseFlyout(Flyout::Move); }
void closeAttributeFlyout() { CloseFlyout(Flyout::Attribute); }
// The angle waits for its first line at once, from the fly-out as from the menu.
void angleAfresh() {
    CloseFlyout(Flyout::Dimension);
    ToolStepCounter = 1;
}
void textJoinAfresh() { TextJoinStep = 0; }

struct EditRow {
    int32_t command;
    ToolStart start;
};

constexpr std::array<ToolStart, EditCommandCount> byCommand(std::initializer_list<EditRow> rows) {
    std::array<ToolStart, EditCommandCount> table{};
    for (const EditRow& row : rows) {
        if (table[row.command].flags) throw "an edit command is listed twice";
        table[row.command] = row.start;
    }
    return table;
}

constexpr int32_t E = tmEditCommand;

// Columns of a start: tool mode, edit command, input phase, letters, prompt,
// fly-out button and its family button, refusal in 3D, preparation.
constexpr std::array<ToolStart, EditCommandCount> kStarts = byCommand({
    {ecMirrorMove, {E, ecMirrorMove, 1, "pcbts", kPickMove, "IdoBtn3", "IdoBtn"}},
    {ecMirrorCopy, {E, ecMirrorCopy, 1, "pcbts", kPickCopy, "FukushaBtn3", "FukushaBtn"}},
    {ecCopy, {E, ecCopy, 1, "pbts", kPickCopy, nullptr, nullptr, nullptr, pickByWindow}},
    {ecMove, {E, KeepValue, 1, "pbts", kPickMove, nullptr, nullptr, nullptr, moveUnlessRecording}},
    {ecRotateCopy, {E, ecRotateCopy, 5, "pcbts", kPickCopy, "FukushaBtn2", "FukushaBtn"}},
    {ecRotateMove, {E, ecRotateMove, 5, "pcbts", kPickMove, "IdoBtn2", "IdoBtn", nullptr, closeMoveFlyout}},
    {ecPanView, {E, ecPanView, 1, "pcbts", "左ボタンを押したままマウスドラッグしてください。", "IdoBtn4", "IdoBtn"}},
    {ecMoveToDrawing, {E, ecMoveToDrawing, 1, "pcbts", kPickMove, "IdoBtn5", "IdoBtn"}},
    {ecCopyToDrawing, {E, ecCopyToDrawing, 1, "pcbts", kPickCopy, "FukushaBtn5", "FukushaBtn"}},
    {ecMoveAlongZ, {E, ecMoveAlongZ, 1, "pcbts", kPickMove, "IdoBtn6", "IdoBtn"}},
    {ecCopyAlongZ, {E, ecCopyAlongZ, 1, "pcbts", kPickCopy, "FukushaBtn6", "FukushaBtn"}},
    {ecDelete, {E, ecDelete, 1, "pbts", "削除要素を選択してください。", nullptr, nullptr, nullptr, cancelRunningStep}},
    {ecPartDelete, {E, ecPartDelete, 1, "pcbts", "要素をポイント選択してください。", "SakujoBtn2", "SakujoBtn"}},
    {ecStretch,
     {E, ecStretch, 1, "pbts", "ストレッチ部分を範囲選択してください。", nullptr, nullptr, nullptr, pickByWindow}},
    {ecTrim, {E, ecTrim, 1, "pbts", kBaseLine, nullptr, nullptr, kNotIn3D, trimAfresh}},
    {ecSquareChamfer, {E, ecSquareChamfer, 1, "pbts", kBaseLine}},
    {ecConcaveChamfer, {E, ecConcaveChamfer, 1, "pcbts", kBaseLine}},
    {ecRoundChamfer, {E, ecRoundChamfer, 1, "pcbts", kBaseLine}},
    {ecCutLine, {E, ecCutLine, 1, "pcbts", nullptr, "SakujoBtn3", "SakujoBtn"}},
    {ecDivideLine, {E, ecDivideLine, 1, "pcbts", "分割対象線を選んでください。", "FukushaBtn4", "FukushaBtn"}},
    {ecEnvelope, {E, ecEnvelope, 1, "pbts", "包絡する要素を選択してください。", nullptr, nullptr, kNotIn3D}},
    {ecLengthen, {E, ecLengthen, 1, "pcbts", "伸縮対象線をポイント選択してください。", "StretchBtn3", "StretchBtn"}},
    {ecChangeAttributes,
     {E, ecChangeAttributes, 1, "pbts", "属性変更する要素を選択してください。", nullptr, nullptr, nullptr,
      clearAttributeChanges}},
    {ecApplyAttributes,
     {E, ecApplyAttributes, 1, "pcbts", "現属性に変更する要素を選択してください。", "ZokuseiBtn2", "ZokuseiBtn",
      nullptr, closeAttributeFlyout}},
    {ecTakeLineType, {E, ecTakeLineType, 1, "pcbt", "", "ZokuseiBtn3", "ZokuseiBtn"}},
    {ecTakeLayer, {E, ecTakeLayer, 1, "pcbt", "", "ZokuseiBtn4", "ZokuseiBtn"}},
    {ecMeasureDistance,
     {tmPolyline, ecMeasureDistance, 1, "ts", "測定点を順次クリック(左)してください。", "SunpoBtn4", "SunpoBtn"}},
    {ecMeasureArea,
     {tmPolygon, ecMeasureArea, 1, "ts", "測定面の頂点を順次クリック(左)してください。", "SunpoBtn5", "SunpoBtn"}},
    {ecOffsetLines,
     {E, ecOffsetLines, 4, "pcbts", "複線化要素をクリックして選択してください。", "StretchBtn2", "StretchBtn"}},
    {ecParallelLine, {E, ecParallelLine, 1, "pcts", kBaseLine, "LineBtn4", "LineBtn"}},
    {ecPerpendicularLine, {E, ecPerpendicularLine, 1, "pcts", kBaseLine, "LineBtn5", "LineBtn"}},
    {ecButtJoint, {E, ecButtJoint, 1, "pbts", kBaseLine, nullptr, nullptr, nullptr, joinAfresh}},
    {ecGroup,
     {E, ecGroup, 1, "pbts", "グループ化する要素を選択してください。", nullptr, nullptr, nullptr, pickByWindow}},
    {ecUngroup,
     {E, ecUngroup, 1, "pbts", "グループ解除する要素を選択してください。", nullptr, nullptr, nullptr, pickByWindow}},
    {ecExplodePolygon,
     {E, ecExplodePolygon, 1, "pbtws", "ﾎﾟﾘｺﾞﾝ解除する要素を選択してください。", nullptr, nullptr, nullptr,
      pickByWindow}},
    // The pick of the base coordinate angle; the triangle area picks with its own start.
    {ecPickEntity, {E, ecPickEntity, 1, "pcbt", "", "ZokuseiBtn6", "ZokuseiBtn", nullptr, baseAngleAfresh}},
    {ecMeasureAngle,
     {E, ecMeasureAngle, KeepValue, "cts", "", "SunpoBtn6", "SunpoBtn", nullptr, angleAfresh}},
    {ecLineCleanUp, {E, ecLineCleanUp, 1, "pbtws", "線整理する要素を選択してください。"}},
    {ecMakeCurved,
     {E, ecMakeCurved, 1, "pcbts", "曲線化する対象線をポイント選択してください。", "StretchBtn5", "StretchBtn"}},
    {ecAddVertex,
     {E, ecAddVertex, 1, "pcbts", "頂点追加する対象線をポイント選択してください。", "StretchBtn6", "StretchBtn"}},
    {ecRectangleCutOut, {E, ecRectangleCutOut, 1, "pcbts", kPickCutShape, "SakujoBtn4", "SakujoBtn"}},
    {ecCircleCutOut, {E, ecCircleCutOut, 1, "pcbts", kPickCutShape, "SakujoBtn5", "SakujoBtn"}},
    {ecPolygonCutOut, {E, ecPolygonCutOut, 1, "pcbts", kPickCutShape, "SakujoBtn6", "SakujoBtn"}},
    {ecFaceOrder, {E, ecFaceOrder, 1, "pcbts", "面図形をポイント選択してください。", "IdoBtn7", "IdoBtn"}},
    {ecTextSize, {E, ecTextSize, 1, "pbts", "サイズ変更する文字を選択してください。"}},
    {ecJoinTexts,
     {E, ecJoinTexts, 1, "pbts", "サイズ変更する文字をポイント選択してください。", nullptr, nullptr, nullptr,
      textJoinAfresh}},
    {ecHeightsTo3D,
     {E, ecHeightsTo3D, 1, "pbts", "3Dに変換する要素を選択してください。", nullptr, nullptr, nullptr, pickByWindow}},
    // The band asks for a factor ("倍率") from the start, as the tool's name
    // sync would have it after the first move.
    {ecScaleFigure, {E, ecScaleFigure, 8, "pcbts", "図伸縮要素を選択してください。", "StretchBtn4", "StretchBtn"}},
});

}  // namespace

const ToolStart& EditCommandStart(int32_t command) {
    static const ToolStart none{};
    return command >= 0 && command < EditCommandCount ? kStarts[command] : none;
}
