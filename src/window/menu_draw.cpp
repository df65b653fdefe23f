// The Draw menu and the pictures of the drawing window's menus.
#include <cstring>
#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include "state/overlays.h"
#include "state/mainwindow.h"
#include "state/part_settings.h"
#include "dialogs/kabedlg.h"
#include "dialogs/doordlg.h"
#include "dialogs/hasiradlg.h"
#include "dialogs/kaidandlg.h"
#include "dialogs/sugatadlg.h"
#include "dialogs/yanedlg.h"
#include "dialogs/stampdlg.h"
#include "dialogs/partdlgs.h"
#include "dialogs/sikakundlg.h"
#include "dialogs/tatekaikodlg.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "palettes/btimagedlg.h"
#include "palettes/optiondlgs.h"
#include "platform/guard.h"
#include "tools/annotation/textdlg.h"
#include "view3d/nitieidlg.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

using Handler = void (TMDIChild::*)();
// Bit flags, so one row can hold several: SeparatorBefore | Disabled is 3, and BuildDrawMenu tests
// each bit on its own. A further flag needs the next free bit, 4.
enum : uint8_t { Plain = 0, SeparatorBefore = 1, Disabled = 2 };

// The name is the object name by which DrawItem::parent and MenuPicture::parent refer to the
// submenu; the caption is only what the user sees.
struct DrawSubmenu {
    const char* name;
    const char* caption;
};
// The order here is the order in the Draw menu. A parent named in kDrawItems has to be listed
// here, because BuildDrawMenu uses the menu it looks up without testing for nullptr.
constexpr DrawSubmenu kSubmenus[] = {{"K48", "直線"}, {"K4", "四角"},   {"K3", "円"},       {"K115", "円弧"},
                                     {"K5", "曲線"},  {"K43", "多角形"}, {"N3D1", "3D"},    {"K117", "寸法"},
                                     {"K82", "建築"}};

// One entry of the Draw menu. BuildDrawMenu takes the rows from top to bottom, so the order of
// rows with the same parent is the order shown in that submenu.
struct DrawItem {
    const char* parent;   // nullptr: the Draw menu itself
    // Object name of the action; OnItem and MenuItem go by it, so it has to be unique within the
    // window and not just within its submenu.
    const char* name;
    const char* caption;
    Handler handler;      // nullptr: connected by the view commands
    uint8_t style;
};
using W = TMDIChild;
// SeparatorBefore belongs to the item below the line: the K13 row puts the separator between 辺長方形
// and 対角正方形. Rows marked Disabled start greyed, whether or not they have a handler. The row with
// the nullptr parent lands below all the submenus, as those are added first.
const DrawItem kDrawItems[] = {
    {"K48", "Line", "一線", &W::LineClick, Plain},
    {"K48", "K7", "二線", &W::K7Click, Plain},
    {"K48", "N10", "ﾎﾟﾘﾗｲﾝ", &W::N10Click, Plain},
    {"K48", "K107", "平行線", &W::K107Click, Plain},
    {"K48", "K108", "垂線", &W::K108Click, Plain},
    {"K48", "K83", "一線数値入力", &W::K83Click, SeparatorBefore},
    {"K48", "K109", "二線数値入力", &W::K109Click, Plain},
    {"K4", "K15", "対角長方形", &W::K15Click, Plain},
    {"K4", "K16", "中心長方形", &W::K16Click, Plain},
    {"K4", "K84", "辺長方形", &W::K84Click, Plain},
    {"K4", "K13", "対角正方形", &W::K13Click, SeparatorBefore},
    {"K4", "K14", "中心正方形", &W::K14Click, Plain},
    {"K4", "K85", "辺正方形", &W::K85Click, Plain},
    {"K4", "K6", "数値入力", &W::K6Click, SeparatorBefore},
    {"K3", "K9", "中心円", &W::K9Click, Plain},
    {"K3", "K8", "直径円", &W::K8Click, Plain},
    {"K3", "K10", "三点円", &W::K10Click, Plain},
    {"K3", "K129", "内接円", &W::K129Click, Plain},
    {"K3", "Daen", "中心楕円", &W::DaenClick, SeparatorBefore},
    {"K3", "K51", "内接楕円", &W::K51Click, Plain},
    {"K3", "K160", "球", &W::K160Click, SeparatorBefore | Disabled},
    {"K3", "K161", "半球", &W::K161Click, Disabled},
    {"K115", "K130", "円弧", &W::K130Click, Plain},
    {"K115", "K310", "3点円弧", &W::K310Click, Plain},
    {"K115", "K131", "扇形", &W::K131Click, Plain},
    {"K115", "K167", "楕円弧", &W::K167Click, Plain},
    {"K5", "K17", "自由曲線", &W::K17Click, Plain},
    {"K5", "K18", "開ｽﾌﾟﾗｲﾝ", &W::K18Click, Plain},
    {"K5", "N7", "閉ｽﾌﾟﾗｲﾝ", &W::N7Click, Plain},
    {"K5", "K45", "ｻｲﾝ曲線", &W::K45Click, Plain},
    {"K5", "K46", "放物線", &W::K46Click, Plain},
    {"K5", "N8", "ﾌﾘｰﾊﾝﾄﾞ", &W::N8Click, Plain},
    {"K43", "K88", "正三角形", &W::K88Click, Plain},
    {"K43", "K89", "正五角形", &W::K89Click, Plain},
    {"K43", "K90", "星形", &W::K90Click, Plain},
    {"K43", "K91", "正六角形", &W::K91Click, Plain},
    {"K43", "N6", "ﾎﾟﾘｺﾞﾝ", &W::N6Click, Plain},
    {"K43", "K47", "設定", &W::K47Click, SeparatorBefore},
    {"N3D1", "K3D1", "3D切り替え", nullptr, Plain},
    {"N3D1", "K92", "視点移動", nullptr, Disabled},
    {"N3D1", "K118", "視点固定", nullptr, Disabled},
    {"N3D1", "K162", "作図座標の作成", nullptr, Disabled},
    {"N3D1", "K163", "基本座標に戻る", nullptr, Disabled},
    {"K117", "K121", "水平寸法線", &W::K121Click, Plain},
    {"K117", "K119", "垂直寸法線", &W::K119Click, Plain},
    {"K117", "K123", "斜め寸法線", &W::K123Click, Plain},
    {"K117", "K145", "直径寸法", &W::K145Click, Plain},
    {"K117", "K146", "半径寸法", &W::K146Click, Plain},
    {"K117", "K144", "寸法線設定", &W::K144Click, Plain},
    {"K117", "K124", "距離測定", &W::K124Click, SeparatorBefore},
    {"K117", "K125", "面積測定", &W::K125Click, Plain},
    {"K117", "K132", "角度測定", &W::K132Click, Plain},
    {"K117", "K133", "点", &W::K133Click, SeparatorBefore},
    {"K117", "K159", "三斜計算", &W::K159Click, Plain},
    {"K82", "K134", "平面開口", &W::K134Click, Plain},
    {"K82", "K147", "断面開口", &W::K147Click, Plain},
    {"K82", "K135", "ドア", &W::K135Click, Plain},
    {"K82", "K136", "鉄骨部材", &W::K136Click, Plain},
    {"K82", "K137", "壁", &W::K137Click, Plain},
    {"K82", "K138", "階段", &W::K138Click, Plain},
    {"K82", "K139", "建具姿", &W::K139Click, Plain},
    {"K82", "K140", "屋根", &W::K140Click, Plain},
    {"K82", "K141", "スタンプ", &W::K141Click, Plain},
    {"K82", "K142", "引き出し線", &W::K142Click, Plain},
    {"K82", "K152", "日影図", &W::K152Click, Plain},
    {"K82", "K143", "詳細設定", &W::K143Click, SeparatorBefore},
    {nullptr, "N17", "ﾃｷｽﾄ", &W::N17Click, Plain},
};

// Menu pictures: a named picture of the glyph holder, or one of its numbered list.
struct MenuPicture {
    // Object name of the submenu. Rows of one parent have to stay together, since
    // ConnectMenuPictures compares a row only with the one before it; a split group would connect
    // its menu twice.
    const char* parent;
    // Compared with the item's whole text, half-width kana included. An item whose caption is
    // changed in its menu but not here no longer gets its picture.
    const char* caption;
    const char* picture;   // nullptr: listIndex
    // Read only when picture is nullptr; the 0 in the named rows has no effect.
    int listIndex;
};
// Serves other menus besides Draw, such as 選択 (K111) and 複写 (K63). An item with no row, such as
// 一線数値入力, is left as it is, and a row that matches no item does nothing.
const MenuPicture kMenuPictures[] = {
    {"K48", "一線", "chokusen_bmp", 0}, {"K48", "二線", "chokusen2_bmp", 0},
    {"K48", "ﾎﾟﾘﾗｲﾝ", "polyline_bmp", 0}, {"K48", "平行線", "heikosen_bmp", 0},
    {"K48", "垂線", "suisen_bmp", 0},
    {"K4", "対角長方形", "chohokei_bmp", 0}, {"K4", "中心長方形", "chohokei2_bmp", 0},
    {"K4", "辺長方形", "chohokei3_bmp", 0}, {"K4", "対角正方形", "seihokei_bmp", 0},
    {"K4", "中心正方形", "seihokei2_bmp", 0}, {"K4", "辺正方形", "seihokei3_bmp", 0},
    {"K3", "中心円", "en1_bmp", 0}, {"K3", "直径円", "en2_bmp", 0}, {"K3", "三点円", "en3_bmp", 0},
    {"K3", "内接円", "en4_bmp", 0}, {"K3", "中心楕円", "daen1_bmp", 0}, {"K3", "内接楕円", "daen2_bmp", 0},
    {"K115", "円弧", "enko1_bmp", 0}, {"K115", "3点円弧", "enko2_bmp", 0}, {"K115", "扇形", "oogi_bmp", 0},
    {"K115", "楕円弧", "daenko_bmp", 0},
    {"K5", "自由曲線", "jiyukyokusen_bmp", 0},
    {"K43", "正三角形", "sankaku_bmp", 0}, {"K43", "正五角形", "gokaku_bmp", 0}, {"K43", "星形", "hosigata_bmp", 0},
    {"K43", "正六角形", "rokkaku_bmp", 0}, {"K43", "ﾎﾟﾘｺﾞﾝ", "polygon_bmp", 0},
    {"N3D1", "3D切り替え", "D3_bmp", 0}, {"N3D1", "視点移動", nullptr, 268}, {"N3D1", "視点固定", nullptr, 269},
    {"N3D1", "作図座標の作成", nullptr, 270}, {"N3D1", "基本座標に戻る", nullptr, 271},
    {"K117", "水平寸法線", "sunpo1_bmp", 0}, {"K117", "垂直寸法線", "sunpo2_bmp", 0},
    {"K117", "斜め寸法線", "sunpo3_bmp", 0}, {"K117", "直径寸法", "chokkei_bmp", 0},
    {"K117", "半径寸法", "hankei_bmp", 0}, {"K117", "距離測定", "kyori_bmp", 0},
    {"K117", "面積測定", "menseki_bmp", 0}, {"K117", "角度測定", "kakudo_bmp", 0}, {"K117", "点", "ten_bmp", 0},
    {"K117", "三斜計算", "sansha_bmp", 0},
    {"K82", "平面開口", "kaiko_bmp", 0}, {"K82", "日影図", "nitiei_bmp", 0},
    {"K61", "undo", "undo_bmp", 0}, {"K61", "redo", "redo_bmp", 0}, {"K61", "ﾄﾘﾑ", "trim_bmp", 0},
    {"K61", "突合", "tukiawase_bmp", 0}, {"K61", "包絡処理", "horaku_bmp", 0},
    {"K111", "全選択", "sentaku1_bmp", 0}, {"K111", "文字選択", "sentaku2_bmp", 0},
    {"K111", "文字以外選択", "sentaku3_bmp", 0}, {"K111", "ﾋﾞｯﾄﾏｯﾌﾟ選択", "sentaku4_bmp", 0},
    {"Delete1", "削除", "sakujo_bmp", 0}, {"Delete1", "線部分削除", "bubunsakujo_bmp", 0},
    {"Delete1", "線切断", "cut_bmp", 0}, {"Delete1", "矩形切抜", "kukeikirinuki_bmp", 0},
    {"Delete1", "円形切抜", "enkeikirinuki_bmp", 0}, {"Delete1", "ﾎﾟﾘｺﾞﾝ切抜", "polygonkirinuki_bmp", 0},
    {"GoTo1", "平行移動", "Ido_bmp", 0}, {"GoTo1", "回転移動", "kaitenido_bmp", 0},
    {"GoTo1", "反転移動", "hantenido_bmp", 0}, {"GoTo1", "画面移動", "gamenido_bmp", 0},
    {"GoTo1", "他図面移動", "zumenido_bmp", 0}, {"GoTo1", "Ｚ軸移動", "zido_bmp", 0},
    {"GoTo1", "面図形前後移動", "zengoido_bmp", 0},
    {"K63", "平行複写", "fukusha_bmp", 0}, {"K63", "回転複写", "kaitencopy_bmp", 0},
    {"K63", "反転複写", "hantencopy_bmp", 0}, {"K63", "分割線", "bunkatu_bmp", 0},
    {"K63", "他図面複写", "zumencopy_bmp", 0}, {"K63", "Ｚ軸複写", "zcopy_bmp", 0},
    {"K127", "ｽﾄﾚｯﾁ", "stretch_bmp", 0}, {"K127", "複線化", "fukusen_bmp", 0},
    {"K127", "線伸縮", "sinshuku_bmp", 0}, {"K127", "曲線化", "kyokusenka_bmp", 0},
    {"K127", "頂点追加", "chotentuika_bmp", 0},
    {"K66", "角面取", "mentori1_bmp", 0}, {"K66", "凹面取", "mentori2_bmp", 0}, {"K66", "丸面取", "mentori3_bmp", 0},
    {"K62", "属性変更", "zokusei1_bmp", 0}, {"K62", "現属性に変更", "zokusei2_bmp", 0},
    {"K62", "線種取得", "lineget_bmp", 0}, {"K62", "塗色・ﾊﾟﾀｰﾝ取得", "brushget_bmp", 0},
    {"K62", "ﾚｲﾔｰ取得", "layerget_bmp", 0}, {"K62", "軸角取得", "kakuget_bmp", 0},
    {"K2", "八ッチング", "Hatch_bmp", 0}, {"K2", "塗りつぶし", "paint_bmp", 0},
    {"N9", "グリッド", "grid_bmp", 0},
};

// The text dialog goes below the main window's menu and tool bar.
QMenu* menuNamed(const TMDIChild* w, const char* name) {
    // The result is nullptr in two cases: no item has this name, or the item is a plain one that
    // opens no submenu.
    QAction* a = w->MenuItem(name);
    return a ? a->menu() : nullptr;
}

}  // namespace

// Works in two passes, submenus first and items second, because the items find their submenu by
// object name and that lookup succeeds only once the submenu exists.
void TMDIChild::BuildDrawMenu() {
    for (const DrawSubmenu& s : kSubmenus) AddSubmenu(DrawMenu, s.name, s.caption);
    for (const DrawItem& item : kDrawItems) {
        QMenu* parent = item.parent ? menuNamed(this, item.parent) : DrawMenu;
        // The separator has to go in before AddItem, as both append to the end of the menu.
        if (item.style & SeparatorBefore) parent->addSeparator();
        QAction* a = AddItem(parent, item.name, item.caption);
        a->setEnabled(!(item.style & Disabled));
        // The four-way split of 3D rows from the rest is by handler alone: a row with nullptr gets
        // its item here but no action, so its click has to be connected elsewhere under the same
        // object name.
        if (item.handler) OnItem(item.name, item.handler);
    }
    // Has to follow the loop: MenuItem gives nullptr for an item that has not been added yet.
    K136 = MenuItem("K136");
}

// Connects each pictured menu once, so that its icons are set when it opens and not while the
// menus are built. It has to run after the menus exist, because a menu that is not found is passed
// over and not tried again.
void TMDIChild::ConnectMenuPictures() {
    const char* last = nullptr;
    for (const MenuPicture& p : kMenuPictures) {
        // Skips the further rows of the same menu: the five K48 rows make one connection. The text
        // is compared because equal string literals need not share an address.
        if (last && std::strcmp(last, p.parent) == 0) continue;
        last = p.parent;
        if (QMenu* m = menuNamed(this, p.parent))
            ConnectGuarded(m, &QMenu::aboutToShow, this, [this, m] { SetMenuPictures(m); });
    }
}

// Runs at every opening of the menu and sets the icons anew, so an item added or a caption changed
// since the last opening is taken into account. The match is by menu name first and item text
// second, which keeps equal captions in different menus apart.
void TMDIChild::SetMenuPictures(QMenu* parent) {
    const std::string name = parent->objectName().toStdString();
    for (const MenuPicture& p : kMenuPictures) {
        if (name != p.parent) continue;
        const QString caption = QString::fromUtf8(p.caption);
        for (QAction* a : parent->actions()) {
            // Separators in the list drop out here, as their text is empty and no row has an empty
            // caption. The search goes on after a match, so items with the same text would all get
            // the picture.
            if (a->text() != caption) continue;
            // Without BtImageDlg a numbered picture becomes a null image and the item gets an
            // empty icon; since this is repeated at each opening, the picture appears once the
            // holder exists.
            const QImage picture = p.picture ? PalettePicture(p.picture)
                                             : (BtImageDlg ? BtImageDlg->ListPicture(p.listIndex) : QImage());
            a->setIcon(QIcon(QPixmap::fromImage(picture)));
        }
    }
}

// 直線
void TMDIChild::LineClick() { StartFromMenu(tmLine, "dr"); }
// The tool handlers differ only in the start they name. Given a tool mode, StartFromMenu takes the
// start from that tool's row; "d" acts before the start, even a refused one, and "r" after it.
void TMDIChild::K7Click() { StartFromMenu(tmDoubleLine, "dr"); }
void TMDIChild::N10Click() { StartFromMenu(tmPolyline, "dr"); }
// This is an edit command and not a tool mode, so its start is fetched with EditCommandStart; the
// int32_t overload would take the number for a tool mode.
void TMDIChild::K107Click() { StartFromMenu(EditCommandStart(ecParallelLine), "dr"); }
void TMDIChild::K108Click() { StartFromMenu(EditCommandStart(ecPerpendicularLine), "dr"); }
// Opens the dialog only; this handler starts no tool. K109Click and K47Click work the same way.
void TMDIChild::K83Click() { MenuForm(SingleLineDlg, true)->show(); }
void TMDIChild::K109Click() { MenuForm(WLineDlg)->show(); }

// 四角
void TMDIChild::K15Click() { StartFromMenu(tmRectangle, "dr"); }
void TMDIChild::K16Click() { StartFromMenu(tmRectangleByCentre, "dr"); }
void TMDIChild::K84Click() { StartFromMenu(tmRectangleBySide, "dr"); }
void TMDIChild::K13Click() { StartFromMenu(tmSquare, "dr"); }
void TMDIChild::K14Click() { StartFromMenu(tmSquareByCentre, "dr"); }
void TMDIChild::K85Click() { StartFromMenu(tmSquareBySide, "dr"); }
void TMDIChild::K6Click() {
    // Keep in all three places leaves tool mode, edit command and input phase as they are, and
    // with no prompt given the status text stays too; only the letter "s" is carried out.
    ChooseTool(Keep, Keep, Keep, "s");
    // The dialog lies over the drawing, and the tool it ends leaves no preview.
    TakeOverlaysOffScreen();
    MenuForm(Sikaku_NDlg)->show();
}

// 円
void TMDIChild::K9Click() { StartFromMenu(tmCircle, "dr"); }
void TMDIChild::K8Click() { StartFromMenu(tmCircleByDiameter, "dr"); }
void TMDIChild::K10Click() { StartFromMenu(tmThreePointCircle, "dr"); }
void TMDIChild::K129Click() { StartFromMenu(tmInscribedCircle, "dr"); }
void TMDIChild::DaenClick() { StartFromMenu(tmEllipse, "dr"); }
void TMDIChild::K51Click() { StartFromMenu(tmInscribedEllipse, "dr"); }
// Connected although the item is built greyed: a disabled action does not trigger, so the handler
// can be reached from the menu only after the item has been enabled.
void TMDIChild::K160Click() { StartFromMenu(tmSphere, "dr"); }
void TMDIChild::K161Click() { StartFromMenu(HemisphereStart, "dr"); }

// 円弧
void TMDIChild::K130Click() { StartFromMenu(tmArc, "dr"); }
void TMDIChild::K310Click() { StartFromMenu(tmThreePointArc, "dr"); }
void TMDIChild::K131Click() { StartFromMenu(tmSector, "dr"); }
void TMDIChild::K167Click() { StartFromMenu(tmEllipticalArc, "dr"); }

// 曲線
void TMDIChild::K17Click() { StartFromMenu(tmFreeCurve, "dr"); }
void TMDIChild::K18Click() { StartFromMenu(tmOpenSpline, "dr"); }
void TMDIChild::N7Click() { StartFromMenu(tmClosedSpline, "dr"); }
void TMDIChild::K45Click() { StartFromMenu(tmSineCurve, "dr"); }
void TMDIChild::K46Click() { StartFromMenu(tmParabola, "dr"); }
void TMDIChild::N8Click() { StartFromMenu(tmFreehand, "dr"); }

// 多角形
void TMDIChild::K88Click() { StartFromMenu(tmTriangle, "dr"); }
void TMDIChild::K89Click() { StartFromMenu(tmPentagon, "dr"); }
void TMDIChild::K90Click() { StartFromMenu(tmStar, "dr"); }
void TMDIChild::K91Click() { StartFromMenu(tmHexagon, "dr"); }
void TMDIChild::N6Click() { StartFromMenu(tmPolygon, "dr"); }
void TMDIChild::K47Click() { MenuForm(TakakukeiDlg)->show(); }

// 寸法
void TMDIChild::K121Click() { StartFromMenu(tmHorizontalDimension, "dr"); }
void TMDIChild::K119Click() { StartFromMenu(tmVerticalDimension, "dr"); }
void TMDIChild::K123Click() { StartFromMenu(tmAlignedDimension, "dr"); }
void TMDIChild::K145Click() { StartFromMenu(tmDiameterDimension, "dr"); }
void TMDIChild::K146Click() { StartFromMenu(tmRadiusDimension, "dr"); }
void TMDIChild::K144Click() {
    // While the dialog is open a second click does nothing, so MenuForm is not asked for the form
    // again.
    if (!SunpoNDlgOpen) MenuForm(SunpoNDlg)->show();
}
void TMDIChild::K124Click() { StartFromMenu(EditCommandStart(ecMeasureDistance), "dr"); }
void TMDIChild::K125Click() { StartFromMenu(EditCommandStart(ecMeasureArea), "dr"); }
void TMDIChild::K132Click() { StartFromMenu(EditCommandStart(ecMeasureAngle), "dr"); }
void TMDIChild::K133Click() { StartFromMenu(tmPoint, "dr"); }
void TMDIChild::K159Click() { StartFromMenu(TriangleAreaStart, "dr"); }

// 建築
void TMDIChild::K134Click() { StartFromMenu(tmPlanOpening, "d"); }
// The building tools pass "d" without "r", so unlike the drawing tools above nothing is done after
// the start.
void TMDIChild::K147Click() { StartFromMenu(tmSectionOpening, "d"); }
void TMDIChild::K135Click() { StartFromMenu(tmDoor, "d"); }
// The tool is started before its dialog opens. K143Click has no case for this tool, so choosing
// the item again is the way the Draw menu offers back to this dialog.
void TMDIChild::K136Click() {
    StartFromMenu(SteelMemberStart, "d");
    RunPartDialog(HasiraDlg, HasiraDlgOpen);
}
void TMDIChild::K137Click() { StartFromMenu(tmWall, "d"); }
void TMDIChild::K138Click() {
    StartFromMenu(tmStairs, "d");
    // show() returns at once, so the tool started above is already active while the dialog is up.
    MenuForm(KaidanDlg, true)->show();
}
void TMDIChild::K139Click() {
    // Elevation kinds past the three known ones leave the tool as it is.
    ToolStart start = ToolRow(tmElevationTwoPane).start;
    // Kind 0 gives tmElevationTwoPane, kind 2 gives tmElevationTwoPane + 2, and kind 3 gives
    // KeepValue. This relies on the three elevation modes having consecutive numbers. Only the
    // local copy of the start is changed, not the tool table, and its other values are used for
    // every kind.
    start.toolMode = ElevationKind <= 2 ? tmElevationTwoPane + ElevationKind : KeepValue;
    StartFromMenu(start, "d");
}
void TMDIChild::K140Click() { StartFromMenu(tmRoofSection, "d"); }
void TMDIChild::K141Click() { StartFromMenu(tmStamp, "d"); }
void TMDIChild::K142Click() {
    StartFromMenu(tmLeaderLine, "d");
    // Placed before it is shown, so that it does not appear at its old position first. The start
    // of this tool is not relied on to show the dialog; that is done below, if the dialog exists.
    PlaceTextDlg(60);
    if (TextDlg) TextDlg->show();
}
void TMDIChild::K152Click() {
    StartFromMenu(SunShadowStart, "d");
    if (NitieiDlg) NitieiDlg->show();
}
// Chooses the dialog by the tool that is active at the click, not by the item last used. With any
// tool outside the cases, such as stairs or leader line, the click does nothing.
void TMDIChild::K143Click() {
    switch (ToolMode) {
        case tmDoor: RunPartDialog(DoorDlg, DoorDlgOpen); break;
        // The three modes K139Click can set share one dialog, so a further elevation mode needs a
        // case here as well as a wider range there.
        case tmElevationTwoPane:
        case tmElevationThreePane:
        case tmElevationThird: RunPartDialog(SugataDlg, SugataDlgOpen); break;
        case tmRoofSection: RunPartDialog(YaneDlg, YaneDlgOpen); break;
        case tmStamp: RunPartDialog(StampDlg, StampDlgOpen); break;
        case tmPlanOpening: RunPartDialog(KaikoDlg, KaikoDlgOpen); break;
        case tmSectionOpening: RunPartDialog(TateKaikoDlg, TateKaikoDlgOpen); break;
        case tmWall: RunPartDialog(KabeDlg, KabeDlgOpen); break;
        default: break;
    }
}

// ﾃｷｽﾄ: the start shows the text dialog.
void TMDIChild::N17Click() {
    // Has to come before the start, which already shows the dialog. The empty letters mean that
    // neither "d" nor "r" is carried out for this tool.
    PlaceTextDlg(53);
    StartFromMenu(tmTextPlacement, "");
}
