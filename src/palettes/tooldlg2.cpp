#include "palettes/tooldlg2.h"
#include "input/toolstate.h"
#include "input/tooltable.h"
#include "palettes/palettelayout.h"
#include "window/requests.h"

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

// The starters choose their tools from the tool table, as the menus do.
void TToolDlg2::SelectLineTool() { StartTool(ToolRow(tmLine).start); }
void TToolDlg2::SelectRectangleTool() { StartTool(ToolRow(tmRectangle).start); }
void TToolDlg2::SelectCircleTool() { StartTool(ToolRow(tmCircle).start); }
void TToolDlg2::SelectTriangleTool() { StartTool(ToolRow(tmTriangle).start); }
void TToolDlg2::SelectArcTool() { StartTool(ToolRow(tmArc).start); }
void TToolDlg2::SelectDimensionTool() { StartTool(ToolRow(tmHorizontalDimension).start); }
void TToolDlg2::SelectCurveTool() { StartTool(ToolRow(tmFreeCurve).start); }
void TToolDlg2::SelectTextTool() { StartTool(ToolRow(tmTextPlacement).start); }
void TToolDlg2::SelectPlanOpeningTool() { StartTool(ToolRow(tmPlanOpening).start); }

void TToolDlg2::ToggleD3Mode() {
    Is3DView = Is3DView ? 0 : 1;
    ViewRebuild = 1;
    FullRedrawPending = 1;
}
