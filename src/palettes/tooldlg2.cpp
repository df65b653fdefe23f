/*
 * Builds the drawing palette from tables: the visible grid, an equipment button beyond the right
 * edge, and hidden buttons that carry the pictures and hints of further tools. Hovering leads to
 * the fly-outs, a press starts a tool from the tool table or opens its option dialog, and the
 * release may hide the palette. The 3D button's caption colour decides whether the switch enters
 * or leaves 3D. Entering replaces the texts of flat entities by a tag and keeps them per drawing;
 * leaving gives them back and undoes the shift to the rotation centre.
 */
#include "palettes/tooldlg2.h"
#include <map>
#include <optional>
#include <string>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "dialogs/partdlgs.h"
#include "dialogs/sikakundlg.h"
#include "dialogs/tatekaikodlg.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "palettes/circledlg.h"
#include "palettes/colordlg.h"
#include "palettes/densetudlg.h"
#include "palettes/flyouts.h"
#include "palettes/optiondlgs.h"
#include "state/palette_settings.h"
#include "palettes/palettelayout.h"
#include "platform/guard.h"
#include "platform/programstate.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/annotation/textdlg.h"
#include "view3d/d3datadlg.h"
#include "view3d/d3optiondlg.h"
#include "state/view3d_settings.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/overlays.h"

namespace {

constexpr int kDrawingPalette = 2;
constexpr int kToolGroup = 30, kD3Group = 31;

// The slot of the open drawing; 0 when none is open, and then nothing
// touches a slot.
uint8_t openDrawing() {
    const uint8_t d = CurrentDrawing;
    // The range is tested first because d indexes the arrays after it. A result other than 0 also
    // promises a list, so callers walk DrawingEntities[d] without a further test.
    return d >= 1 && d <= MaxDrawings && !DrawingSlotFree[d] && DrawingEntities[d] ? d : 0;
}

// An option dialog of a right press: created while its flag is clear (the
// close releases it), shown without waiting, brought forward when open.
template <typename Form> void showOptionDialog(Form*& variable, uint8_t& openFlag) {
    // Flag and pointer are both tested: a set flag with an empty variable makes a new form instead
    // of calling through a null pointer.
    Form* form = openFlag && variable ? variable : MenuForm(variable, true);
    form->show();
    form->raise();
}

// The rectangle and circle buttons' right press drops the tool's step first,
// and its preview with it.
void cancelForDialog() {
    TakeOverlaysOffScreen();
    ToolBusyFlag = FirstPointTaken = 0;
    // The mode is only saved here, not changed; a caller that wants another mode sets it after
    // this call.
    PrevToolMode = ToolMode;
    DrawCancelPending = 1;
}

bool captionIs2D(TColor c) { return c == clWhite || c == clBlack; }

// Closes the palette's fly-outs but `keep`; with `modifyToo` also the modify
// palette's selection and undo fly-outs.
void closeFlyouts(bool modifyToo, std::optional<Flyout> keep = std::nullopt) {
    // An empty keep equals no fly-out, so by default all nine listed here are closed. The
    // equipment fly-out is not among them.
    for (Flyout f : {Flyout::Line, Flyout::Rectangle, Flyout::Circle, Flyout::Arc, Flyout::D3, Flyout::Curve,
                     Flyout::Polygon, Flyout::Dimension, Flyout::Architecture})
        if (f != keep) CloseFlyout(f);
    if (modifyToo) CloseFlyouts({Flyout::Selection, Flyout::Undo});
}

// "3D" in white bold, without a glyph: the 3D button in 2D.
void show2DLook(TSpeedButton* b) {
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(15);
    f.setBold(true);
    b->setFont(f);
    b->setText(QStringLiteral("3D"));
    b->SetCaptionColor(clWhite);
    b->SetGlyph(QImage());
}

// The texts the 3D switch replaced by its tag, by record, and the list they
// lie in: leaving 3D gives back every one still tagged.
struct TaggedTexts {
    const TDList* list = nullptr;
    // Guards the pointers in texts: a list at the same address but with another serial is not the
    // one they point into, and following them could reach records that are gone.
    unsigned long long serial = 0;
    // The keys are the addresses of records, so an entry holds only while its record stays where
    // it is.
    std::map<TDrawEntity*, std::string> texts;
    bool of(const TDList* l) const { return l && l == list && l->Serial == serial; }
};
PerDrawing<TaggedTexts> taggedTexts{};
KEEP_START_VALUE(taggedTexts);

// A filled elliptical arc of a closed figure keeps its turn in Text: data,
// not a place for a tag.
bool textHoldsData(const TDrawEntity& e) { return e.Kind == ekFilledEllipticalArc && e.PolyIndex != 0; }

}  // namespace

TToolDlg2::TToolDlg2(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("ToolDlg2");
    setWindowTitle("DrawBox");
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(15);
    setFont(font);
    setMouseTracking(true);

    Shape11 = new TShape(this, "Shape11", QRect(0, 0, PaletteWidth, 16));
    Shape11->SetBrushColor(16777073);
    Shape11->SetPenColor(16777073);
    Panel1 = MakePaletteTitle(this, "Draw", clTeal);

    using T = TToolDlg2;
    // The order of the entries is the order of the grid: entry i gets left 1 or 27 and top 17 + i
    // / 2 * 25. TextBtn, entry 9, therefore lies at 27, 117.
    makeColumnButtons<T>(this,
                         {{&T::LineBtn, "LineBtn", "直線(右クリック：詳細設定）"},
                          {&T::SikakuBtn, "SikakuBtn", "対角長方形（右クリック：詳細設定）"},
                          {&T::EnkoBtn, "EnkoBtn", "円弧"},
                          {&T::EnBtn, "EnBtn", "中心円（右クリック：詳細設定）"},
                          {&T::D3Btn, "D3Btn", "3D切替"},
                          {&T::JiyuBtn, "JiyuBtn", "自由曲線"},
                          {&T::SunpoBtn, "SunpoBtn", "水平寸法線（右クリック：詳細設定）"},
                          {&T::PolyGBtn, "PolyGBtn", "正三角形（右クリック：詳細設定）"},
                          {&T::KentikuBtn, "KentikuBtn", "平面開口（右クリック：詳細設定）"},
                          {&T::TextBtn, "TextBtn", "ﾃｷｽﾄ"}},
                         kToolGroup);
    // Replaces the group the grid gave it. In kToolGroup, choosing a drawing tool would release
    // the 3D button, and pressing that would release the tool.
    D3Btn->GroupIndex = kD3Group;
    // The equipment button shares the architecture button's row beyond the
    // width; the draw-command sets swap the two.
    DensetuBtn = new TSpeedButton(this, "DensetuBtn", 64, KentikuBtn->Top(), ColumnButtonSize);
    DensetuBtn->setToolTip(QStringLiteral("照度計算"));
    DensetuBtn->GroupIndex = kToolGroup;

    LineBtn->SetGlyph(PalettePicture("chokusen_bmp"));
    SikakuBtn->SetGlyph(PalettePicture("chohokei_bmp"));
    EnBtn->SetGlyph(PalettePicture("en1_bmp"));
    EnkoBtn->SetGlyph(PalettePicture("enko1_bmp"));
    JiyuBtn->SetGlyph(PalettePicture("jiyukyokusen_bmp"));
    PolyGBtn->SetGlyph(PalettePicture("sankaku_bmp"));
    KentikuBtn->SetGlyph(PalettePicture("kaiko_bmp"));
    SunpoBtn->SetGlyph(PalettePicture("sunpo1_bmp"));
    DensetuBtn->SetGlyph(PalettePicture("densetu_bmp"));

    show2DLook(D3Btn);
    QFont textFont(QStringLiteral("ＭＳ Ｐ明朝"));
    textFont.setPixelSize(23);
    TextBtn->setFont(textFont);
    TextBtn->setText(QStringLiteral("T"));
    TextBtn->SetCaptionColor(clMaroon);

    struct Variant {
        TSpeedButton* T::*member;
        const char* name;
        const char* picture;
        const char* hint;
    };
    static const Variant variants[] = {
        {&T::LineBtn2, "LineBtn2", "chokusen2_bmp", "２線"},
        {&T::LineBtn3, "LineBtn3", "polyline_bmp", "ポリライン"},
        {&T::LineBtn4, "LineBtn4", "heikosen_bmp", "平行線"},
        {&T::LineBtn5, "LineBtn5", "suisen_bmp", "垂線"},
        {&T::LineBtn6, "LineBtn6", "chusinsen_bmp", "中心線"},
        {&T::SikakuBtn2, "SikakuBtn2", "chohokei2_bmp", "中心長方形"},
        {&T::SikakuBtn3, "SikakuBtn3", "chohokei3_bmp", "辺長方形"},
        {&T::SikakuBtn4, "SikakuBtn4", "seihokei_bmp", "対角正方形"},
        {&T::SikakuBtn5, "SikakuBtn5", "seihokei2_bmp", "中心正方形"},
        {&T::SikakuBtn6, "SikakuBtn6", "seihokei3_bmp", "辺正方形"},
        {&T::EnBtn2, "EnBtn2", "en2_bmp", "直径円"},
        {&T::EnBtn3, "EnBtn3", "en3_bmp", "三点円"},
        {&T::EnBtn4, "EnBtn4", "en4_bmp", "内接円"},
        {&T::EnBtn5, "EnBtn5", "daen1_bmp", "中心楕円"},
        {&T::EnBtn6, "EnBtn6", "daen1_bmp", ""},
        {&T::EnBtn7, "EnBtn7", "daen2_bmp", "内接楕円"},
        {&T::EnBtn8, "EnBtn8", "kyu_bmp", "球"},
        {&T::EnBtn9, "EnBtn9", "hankyu_bmp", "半球"},
        {&T::Enko2Btn, "Enko2Btn", "enko2_bmp", "3点円弧"},
        {&T::Enko3Btn, "Enko3Btn", "oogi_bmp", "扇形"},
        {&T::Enko4Btn, "Enko4Btn", "daenko_bmp", "楕円弧"},
        {&T::jiyubtn2, "jiyubtn2", "spline1_bmp", "開スプライン"},
        {&T::JiyuBtn3, "JiyuBtn3", "spline2_bmp", "閉スプライン"},
        {&T::JiyuBtn4, "JiyuBtn4", "sine_bmp", "サイン曲線"},
        {&T::JiyuBtn5, "JiyuBtn5", "parabola_bmp", "放物線"},
        {&T::JiyuBtn6, "JiyuBtn6", "freehand_bmp", "フリーハンド"},
        {&T::JiyuBtn7, "JiyuBtn7", "bezier_bmp", "ベジェ曲線"},
        {&T::PolyGBtn2, "PolyGBtn2", "gokaku_bmp", "正五角形"},
        {&T::PolyGBtn3, "PolyGBtn3", "rokkaku_bmp", "正六角形"},
        {&T::PolyGBtn4, "PolyGBtn4", "takaku_bmp", ""},
        {&T::PolyGBtn5, "PolyGBtn5", "hosigata_bmp", "星型"},
        {&T::PolyGBtn6, "PolyGBtn6", "polygon_bmp", "ポリゴン"},
        {&T::PolyGBtn7, "PolyGBtn7", "hensankaku_bmp", "辺三角形"},
        {&T::SunpoBtn2, "SunpoBtn2", "sunpo2_bmp", "垂直寸法線"},
        {&T::SunpoBtn3, "SunpoBtn3", "sunpo3_bmp", "斜め寸法線"},
        {&T::SunpoBtn4, "SunpoBtn4", "kyori_bmp", "距離測定"},
        {&T::SunpoBtn5, "SunpoBtn5", "menseki_bmp", "面積測定"},
        {&T::SunpoBtn6, "SunpoBtn6", "kakudo_bmp", "角度測定"},
        {&T::SunpoBtn7, "SunpoBtn7", "ten_bmp", "点"},
        {&T::SunpoBtn8, "SunpoBtn8", "chokkei_bmp", "直径寸法"},
        {&T::SunpoBtn9, "SunpoBtn9", "hankei_bmp", "半径寸法"},
        {&T::SunpoBtn10, "SunpoBtn10", "sansha_bmp", "三斜計算"},
        {&T::SunpoBtn11, "SunpoBtn11", "yajirusi_bmp", "矢印"},
        {&T::KentikuBtn2, "KentikuBtn2", "door_bmp", "ドア"},
        {&T::KentikuBtn3, "KentikuBtn3", "hasira_bmp", "鉄骨部材"},
        {&T::KentikuBtn4, "KentikuBtn4", "kabe_bmp", "壁"},
        {&T::KentikuBtn5, "KentikuBtn5", "kaidan_bmp", "階段"},
        {&T::KentikuBtn6, "KentikuBtn6", "sugata_bmp", "建具姿"},
        {&T::KentikuBtn7, "KentikuBtn7", "yane_bmp", "屋根"},
        {&T::KentikuBtn8, "KentikuBtn8", "stamp_bmp", "スタンプ"},
        {&T::KentikuBtn9, "KentikuBtn9", "hikidasi_bmp", "引き出し線"},
        {&T::KentikuBtn10, "KentikuBtn10", "tatekaiko_bmp", "断面開口"},
        {&T::KentikuBtn11, "KentikuBtn11", "nitiei_bmp", "日影図"},
        {&T::KentikuBtn12, "KentikuBtn12", "tenku_bmp", "天空図"},
    };
    // No mouse handlers are connected to these, unlike the buttons of the table further down; here
    // they only receive their picture, hint and group.
    for (const Variant& v : variants) {
        TSpeedButton* b = makeFlyoutButton(this, v.name, v.picture);
        b->setToolTip(QString::fromUtf8(v.hint));
        b->GroupIndex = kToolGroup;
        this->*v.member = b;
    }

    using Down = void (T::*)(Qt::MouseButton, TShiftState, int, int);
    using Move = void (T::*)(TShiftState, int, int);
    struct Handlers {
        TSpeedButton* T::*button;
        Move move;
        Down down, up;
    };
    // Three buttons have no press handler: the equipment button answers to Click, and the 3D and
    // text buttons do their work on the release. The loop below must therefore test down before
    // connecting it.
    static const Handlers handlers[] = {
        {&T::LineBtn, &T::LineBtnMouseMove, &T::LineBtnMouseDown, &T::LineBtnMouseUp},
        {&T::SikakuBtn, &T::SikakuBtnMouseMove, &T::SikakuBtnMouseDown, &T::SikakuBtnMouseUp},
        {&T::EnkoBtn, &T::EnkoBtnMouseMove, &T::EnkoBtnMouseDown, &T::EnkoBtnMouseUp},
        {&T::EnBtn, &T::EnBtnMouseMove, &T::EnBtnMouseDown, &T::EnBtnMouseUp},
        {&T::JiyuBtn, &T::JiyuBtnMouseMove, &T::JiyuBtnMouseDown, &T::JiyuBtnMouseUp},
        {&T::SunpoBtn, &T::SunpoBtnMouseMove, &T::SunpoBtnMouseDown, &T::SunpoBtnMouseUp},
        {&T::PolyGBtn, &T::PolyGBtnMouseMove, &T::PolyGBtnMouseDown, &T::PolyGBtnMouseUp},
        {&T::KentikuBtn, &T::KentikuBtnMouseMove, &T::KentikuBtnMouseDown, &T::KentikuBtnMouseUp},
        {&T::DensetuBtn, &T::DensetuBtnMouseMove, nullptr, &T::DensetuBtnMouseUp},
        {&T::D3Btn, &T::D3BtnMouseMove, nullptr, &T::D3BtnMouseUp},
        {&T::TextBtn, &T::TextBtnMouseMove, nullptr, &T::TextBtnMouseUp},
    };
    for (const Handlers& h : handlers) {
        TSpeedButton* b = this->*h.button;
        ConnectGuarded(b, &TSpeedButton::mouseMove, this, h.move);
        if (h.down) ConnectGuarded(b, &TSpeedButton::mouseDown, this, h.down);
        ConnectGuarded(b, &TSpeedButton::mouseUp, this, h.up);
    }
    ConnectGuarded(DensetuBtn, &TSpeedButton::Click, this, &T::DensetuBtnClick);
    ConnectGuarded(Panel1, &TPanel::mouseDown, this, &T::Panel1MouseDown);
    ConnectGuarded(Panel1, &TPanel::mouseMove, this, &T::Panel1MouseMove);
    ConnectGuarded(Panel1, &TPanel::mouseUp, this, &T::Panel1MouseUp);

    FormCreate();
}

// ---- Form ------------------------------------------------------------------

void TToolDlg2::FormCreate() {
    PlacePaletteByDefault(this, kDrawingPalette, Drag);
    FlyoutChosen = 0;
    qApp->setProperty("HelpFile", "Qelva.hlp");
}

void TToolDlg2::FormShow() {
    PaletteShown(this, kDrawingPalette, Drag);
    // While this is 0, hovering over the equipment button presses it and can open its fly-out, so
    // each showing starts with that allowed.
    FlyoutChosen = 0;
}

void TToolDlg2::FormClose() { PaletteClosed(kDrawingPalette); }

void TToolDlg2::FormActivate() { PaletteActivated(kDrawingPalette); }

void TToolDlg2::FormMouseMove(TShiftState, int, int) { SetScreenCursor(crDefault); }

void TToolDlg2::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QWidget::showEvent(e);
}

void TToolDlg2::closeEvent(QCloseEvent* e) {
    RunGuarded([this] { FormClose(); });
    QWidget::closeEvent(e);
}

void TToolDlg2::changeEvent(QEvent* e) {
    // Losing the activation raises the same event and is left out, so the help context is set only
    // when the palette becomes the active window.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
    QWidget::changeEvent(e);
}

void TToolDlg2::mouseMoveEvent(QMouseEvent* e) {
    RunGuarded([&] {
        FormMouseMove(ShiftStateOf(e->modifiers(), e->buttons()), int(e->position().x()), int(e->position().y()));
    });
    QWidget::mouseMoveEvent(e);
}

void TToolDlg2::Panel1MouseDown(Qt::MouseButton Button, TShiftState, int X, int Y) {
    PaletteTitleDown(kDrawingPalette, Drag, Button, X, Y);
}

void TToolDlg2::Panel1MouseMove(TShiftState, int X, int Y) {
    PaletteTitleMove(kDrawingPalette, Drag, X, Y);
    // Done on each move over the title, with or without a drag, so that no fly-out of this palette
    // stays open beside a window that is leaving its place.
    closeFlyouts(false);
}

void TToolDlg2::Panel1MouseUp(Qt::MouseButton Button, TShiftState, int, int) {
    PaletteTitleUp(kDrawingPalette, Drag, Button);
}

// ---- Starters ----------------------------------------------------------------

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

// ---- Buttons -----------------------------------------------------------------

// The automatic palettes hide after a left click on a tool button.
void TToolDlg2::autoHide(Qt::MouseButton button) {
    // The right button is left out because its press may have opened an option dialog. This is a
    // hide and not a close, so FormClose does not run and the palette's size entries are not set
    // to 0.
    if (ToolBox3 && button == Qt::LeftButton) hide();
}

void TToolDlg2::LineBtnMouseMove(TShiftState, int, int Y) { FlyoutParentHover(Flyout::Line, Y); }
void TToolDlg2::LineBtnMouseDown(Qt::MouseButton Button, TShiftState, int, int) {
    // The tool starts on the press already, and autoHide follows on the release; hiding on the
    // press would take the button away while it is still held.
    if (Button == Qt::RightButton) showOptionDialog(SingleLineDlg, SingleLineDlgOpen);
    else SelectLineTool();
}
void TToolDlg2::LineBtnMouseUp(Qt::MouseButton Button, TShiftState, int, int) { autoHide(Button); }

void TToolDlg2::SikakuBtnMouseMove(TShiftState, int, int Y) { FlyoutParentHover(Flyout::Rectangle, Y); }
void TToolDlg2::SikakuBtnMouseDown(Qt::MouseButton Button, TShiftState, int, int) {
    if (Button != Qt::RightButton) {
        SelectRectangleTool();
        return;
    }
    cancelForDialog();
    // The open fly-out goes before the settings appear. The pointer is tested too, since the flag
    // alone does not prove that the form exists.
    if (RectangleFlyoutOpen && SikakuDlg) SikakuDlg->close();
    showOptionDialog(Sikaku_NDlg, SikakuNDlgOpen);
}
void TToolDlg2::SikakuBtnMouseUp(Qt::MouseButton Button, TShiftState, int, int) { autoHide(Button); }

void TToolDlg2::EnkoBtnMouseMove(TShiftState, int, int Y) { FlyoutParentHover(Flyout::Arc, Y); }
// The arc has no option dialog on this button, so a right press starts the tool just like a left
// one; the curve button below works the same way.
void TToolDlg2::EnkoBtnMouseDown(Qt::MouseButton, TShiftState, int, int) { SelectArcTool(); }
void TToolDlg2::EnkoBtnMouseUp(Qt::MouseButton Button, TShiftState, int, int) { autoHide(Button); }

void TToolDlg2::EnBtnMouseMove(TShiftState, int, int Y) { FlyoutParentHover(Flyout::Circle, Y); }
void TToolDlg2::EnBtnMouseDown(Qt::MouseButton Button, TShiftState, int, int) {
    if (Button != Qt::RightButton) {
        SelectCircleTool();
        return;
    }
    // The dialog sees the edit-command mode while it is made and shown.
    cancelForDialog();
    // cancelForDialog has already stored the mode from before the press in PrevToolMode, so this
    // passing value does not end up there.
    ToolMode = tmEditCommand;
    showOptionDialog(CircleDlg, CircleDlgOpen);
    // The circle is the tool chosen: no command before it goes on selecting under it.
    ToolMode = tmCircleByDiameter;
    EditCommand = ecNone;
    ToolSwitched = 1;
}
void TToolDlg2::EnBtnMouseUp(Qt::MouseButton Button, TShiftState, int, int) { autoHide(Button); }

void TToolDlg2::JiyuBtnMouseMove(TShiftState, int, int Y) { FlyoutParentHover(Flyout::Curve, Y); }
void TToolDlg2::JiyuBtnMouseDown(Qt::MouseButton, TShiftState, int, int) { SelectCurveTool(); }
void TToolDlg2::JiyuBtnMouseUp(Qt::MouseButton Button, TShiftState, int, int) { autoHide(Button); }

void TToolDlg2::SunpoBtnMouseMove(TShiftState, int, int Y) { FlyoutParentHover(Flyout::Dimension, Y); }
void TToolDlg2::SunpoBtnMouseDown(Qt::MouseButton Button, TShiftState, int, int) {
    // A second right press, with the settings open, starts the tool.
    if (Button == Qt::RightButton && !SunpoNDlgOpen) showOptionDialog(SunpoNDlg, SunpoNDlgOpen);
    else SelectDimensionTool();
}
void TToolDlg2::SunpoBtnMouseUp(Qt::MouseButton Button, TShiftState, int, int) { autoHide(Button); }

void TToolDlg2::PolyGBtnMouseMove(TShiftState, int, int Y) { FlyoutParentHover(Flyout::Polygon, Y); }
void TToolDlg2::PolyGBtnMouseDown(Qt::MouseButton Button, TShiftState, int, int) {
    if (Button == Qt::RightButton) showOptionDialog(TakakukeiDlg, TakakukeiDlgOpen);
    else SelectTriangleTool();
}
void TToolDlg2::PolyGBtnMouseUp(Qt::MouseButton Button, TShiftState, int, int) { autoHide(Button); }

void TToolDlg2::KentikuBtnMouseMove(TShiftState, int, int Y) {
    FlyoutParentHover(Flyout::Architecture, Y);
}
void TToolDlg2::KentikuBtnMouseDown(Qt::MouseButton Button, TShiftState, int, int) {
    if (Button == Qt::RightButton) showOptionDialog(KaikoDlg, KaikoDlgOpen);
    else SelectPlanOpeningTool();
}
void TToolDlg2::KentikuBtnMouseUp(Qt::MouseButton Button, TShiftState, int, int) { autoHide(Button); }

void TToolDlg2::DensetuBtnMouseMove(TShiftState, int, int) {
    TFlyout* equipment = FlyoutForm(Flyout::Equipment);
    // The button is looked up by its object name in the fly-out; without a fly-out form, or
    // without that name in it, nothing is released.
    if (auto* first = equipment ? equipment->findChild<TSpeedButton*>("DensetuBtn2") : nullptr) first->SetDown(false);
    if (equipment) equipment->repaint();
    repaint();
    SetScreenCursor(crDefault);
    // Once a fly-out choice has been made, hovering no longer presses the button. The test after
    // it then lets the fly-out open only if the equipment button is still the one that is down.
    if (!FlyoutChosen) DensetuBtn->PressInGroup();
    if (!DensetuBtn->Down()) return;
    ToolDisplayStale = 1;
    // The palette's button takes over the picture of the fly-out's Spare button; when ShowFlyout
    // returns nullptr the old picture stays.
    if (TFlyout* shown = ShowFlyout(Flyout::Equipment)) DensetuBtn->SetGlyph(shown->Spare()->Glyph());
    // The architecture fly-out stays open beside it.
    CloseFlyouts({Flyout::Polygon, Flyout::Line, Flyout::Rectangle, Flyout::Circle, Flyout::Arc, Flyout::D3,
                  Flyout::Curve, Flyout::Dimension, Flyout::Selection, Flyout::Undo});
}
void TToolDlg2::DensetuBtnMouseUp(Qt::MouseButton Button, TShiftState, int, int) { autoHide(Button); }
void TToolDlg2::DensetuBtnClick() { SetStatusText("ver 1.04では機能しません。"); }

void TToolDlg2::D3BtnMouseMove(TShiftState, int, int) {
    repaint();
    SetScreenCursor(crDefault);
    // The caption colour stands for the mode here as in ToggleD3Mode, so in 2D the pointer opens
    // no 3D fly-out and closes no other one.
    if (captionIs2D(D3Btn->CaptionColor())) return;
    if (!D3FlyoutOpen) ShowFlyout(Flyout::D3);
    // D3 is excepted, or the fly-out shown one line earlier would be closed again by the same
    // move.
    closeFlyouts(false, Flyout::D3);
    SetStatusText("");
}

// A right release on the fixed viewpoint's look opens the 3D options; every
// other release switches the view.
void TToolDlg2::D3BtnMouseUp(Qt::MouseButton Button, TShiftState, int, int) {
    if (Button == Qt::RightButton && D3Btn->text() == QStringLiteral("Fix")) {
        // The return follows even when the dialog does not exist, so a right release on this look
        // does not switch the view.
        if (D3optionDlg) D3optionDlg->show();
        return;
    }
    // The menu item's switch: the view shown anew at once, the menu's check with it.
    MainWindow* main = TheMainWindow();
    DrawingWindowBase* w = main ? main->ActiveDrawingWindow() : nullptr;
    // The item is used only if the active window shows the current drawing, as triggering it in
    // another window would act for the wrong one. With no such window, or with the item missing or
    // disabled, the switch is made directly.
    QAction* item = w && w->Slot() == CurrentDrawing ? w->MenuItem("K3D1") : nullptr;
    if (item && item->isEnabled()) item->trigger();
    else ToggleD3Mode();
}

void TToolDlg2::TextBtnMouseMove(TShiftState, int, int) {
    repaint();
    closeFlyouts(true);
}

void TToolDlg2::TextBtnMouseUp(Qt::MouseButton, TShiftState, int, int) {
    // An entity counts as selected when it is live at the drawing's step and has the pick colour.
    // Without an open drawing both stay false, which below is treated like an empty selection.
    bool selected = false, textSelected = false;
    if (const uint8_t d = openDrawing())
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Colour == PickColour) {
                selected = true;
                textSelected = textSelected || e.Kind == ekText;
            }
    // While an attribute command runs there are three outcomes. Nothing selected: the command ends
    // and the text tool starts. A selection without text: a warning, and the command goes on
    // without the text tool. A selection with text: the command is kept and the text tool starts
    // under it.
    const bool attributes = EditCommand == ecChangeAttributes || EditCommand == ecApplyAttributes;
    if (attributes && !selected) {
        SetStatusText(EditCommand == ecChangeAttributes
                          ? "選択要素がないので属性変更コマンドを解除しました。"
                          : "選択要素がないので「現属性に変更」コマンドを解除しました。");
        EditCommand = ecNone;
    } else if (attributes && !textSelected) {
        StatusWarning = 1;
        SetStatusText("選択要素に文字がないのでテキスト変更はできません。");
        return;
    }
    if (EditCommand != ecChangeAttributes && EditCommand != ecApplyAttributes) EditCommand = ecNone;
    if (ToolMode == tmLeaderLine) ToolMode = tmEditCommand;
    PlaceTextDialogBeside(this);
    SelectTextTool();
}

// ---- 3D switch ---------------------------------------------------------------

// The 3D button's caption colour holds the mode: white or black in 2D, red in 3D.
void TToolDlg2::ToggleD3Mode() {
    TypedPointPending = 0;
    const TColor mode = D3Btn->CaptionColor();
    // enter3D turns the caption red and leave3D turns it white, so the next call goes the other
    // way. When openDrawing gives 0 the mode still switches, but no entity is touched.
    if (captionIs2D(mode)) enter3D(openDrawing());
    else if (mode == clRed) leave3D(openDrawing());
    SetStatusText("");
    InputPhase = 1;
}

void TToolDlg2::GiveBackTaggedTexts(uint8_t d) {
    TaggedTexts& kept = taggedTexts[d];
    // The kept pointers are followed only if the slot still holds the list they came from. A text
    // that no longer reads 2d was changed in the meantime and is left as it is.
    if (kept.of(DrawingEntities[d]))
        for (auto& [e, text] : kept.texts)
            if (e->Text == "2d") e->Text = std::move(text);
    // Emptied even when the list did not match, so old pointers are not kept for later; a second
    // call finds nothing to give back.
    kept = {};
}

// Changes the button alone: Is3DView, the entities and their tags stay as they are. With the
// caption white again, the next ToggleD3Mode enters 3D.
void TToolDlg2::Show2DSwitch() {
    show2DLook(D3Btn);
    D3Btn->SetDown(false);
}

void TToolDlg2::enter3D(uint8_t d) {
    // Flat entities are tagged as drawn in 2D; texts and lines with a height are not.
    if (d)
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            // Only steps from 1 to the drawing's own are taken: at step 5 the entities of steps 1
            // to 5 pass, while those of -1, 0 and 6 are skipped. Entities with a face number are
            // skipped as well.
            if (e.Step <= 0 || e.Step > DrawingStep[d] || e.FillNo != 0 || e.Kind == ekText) continue;
            if (e.Kind == ekLine && (e.Z1 != 0 || e.Z2 != 0)) continue;
            // An entity that already reads 2d must not be tagged again, since the map would then
            // keep the tag in place of a real text.
            if (textHoldsData(e) || e.Text == "2d") continue;
            TaggedTexts& kept = taggedTexts[d];
            // Entries belonging to another list are dropped before the first new one is added,
            // because pointers into two lists must not mix under one serial.
            if (!kept.of(DrawingEntities[d])) kept = {DrawingEntities[d], DrawingEntities[d]->Serial, {}};
            // The text has to leave the entity before the tag overwrites it. For an entity reading
            // abc the map then holds abc and the entity 2d, until GiveBackTaggedTexts puts abc
            // back.
            kept.texts.emplace(&e, std::move(e.Text));
            e.Text = "2d";
        }
    D3Btn->SetCaptionColor(clRed);
    Is3DView = 1;
    D3OpaqueFaces = 1;
    SweepAfterDrawing = 1;
    PrevToolMode = ToolMode;
    // The snap palette refuses to switch these two in 3D, but they may still be on from 2D, so
    // they are cleared here.
    SnapIntersection = SnapOnLine = 0;
    if (D3DataDlg) D3DataDlg->show();
    ToolBusyFlag = FirstPointTaken = 0;
    ToolSwitched = 1;
    D3CoordAngle = DrawCoordAngle1 = DrawCoordAngle2 = 0;
    View3DRotation = View3DRotationStart = 0;
    View3DElevation = View3DElevationStart = 0.1f;
    Render3DMode = 0;
    // Twice the paper's width at the drawing's scale: a width of 420 and a denominator of 100 give
    // 84000.
    View3DFactor = PaperWidth * 2 * ScaleDenominator;
    PreviewOffScreen = 1;
    ViewDistanceInfinite = 0;
    WorkPlaneMode = 0;
    // The plan on the screen gives way to the view at the window's next tick.
    FullRedrawPending = 1;
}

void TToolDlg2::leave3D(uint8_t d) {
    if (d) {
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            if (e.Step <= 0) continue;
            // A step of -1 lies below the range from 1 upward that the loops here accept, so these
            // entities drop out of later passes.
            if (e.Text == "kage") e.Step = -1;
            // What follows is for the lines of a face only; every other entity keeps its saved
            // colour, pattern and draw mode.
            if (e.Kind != ekLine || e.FillNo <= 0) continue;
            // A face line picked in 3D keeps its own colour for the pick's end.
            if (!InPickColour(e)) e.SavedColour = 0;
            e.Pattern = e.DrawMode = 0;
        }
        // Comes after the loop above: a kept text that happened to read kage would otherwise be
        // taken there for the mark, and its entity would be retired.
        GiveBackTaggedTexts(d);
        // Back from around the rotation centre.
        DrawingWindowBase::ShiftByRotationCentre(d, D3CentreX, D3CentreY);
    }
    // The origin takes up the centre while it still has its value: an origin of 10, 20 and a
    // centre of 100, 50 give 110, 70.
    ViewOriginX += D3CentreX;
    ViewOriginY += D3CentreY;
    if (d) {
        // The drawing's own copy of the origin must follow the shift too; with d at 0 there is no
        // drawing to keep one.
        DrawingViewX[d][0] = ViewOriginX;
        DrawingViewY[d][0] = ViewOriginY;
    }
    // Cleared only now that the entities and the origin have both used it; with the centre at 0,
    // leaving again would shift nothing.
    D3CentreX = D3CentreY = 0;
    show2DLook(D3Btn);
    Is3DView = 0;
    // The plan's figures are no faces: the last face's number left in the
    // template would mark them as drawn in 3D, and the next 3D view would
    // sort their edges out of their chains.
    EntityTemplate.FillNo = 0;
    ViewpointMoveMode = 0;
    if (D3DataDlg) D3DataDlg->close();
    // The 3D fly-out goes with the mode, as hovering over the button opens it only while the
    // caption is not in a 2D colour.
    CloseFlyout(Flyout::D3);
    ViewRebuild = 1;
    CacheBitmapStale = 1;
    // Nothing is drawn here; as on entering 3D, the new picture waits for the window's next tick.
    FullRedrawPending = 1;
}
