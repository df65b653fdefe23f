// What every pointer move keeps in step: the working view with the window
// under the pointer, the 3D group scales, the Z box, the menus' and the snap
// palette's states, the layer panels, the open fly-out and the colour
// palette's sample.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "dialogs/c_paletdlg.h"
#include "state/colour_settings.h"
#include "dialogs/paturndlg.h"
#include "pointer/moveparts.h"
#include "state/toolstate.h"
#include "palettes/colordlg.h"
#include "palettes/densetudlg.h"
#include "palettes/flyouts.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg1.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "view3d/d3datadlg.h"
#include "state/keystate.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/windowvars.h"

// Moves the current group's scale into the drawing's scale, so that the group stands at 1 while
// ScaleDenominator / GroupScale stays the same for the groups. With a denominator of 100, a
// current scale of 2 and another group at 4, the results are 50, 1 and 2: the ratios 50 and 25 are
// unchanged.
bool FoldGroupScale3D() {
    const uint8_t d = CurrentDrawing;
    const float s = GroupScale[CurrentGroup & 15];
    // A scale of 0 cannot be divided by, and 1 leaves nothing to fold, so the move after a fold
    // gets false and does not rebuild the view again on this account.
    if (!Is3DView || s == 1 || s == 0 || d < 1 || d > BatchSlot) return false;
    ScaleDenominator /= s;
    DrawingScale[d] = ScaleDenominator;
    for (int i = 0; i < 16; ++i)
        if (i != (CurrentGroup & 15)) DrawingGroupScales[d][i] = GroupScale[i] = GroupScale[i] / s;
    GroupScale[CurrentGroup & 15] = DrawingGroupScales[d][CurrentGroup & 15] = 1;
    View3DFactor = PaperWidth * 2 * ScaleDenominator;
    return true;
}

void RepaintForPenStyle(DrawingWindowBase& w) {
    if (!PenStyleChanged) return;
    PenStyleChanged = 0;
    // Raised before the repaint, which takes the crosshair off; guardedSteps lowers it again after
    // the crosshair step.
    CrosshairOffScreen = 1;
    ViewRebuild = 0;
    w.image1->Repaint();
}

void ReloadViewOnMove() {
    const uint8_t d = CurrentDrawing;
    // Image1MouseMove records the drawing in LoadedViewDrawing as its last step, which a move that
    // ends early does not reach, so the reload can fall due again on the next move. A zoom gesture
    // holds it back, so the view does not change under the zoom box.
    if (LoadedViewDrawing == d || !Jujicursor || ZoomGesture) return;
    CrosshairOffScreen = 1;
    if (d >= 1 && d <= BatchSlot && DrawingScale[d] > 0 && DrawingPaperHeight[d] > 0 && DrawingPaperWidth[d] > 0)
        LoadWorkingView(d);
}

void EvaluateZBox(DrawingWindowBase& w) {
    const std::string text = w.Edit3->text().toStdString();
    std::string value;
    try {
        value = CalculateExpression(text);
        // The conversion runs in 2D too, since it also rejects a result that is not a number and
        // so turns the box to 0.
        const long double v = StrToFloat(value);
        if (Is3DView) ZBoxNonZero = v != 0;
    } catch (const EConvertError&) {
        // The box reads 0 from now on, and so does the flag at once.
        value = "0";
        if (Is3DView) ZBoxNonZero = 0;
    }
    // An empty box stays empty, though in 3D its flag has been set by now.
    if (text.empty()) return;
    const QString shown = QString::fromStdString(value);
    if (w.Edit3->text() != shown) w.Edit3->setText(shown);
}

// What is being typed stays as it is until the box takes Enter or loses the focus.
void EvaluateZBoxOnMove(DrawingWindowBase& w) {
    if (w.Widget()->focusWidget() != w.Edit3) EvaluateZBox(w);
}

void SyncPlaneInputChecks(DrawingWindowBase& w) {
    for (QAction* item : {w.N3D2, w.K105})
        if (item && item->isChecked() != (PlaneInput3D != 0)) item->setChecked(PlaneInput3D != 0);
}

void HideLayerPanels(DrawingWindowBase& w) {
    // The numbers cross: Panel3 goes with Edit7 and Panel4 with Edit6.
    for (auto [panel, box] : {std::pair{w.Panel3, w.Edit7}, std::pair{w.Panel4, w.Edit6}}) {
        if (panel->isHidden()) continue;
        panel->hide();
        box->setReadOnly(true);
        w.image1->Repaint();
        SetStatusText(SavedStatusText);
    }
}

void SyncWholeViewCheck(DrawingWindowBase& w) {
    // This only takes the tick off, and leaves it alone while SkyDlgOpen is set.
    if (QAction* k106 = w.MenuItem("K106"); k106 && !SkyDlgOpen && k106->isChecked()) k106->setChecked(false);
}

void SyncMenus3D(DrawingWindowBase& w) {
    const bool in3D = Is3DView != 0;
    // The dialog is brought up in 3D but is not hidden here on leaving it.
    if (in3D && D3DataDlg && D3DataDlg->isHidden()) D3DataDlg->show();
    for (const char* name : {"K120", "K92", "K118", "K162", "K163", "K3D3"})
        if (QAction* a = w.MenuItem(name); a && a->isEnabled() != in3D) a->setEnabled(in3D);
    if (QAction* k3d1 = w.MenuItem("K3D1"); k3d1 && k3d1->isChecked() != in3D) k3d1->setChecked(in3D);
}

namespace {
// A fly-out closes itself and clears its flag; a flag without its form is cleared here.
template <typename Form> bool closeFlyout(uint8_t flag, Form* form, uint8_t& openFlag) {
    if (!flag) return false;
    if (form) form->close();
    // A flag left set would stop the chain in CloseOneFlyout at this form on each move, and the
    // fly-outs after it would stay open.
    openFlag = 0;
    return true;
}
bool closeShown(QWidget* form) {
    if (!form || form->isHidden()) return false;
    form->close();
    return true;
}
}  // namespace

bool CloseOneFlyout() {
    SwatchOpensGradation = 0;
    // The chain stops at the first form that closes, so its order is the order of closing. With
    // only the stretch and line flags set, this move closes StretchDlg and the next one LineDlg.
    return closeFlyout(StretchFlyoutOpen, StretchDlg, StretchFlyoutOpen) ||
           closeFlyout(ArchitectureFlyoutOpen, KentikuDlg, ArchitectureFlyoutOpen) || closeShown(DensetuDlg) ||
           closeFlyout(SakujoDlgOpen, SakujoDlg, SakujoDlgOpen) ||
           closeFlyout(MentoriDlgOpen, MentoriDlg, MentoriDlgOpen) ||
           closeFlyout(AttributeFlyoutOpen, ZokuseiDlg, AttributeFlyoutOpen) ||
           closeFlyout(FukushaDlgOpen, FukushaDlg, FukushaDlgOpen) || closeFlyout(IdoDlgOpen, IdoDlg, IdoDlgOpen) ||
           closeFlyout(DimensionFlyoutOpen, SunpoDlg, DimensionFlyoutOpen) ||
           closeFlyout(PolygonFlyoutOpen, PolyGDlg, PolygonFlyoutOpen) ||
           closeFlyout(CurveFlyoutOpen, jiyuDlg, CurveFlyoutOpen) ||
           closeFlyout(CircleFlyoutOpen, EnDlg, CircleFlyoutOpen) ||
           closeFlyout(ArcFlyoutOpen, EnkoDlg, ArcFlyoutOpen) || closeFlyout(UndoDlgOpen, UndoDlg, UndoDlgOpen) ||
           closeFlyout(SelectionFlyoutOpen, sentakuDlg, SelectionFlyoutOpen) || closeShown(paturnDlg) ||
           closeShown(C_PaletDlg) || closeFlyout(RectangleFlyoutOpen, SikakuDlg, RectangleFlyoutOpen) ||
           closeFlyout(LineFlyoutOpen, LineDlg, LineFlyoutOpen);
}

void SyncSnapStates(DrawingWindowBase& w) {
    struct Row {
        // A reference, so the row reads the snap flag itself, and the menu item and the palette
        // button are set from one value.
        const uint8_t& on;
        const char* item;
        TSpeedButton* TToolDlg1::*button;
    };
    const Row rows[] = {{SnapOrtho, "K50", &TToolDlg1::ChokkakuBtn},   {SnapEndpoint, "K52", &TToolDlg1::TantenBtn},
                        {SnapIntersection, "K53", &TToolDlg1::KotenBtn}, {SnapMidpoint, "K54", &TToolDlg1::ChutenBtn},
                        {SnapPerpendicular, "K55", &TToolDlg1::SuisenBtn}, {SnapOnLine, "K56", &TToolDlg1::SenjoBtn},
                        {SnapTangent, "K57", &TToolDlg1::SettenBtn},     {SnapGrid, "K95", &TToolDlg1::GridBtn}};
    for (const Row& r : rows) {
        if (QAction* a = w.MenuItem(r.item)) a->setChecked(r.on != 0);
        if (ToolDlg1) (ToolDlg1->*r.button)->SetDown(r.on != 0);
    }
}

void SyncColourSample() {
    if (!ColorDlg) return;
    TShape& s = *ColorDlg->Shape1;
    if (s.PenColor() != PenColour) {
        s.SetPenColor(PenColour);
        ColorDlg->SetPanel3Color(PenColour);
    }
    if (s.PenWidth() != PenWidth) s.SetPenWidth(PenWidth);
    const bool attributeChange = EditCommand == ecChangeAttributes;
    // The fill colour follows only while no pattern image is in use and attributes are not being
    // changed; the pen above follows in either case. Pattern 1 also leaves the sample's colour as
    // it was.
    if (!FillPatternImage && BrushPattern != 1 && !attributeChange && s.BrushColor() != BrushColour)
        s.SetBrushColor(BrushColour);
    if (!FillPatternImage && !attributeChange && s.BrushStyle() != BrushPattern) s.SetBrushStyle(BrushPattern);
    if (FillPatternImage && !attributeChange && !(s.BrushBitmap().image == ColorDlg->theBrushBitmap.image))
        s.SetBrushBitmap(ColorDlg->theBrushBitmap);
    // Releases the button under any tool but the boundary fill; nothing here presses it.
    if (ToolMode != tmBoundaryFill) ColorDlg->SpeedButton1->SetDown(false);
}
