// The tool's name and the palette buttons, brought in line on the first
// pointer move after a tool was chosen: the name goes into the coordinate
// band's Label7, the tool's family button goes down and shows the glyph of
// the variant chosen. So the palettes also follow a choice made from a menu.
#include <QLabel>
#include <QSignalBlocker>
#include <cstring>
#include "dialogs/partdlgs.h"
#include "state/editstate.h"
#include "pointer/moveparts.h"
#include "state/movestate.h"
#include "pointer/palettebuttons.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "palettes/colordlg.h"
#include "view3d/sunshadow.h"
#include "view3d/tenkudlg.h"
#include "state/drawingwindow.h"

namespace {

// Lifted as a whole when a drawing tool is shown; showCommandRow walks the list too and spares the
// command's own button. UndoBtn is left out because only some commands lift it.
constexpr const char* kModifyGroup[] = {"TrimBtn",    "SakujoBtn",  "IdoBtn",   "FukushaBtn",
                                        "StretchBtn", "ZokuseiBtn", "HorakuBtn", "MentoriBtn"};
// Lifted when the tool in use has no button here, as with fill, hatching and the edit commands.
// TextBtn is not in the list, so the edit-command case lifts it by itself.
constexpr const char* kDrawingGroup[] = {"LineBtn", "SikakuBtn", "EnkoBtn",  "EnBtn",
                                         "JiyuBtn", "PolyGBtn",  "SunpoBtn", "KentikuBtn"};

// A name found on neither palette is passed over, which also covers the time before the palettes
// exist.
void setUp(const char* name) {
    if (TSpeedButton* b = PaletteButton(name)) b->SetDown(false);
}

// The array length is deduced from the argument, so a button added to a list needs no count
// changed.
template <size_t N> void releaseAll(const char* const (&names)[N]) {
    for (const char* name : names) setUp(name);
}

// SpeedButton1 belongs to the fill and SpeedButton2 to the hatching, as showColourTool presses
// them.
void releaseColourButtons() {
    if (!ColorDlg) return;
    ColorDlg->SpeedButton1->SetDown(false);
    ColorDlg->SpeedButton2->SetDown(false);
}

// UndoBtn needs its own call, since kModifyGroup does not hold it.
void releaseModifyWithUndo() {
    releaseAll(kModifyGroup);
    setUp("UndoBtn");
}

// The auxiliary line type gives way to the current style.
void auxReset() {
    // With no auxiliary type selected the combo box is left exactly as it stands.
    if (!AuxLineTypeSelected) return;
    AuxLineTypeSelected = 0;
    // Only styles 0 to 4 are carried over to the combo box: style 2 selects entry 2, while a style
    // of 7 clears the flag and leaves the box alone.
    if (ColorDlg && LineStyle >= 0 && LineStyle <= 4) {
        // Blocks the combo box's signals until the end of this scope, so setting the index does
        // not reach its handlers as if the user had picked a line type.
        const QSignalBlocker quiet(ColorDlg->ComboBox3);
        ColorDlg->ComboBox3->setCurrentIndex(LineStyle);
    }
}

// The button down and, when a holder is named and shows another glyph, the
// holder's glyph on it.
void showButton(const char* button, const char* holder) {
    // A row without a button and a button missing from the palettes both end here, so the glyph
    // step below can rely on b.
    TSpeedButton* b = button ? PaletteButton(button) : nullptr;
    if (!b) return;
    b->PressInGroup();
    const TSpeedButton* from = holder ? PaletteButton(holder) : nullptr;
    // The glyph is written only if it differs. Without a holder the button keeps the glyph it
    // already has.
    if (from && from->Glyph() != b->Glyph()) b->SetGlyph(from->Glyph());
}

// ---- By tool mode ---------------------------------------------------------

struct ModeRow {
    // Compared with ToolMode by modeRow. The rows kept outside kModes are picked by other tests,
    // so their value here is not looked up.
    int32_t mode;
    // Family button on the palette that goes down for this mode.
    const char* button;
    // UTF-8 text for Label7.
    const char* label;
    // Fly-out button that owns the variant's glyph; nullptr leaves the family button's glyph
    // unchanged.
    const char* holder;
    // True if showing the tool also ends the auxiliary line type.
    bool aux;
};

// Searched from the top by modeRow. Polyline, fill, hatching and the edit-command mode are absent
// because modeRow or byToolMode handles them before the search; another mode without a row changes
// nothing on the palettes.
constexpr ModeRow kModes[] = {
    {tmLine, "LineBtn", "直線", nullptr, false},
    {tmFreehand, "JiyuBtn", "フリーハンド", "JiyuBtn6", true},
    {tmRectangle, "SikakuBtn", "対角長方形", nullptr, false},
    {tmEllipse, "EnBtn", "中心楕円", "EnBtn5", false},
    {tmCircleByDiameter, "EnBtn", "直径円", "EnBtn2", false},
    {tmSquare, "SikakuBtn", "対角正方形", "SikakuBtn4", false},
    {tmTriangle, "PolyGBtn", "正三角形", nullptr, false},
    {tmCircle, "EnBtn", "中心円", nullptr, false},
    {tmTextPlacement, "TextBtn", "テキスト", nullptr, true},
    {tmInscribedEllipse, "EnBtn", "内接楕円", "EnBtn7", false},
    {tmSquareByCentre, "SikakuBtn", "中心正方形", "SikakuBtn5", false},
    {tmRectangleBySide, "SikakuBtn", "辺長方形", "SikakuBtn3", false},
    {tmSquareBySide, "SikakuBtn", "辺正方形", "SikakuBtn6", false},
    {tmPentagon, "PolyGBtn", "正５角形", "PolyGBtn2", false},
    {tmStar, "PolyGBtn", "星形", "PolyGBtn5", true},
    {tmHexagon, "PolyGBtn", "正６角形", "PolyGBtn3", false},
    {tmDoubleLine, "LineBtn", "2線", "LineBtn2", false},
    {tmRectangleByCentre, "SikakuBtn", "中心長方形", "SikakuBtn2", false},
    {tmDoor, "KentikuBtn", "ドア", "KentikuBtn2", true},
    {tmInscribedCircle, "EnBtn", "内接円", "EnBtn4", false},
    {tmPolygon, "PolyGBtn", "ポリゴン", "PolyGBtn6", false},
    {tmArc, "EnkoBtn", "円弧", nullptr, false},
    {tmThreePointCircle, "EnBtn", "３点円", "EnBtn3", false},
    {tmSector, "EnkoBtn", "扇形", "Enko3Btn", true},
    {tmPoint, "SunpoBtn", "点", "SunpoBtn7", false},
    {tmHorizontalDimension, "SunpoBtn", "水平寸法線", nullptr, false},
    {tmVerticalDimension, "SunpoBtn", "垂直寸法線", "SunpoBtn2", false},
    {tmFreeCurve, "JiyuBtn", "自由曲線", nullptr, true},
    {tmOpenSpline, "JiyuBtn", "開スプライン", nullptr, true},
    {tmClosedSpline, "JiyuBtn", "閉スプライン", nullptr, true},
    {tmParabola, "JiyuBtn", "放物線", "JiyuBtn5", true},
    {tmSineCurve, "JiyuBtn", "サイン曲線", "JiyuBtn4", true},
    {tmRegularPolygon, "PolyGBtn", "正多角形", nullptr, false},
    {tmThreePointArc, "EnkoBtn", "３点円弧", "Enko2Btn", false},
    {tmElevationTwoPane, "KentikuBtn", "建具姿", "KentikuBtn6", true},
    {tmElevationThreePane, "KentikuBtn", "建具姿", "KentikuBtn6", true},
    {tmElevationThird, "KentikuBtn", "建具姿", "KentikuBtn6", true},
    {tmRoofSection, "KentikuBtn", "屋根", "KentikuBtn7", true},
    {tmLeaderLine, "KentikuBtn", "引き出し線", "KentikuBtn9", true},
    {tmStamp, "KentikuBtn", "スタンプ", "KentikuBtn8", true},
    {tmStairs, "KentikuBtn", "階段", "KentikuBtn5", true},
    {tmAlignedDimension, "SunpoBtn", "斜め寸法線", "SunpoBtn3", false},
    {tmPlanOpening, "KentikuBtn", "平面開口", nullptr, true},
    {tmSectionOpening, "KentikuBtn", "断面開口", "KentikuBtn10", true},
    {tmWall, "KentikuBtn", "壁", "KentikuBtn4", true},
    {tmDiameterDimension, "SunpoBtn", "直径寸法線", "SunpoBtn8", false},
    {tmRadiusDimension, "SunpoBtn", "半径寸法線", "SunpoBtn9", false},
    {tmBezierCurve, "JiyuBtn", "ベジェ曲線", "JiyuBtn7", true},
    {tmEllipticalArc, "EnkoBtn", "楕円弧", "Enko4Btn", false},
    {tmTriangleBySide, "PolyGBtn", "辺三角形", "PolyGBtn7", false},
};

// The polyline also serves the distance and area measures.
constexpr ModeRow kDistanceRow = {tmPolyline, "SunpoBtn", "距離測定", "SunpoBtn4", false};
constexpr ModeRow kAreaRow = {tmPolyline, "SunpoBtn", "面積測定", "SunpoBtn5", false};
constexpr ModeRow kPolylineRow = {tmPolyline, "LineBtn", "ポリライン", "LineBtn3", false};
// Passed straight to showModeRow while HasiraDlgOpen is set, so its mode of 0 is never matched
// against ToolMode.
constexpr ModeRow kSteelMemberRow = {0, "KentikuBtn", "鉄骨部材", "KentikuBtn3", true};

// The modify and colour buttons are lifted after the tool's own button went down. That is harmless
// only while no row names a button of kModifyGroup; such a button would come up again at once.
void showModeRow(DrawingWindowBase& w, const ModeRow& row) {
    if (row.aux) auxReset();
    showButton(row.button, row.holder);
    w.Label7->setText(QString::fromUtf8(row.label));
    releaseModifyWithUndo();
    releaseColourButtons();
}

// Fill (5) and hatching (42) press their colour-palette button instead.
void showColourTool(DrawingWindowBase& w, bool fill, const char* label) {
    if (ColorDlg) {
        (fill ? ColorDlg->SpeedButton1 : ColorDlg->SpeedButton2)->SetDown(true);
        (fill ? ColorDlg->SpeedButton2 : ColorDlg->SpeedButton1)->SetDown(false);
    }
    w.Label7->setText(QString::fromUtf8(label));
    releaseModifyWithUndo();
    // The tool's button sits on the colour palette, so none of the drawing families may stay down.
    releaseAll(kDrawingGroup);
}

// For a polyline the edit command decides: with ecMeasureArea the result is kAreaRow, with neither
// measure it is the plain polyline. Returns nullptr for a mode that has no row.
const ModeRow* modeRow(int32_t mode) {
    if (mode == tmPolyline)
        return EditCommand == ecMeasureDistance ? &kDistanceRow
               : EditCommand == ecMeasureArea   ? &kAreaRow
                                                : &kPolylineRow;
    for (const ModeRow& row : kModes)
        if (row.mode == mode) return &row;
    return nullptr;
}

// A return in the switch means the case is fully dealt with or left to byEditCommand; a break goes
// on to the mode's table row.
void byToolMode(DrawingWindowBase& w) {
    switch (ToolMode) {
        case tmRectangle:
            // Here the rectangle only outlines a cut-out. Showing its row would press SikakuBtn,
            // while the cut-out's own row in kCommands presses SakujoBtn.
            if (EditCommand2 == ecRectangleCutOut) return;
            break;
        case tmCircle:
            if (EditCommand2 == ecCircleCutOut) return;
            break;
        case tmBoundaryFill: showColourTool(w, true, "塗つぶし"); return;
        case tmHatching: showColourTool(w, false, "ハッチ"); return;
        case tmEditCommand:
            // Emptied first because byEditCommand writes the name afterwards; a command without a
            // row, or without a label, thus leaves no old name standing.
            w.Label7->clear();
            releaseAll(kDrawingGroup);
            setUp("TextBtn");
            releaseColourButtons();
            return;
        case tmPolygon:
            // The polygon serves as the measured area or the cutting shape. Label and button come
            // from the command's row, so only the modify and colour buttons are lifted here.
            if (EditCommand == ecMeasureArea || EditCommand2 == ecPolygonCutOut) {
                releaseModifyWithUndo();
                releaseColourButtons();
                return;
            }
            break;
        default: break;
    }
    if (const ModeRow* row = modeRow(ToolMode)) showModeRow(w, *row);
}

// ---- By edit command --------------------------------------------------------

struct CommandRow {
    enum Trait : uint8_t {
        // Needed for the cut-outs, whose command moves to EditCommand2 while the cutting shape is
        // drawn.
        EitherCommand = 1,   // EditCommand or EditCommand2
        // Runs auxReset before the button goes down.
        Aux = 2,
        // Lifts UndoBtn as well; without this bit showCommandRow does not touch it.
        WithUndo = 4,
        PickRow = 8,         // an ecPickEntity row: ZokuseiBtn stays as it is
    };
    int32_t command;
    // Asked only once the command itself has matched.
    bool (*when)();          // nullptr: the command alone decides
    const char* button;      // nullptr: no button goes down
    const char* label;       // nullptr: Label7 stays
    const char* holder;
    uint8_t traits;
    // Runs last, after buttons and label are set; most rows leave it out.
    void (*then)() = nullptr;
};
using C = CommandRow;

// The next four conditions tell apart the uses of ecPickEntity. They are tried in table order, so
// each one counts only when those before it failed.
bool sunShadow() { return ShadowDataReady != 0; }
bool arrow() { return EditCommand2 == ecArrow; }
bool angleTaken() { return TriangleAreaPick == 0; }
// Catches what is left of ecPickEntity, so its row has to stay the last of the four.
bool always() { return true; }
// Keeps dropPicks away from an external transformation, which runs without an edit command but may
// still need its picks.
bool notExternal() { return ToolMode != tmExternalTransform; }

void askFactor() { InputPhase = 8; }
void groupAndLayerStay() { ClickedGroupPanel = ClickedLayerPanel = 0; }
// A drawing tool has no command: the picks of the last one are dropped.
void dropPicks() { SelectionClickPending = SelectionDone = EditPicked = 0; }

// The first matching row wins, so order matters. The cut-outs stand before ecNone: with
// EditCommand at ecNone and EditCommand2 at ecCircleCutOut the cut-out row is met first and
// dropPicks does not run. For ecPickEntity with ShadowDataReady 0, EditCommand2 at ecNone and
// TriangleAreaPick 1, the first three conditions fail and the triangle-area row is shown.
constexpr CommandRow kCommands[] = {
    {ecRectangleCutOut, nullptr, "SakujoBtn", "矩形切抜", nullptr, C::EitherCommand | C::Aux},
    {ecCircleCutOut, nullptr, "SakujoBtn", "円形切抜", nullptr, C::EitherCommand | C::Aux},
    {ecPolygonCutOut, nullptr, "SakujoBtn", "ポリゴン切抜", nullptr, C::EitherCommand | C::Aux},
    {ecNone, notExternal, nullptr, nullptr, nullptr, 0, dropPicks},
    {ecTextSize, nullptr, nullptr, "文字サイズ一括変換", nullptr, C::WithUndo},
    {ecSkyFactor, nullptr, "KentikuBtn", "天空図", "KentikuBtn12", C::WithUndo},
    {ecMeasureArea, nullptr, "SunpoBtn", "面積測定", "SunpoBtn5", C::WithUndo},
    {ecMeasureAngle, nullptr, "SunpoBtn", "角度測定", "SunpoBtn6", C::WithUndo},
    {ecTrim, nullptr, "TrimBtn", "トリム", nullptr, 0},
    {ecDelete, nullptr, "SakujoBtn", "全削除", nullptr, 0},
    {ecPartDelete, nullptr, "SakujoBtn", "線部分削除", "SakujoBtn2", 0},
    {ecCutLine, nullptr, "SakujoBtn", "線切断", "SakujoBtn3", 0},
    {ecMove, nullptr, "IdoBtn", "平行移動", nullptr, 0},
    {ecRotateMove, nullptr, "IdoBtn", "回転移動", "IdoBtn2", 0},
    {ecMirrorMove, nullptr, "IdoBtn", "反転移動", "IdoBtn3", 0},
    {ecPanView, nullptr, "IdoBtn", "画面移動", "IdoBtn4", 0},
    {ecMoveToDrawing, nullptr, "IdoBtn", "他図面移動", "IdoBtn5", 0},
    {ecMoveAlongZ, nullptr, "IdoBtn", "Ｚ軸移動", "IdoBtn6", 0},
    {ecCopy, nullptr, "FukushaBtn", "平行複写", nullptr, 0},
    {ecRotateCopy, nullptr, "FukushaBtn", "回転複写", "FukushaBtn2", 0},
    {ecMirrorCopy, nullptr, "FukushaBtn", "反転複写", "FukushaBtn3", 0},
    {ecDivideLine, nullptr, "FukushaBtn", "分割線", "FukushaBtn4", 0},
    {ecCentreLine, nullptr, "LineBtn", "中心線", "LineBtn6", 0},
    {ecCopyToDrawing, nullptr, "FukushaBtn", "他図面複写", "FukushaBtn5", 0},
    {ecCopyAlongZ, nullptr, "FukushaBtn", "Ｚ軸複写", "FukushaBtn6", 0},
    {ecStretch, nullptr, "StretchBtn", "ストレッチ", nullptr, 0},
    {ecOffsetLines, nullptr, "StretchBtn", "複線化", "StretchBtn2", 0},
    {ecLengthen, nullptr, "StretchBtn", "線伸縮", "StretchBtn3", 0},
    {ecScaleFigure, nullptr, "StretchBtn", "図伸縮", "StretchBtn4", 0, askFactor},
    {ecChangeAttributes, nullptr, "ZokuseiBtn", "属性変更", nullptr, 0, groupAndLayerStay},
    {ecApplyAttributes, nullptr, "ZokuseiBtn", "現属性に変更", "ZokuseiBtn2", 0},
    {ecTakeLineType, nullptr, "ZokuseiBtn", "線種取得", "ZokuseiBtn3", 0},
    {ecTakeFillColour, nullptr, "ZokuseiBtn", "塗色取得", "ZokuseiBtn5", 0},
    {ecTakeLayer, nullptr, "ZokuseiBtn", "レイヤー取得", "ZokuseiBtn4", 0},
    {ecPickEntity, sunShadow, "KentikuBtn", "日影図", nullptr, C::PickRow},
    {ecPickEntity, arrow, "SunpoBtn", "矢印", "SunpoBtn11", C::PickRow},
    {ecPickEntity, angleTaken, "ZokuseiBtn", "軸角取得", "ZokuseiBtn6", C::PickRow},
    {ecPickEntity, always, "SunpoBtn", "三斜計算", "SunpoBtn10", C::PickRow},
    {ecEnvelope, nullptr, "HorakuBtn", "包絡処理", nullptr, 0},
    {ecButtJoint, nullptr, "MentoriBtn", "突合せ", "MentoriBtn2", 0},
    {ecSquareChamfer, nullptr, "MentoriBtn", "角面取", nullptr, 0},
    {ecConcaveChamfer, nullptr, "MentoriBtn", "凹面取", nullptr, 0},
    {ecRoundChamfer, nullptr, "MentoriBtn", "丸面取", nullptr, 0},
    {ecParallelLine, nullptr, "LineBtn", "平行線", "LineBtn4", 0},
    {ecPerpendicularLine, nullptr, "LineBtn", "垂線", "LineBtn5", 0},
    {ecGroup, nullptr, nullptr, "グループ化", nullptr, 0},
    {ecUngroup, nullptr, nullptr, "グループ解除", nullptr, 0},
    {ecExplodePolygon, nullptr, nullptr, "ポリゴン解除", nullptr, 0},
    {ecLineCleanUp, nullptr, nullptr, "線整理", nullptr, 0},
};

// A row without a condition matches on the command alone.
bool matches(const CommandRow& row) {
    const bool command = EditCommand == row.command || ((row.traits & C::EitherCommand) && EditCommand2 == row.command);
    return command && (!row.when || row.when());
}

void showCommandRow(DrawingWindowBase& w, const CommandRow& row) {
    if (row.traits & C::Aux) auxReset();
    showButton(row.button, row.holder);
    if (row.label) w.Label7->setText(QString::fromUtf8(row.label));
    for (const char* name : kModifyGroup) {
        // Compares the text, since equal string literals in two tables need not share an address.
        if (row.button && std::strcmp(name, row.button) == 0) continue;
        // Leaves ZokuseiBtn in whatever state it is, even when the pick's own button is on another
        // family.
        if ((row.traits & C::PickRow) && std::strcmp(name, "ZokuseiBtn") == 0) continue;
        setUp(name);
    }
    if (row.traits & C::WithUndo) setUp("UndoBtn");
    // Comes after the display, so a follow-up may change input state without affecting what was
    // just shown.
    if (row.then) row.then();
}

// Stops at the first hit; a second matching row would overwrite the label and run its own
// follow-up.
void byEditCommand(DrawingWindowBase& w) {
    for (const CommandRow& row : kCommands)
        if (matches(row)) {
            showCommandRow(w, row);
            return;
        }
}

}  // namespace

void ShowToolName(DrawingWindowBase& w) {
    // Cleared on entry, so the work is done once per change; the letter d in ApplyToolLetters
    // raises it again.
    ToolDisplayStale = 0;
    // The mode goes first and the command last, because both write Label7 and the later one stays.
    // A rectangle used for a cut-out therefore ends up with the cut-out's name.
    byToolMode(w);
    // Overrides the mode's row while the dialog is open; a command row with a label still writes
    // over it.
    if (HasiraDlgOpen) showModeRow(w, kSteelMemberRow);
    // The sky-factor dialog closes as soon as another command is in force. The visibility test
    // spares a dialog that is already hidden.
    if (EditCommand != ecSkyFactor && TenkuDlg && TenkuDlg->isVisible()) TenkuDlg->close();
    byEditCommand(w);
}
