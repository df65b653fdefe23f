// The dimension fly-out of the drawing palette: the vertical, aligned,
// diameter and radius dimensions, distance, area and angle measuring, the
// point, the triangle-area calculation and the arrow command.
#include "render/repaint.h"
#include "state/toolstate.h"
#include "palettes/dimensionoptions.h"
#include "palettes/flyouts.h"
#include "palettes/tooldlg2.h"

namespace {

using B = FlyoutButton;
constexpr uint16_t kRefused = B::RefusedIn3D;

// The distance is measured in 3D too, by a tool of its own.
void startDistance() {
    if (Is3DView) ApplyToolLetters(tmDistance3D, ecNone, 1, "pcbfts", "測定点を順次クリック(左)してください。");
    else StartTool({tmPolyline, ecMeasureDistance, 1, "pcbfts", "測定点を順次クリック(左)してください。"});
}

// The arrow only sets its state; the palette and the toolbox stay as they are.
void startArrow() {
    CloseFlyout(Flyout::Dimension);
    FlyoutChosen = 1;
    if (ToolDlg2) ToolDlg2->SunpoBtn->SetGlyph(ToolDlg2->SunpoBtn11->Glyph());
    ApplyToolLetters(tmEditCommand, ecPickEntity, 1, "bt", "矢印をつける線分、円弧をポイント選択してください。");
    EditCommand2 = ecArrow;
    // Left for the arrow, the boundary fill gives the view its grid and corner mark back.
    SyncActiveViewWithTool();
}

// The menu's point keeps the edit command; the fly-out's clears it.
const ToolStart kPointStart = {tmPoint, ecNone, 1, "", ""};

const FlyoutButton kDimensionButtons[] = {
    {"SunpoBtn2", "垂直寸法線", "sunpo2_bmp", tmVerticalDimension, ecNone, nullptr, kRefused | B::RowEnd},
    {"SunpoBtn3", "斜め寸法線", "sunpo3_bmp", tmAlignedDimension, ecNone, nullptr, kRefused},
    {"SunpoBtn8", "直径寸法", "chokkei_bmp", tmDiameterDimension, ecNone, nullptr, kRefused},
    {"SunpoBtn9", "半径寸法", "hankei_bmp", tmRadiusDimension, ecNone, nullptr, kRefused},
    {"SunpoBtn4", "距離測定", "kyori_bmp", tmPolyline, ecNone, nullptr, B::RowEnd, nullptr, nullptr, startDistance},
    {"SunpoBtn10", "三斜計算（右クリック：詳細設定）", "sansha_bmp", tmEditCommand, ecNone, &TriangleAreaStart,
     kRefused, nullptr, ShowSanshaDlg},
    {"SunpoBtn5", "面積測定", "menseki_bmp", tmPolygon, ecMeasureArea, nullptr, kRefused},
    {"SunpoBtn6", "角度測定", "kakudo_bmp", tmEditCommand, ecMeasureAngle, nullptr, kRefused},
    {"SunpoBtn7", "点（右クリック：詳細設定）", "ten_bmp", tmPoint, ecNone, &kPointStart, kRefused, nullptr, ShowTenshuDlg},
    {"SunpoBtn11", "矢印", "yajirusi_bmp", tmEditCommand, ecNone, nullptr, B::OnlyItsPress, nullptr, nullptr,
     startArrow},
};

}  // namespace

TSunpoDlg::TSunpoDlg(QWidget* owner) : TFlyout(owner, Flyout::Dimension) {
    TSpeedButton** members[] = {&SunpoBtn2, &SunpoBtn3, &SunpoBtn8, &SunpoBtn9, &SunpoBtn4,
                                &SunpoBtn10, &SunpoBtn5, &SunpoBtn6, &SunpoBtn7, &SunpoBtn11};
    for (size_t k = 0; k < std::size(kDimensionButtons); ++k)
        *members[k] = AddButton(kDimensionButtons[k], 2 + 25 * int(k % 5), 2 + 25 * int(k / 5));
}
