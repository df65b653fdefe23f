#include "palettes/tooldlg2.h"
#include "app/mainform.h"
#include "dialogs/part_settings.h"
#include "input/editstate.h"
#include "input/toolstate.h"
#include "palettes/palettelayout.h"
#include "palettes/palette_settings.h"
#include "tools/annotation/textdlg.h"
#include "window/band.h"
#include "window/requests.h"

namespace {

// The plan-only tools refuse the 3D view with a word on the status bar.
bool refusedIn3D() {
    if (Is3DView) SetStatusText("3Dでは描画できません。");
    return Is3DView != 0;
}

}  // namespace

TToolDlg2::TToolDlg2(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName("ToolDlg2");
    setWindowTitle("DrawBox");
    using T = TToolDlg2;
    // KentikuBtn and DensetuBtn share a row at lefts 1 and 64, which the
    // draw-command set swaps.
    makePaletteButtons(this, {{&T::LineBtn, "LineBtn"}, {&T::SikakuBtn, "SikakuBtn"}, {&T::EnBtn, "EnBtn"},
                              {&T::EnkoBtn, "EnkoBtn"}, {&T::JiyuBtn, "JiyuBtn"}, {&T::PolyGBtn, "PolyGBtn"},
                              {&T::KentikuBtn, "KentikuBtn"}, {&T::SunpoBtn, "SunpoBtn"}, {&T::DensetuBtn, "DensetuBtn"},
                              {&T::TextBtn, "TextBtn"}, {&T::D3Btn, "D3Btn"}});
    LineBtn->SetGlyph(PalettePicture("chokusen_bmp"));
    SikakuBtn->SetGlyph(PalettePicture("chohokei_bmp"));
    EnBtn->SetGlyph(PalettePicture("en1_bmp"));
    EnkoBtn->SetGlyph(PalettePicture("enko1_bmp"));
    JiyuBtn->SetGlyph(PalettePicture("jiyukyokusen_bmp"));
    PolyGBtn->SetGlyph(PalettePicture("sankaku_bmp"));
    KentikuBtn->SetGlyph(PalettePicture("kaiko_bmp"));
    SunpoBtn->SetGlyph(PalettePicture("sunpo1_bmp"));
    DensetuBtn->SetGlyph(PalettePicture("densetu_bmp"));
    TextBtn->SetGlyph(PalettePicture("text_bmp"));
    D3Btn->SetGlyph(PalettePicture("D3_bmp"));

    LineBtn2 = makeFlyoutButton(this, "LineBtn2", "chokusen2_bmp");
    LineBtn3 = makeFlyoutButton(this, "LineBtn3", "polyline_bmp");
    LineBtn4 = makeFlyoutButton(this, "LineBtn4", "heikosen_bmp");
    LineBtn5 = makeFlyoutButton(this, "LineBtn5", "suisen_bmp");
    SikakuBtn2 = makeFlyoutButton(this, "SikakuBtn2", "chohokei2_bmp");
    SikakuBtn3 = makeFlyoutButton(this, "SikakuBtn3", "chohokei3_bmp");
    SikakuBtn4 = makeFlyoutButton(this, "SikakuBtn4", "seihokei_bmp");
    SikakuBtn5 = makeFlyoutButton(this, "SikakuBtn5", "seihokei2_bmp");
    SikakuBtn6 = makeFlyoutButton(this, "SikakuBtn6", "seihokei3_bmp");
    EnBtn2 = makeFlyoutButton(this, "EnBtn2", "en2_bmp");
    EnBtn3 = makeFlyoutButton(this, "EnBtn3", "en3_bmp");
    EnBtn4 = makeFlyoutButton(this, "EnBtn4", "en4_bmp");
    EnBtn5 = makeFlyoutButton(this, "EnBtn5", "daen1_bmp");
    EnBtn6 = makeFlyoutButton(this, "EnBtn6", "daen1_bmp");
    EnBtn7 = makeFlyoutButton(this, "EnBtn7", "daen2_bmp");
    EnBtn8 = makeFlyoutButton(this, "EnBtn8", "kyu_bmp");
    EnBtn9 = makeFlyoutButton(this, "EnBtn9", "hankyu_bmp");
    Enko2Btn = makeFlyoutButton(this, "Enko2Btn", "enko2_bmp");
    Enko3Btn = makeFlyoutButton(this, "Enko3Btn", "oogi_bmp");
    Enko4Btn = makeFlyoutButton(this, "Enko4Btn", "daenko_bmp");
    jiyubtn2 = makeFlyoutButton(this, "jiyubtn2", "spline1_bmp");
    JiyuBtn3 = makeFlyoutButton(this, "JiyuBtn3", "spline2_bmp");
    JiyuBtn4 = makeFlyoutButton(this, "JiyuBtn4", "sine_bmp");
    JiyuBtn5 = makeFlyoutButton(this, "JiyuBtn5", "parabola_bmp");
    JiyuBtn6 = makeFlyoutButton(this, "JiyuBtn6", "freehand_bmp");
    PolyGBtn2 = makeFlyoutButton(this, "PolyGBtn2", "gokaku_bmp");
    PolyGBtn3 = makeFlyoutButton(this, "PolyGBtn3", "rokkaku_bmp");
    PolyGBtn4 = makeFlyoutButton(this, "PolyGBtn4", "takaku_bmp");
    PolyGBtn5 = makeFlyoutButton(this, "PolyGBtn5", "hosigata_bmp");
    PolyGBtn6 = makeFlyoutButton(this, "PolyGBtn6", "polygon_bmp");
    SunpoBtn2 = makeFlyoutButton(this, "SunpoBtn2", "sunpo2_bmp");
    SunpoBtn3 = makeFlyoutButton(this, "SunpoBtn3", "sunpo3_bmp");
    SunpoBtn4 = makeFlyoutButton(this, "SunpoBtn4", "kyori_bmp");
    SunpoBtn5 = makeFlyoutButton(this, "SunpoBtn5", "menseki_bmp");
    SunpoBtn6 = makeFlyoutButton(this, "SunpoBtn6", "kakudo_bmp");
    SunpoBtn7 = makeFlyoutButton(this, "SunpoBtn7", "ten_bmp");
    SunpoBtn8 = makeFlyoutButton(this, "SunpoBtn8", "chokkei_bmp");
    SunpoBtn9 = makeFlyoutButton(this, "SunpoBtn9", "hankei_bmp");
    SunpoBtn10 = makeFlyoutButton(this, "SunpoBtn10", "sansha_bmp");
    KentikuBtn2 = makeFlyoutButton(this, "KentikuBtn2", "door_bmp");
    KentikuBtn3 = makeFlyoutButton(this, "KentikuBtn3", "hasira_bmp");
    KentikuBtn4 = makeFlyoutButton(this, "KentikuBtn4", "kabe_bmp");
    KentikuBtn5 = makeFlyoutButton(this, "KentikuBtn5", "kaidan_bmp");
    KentikuBtn6 = makeFlyoutButton(this, "KentikuBtn6", "sugata_bmp");
    KentikuBtn7 = makeFlyoutButton(this, "KentikuBtn7", "yane_bmp");
    KentikuBtn8 = makeFlyoutButton(this, "KentikuBtn8", "stamp_bmp");
    KentikuBtn9 = makeFlyoutButton(this, "KentikuBtn9", "hikidasi_bmp");
    KentikuBtn10 = makeFlyoutButton(this, "KentikuBtn10", "tatekaiko_bmp");
    KentikuBtn11 = makeFlyoutButton(this, "KentikuBtn11", "nitiei_bmp");
}

void TToolDlg2::SelectLineTool() {
    PrevToolMode = ToolMode;
    ToolMode = 1;
    if (ToolBusyFlag) {
        DrawCancelPending = 1;
        ToolBusyFlag = 0;
        FirstPointTaken = 0;
    }
    EditCommand = 0;
    TypedPointPending = 0;
    SetStatusText("始点を指示してください。(左クリック)");
    InputPhase = 1;
    ToolSwitched = 1;
}

void TToolDlg2::SelectRectangleTool() {
    ToolSwitched = 1;
    PrevToolMode = ToolMode;
    SikakuBtn->SetDown(true);
    ToolMode = 3;
    ToolBusyFlag = FirstPointTaken = 0;
    EditCommand = EditCommand2 = 0;
    TypedPointPending = 0;
    SetStatusText("長方形の頂点を指示してください。(左クリック)");
    InputPhase = 1;
}

// The circle, triangle, arc, curve and dimension starters differ only in the tool and the prompt.
static void selectCentredTool(int32_t toolMode, const char* prompt) {
    PrevToolMode = ToolMode;
    ToolMode = toolMode;
    ToolBusyFlag = FirstPointTaken = 0;
    EditCommand = 0;
    TypedPointPending = 0;
    SetStatusText(prompt);
    InputPhase = 1;
    ToolSwitched = 1;
}

void TToolDlg2::SelectCircleTool() { selectCentredTool(9, "円の中心を指示してください。(左クリック)"); }
void TToolDlg2::SelectTriangleTool() { selectCentredTool(8, "正三角形の中心を指示してください。(左クリック)"); }
void TToolDlg2::SelectArcTool() { selectCentredTool(27, "円弧の中心を指示してください。(左クリック)"); }

void TToolDlg2::SelectDimensionTool() {
    if (refusedIn3D()) return;
    DimLinePlaced = DimPointsSet = 0;
    selectCentredTool(32, "寸法基点をクリックしてください。(左クリック)");
}

void TToolDlg2::SelectCurveTool() {
    if (refusedIn3D()) return;
    selectCentredTool(34, "始点を指示してください。(左クリック)");
    DoorDims[0] = SectionOpeningDefault;
}

void TToolDlg2::SelectTextTool() {
    if (refusedIn3D()) return;
    TypedPointPending = 0;
    if (TextDlg) TextDlg->show();
    if (EditCommand != 23) {
        EditCommand = 0;
        ToolSwitched = 1;
        SetStatusText("文字を入力し、「確定」または「閉じる」ボタンを押してください。");
    }
    InputPhase = 1;
    ToolBusyFlag = FirstPointTaken = 0;
}

void TToolDlg2::SelectPlanOpeningTool() {
    if (refusedIn3D()) return;
    // The architecture fly-out is not a window of its own yet; its flag is.
    ArchitectureFlyoutOpen = 0;
    FlyoutChosen = 1;
    TypedPointPending = 0;
    PrevToolMode = ToolMode;
    ToolMode = 54;
    ToolBusyFlag = FirstPointTaken = TypedSizePending = 0;
    EditCommand = 0;
    SetStatusText("基準となる壁を選択してください。");
    InputPhase = 4;
    ToolSwitched = 1;
}

void TToolDlg2::ToggleD3Mode() {
    Is3DView = Is3DView ? 0 : 1;
    ViewRebuild = 1;
    FullRedrawPending = 1;
}
