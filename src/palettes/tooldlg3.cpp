/*
 * Builds a small tool palette from tables and turns mouse input on its buttons into program state.
 * The constructor walks the button and glyph tables, stores each created button in its own field
 * and connects the handlers. A press either starts a tool through StartTool, sets a request or
 * filter variable, or opens an options form. Hovering is table-driven as well: one shared routine
 * looks up the button's row, closes other fly-outs and may open the button's own. FlyoutChosen is
 * shared state that stops a hover from pressing buttons until the palette is shown again or the
 * variable is otherwise cleared. Title-band dragging and placement are handed to the common
 * palette routines.
 */
#include "palettes/tooldlg3.h"
#include <optional>
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "platform/guard.h"
#include "palettes/editoptiondlgs.h"
#include "palettes/flyouts.h"
#include "state/palette_settings.h"
#include "palettes/colordlg.h"
#include "palettes/palettelayout.h"
#include <QCloseEvent>
#include "platform/cursors.h"
#include "tools/annotation/textdlg.h"
#include "state/requests.h"
#include "state/overlays.h"

namespace {

// Every shared palette call below passes this number, so placement, dragging, activation and
// closing all refer to the same palette.
constexpr int kPalette = 3;   // the modify palette in the column

using T = TToolDlg3;
using Press = void (T::*)(Qt::MouseButton);

// The ten buttons in reading order, two a row.
struct ButtonRow {
    // A pointer to member, so that one static table can fill the fields of whichever instance is
    // being constructed.
    TSpeedButton* T::*button;
    const char* name;
    const char* hint;
    const char* picture;
    Press down;
};
// The order matters: the row's index is the position handed to makeColumnButton. TrimBtn has index
// 2, for example, and so starts the second row.
const ButtonRow kButtons[] = {
    {&T::SentakuBtn, "SentakuBtn", "全選択", "sentaku1_bmp", &T::SentakuBtnMouseDown},
    {&T::UndoBtn, "UndoBtn", "Undo", "undo_bmp", &T::UndoBtnMouseDown},
    {&T::TrimBtn, "TrimBtn", "トリム", "trim_bmp", &T::TrimBtnMouseDown},
    {&T::SakujoBtn, "SakujoBtn", "削除（線全削除）", "sakujo_bmp", &T::SakujoBtnMouseDown},
    {&T::ZokuseiBtn, "ZokuseiBtn", "属性変更", "zokusei1_bmp", &T::ZokuseiBtnMouseDown},
    {&T::FukushaBtn, "FukushaBtn", "平行複写（右クリック：詳細設定）", "fukusha_bmp", &T::FukushaBtnMouseDown},
    {&T::MentoriBtn, "MentoriBtn", "面取(右クリック：詳細設定）", "mentori1_bmp", &T::MentoriBtnMouseDown},
    {&T::IdoBtn, "IdoBtn", "平行移動（右クリック：詳細設定）", "Ido_bmp", &T::IdoBtnMouseDown},
    {&T::HorakuBtn, "HorakuBtn", "包絡処理（右クリック：詳細設定）", "horaku_bmp", &T::HorakuBtnMouseDown},
    {&T::StretchBtn, "StretchBtn", "ｽﾄﾚｯﾁ", "stretch_bmp", &T::StretchBtnMouseDown},
};

struct GlyphRow {
    TSpeedButton* T::*button;
    const char* name;
    const char* hint;
    const char* picture;
};
// The names are lookup keys too: the hover code finds SakujoYobi, IdoYobi and FukushaYobi by name,
// so renaming one here means changing its row in kHovers.
const GlyphRow kGlyphs[] = {
    {&T::UndoBtn2, "UndoBtn2", "Redo", "redo_bmp"},
    {&T::UndoYobi, "UndoYobi", "Undo", "undo_bmp"},
    {&T::SakujoBtn2, "SakujoBtn2", "線部分削除", "bubunsakujo_bmp"},
    {&T::SakujoBtn3, "SakujoBtn3", "線切断", "cut_bmp"},
    {&T::SakujoYobi, "SakujoYobi", "全削除", "sakujo_bmp"},
    {&T::SakujoBtn4, "SakujoBtn4", "矩形切抜", "kukeikirinuki_bmp"},
    {&T::SakujoBtn5, "SakujoBtn5", "円形切抜", "enkeikirinuki_bmp"},
    {&T::SakujoBtn6, "SakujoBtn6", "ポリゴン切抜", "polygonkirinuki_bmp"},
    {&T::IdoBtn2, "IdoBtn2", "回転移動", "kaitenido_bmp"},
    {&T::IdoBtn3, "IdoBtn3", "反転移動", "hantenido_bmp"},
    {&T::IdoBtn4, "IdoBtn4", "画面移動", "gamenido_bmp"},
    {&T::IdoBtn5, "IdoBtn5", "他図面に移動", "zumenido_bmp"},
    {&T::IdoBtn6, "IdoBtn6", "Z軸移動", "zido_bmp"},
    {&T::IdoBtn7, "IdoBtn7", "", "zengoido_bmp"},
    {&T::IdoYobi, "IdoYobi", "平行移動", "Ido_bmp"},
    {&T::FukushaBtn2, "FukushaBtn2", "回転複写", "kaitencopy_bmp"},
    {&T::FukushaBtn3, "FukushaBtn3", "反転複写", "hantencopy_bmp"},
    {&T::FukushaBtn4, "FukushaBtn4", "分割線", "bunkatu_bmp"},
    {&T::FukushaBtn5, "FukushaBtn5", "他図面にコピー", "zumencopy_bmp"},
    {&T::FukushaBtn6, "FukushaBtn6", "Z軸コピー", "zcopy_bmp"},
    {&T::FukushaYobi, "FukushaYobi", "平行複写", "fukusha_bmp"},
    {&T::StretchBtn2, "StretchBtn2", "複線化", "fukusen_bmp"},
    {&T::StretchBtn3, "StretchBtn3", "線伸縮", "sinshuku_bmp"},
    {&T::StretchBtn4, "StretchBtn4", "図伸縮", "zusinshuku_bmp"},
    {&T::StretchBtn5, "StretchBtn5", "曲線化", "kyokusenka_bmp"},
    {&T::StretchBtn6, "StretchBtn6", "頂点追加", "chotentuika_bmp"},
    {&T::ZokuseiBtn2, "ZokuseiBtn2", "現属性に変更", "zokusei2_bmp"},
    {&T::ZokuseiBtn3, "ZokuseiBtn3", "線種取得", "lineget_bmp"},
    {&T::ZokuseiBtn4, "ZokuseiBtn4", "レイヤー取得", "layerget_bmp"},
    {&T::ZokuseiBtn5, "ZokuseiBtn5", "塗色取得", "brushget_bmp"},
    {&T::ZokuseiBtn6, "ZokuseiBtn6", "軸角取得", "kakuget_bmp"},
    {&T::MentoriBtn2, "MentoriBtn2", "突合", "tukiawase_bmp"},
    {&T::SentakuBtn2, "SentakuBtn2", "文字選択", "sentaku2_bmp"},
    {&T::SentakuBtn3, "SentakuBtn3", "文字・ﾋﾞｯﾄﾏﾌﾟ以外選択", "sentaku3_bmp"},
    {&T::SentakuBtn4, "SentakuBtn4", "ﾋﾞｯﾄﾏｯﾌﾟ選択", "sentaku4_bmp"},
};

// What hovering a button does. Buttons with a band open their fly-out only
// while the pointer is 3 < y < 22 inside them and close it outside.
struct HoverRow {
    TSpeedButton* T::*button;
    std::optional<Flyout> flyout;
    // InBand presses the button only inside the band, Always presses it anywhere on the button,
    // and Never puts it back up on each hover. The first two press nothing while FlyoutChosen is
    // set.
    enum Pressing : uint8_t { InBand, Always, Never } pressing;
    bool opensWhenUp;         // the fly-out opens whether or not the button is down
    bool previewOffScreen;
    // Applies to buttons without a fly-out too, because the flag is raised before the hover
    // routine checks for one.
    bool displayStale;
    // Whether the hover puts a glyph back on the button, taken from the source named by glyphFrom.
    bool glyph;
    const char* glyphFrom;    // a hidden button of the palette; nullptr: the fly-out's spare
    bool closesArchitectureAndText;
    bool repaintsMain;
};
using H = HoverRow;
const HoverRow kHovers[] = {
    {&T::SentakuBtn, Flyout::Selection, H::InBand, false, true, false, true, nullptr, true, true},
    {&T::UndoBtn, Flyout::Undo, H::Never, true, true, false, false, nullptr, true, true},
    {&T::SakujoBtn, Flyout::Delete, H::Always, false, true, true, true, "SakujoYobi", false, true},
    {&T::IdoBtn, Flyout::Move, H::Always, false, true, true, true, "IdoYobi", false, true},
    {&T::FukushaBtn, Flyout::Copy, H::Always, false, true, true, true, "FukushaYobi", false, true},
    {&T::ZokuseiBtn, Flyout::Attribute, H::Always, false, true, true, true, nullptr, false, true},
    {&T::StretchBtn, Flyout::Stretch, H::Always, false, true, true, true, nullptr, false, true},
    {&T::MentoriBtn, Flyout::Chamfer, H::Always, true, false, true, true, nullptr, false, false},
    {&T::TrimBtn, std::nullopt, H::Always, false, false, true, false, nullptr, false, false},
    {&T::HorakuBtn, std::nullopt, H::Always, false, false, true, false, nullptr, false, false},
};

// The modify fly-outs that every hover closes but its own; the chamfer
// fly-out goes only by its own button's band.
constexpr Flyout kClosedByHover[] = {Flyout::Undo,   Flyout::Selection, Flyout::Delete,  Flyout::Move,
                                     Flyout::Copy,   Flyout::Attribute, Flyout::Stretch};

// Runs as the prepare step of the chamfer start. It copies the chosen sides and slant into the
// active values and resets the trim phase; a pending secondary command is dropped only when it is
// ecTrim, any other stays.
void chamferAfresh() {
    if (EditCommand2 == ecTrim) EditCommand2 = ecNone;
    ActiveChamferSide1 = ChamferSide1;
    ActiveChamferSide2 = ChamferSide2;
    ActiveChamferSlant = ChamferSlant;
    TrimPhase = 0;
}

}  // namespace

TToolDlg3::TToolDlg3(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("ToolDlg3");
    setWindowTitle("ModifyBox");
    setProperty("HelpContext", 52);
    setFixedSize(53, 143);
    // Qt otherwise reports moves only while a mouse button is held, and the form resets the cursor
    // on plain moves.
    setMouseTracking(true);
    FlyoutChosen = 0;
    Shape11 = new TShape(this, "Shape11", QRect(0, 0, PaletteWidth, 16));
    Shape11->SetBrushColor(16738559);
    Shape11->SetPenColor(16738559);
    Panel1 = MakePaletteTitle(this, "Modify", clPurple);
    ConnectGuarded(Panel1, &TPanel::mouseDown, this, &TToolDlg3::Panel1MouseDown);
    ConnectGuarded(Panel1, &TPanel::mouseMove, this, &TToolDlg3::Panel1MouseMove);
    ConnectGuarded(Panel1, &TPanel::mouseUp, this, &TToolDlg3::Panel1MouseUp);
    int i = 0;
    for (const ButtonRow& r : kButtons) {
        TSpeedButton* b = makeColumnButton(this, r.name, i++);
        b->setToolTip(QString::fromUtf8(r.hint));
        b->SetGlyph(PalettePicture(r.picture));
        b->GroupIndex = 40;
        this->*r.button = b;
        // The handler pointer and the button are captured by value, since the loop variables are
        // gone by the time the signals arrive.
        ConnectGuarded(b, &TSpeedButton::mouseDown, this,
                       [this, press = r.down](Qt::MouseButton m, TShiftState, int, int) { (this->*press)(m); });
        ConnectGuarded(b, &TSpeedButton::mouseMove, this, [this, b](TShiftState, int, int y) { ButtonMouseMove(b, y); });
        // Only the copy button acts on the release; the others finish their work on the press.
        if (r.button == &T::FukushaBtn)
            ConnectGuarded(b, &TSpeedButton::mouseUp, this,
                           [this](Qt::MouseButton m, TShiftState, int, int) { FukushaBtnMouseUp(m); });
    }
    // A group of its own, so that pressing one of the tools in group 40 does not release the
    // selection button. It starts down, and its group does not allow all buttons to be up.
    SentakuBtn->GroupIndex = 50;
    SentakuBtn->AllowAllUp = false;
    SentakuBtn->SetDown(true);
    for (const GlyphRow& g : kGlyphs) {
        TSpeedButton* b = makeFlyoutButton(this, g.name, g.picture);
        b->setToolTip(QString::fromUtf8(g.hint));
        this->*g.button = b;
    }
    PlacePaletteByDefault(this, kPalette, Drag);
}

// The starters choose their commands from the edit-command starts, as the menus do.
void TToolDlg3::SelectDeleteTool() { StartTool(EditCommandStart(ecDelete)); }
void TToolDlg3::SelectTrimTool() { StartTool(EditCommandStart(ecTrim)); }
void TToolDlg3::SelectMoveTool() { StartTool(EditCommandStart(ecMove)); }
void TToolDlg3::SelectCopyTool() { StartTool(EditCommandStart(ecCopy)); }
void TToolDlg3::SelectStretchTool() { StartTool(EditCommandStart(ecStretch)); }
void TToolDlg3::SelectEnvelopeTool() { StartTool(EditCommandStart(ecEnvelope)); }
void TToolDlg3::SelectAttributeTool() { StartTool(EditCommandStart(ecChangeAttributes)); }

// The chamfer the chamfer settings chose, with their sides as they are now.
void TToolDlg3::SelectChamferTool() {
    // The square chamfer's start serves as a template: the command and the prepare step are
    // replaced, and every other field keeps the value EditCommandStart gave it.
    ToolStart start = EditCommandStart(ecSquareChamfer);
    start.editCommand = ChamferCommand;
    start.prepare = chamferAfresh;
    StartTool(start);
}

void TToolDlg3::autoHide(Qt::MouseButton button) {
    // ToolBox3 switches the automatic hiding on. A right press leaves the palette visible, as it
    // is used for options.
    if (button == Qt::LeftButton && ToolBox3) hide();
}

void TToolDlg3::SentakuBtnMouseDown(Qt::MouseButton button) {
    // Sets the filter without calling StartTool, so this handler does not itself change the
    // running tool.
    SelectionFilter = 1;
    autoHide(button);
}

void TToolDlg3::UndoBtnMouseDown(Qt::MouseButton button) {
    // Only posts the request; nothing is undone inside this handler.
    UndoRequest = 1;
    autoHide(button);
}

void TToolDlg3::TrimBtnMouseDown(Qt::MouseButton button) {
    SelectTrimTool();
    autoHide(button);
}

void TToolDlg3::SakujoBtnMouseDown(Qt::MouseButton button) {
    SelectDeleteTool();
    autoHide(button);
}

void TToolDlg3::ZokuseiBtnMouseDown(Qt::MouseButton button) {
    SelectAttributeTool();
    autoHide(button);
}

// The copy starts on the press; its repeat count is asked on the right release.
void TToolDlg3::FukushaBtnMouseDown(Qt::MouseButton) { SelectCopyTool(); }

void TToolDlg3::FukushaBtnMouseUp(Qt::MouseButton button) {
    // The tool has already been started by the press, whichever button it was. Hiding waits for
    // this release too, so a left press does not take the palette away before its release is
    // handled.
    if (button == Qt::RightButton) ShowMenuFormModal(RenzokuDlg, true);
    autoHide(button);
}

void TToolDlg3::MentoriBtnMouseDown(Qt::MouseButton button) {
    // Any button other than the right one starts the chamfer, the middle button included.
    if (button == Qt::RightButton) OpenChamferSettings();
    else SelectChamferTool();
    autoHide(button);
}

void TToolDlg3::IdoBtnMouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) ShowMenuFormModal(IDOBairitu, true);
    else SelectMoveTool();
    autoHide(button);
}

// A second right press while the options are open starts the envelope.
void TToolDlg3::HorakuBtnMouseDown(Qt::MouseButton button) {
    // The options form is shown without blocking, unlike the modal ones of copy and move, which is
    // what makes a second right press possible while it is open.
    if (button == Qt::RightButton && !HorakuDlgOpen) MenuForm(HorakuDlg, true)->show();
    else SelectEnvelopeTool();
    autoHide(button);
}

void TToolDlg3::StretchBtnMouseDown(Qt::MouseButton button) {
    SelectStretchTool();
    autoHide(button);
}

void TToolDlg3::ButtonMouseMove(TSpeedButton* button, int y) {
    const HoverRow* row = nullptr;
    for (const HoverRow& r : kHovers)
        if (this->*r.button == button) row = &r;
    // A button without a row in kHovers does nothing on hover, not even close the open fly-outs.
    if (!row) return;
    ViewRebuild = 0;
    // A row without a fly-out compares unequal to every entry, so hovering TrimBtn or HorakuBtn
    // closes all seven. The chamfer row closes all seven as well, its own fly-out not being in the
    // list.
    for (Flyout f : kClosedByHover)
        if (f != row->flyout) CloseFlyout(f);
    if (row->closesArchitectureAndText) {
        CloseFlyout(Flyout::Architecture);
        if (TextDlg) TextDlg->close();
    }
    // repaint draws at once instead of queueing, so the palette, and then the main window where
    // the row asks for it, are redrawn before a new fly-out opens.
    repaint();
    ShowScreenCursor(crDefault);
    if (row->repaintsMain && TheMainWindow()) TheMainWindow()->Widget()->repaint();
    // Without a fly-out the whole button counts as in band, which also keeps the close below from
    // reading an empty optional. With one, y = 4 to 21 is inside; 3 and 22 are already outside.
    const bool inBand = !row->flyout || (y > 3 && y < 22);
    // At y = 30 the delete button is still pressed, because its row says Always, and then its
    // fly-out is closed below. The selection button at the same height is not pressed by the
    // hover.
    if (!FlyoutChosen && (row->pressing == H::Always || (row->pressing == H::InBand && inBand))) button->PressInGroup();
    if (row->pressing == H::Never) button->SetDown(false);
    if (!inBand) {
        CloseFlyout(*row->flyout);
        return;
    }
    // When FlyoutChosen kept the button from being pressed and it is up, the hover ends here. The
    // undo and chamfer rows go on regardless; undo depends on that, having just been put up.
    if (!button->Down() && !row->opensWhenUp) return;
    if (row->displayStale) ToolDisplayStale = 1;
    if (!row->flyout) return;
    TFlyout* form = ShowFlyout(*row->flyout);
    if (row->previewOffScreen) TakeOverlaysOffScreen();
    if (!row->glyph || !form) return;
    // The named source is searched among this palette's own children; a row without a name takes
    // the spare button of the fly-out just opened, hence the check for a null form above.
    const TSpeedButton* from =
        row->glyphFrom ? findChild<TSpeedButton*>(QString::fromLatin1(row->glyphFrom)) : form->Spare();
    if (from) button->SetGlyph(from->Glyph());
}

void TToolDlg3::FormMouseMove() { ShowScreenCursor(crDefault); }

void TToolDlg3::FormShow() {
    PaletteShown(this, kPalette, Drag);
    // Each showing starts with no fly-out choice pending, so hovering can press buttons again.
    FlyoutChosen = 0;
}

void TToolDlg3::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QWidget::showEvent(e);
}

void TToolDlg3::mouseMoveEvent(QMouseEvent* e) {
    RunGuarded([this] { FormMouseMove(); });
    QWidget::mouseMoveEvent(e);
}

void TToolDlg3::FormClose() { PaletteClosed(kPalette); }

void TToolDlg3::FormActivate() { PaletteActivated(kPalette); }

void TToolDlg3::Panel1MouseDown(Qt::MouseButton Button, TShiftState, int X, int Y) {
    PaletteTitleDown(kPalette, Drag, Button, X, Y);
}

void TToolDlg3::Panel1MouseMove(TShiftState, int X, int Y) { PaletteTitleMove(kPalette, Drag, X, Y); }

void TToolDlg3::Panel1MouseUp(Qt::MouseButton Button, TShiftState, int, int) { PaletteTitleUp(kPalette, Drag, Button); }

void TToolDlg3::closeEvent(QCloseEvent* e) {
    RunGuarded([this] { FormClose(); });
    QWidget::closeEvent(e);
}

void TToolDlg3::changeEvent(QEvent* e) {
    // Qt sends ActivationChange on losing activation as well as on gaining it; the second test
    // lets only the gain through.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
    QWidget::changeEvent(e);
}
