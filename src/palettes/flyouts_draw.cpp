// The line, circle, arc, rectangle, curve and polygon fly-outs of the drawing palette: their buttons and
// the tools they start.
#include "state/toolstate.h"
#include "palettes/flyouts.h"
#include "palettes/lineoptiondlgs.h"
#include "palettes/sindlg.h"

namespace {

using B = FlyoutButton;
// Both constants are eight bits wide, so a flag above 255 put into them would be cut off. Flags
// OR-ed to them in a row are promoted to int first and escape that limit.
constexpr uint8_t kRefused = B::RefusedIn3D, kRefusedHides = B::RefusedIn3D | B::HidesWhenRefused;

// Shared by the three-point ellipse and the three-point elliptical arc, which both begin with the
// start of the ellipse's axis.
constexpr const char* kEllipseAxis = "楕円軸の始点を指示してください。(左クリック)";
// Starts that no row of the tool tables holds.
const ToolStart kCentreLineStart = {tmEditCommand, ecCentreLine, 1, "", "中心基準線を選んでください。"};
const ToolStart kThreePointEllipseStart = {tmThreePointEllipse, ecNone, 1, "", kEllipseAxis};
const ToolStart kThreePointEllipticalArcStart = {tmThreePointEllipticalArc, ecNone, 1, "", kEllipseAxis};

// The three-point arc and the sector both hang this on their rows, so a sequence left half done by
// one is not carried on by the other.
void threePointStepsAfresh() { ThreePointStep2 = ThreePointStep3 = 0; }

// The rows stand in the order of the member list in TLineDlg, with LineBtn3 before LineBtn2; a row
// moved here has to move there too.
const FlyoutButton kLineButtons[] = {
    {"LineBtn3", "ポリライン", "polyline_bmp", tmPolyline, ecNone, nullptr, B::RowEnd},
    {"LineBtn2", "２線（右クリック：詳細設定）", "chokusen2_bmp", tmDoubleLine, ecNone, nullptr, 0, nullptr,
     ShowWLineDlgModal},
    {"LineBtn4", "平行線", "heikosen_bmp", tmEditCommand, ecParallelLine, nullptr, kRefused},
    {"LineBtn5", "垂線", "suisen_bmp", tmEditCommand, ecPerpendicularLine, nullptr, kRefused},
    {"LineBtn6", "中心線", "chusinsen_bmp", tmEditCommand, ecNone, &kCentreLineStart, kRefused | B::RowEnd},
};

// Rows that stop early leave their remaining fields at the defaults. The sphere and the hemisphere
// share tmSphere, so only HemisphereStart tells the second from the first.
const FlyoutButton kCircleButtons[] = {
    {"EnBtn2", "直径円", "en2_bmp", tmCircleByDiameter, ecNone, nullptr, B::RowEnd},
    {"EnBtn3", "三点円", "en3_bmp", tmThreePointCircle, ecNone, nullptr, kRefusedHides},
    {"EnBtn4", "内接円", "en4_bmp", tmInscribedCircle, ecNone, nullptr, kRefusedHides},
    {"EnBtn5", "中心楕円", "daen1_bmp", tmEllipse},
    {"EnBtn7", "内接楕円", "daen2_bmp", tmInscribedEllipse},
    {"EnBtn10", "3点楕円", "daen3_bmp", tmThreePointEllipse, ecNone, &kThreePointEllipseStart, B::RowEnd},
    {"EnBtn8", "球", "kyu_bmp", tmSphere},
    {"EnBtn9", "半球", "hankyu_bmp", tmSphere, ecNone, &HemisphereStart},
};

// The first two rows clear the shared steps before their tool is used; the elliptical arcs do not
// touch them. Only the three-point arc leaves FlyoutChosen alone.
const FlyoutButton kArcButtons[] = {
    {"Enko2Btn", "3点円弧", "enko2_bmp", tmThreePointArc, ecNone, nullptr,
     kRefusedHides | B::RowEnd | B::KeepsFlyoutChosen, threePointStepsAfresh},
    {"Enko3Btn", "扇形", "oogi_bmp", tmSector, ecNone, nullptr, kRefusedHides, threePointStepsAfresh},
    {"Enko4Btn", "楕円弧", "daenko_bmp", tmEllipticalArc},
    {"Enko5Btn", "3点楕円弧", "daenko2_bmp", tmThreePointEllipticalArc, ecNone, &kThreePointEllipticalArcStart,
     kRefusedHides | B::RowEnd},
};

// The rectangle buttons leave FlyoutChosen as it was.
constexpr uint16_t kRectangle = B::KeepsFlyoutChosen;
// No row here carries RefusedIn3D, and none needs a start or a preparation of its own.
const FlyoutButton kRectangleButtons[] = {
    {"SikakuBtn2", "中心長方形", "chohokei2_bmp", tmRectangleByCentre, ecNone, nullptr, kRectangle | B::RowEnd},
    {"SikakuBtn3", "辺長方形", "chohokei3_bmp", tmRectangleBySide, ecNone, nullptr, kRectangle},
    {"SikakuBtn4", "対角正方形", "seihokei_bmp", tmSquare, ecNone, nullptr, kRectangle},
    {"SikakuBtn5", "中心正方形", "seihokei2_bmp", tmSquareByCentre, ecNone, nullptr, kRectangle},
    {"SikakuBtn6", "辺正方形", "seihokei3_bmp", tmSquareBySide, ecNone, nullptr, kRectangle | B::RowEnd},
};

// Holds 4 where the other starts of these tables hold 1, and brings its own prompt for the start
// of the base.
const ToolStart kSideTriangleStart = {tmTriangleBySide, ecNone, 4, "",
                                     "三角形の底辺の始点を指示してください。(左クリック)"};
// The polygon row leaves its command at ecNone. The area measurement uses the same tmPolygon with
// ecMeasureArea, so the command is what separates drawing from measuring.
const FlyoutButton kPolygonButtons[] = {
    {"PolyGBtn2", "正五角形", "gokaku_bmp", tmPentagon, ecNone, nullptr, B::RowEnd},
    {"PolyGBtn3", "正六角形", "rokkaku_bmp", tmHexagon},
    {"PolyGBtn5", "星型", "hosigata_bmp", tmStar, ecNone, nullptr, kRefusedHides},
    {"PolyGBtn6", "ポリゴン", "polygon_bmp", tmPolygon},
    {"PolyGBtn7", "辺三角形", "hensankaku_bmp", tmTriangleBySide, ecNone, &kSideTriangleStart,
     kRefusedHides | B::RowEnd},
};

// The Bezier curve's start; its steps are its own work.
const ToolStart kBezierStart = {tmBezierCurve, ecNone, 1, "", "始点を指示してください。(左クリック)"};
// The sine curve alone has MiddleStarts, and its settings form sits in the right-click slot that
// its hint announces.
const FlyoutButton kCurveButtons[] = {
    {"JiyuBtn7", "ベジェ曲線", "bezier_bmp", tmBezierCurve, ecNone, &kBezierStart, B::RowEnd},
    {"jiyubtn2", "開スプライン", "spline1_bmp", tmOpenSpline},
    {"JiyuBtn3", "閉スプライン", "spline2_bmp", tmClosedSpline},
    {"JiyuBtn4", "サイン曲線（右クリック：詳細設定）", "sine_bmp", tmSineCurve, ecNone, nullptr, B::MiddleStarts, nullptr,
     ShowSinDlgModal},
    {"JiyuBtn5", "放物線", "parabola_bmp", tmParabola},
    {"JiyuBtn6", "フリーハンド", "freehand_bmp", tmFreehand, ecNone, nullptr, B::RowEnd},
};

}  // namespace

TjiyuDlg::TjiyuDlg(QWidget* owner) : TFlyout(owner, Flyout::Curve) {
    // Each address takes the button of the row at the same place, so the list follows the table
    // and not the numbers: JiyuBtn7 comes first.
    AddButtons(kCurveButtons, {&JiyuBtn7, &jiyubtn2, &JiyuBtn3, &JiyuBtn4, &JiyuBtn5, &JiyuBtn6});
}

TPolyGDlg::TPolyGDlg(QWidget* owner) : TFlyout(owner, Flyout::Polygon) {
    AddButtons(kPolygonButtons, {&PolyGBtn2, &PolyGBtn3, &PolyGBtn5, &PolyGBtn6, &PolyGBtn7});
}

TLineDlg::TLineDlg(QWidget* owner) : TFlyout(owner, Flyout::Line) {
    AddButtons(kLineButtons, {&LineBtn3, &LineBtn2, &LineBtn4, &LineBtn5, &LineBtn6});
}

TEnDlg::TEnDlg(QWidget* owner) : TFlyout(owner, Flyout::Circle) {
    // EnBtn10 stands sixth, between EnBtn7 and EnBtn8, as in the table; sorting the list by number
    // would put the wrong buttons into the members.
    AddButtons(kCircleButtons, {&EnBtn2, &EnBtn3, &EnBtn4, &EnBtn5, &EnBtn7, &EnBtn10, &EnBtn8, &EnBtn9});
}

TEnkoDlg::TEnkoDlg(QWidget* owner) : TFlyout(owner, Flyout::Arc) {
    AddButtons(kArcButtons, {&Enko2Btn, &Enko3Btn, &Enko4Btn, &Enko5Btn});
}

TSikakuDlg::TSikakuDlg(QWidget* owner) : TFlyout(owner, Flyout::Rectangle) {
    AddButtons(kRectangleButtons, {&SikakuBtn2, &SikakuBtn3, &SikakuBtn4, &SikakuBtn5, &SikakuBtn6});
}
