// The Modify menu: the edit commands of tmEditCommand, delete all, undo, redo,
// zoom and redraw.
#include <QAction>
#include <QMenu>
#include <cstring>
#include "store/drawings.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "palettes/editoptiondlgs.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg3.h"
#include "state/mainwindow.h"
#include "state/overlays.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "window/undo.h"

namespace {

// A Modify item that chooses an edit command, with the menu's own letters.
struct EditItem {
    // The name ChooseEditRow looks a row up by. It has to be spelled exactly as in
    // BuildModifyMenu, since the lookup compares the whole string with strcmp.
    const char* item;
    int32_t editCommand;
    // Handed unchanged to StartFromMenu along with the command.
    const char* letters;
    bool selectionPanel;   // shows the window's selection-mode panel
};

// Each name stands here once, so the order of the rows does not affect the lookup. For example,
// "K70" gives ecRotateMove with "dr" and shows the panel, while "K65" gives ecButtJoint with "d"
// and does not.
const EditItem kEditItems[] = {
    {"K100", ecPartDelete, "dr", false},      {"K38", ecCutLine, "dr", false},
    {"K164", ecRectangleCutOut, "dr", false}, {"K165", ecCircleCutOut, "dr", false},
    {"K166", ecPolygonCutOut, "dr", false},   {"K70", ecRotateMove, "dr", true},
    {"K71", ecMirrorMove, "dr", true},        {"K97", ecPanView, "dr", false},
    {"K126", ecMoveToDrawing, "dr", false},   {"K39", ecMoveAlongZ, "dr", true},
    {"K44", ecFaceOrder, "dr", false},        {"K73", ecRotateCopy, "dr", true},
    {"K74", ecMirrorCopy, "dr", true},        {"K86", ecDivideLine, "dr", false},
    {"K40", ecCopyToDrawing, "dr", false},    {"K41", ecCopyAlongZ, "dr", true},
    {"K42", ecOffsetLines, "dr", false},      {"K128", ecLengthen, "dr", false},
    {"K116", ecMakeCurved, "dr", false},      {"K158", ecAddVertex, "dr", false},
    {"K65", ecButtJoint, "d", false},         {"K78", ecSquareChamfer, "dr", false},
    {"K79", ecConcaveChamfer, "dr", false},   {"K80", ecRoundChamfer, "dr", false},
    {"K81", ecApplyAttributes, "dr", true},   {"K98", ecTakeLineType, "d", false},
    {"K102", ecTakeLayer, "d", false},        {"K149", ecPickEntity, "d", false},
    {"K12", ecTextSize, "d", false},          {"K175", ecJoinTexts, "r", false},
    // The modify palette's own commands.
    {"Delete2", ecDelete, "d", false},        {"N11", ecTrim, "d", false},
    {"K69", ecMove, "dr", false},             {"K72", ecCopy, "dr", false},
    {"N14", ecStretch, "dr", false},          {"K67", ecEnvelope, "dr", false},
    {"K68", ecChangeAttributes, "dr", false},
};

// Deletes the live records of a list as part of an in-place edit.
template <typename R> void deleteLive(TDList* list, uint8_t d, TInPlaceEdit& edit) {
    for (R& r : RecordsOf<R>(list)) {
        // A record that is not live in drawing d gets no entry in the edit, so undoing this
        // deletion does not bring it back.
        if (!EntityLive(r.Step, d)) continue;
        // The pair holds the step before and after the edit: a live record at step 7 is kept as
        // {7, -1}. It must be stored before Step is overwritten, or the old value would be lost.
        // The key is the record's address, so the entry fits only while the record stays where it
        // is in memory.
        edit.Steps[&r] = {r.Step, -1};
        r.Step = -1;
    }
}

}  // namespace

// Makes the items in the order they appear on screen, then binds handlers to them by name. An edit
// command such as "Delete2" is spelled in four places that must agree: its AddItem call, the
// handler table, its click method and its row in kEditItems.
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
    // Checkable, because K75Click reads the check. It does not go through checkItem, which would
    // undo Qt's toggle, so the handler sees the state after the click.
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
    // The table has no row for K76, K77, K93, K103 or K177, so this loop binds nothing to them.
    for (const auto& [name, handler] : handlers) OnItem(name, handler);
}

// Searches kEditItems from the top and stops at the first match; a name that is not in the table
// does nothing. "K69" finds ecMove with "dr" and no panel, so it ends in
// StartFromMenu(EditCommandStart(ecMove), "dr").
void TMDIChild::ChooseEditRow(const char* item) {
    for (const EditItem& e : kEditItems) {
        if (std::strcmp(e.item, item) != 0) continue;
        // A row with false leaves the panel as it stands; nothing here hides it.
        if (e.selectionPanel) DrugPL->show();
        // StartFromMenu also takes plain tool modes, such as tmHatching, so an edit command is
        // first turned into a start value by EditCommandStart.
        StartFromMenu(EditCommandStart(e.editCommand), e.letters);
        return;
    }
}

// The selection filter; the three narrowing filters also show their glyph and clear the prompt.
namespace {
// The glyph comes as a pointer to a member, not as a button, so a caller can name it even while
// ToolDlg3 is null.
void narrowSelection(uint8_t filter, TSpeedButton* TToolDlg3::*glyph) {
    SelectionFilter = filter;
    // Without the palette there is no button to change, but the filter set above still counts.
    if (ToolDlg3) TMDIChild::CopyGlyph(ToolDlg3->*glyph, ToolDlg3->SentakuBtn);
    SetStatusText("");
}
}  // namespace

// Filter 1 selects everything. Unlike 2 (texts), 3 (all but texts) and 4 (bitmaps), it leaves the
// palette's glyph and the prompt alone.
void TMDIChild::K112Click() { SelectionFilter = 1; }
void TMDIChild::K113Click() { narrowSelection(2, &TToolDlg3::SentakuBtn2); }
void TMDIChild::K114Click() { narrowSelection(3, &TToolDlg3::SentakuBtn3); }
void TMDIChild::K148Click() { narrowSelection(4, &TToolDlg3::SentakuBtn4); }

void TMDIChild::Delete2Click() { ChooseEditRow("Delete2"); }
void TMDIChild::N11Click() { ChooseEditRow("N11"); }
void TMDIChild::K69Click() { ChooseEditRow("K69"); }
void TMDIChild::K72Click() { ChooseEditRow("K72"); }
void TMDIChild::N14Click() { ChooseEditRow("N14"); }
void TMDIChild::K67Click() { ChooseEditRow("K67"); }
void TMDIChild::K68Click() { ChooseEditRow("K68"); }

void TMDIChild::K75Click() {
    QAction* item = MenuItem("K75");
    // Only a click that turns the check on opens the dialog; one that turns it off ends here and
    // leaves the tool as it is.
    if (!item || !item->isChecked()) return;
    // The dialog lies over the drawing, and the tool it ends leaves no preview.
    TakeOverlaysOffScreen();
    // The form is made anew and owned by this window, so it goes when the window does.
    MenuForm(RenzokuDlg, true, this)->show();
    ToolMode = tmEditCommand;
}

void TMDIChild::K60Click() { OpenChamferSettings(); }

// Delete all: one generation of its own over the live records, which undo
// brings back and redo deletes again. Records deleted or undone before stay
// gone: the new generation retires what earlier undos left above it.
void TMDIChild::K99Click() {
    // Drawings are numbered from 1, so 0 is refused along with numbers above MaxDrawings and slots
    // without an entity list. The test comes before BeginInPlaceEdit, so a refused call opens no
    // step.
    const uint8_t d = SelectOwnDrawing();
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return;
    // The three deleteLive calls below share this one edit, so a single undo brings entities,
    // bitmaps and metafiles back together.
    TInPlaceEdit& edit = BeginInPlaceEdit();
    // A pending pick would come back picked.
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        // A picked entity shows PickColour and keeps its own colour in SavedColour: with 5 saved,
        // Colour becomes 5 again and SavedColour 0. This has to run before deleteLive, which sets
        // Step to -1, after which the live test would pass these entities over.
        if (EntityLive(e.Step, d) && e.Colour == PickColour) {
            e.Colour = e.SavedColour;
            e.SavedColour = 0;
        }
    }
    // Records are only marked and stay in their lists, which is what lets undo restore them from
    // the steps kept in the edit.
    deleteLive<TDrawEntity>(DrawingEntities[d], d, edit);
    deleteLive<TBitmapItem>(DrawingBitmaps[d], d, edit);
    deleteLive<TMetafileItem>(DrawingMetafiles[d], d, edit);
    // Steps undone before this deletion can no longer be redone on top of it.
    RedoCount = 0;
    // The last command's own undo would rebuild what it changed over the empty drawing.
    CommandUndoDone = 1;
    DrawingModified[d] = 1;
    // The repaint draws the view alone: the whole view's kept picture still shows what went.
    CacheBitmapStale = 1;
    // Comes last, when the records are already marked and the cached picture is flagged stale, so
    // that it paints the emptied drawing.
    FullRepaintNow();
}
