// The Modify menu: the edit commands of tool mode 20, delete all, undo, redo,
// zoom and redraw.
#include <QAction>
#include <QMenu>
#include <cstring>
#include "store/drawings.h"
#include "input/editstate.h"
#include "input/input_settings.h"
#include "input/toolstate.h"
#include "palettes/editoptiondlgs.h"
#include "palettes/palette_settings.h"
#include "palettes/tooldlg3.h"
#include "app/mainform.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "window/mdichild.h"
#include "window/requests.h"
#include "window/undo.h"

namespace {

enum Extra : uint8_t {
    SelectionPanel = 1,        // shows the window's selection-mode panel
    CloseMoveFlyout = 2,
    CloseAttributeFlyout = 4,
    JoinReset = 8,             // 突合: the trim and chamfer state starts afresh
    TextJoinReset = 16,
};

using Btn = TSpeedButton* TToolDlg3::*;

struct EditRow {
    const char* item;
    int32_t editCommand;
    int32_t inputPhase;
    const char* flags;
    const char* prompt;        // nullptr: the status text stays
    Btn glyph = nullptr;       // fly-out button whose glyph goes onto `group`
    Btn group = nullptr;
    uint8_t extra = 0;
};

constexpr const char* kPickMove = "移動要素を選択してください。";
constexpr const char* kPickCopy = "複写要素を選択してください。";
constexpr const char* kPickCutShape = "切り抜く面図形をポイント選択してください。";
constexpr const char* kBaseLine = "基準線を選んでください。";
constexpr const char* kAll = "pdcbtsr";

using T = TToolDlg3;
const EditRow kEditRows[] = {
    {"K100", 13, 1, kAll, "要素をポイント選択してください。", &T::SakujoBtn2, &T::SakujoBtn},
    {"K38", 19, 1, kAll, nullptr, &T::SakujoBtn3, &T::SakujoBtn},
    {"K164", 47, 1, kAll, kPickCutShape, &T::SakujoBtn4, &T::SakujoBtn},
    {"K165", 48, 1, kAll, kPickCutShape, &T::SakujoBtn5, &T::SakujoBtn},
    {"K166", 49, 1, kAll, kPickCutShape, &T::SakujoBtn6, &T::SakujoBtn},
    {"K70", 6, 5, kAll, kPickMove, &T::IdoBtn2, &T::IdoBtn, SelectionPanel | CloseMoveFlyout},
    {"K71", 1, 1, kAll, kPickMove, &T::IdoBtn3, &T::IdoBtn, SelectionPanel},
    {"K97", 7, 1, kAll, "左ボタンを押したままマウスドラッグしてください。", &T::IdoBtn4, &T::IdoBtn},
    {"K126", 8, 1, kAll, kPickMove, &T::IdoBtn5, &T::IdoBtn},
    {"K39", 10, 1, kAll, kPickMove, &T::IdoBtn6, &T::IdoBtn, SelectionPanel},
    {"K44", 50, 1, kAll, "面図形をポイント選択してください。", &T::IdoBtn7, &T::IdoBtn},
    {"K73", 5, 5, kAll, kPickCopy, &T::FukushaBtn2, &T::FukushaBtn, SelectionPanel},
    {"K74", 2, 1, kAll, kPickCopy, &T::FukushaBtn3, &T::FukushaBtn, SelectionPanel},
    {"K86", 20, 1, kAll, "分割対象線を選んでください。", &T::FukushaBtn4, &T::FukushaBtn},
    {"K40", 9, 1, kAll, kPickCopy, &T::FukushaBtn5, &T::FukushaBtn},
    {"K41", 11, 1, kAll, kPickCopy, &T::FukushaBtn6, &T::FukushaBtn, SelectionPanel},
    {"K42", 29, 4, kAll, "複線化要素をクリックして選択してください。", &T::StretchBtn2, &T::StretchBtn},
    {"K128", 22, 1, kAll, "伸縮対象線をポイント選択してください。", &T::StretchBtn3, &T::StretchBtn},
    {"K116", 45, 1, kAll, "曲線化する対象線をポイント選択してください。", &T::StretchBtn5, &T::StretchBtn},
    {"K158", 46, 1, kAll, "頂点追加する対象線をポイント選択してください。", &T::StretchBtn6, &T::StretchBtn},
    {"K65", 33, 1, "pdbts", kBaseLine, nullptr, nullptr, JoinReset},
    {"K78", 16, 1, "pdbtsr", kBaseLine},
    {"K79", 17, 1, kAll, kBaseLine},
    {"K80", 18, 1, kAll, kBaseLine},
    {"K81", 24, 1, kAll, "現属性に変更する要素を選択してください。", &T::ZokuseiBtn2, &T::ZokuseiBtn,
     SelectionPanel | CloseAttributeFlyout},
    {"K98", 25, 1, "pdcbt", "", &T::ZokuseiBtn3, &T::ZokuseiBtn},
    {"K102", 26, 1, "pdcbt", "", &T::ZokuseiBtn4, &T::ZokuseiBtn},
    {"K149", 38, 1, "pdcbt", "", &T::ZokuseiBtn6, &T::ZokuseiBtn},
    {"K12", 54, 1, "pdbts", "サイズ変更する文字を選択してください。"},
    {"K175", 55, 1, "pbtsr", "サイズ変更する文字をポイント選択してください。", nullptr, nullptr, TextJoinReset},
};


// Deletes the live records of a list as part of an in-place edit.
template <typename R> void deleteLive(TDList* list, uint8_t d, TInPlaceEdit& edit) {
    for (R& r : RecordsOf<R>(list)) {
        if (!EntityLive(r.Step, d)) continue;
        edit.Steps[&r] = {r.Step, -1};
        r.Step = -1;
    }
}

}  // namespace

void TMDIChild::BuildModifyMenu() {
    QMenu* select = AddSubmenu(K61, "K111", "選択");
    AddItem(select, "K112", "全選択");
    AddItem(select, "K113", "文字選択");
    AddItem(select, "K114", "文字以外選択");
    AddItem(select, "K148", "ﾋﾞｯﾄﾏｯﾌﾟ選択");
    undo1 = AddItem(K61, "undo1", "undo");
    redo1 = AddItem(K61, "redo1", "redo");
    QMenu* del = AddSubmenu(K61, "Delete1", "削除");
    AddItem(del, "K99", "全削除");
    AddItem(del, "Delete2", "削除");
    AddItem(del, "K100", "線部分削除");
    AddItem(del, "K38", "線切断");
    AddItem(del, "K164", "矩形切抜");
    AddItem(del, "K165", "円形切抜");
    AddItem(del, "K166", "ﾎﾟﾘｺﾞﾝ切抜");
    AddItem(K61, "N11", "ﾄﾘﾑ");
    K61->addSeparator();
    QMenu* move = AddSubmenu(K61, "GoTo1", "移動");
    AddItem(move, "K69", "平行移動");
    AddItem(move, "K70", "回転移動");
    AddItem(move, "K71", "反転移動");
    AddItem(move, "K97", "画面移動");
    AddItem(move, "K126", "他図面移動");
    AddItem(move, "K39", "Ｚ軸移動");
    AddItem(move, "K44", "面図形前後移動");
    QMenu* copy = AddSubmenu(K61, "K63", "複写");
    AddItem(copy, "K72", "平行複写");
    AddItem(copy, "K73", "回転複写");
    AddItem(copy, "K74", "反転複写");
    AddItem(copy, "K86", "分割線");
    AddItem(copy, "K40", "他図面複写");
    AddItem(copy, "K41", "Ｚ軸複写");
    copy->addSeparator();
    AddItem(copy, "K75", "複写設定", true);
    QMenu* zoom = AddSubmenu(K61, "N12", "拡大・縮小");
    AddItem(zoom, "K76", "拡大");
    AddItem(zoom, "K77", "縮小");
    AddItem(zoom, "K93", "全画面");
    QMenu* stretch = AddSubmenu(K61, "K127", "伸縮");
    AddItem(stretch, "N14", "ｽﾄﾚｯﾁ");
    AddItem(stretch, "K42", "複線化");
    AddItem(stretch, "K128", "線伸縮");
    AddItem(stretch, "K116", "曲線化");
    AddItem(stretch, "K158", "頂点追加");
    K61->addSeparator();
    AddItem(K61, "K65", "突合");
    QMenu* chamfer = AddSubmenu(K61, "K66", "面取");
    AddItem(chamfer, "K78", "角面取");
    AddItem(chamfer, "K79", "凹面取");
    AddItem(chamfer, "K80", "丸面取");
    chamfer->addSeparator();
    AddItem(chamfer, "K60", "設定");
    AddItem(K61, "K67", "包絡処理");
    K61->addSeparator();
    QMenu* attr = AddSubmenu(K61, "K62", "属性");
    AddItem(attr, "K68", "属性変更");
    AddItem(attr, "K81", "現属性に変更");
    AddItem(attr, "K98", "線種取得");
    K103 = AddItem(attr, "K103", "塗色・ﾊﾟﾀｰﾝ取得");   // has no action
    AddItem(attr, "K102", "ﾚｲﾔｰ取得");
    AddItem(attr, "K149", "軸角取得");
    AddItem(K61, "K12", "文字サイズ一括変更");
    AddItem(K61, "K175", "文字合成");
    AddItem(K61, "K177", "再描画");

    using W = TMDIChild;
    const std::pair<const char*, void (W::*)()> handlers[] = {
        {"K112", &W::K112Click},   {"K113", &W::K113Click},       {"K114", &W::K114Click},
        {"K148", &W::K148Click},   {"undo1", &W::undo1Click},     {"redo1", &W::redo1Click},
        {"K99", &W::K99Click},     {"Delete2", &W::Delete2Click}, {"N11", &W::N11Click},
        {"K69", &W::K69Click},     {"K72", &W::K72Click},         {"K75", &W::K75Click},
        {"N14", &W::N14Click},     {"K60", &W::K60Click},         {"K67", &W::K67Click},
        {"K68", &W::K68Click},     {"K100", &W::K100Click},       {"K38", &W::K38Click},
        {"K164", &W::K164Click},   {"K165", &W::K165Click},       {"K166", &W::K166Click},
        {"K70", &W::K70Click},     {"K71", &W::K71Click},         {"K97", &W::K97Click},
        {"K126", &W::K126Click},   {"K39", &W::K39Click},         {"K44", &W::K44Click},
        {"K73", &W::K73Click},     {"K74", &W::K74Click},         {"K86", &W::K86Click},
        {"K40", &W::K40Click},     {"K41", &W::K41Click},         {"K42", &W::K42Click},
        {"K128", &W::K128Click},   {"K116", &W::K116Click},       {"K158", &W::K158Click},
        {"K65", &W::K65Click},     {"K78", &W::K78Click},         {"K79", &W::K79Click},
        {"K80", &W::K80Click},     {"K81", &W::K81Click},         {"K98", &W::K98Click},
        {"K102", &W::K102Click},   {"K149", &W::K149Click},       {"K12", &W::K12Click},
        {"K175", &W::K175Click},
    };
    for (const auto& [name, handler] : handlers) OnItem(name, handler);
}

void TMDIChild::ChooseEditRow(const char* item) {
    const EditRow* row = nullptr;
    for (const EditRow& r : kEditRows)
        if (std::strcmp(r.item, item) == 0) row = &r;
    if (!row) return;
    if (row->glyph && ToolDlg3) CopyGlyph(ToolDlg3->*row->glyph, ToolDlg3->*row->group);
    if (row->extra & CloseMoveFlyout) MoveFlyoutOpen = 0;
    if (row->extra & CloseAttributeFlyout) AttributeFlyoutOpen = 0;
    if (row->extra & SelectionPanel) DrugPL->show();
    if (row->extra & JoinReset) {
        if (EditCommand2 == 15) EditCommand2 = 0;
        ActiveChamferSide1 = ActiveChamferSide2 = ActiveChamferSlant = 0;
        TrimPhase = 0;
    }
    if (row->extra & TextJoinReset) TextJoinStep = 0;
    ChooseTool(20, row->editCommand, row->inputPhase, row->flags, row->prompt);
}

// The selection filter; the three narrowing filters also show their glyph and clear the prompt.
namespace {
void narrowSelection(uint8_t filter, Btn glyph) {
    SelectionFilter = filter;
    if (ToolDlg3) TMDIChild::CopyGlyph(ToolDlg3->*glyph, ToolDlg3->SentakuBtn);
    SetStatusText("");
}
}  // namespace

void TMDIChild::K112Click() { SelectionFilter = 1; }
void TMDIChild::K113Click() { narrowSelection(2, &TToolDlg3::SentakuBtn2); }
void TMDIChild::K114Click() { narrowSelection(3, &TToolDlg3::SentakuBtn3); }
void TMDIChild::K148Click() { narrowSelection(4, &TToolDlg3::SentakuBtn4); }

// Items that start an edit command through the modify palette's starter:
// the tool's name shows on the next move, and some repaint afterwards.
namespace {
void runStarter(TMDIChild* w, void (TToolDlg3::*starter)(), bool repaint) {
    ToolDisplayStale = 1;
    if (ToolDlg3) (ToolDlg3->*starter)();
    if (repaint) w->ChooseTool(TMDIChild::Keep, TMDIChild::Keep, TMDIChild::Keep, "r");
}
}  // namespace

void TMDIChild::Delete2Click() { runStarter(this, &TToolDlg3::SelectDeleteTool, false); }
void TMDIChild::N11Click() { runStarter(this, &TToolDlg3::SelectTrimTool, false); }
void TMDIChild::K69Click() { runStarter(this, &TToolDlg3::SelectMoveTool, true); }
void TMDIChild::K72Click() { runStarter(this, &TToolDlg3::SelectCopyTool, true); }
void TMDIChild::N14Click() { runStarter(this, &TToolDlg3::SelectStretchTool, true); }
void TMDIChild::K67Click() { runStarter(this, &TToolDlg3::SelectEnvelopeTool, true); }
void TMDIChild::K68Click() { runStarter(this, &TToolDlg3::SelectAttributeTool, true); }

void TMDIChild::K75Click() {
    QAction* item = MenuItem("K75");
    if (!item || !item->isChecked()) return;
    MenuForm(RenzokuDlg, true, this)->show();
    ToolMode = 20;
}

void TMDIChild::K60Click() { MenuForm(kakuMenDlg)->show(); }

// Delete all: one generation of its own over the live records, which undo
// brings back and redo deletes again. Records deleted or undone before stay
// gone: the new generation retires what earlier undos left above it.
void TMDIChild::K99Click() {
    const uint8_t d = SlotByCaption();
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return;
    TInPlaceEdit& edit = BeginInPlaceEdit();
    // A pending pick would come back picked.
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (EntityLive(e.Step, d) && e.Colour == PickColour) {
            e.Colour = e.SavedColour;
            e.SavedColour = 0;
        }
    }
    deleteLive<TDrawEntity>(DrawingEntities[d], d, edit);
    deleteLive<TBitmapItem>(DrawingBitmaps[d], d, edit);
    deleteLive<TMetafileItem>(DrawingMetafiles[d], d, edit);
    RedoCount = 0;
    // The last command's own undo would rebuild what it changed over the empty drawing.
    CommandUndoDone = 1;
    DrawingModified[d] = 1;
    FullRepaintNow();
}
