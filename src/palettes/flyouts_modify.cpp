// The fly-outs of the modify palette: move, copy, delete, undo, attribute,
// stretch and selection; their buttons and what their presses choose. Their
// starts leave FirstPointTaken as it is.
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "macro/external_batch.h"
#include "palettes/flyouts.h"
#include "platform/dialogs.h"
#include "state/requests.h"

namespace {

using B = FlyoutButton;
// Every row and start in these tables runs in this one tool mode, so the command code or the row's
// own function makes the difference.
constexpr int32_t E = tmEditCommand;
// Put on the rows that must not lose a first point already given; a row without it starts afresh.
constexpr uint16_t K = B::KeepsFirstPoint;

// Part deletion goes by stages, a line picked and then a start given. Clearing both makes a new
// press begin with the line again, whatever an earlier deletion left behind.
void partDeleteAfresh() { PartDeleteLinePicked = PartDeleteStartGiven = 0; }
// Used by the line cut only; the other delete rows leave LineSelectMode as they find it.
void pickByLine() { LineSelectMode = 1; }
// The angle pick runs on ecPickEntity, which the arrow command uses too, so the code alone does
// not tell what a pick is for. This flag has to be down before the pick is read as an angle.
void angleNotArea() { TriangleAreaPick = 0; }
// Only raises the flag; the redo itself is not carried out during the press.
void requestRedo() { RedoRequest = 1; }
// The filter is a template argument because the table's slot takes a function without parameters.
// takeOnly<5>, for instance, is a function of its own that stores 5 in SelectionFilter and empties
// the status line.
template <uint8_t Filter> void takeOnly() {
    SelectionFilter = Filter;
    SetStatusText("");
}

// Starts of their own: the cut line clears the prompt, and the fill-colour
// pick has no menu start.
const ToolStart kCutLineStart = {E, ecCutLine, 1, "", ""};
const ToolStart kTakeFillColourStart = {E, ecTakeFillColour, 1, "", ""};

// None of these rows has a start, a preparation or a press of its own, so a press brings in
// nothing beyond the command and the flag.
const FlyoutButton kMoveButtons[] = {
    {"IdoBtn2", "回転移動", "kaitenido_bmp", E, ecRotateMove, nullptr, K | B::RowEnd},
    {"IdoBtn3", "反転移動", "hantenido_bmp", E, ecMirrorMove, nullptr, K},
    {"IdoBtn4", "画面移動", "gamenido_bmp", E, ecPanView, nullptr, K},
    {"IdoBtn5", "他図面に移動", "zumenido_bmp", E, ecMoveToDrawing, nullptr, K},
    {"IdoBtn6", "Z軸移動", "zido_bmp", E, ecMoveAlongZ, nullptr, K},
    {"IdoBtn7", "面図形前後移動", "zengoido_bmp", E, ecFaceOrder, nullptr, K | B::RowEnd},
};

const FlyoutButton kCopyButtons[] = {
    {"FukushaBtn2", "回転複写", "kaitencopy_bmp", E, ecRotateCopy, nullptr, K | B::RowEnd},
    {"FukushaBtn3", "反転複写", "hantencopy_bmp", E, ecMirrorCopy, nullptr, K},
    {"FukushaBtn4", "分割線", "bunkatu_bmp", E, ecDivideLine, nullptr, K},
    {"FukushaBtn5", "他図面にコピー", "zumencopy_bmp", E, ecCopyToDrawing, nullptr, K},
    {"FukushaBtn6", "Z軸コピー", "zcopy_bmp", E, ecCopyAlongZ, nullptr, K | B::RowEnd},
};

// StaysOpen is added for the whole delete group, so that several kinds of deletion can be chosen
// in turn from the open fly-out.
constexpr uint16_t kDelete = K | B::StaysOpen;
// Only the first two rows prepare anything: part deletion drops its old picks and the cut switches
// to picking by line. The three cut-outs rely on their command alone.
const FlyoutButton kDeleteButtons[] = {
    {"SakujoBtn2", "線部分削除", "bubunsakujo_bmp", E, ecPartDelete, nullptr, kDelete | B::RowEnd, partDeleteAfresh},
    {"SakujoBtn3", "線切断", "cut_bmp", E, ecCutLine, &kCutLineStart, kDelete, pickByLine},
    {"SakujoBtn4", "矩形切抜", "kukeikirinuki_bmp", E, ecRectangleCutOut, nullptr, kDelete},
    {"SakujoBtn5", "円形切抜", "enkeikirinuki_bmp", E, ecCircleCutOut, nullptr, kDelete},
    {"SakujoBtn6", "ポリゴン切抜", "polygonkirinuki_bmp", E, ecPolygonCutOut, nullptr, kDelete | B::RowEnd},
};

// Redo is a request and not a command: the row names ecNone, and requestRedo does the work of the
// press.
const FlyoutButton kUndoButtons[] = {
    {"UndoBtn2", "Redo", "redo_bmp", E, ecNone, nullptr, B::StaysOpen | B::Request | B::RowEnd, nullptr, nullptr,
     requestRedo},
};

// The four picks leave the reset of the next move out.
constexpr uint16_t kPick = K | B::KeepsToolSwitched;
// The first row changes figures and so lacks KeepsToolSwitched; the four below it only take a
// value from a figure. The last also clears TriangleAreaPick.
const FlyoutButton kAttributeButtons[] = {
    {"ZokuseiBtn2", "現属性に変更", "zokusei2_bmp", E, ecApplyAttributes, nullptr, K | B::RowEnd},
    {"ZokuseiBtn3", "線種取得", "lineget_bmp", E, ecTakeLineType, nullptr, kPick},
    {"ZokuseiBtn4", "レイヤー取得", "layerget_bmp", E, ecTakeLayer, nullptr, kPick},
    {"ZokuseiBtn5", "塗色取得", "brushget_bmp", E, ecTakeFillColour, &kTakeFillColourStart, kPick},
    {"ZokuseiBtn6", "軸角取得", "kakuget_bmp", E, ecPickEntity, nullptr, kPick | B::RowEnd, angleNotArea},
};

// The offset lines start afresh (FirstPointTaken 0); the others keep it.
const FlyoutButton kStretchButtons[] = {
    {"StretchBtn2", "複線化", "fukusen_bmp", E, ecOffsetLines, nullptr, B::RowEnd},
    {"StretchBtn3", "線伸縮", "sinshuku_bmp", E, ecLengthen, nullptr, K},
    {"StretchBtn4", "図伸縮", "zusinshuku_bmp", E, ecScaleFigure, nullptr, K},
    {"StretchBtn5", "曲線化", "kyokusenka_bmp", E, ecMakeCurved, nullptr, K},
    {"StretchBtn6", "頂点追加", "chotentuika_bmp", E, ecAddVertex, nullptr, K},
    {"StretchBtn7", "外部変形", "gaibu_bmp", E, ecNone, nullptr, B::OnlyItsPress | B::RowEnd, nullptr, nullptr,
     &TStretchDlg::StretchBtn7MouseDown},
};

// The number given to takeOnly equals the one in the button's name, from 2 to 6. The command stays
// ecNone, since a press changes only what may be selected.
const FlyoutButton kSelectionButtons[] = {
    {"SentakuBtn2", "文字選択", "sentaku2_bmp", E, ecNone, nullptr, 0, nullptr, nullptr, takeOnly<2>},
    {"SentakuBtn3", "文字・ﾋﾞｯﾄﾏﾌﾟ以外選択", "sentaku3_bmp", E, ecNone, nullptr, 0, nullptr, nullptr, takeOnly<3>},
    {"SentakuBtn4", "ﾋﾞｯﾄﾏｯﾌﾟ選択", "sentaku4_bmp", E, ecNone, nullptr, 0, nullptr, nullptr, takeOnly<4>},
    {"SentakuBtn5", "線図形選択", "sentaku5_bmp", E, ecNone, nullptr, 0, nullptr, nullptr, takeOnly<5>},
    {"SentakuBtn6", "面図形選択", "sentaku6_bmp", E, ecNone, nullptr, 0, nullptr, nullptr, takeOnly<6>},
};

// The single button here leaves the fly-out open, FlyoutChosen unchanged and the parent's picture
// as it was.
const FlyoutButton kChamferButtons[] = {
    {"MentoriBtn2", "突合", "tukiawase_bmp", E, ecButtJoint, nullptr,
     K | B::KeepsFlyoutChosen | B::StaysOpen | B::KeepsParentGlyph | B::RowEnd},
};

}  // namespace

TMentoriDlg::TMentoriDlg(QWidget* owner) : TFlyout(owner, Flyout::Chamfer) {
    AddButtons(kChamferButtons, {&MentoriBtn2});
}

TIdoDlg::TIdoDlg(QWidget* owner) : TFlyout(owner, Flyout::Move) {
    AddButtons(kMoveButtons, {&IdoBtn2, &IdoBtn3, &IdoBtn4, &IdoBtn5, &IdoBtn6, &IdoBtn7});
}

TFukushaDlg::TFukushaDlg(QWidget* owner) : TFlyout(owner, Flyout::Copy) {
    AddButtons(kCopyButtons, {&FukushaBtn2, &FukushaBtn3, &FukushaBtn4, &FukushaBtn5, &FukushaBtn6});
}

TStretchDlg::TStretchDlg(QWidget* owner) : TFlyout(owner, Flyout::Stretch) {
    // The addresses follow the rows of kStretchButtons, the external transform last.
    AddButtons(kStretchButtons, {&StretchBtn2, &StretchBtn3, &StretchBtn4, &StretchBtn5, &StretchBtn6, &StretchBtn7});
}

TSakujoDlg::TSakujoDlg(QWidget* owner) : TFlyout(owner, Flyout::Delete) {
    AddButtons(kDeleteButtons, {&SakujoBtn2, &SakujoBtn3, &SakujoBtn4, &SakujoBtn5, &SakujoBtn6});
}

TUndoDlg::TUndoDlg(QWidget* owner) : TFlyout(owner, Flyout::Undo) { AddButtons(kUndoButtons, {&UndoBtn2}); }

TZokuseiDlg::TZokuseiDlg(QWidget* owner) : TFlyout(owner, Flyout::Attribute) {
    AddButtons(kAttributeButtons, {&ZokuseiBtn2, &ZokuseiBtn3, &ZokuseiBtn4, &ZokuseiBtn5, &ZokuseiBtn6});
}

TsentakuDlg::TsentakuDlg(QWidget* owner) : TFlyout(owner, Flyout::Selection) {
    AddButtons(kSelectionButtons, {&SentakuBtn2, &SentakuBtn3, &SentakuBtn4, &SentakuBtn5, &SentakuBtn6});
    // This has to follow AddButtons, because the list copies the pointers and they are filled only
    // there. One shared non-zero group makes the five buttons exclude each other, as speed buttons
    // do.
    for (TSpeedButton* b : {SentakuBtn2, SentakuBtn3, SentakuBtn4, SentakuBtn5, SentakuBtn6}) b->GroupIndex = 50;
}

// Stands in the same table slot as the plain functions, so it is static and has no dialog object
// to work on.
void TStretchDlg::StretchBtn7MouseDown() {
    FileDialogOptions options;
    options.filter = "*.BAT|*.BAT";
    options.defaultExt = "BAT";
    const std::string path = OpenFileDialog(options);
    // An empty path, as a cancelled dialog gives, starts nothing.
    if (!path.empty()) StartExternalTransform(path);
}
