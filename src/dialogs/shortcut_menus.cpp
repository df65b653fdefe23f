/*
 * Holds the fixed table of menus, rows and sub-commands that can have a shortcut, and answers
 * questions about it. The table is built on first use and then only read, through ShortCutRowOf,
 * which gives an empty row for a position outside it. Menus count from 0, rows and sub-commands
 * from 1, and these positions identify a command, so inserting or moving a row changes what a
 * position means. The key texts and their conversion to Qt key sequences stand beside the table
 * and don't depend on it.
 */
#include "dialogs/shortcut_menus.h"
#include <QString>

namespace {

using K = ShortCutRowKind;
using Menu = std::array<ShortCutRow, ShortCutRowCount + 1>;

// Without an item caption the row has nothing to be found by in the main window; the rows of menus
// 2 to 5 are all left so.
ShortCutRow box(const char* caption, const char* item = nullptr) { return {caption, K::Box, {}, 0, item, {}}; }
ShortCutRow list(const char* caption, std::vector<const char*> subs, const char* item = nullptr,
                 std::vector<const char*> subItems = {}, uint16_t unkept = 0) {
    return {caption, K::List, std::move(subs), unkept, item, std::move(subItems)};
}

// Rows move up by one because row 0 stays empty. The index is not checked, so a menu may have at
// most ShortCutRowCount rows; menus 0 and 3 already use all 15.
Menu menu(std::vector<ShortCutRow> rows) {
    Menu m{};
    for (size_t i = 0; i < rows.size(); ++i) m[i + 1] = std::move(rows[i]);
    return m;
}

const std::array<Menu, ShortCutMenuCount>& menus() {
    // Built once and kept for the whole run, so references to its rows stay valid.
    static const std::array<Menu, ShortCutMenuCount> table = [] {
        const std::vector<const char*> files = {"DXF", "JWC", "MPP"};
        std::array<Menu, ShortCutMenuCount> t{};
        // In the combined import list bits 2 and 5 mark positions 3 and 6, "MPP" and the ellipse
        // option, as not kept. They have no item caption either, and the nullptr entries keep the
        // later captions in step with their positions.
        t[0] = menu({
            box("新規作成", "新規作成"), box("開く", "開く"),
            list("開き直す＞", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}),
            box("閉じる", "閉じる"), box("上書き保存", "上書き保存"), box("名前を付けて保存", "名前を付けて保存."),
            box("ﾌﾟﾘﾝﾀｰｾｯﾄｱｯﾌﾟ", "ﾌﾟﾘﾝﾀｰｾｯﾄｱｯﾌﾟ"), box("印刷", "印刷"), box("連続印刷", "連続印刷"),
            box("図形選択", "図形選択"), box("図形登録", "図形登録"),
            list("インポート＞", files, "ｲﾝﾎﾟｰﾄ", files), list("イクスポート＞", files, "ｲｸｽﾎﾟｰﾄ", files),
            list("合成インポート＞", {"DXF", "JWC", "MPP", "BMP", "TXT", "BMPの枠を楕円にする"}, "合成ｲﾝﾎﾟｰﾄ",
                 {"DXF", "JWC", nullptr, "BMP,JPEG", "TXT", nullptr}, uint16_t(1u << 2 | 1u << 5)),
            box("QLSﾌｧｲﾙへの連続変換", "QLSﾌｧｲﾙへ連続変換"),
        });
        t[1] = menu({box("切り取り", "切り取り"), box("コピー", "ｺﾋﾟｰ"), box("貼り付け", "貼り付け"),
                     box("文字の検索・置換", "文字の検索・置換")});
        // The building list has 12 entries, the full ShortCutSubCount.
        t[2] = menu({
            list("直線＞", {"一線", "二線", "ポリライン", "平行線", "垂線", "一線数値入力", "二線数値入力"}),
            list("四角＞", {"対角長方形", "中心長方形", "辺長方形", "対角正方形", "中心正方形", "辺正方形", "数値入力"}),
            list("円＞", {"中心円", "直径円", "三点円", "内接円", "中心楕円", "内接楕円", "球", "半球"}),
            list("円弧＞", {"円弧", "三点円弧", "扇形", "楕円弧"}),
            list("曲線＞", {"自由曲線", "開ｽﾌﾟﾗｲﾝ", "閉ｽﾌﾟﾗｲﾝ", "ｻｲﾝ曲線", "放物線", "ﾌﾘｰﾊﾝﾄﾞ"}),
            list("多角形＞", {"正三角形", "正五角形", "星形", "正六角形", "ﾎﾟﾘｺﾞﾝ", "正多角形設定"}),
            list("３Ｄ＞", {"3D切り替え", "視点移動", "視点固定", "作図座標の作成", "基本座標に戻る"}),
            list("寸法＞", {"水平寸法線", "垂直寸法線", "斜め寸法線", "直径寸法線", "半径寸法線", "寸法線設定", "距離測定",
                           "面積測定", "角度測定", "点", "三斜計算"}),
            list("建築＞", {"平面開口", "断面開口", "ドア", "鉄骨部材", "壁", "階段", "建具姿", "屋根", "スタンプ",
                           "引き出し線", "日影図", "詳細設定"}),
            box("テキスト"),
        });
        // The hidden row keeps its place in the count, so the redraw row after it is row 15. Its
        // unkept value of 1 is bit 0, the single position a plain command has.
        t[3] = menu({
            list("選択＞", {"全選択", "文字選択", "文字以外選択", "ビットマップ選択"}),
            box("undo"), box("redo"),
            list("削除＞", {"全削除", "削除", "線部分削除", "線切断", "矩形切抜", "円形切抜", "ﾎﾟﾘｺﾞﾝ切抜"}),
            box("トリム"),
            list("移動＞", {"平行移動", "回転移動", "反転移動", "画面移動", "他図面移動", "Ｚ軸移動", "面図形前後移動"}),
            list("複写＞", {"平行複写", "回転複写", "反転複写", "分割線", "他図面複写", "Ｚ軸複写", "複写設定"}),
            list("拡大・縮小＞", {"拡大", "縮小", "全画面"}),
            list("伸縮＞", {"ストレッチ", "複線化", "線伸縮", "曲線化", "頂点追加"}),
            box("突合"),
            list("面取＞", {"角面取", "凹面取", "丸面取", "設定"}),
            box("包絡処理"),
            list("属性＞", {"属性変更", "現属性に変更", "線種取得", "塗色・ﾊﾟﾀｰﾝ取得", "ﾚｲﾔｰ取得", "軸角取得"}),
            {"テキスト変更＞", K::Hidden, {}, 0, nullptr, {}},
            {"再描画", K::Box, {}, 1, nullptr, {}},   // shown like any command, but takes no key
        });
        t[4] = menu({
            list("ペンスタイル＞", {"実線", "破線", "点線", "一点鎖線", "二点鎖線"}),
            list("ペン太さ＞", {"線幅１", "線幅２", "線幅３", "線幅４", "線幅５"}),
            box("ペン色"), box("塗りパターン"), box("塗り色"), box("背景色"), box("ハッチング"), box("塗りつぶし"),
            box("オプション"),
        });
        t[5] = menu({
            list("スナップ＞", {"直角", "端点", "交点", "中点", "垂線", "線上", "接点", "ｸﾞﾘｯﾄﾞ", "直角オプション"}),
            box("ﾎﾟﾘｺﾞﾝ解除"), list("グループ＞", {"ｸﾞﾙｰﾌﾟ化", "ｸﾞﾙｰﾌﾟ解除"}), box("3D画面を2次元に変換"),
            box("グリッド"), box("ｱｲｿﾒｸﾞﾘｯﾄﾞ"), box("十字カーソル"), box("Layer"), box("全体表示"), box("環境設定"),
            box("原点と全体表示の変更"), box("線整理"), box("線数表示"),
            list("Drawコマンド切り替え", {"建築", "電設", "機械", "土木", "論理回路"}),
        });
        const std::vector<const char*> align = {"画面左", "画面右", "スクリーン左", "スクリーン右"};
        t[6] = menu({
            box("SnapBox", "SnapBox"), box("DrawBox", "DrawBox"), box("ModifyBox", "ModifyBox"),
            box("PropertyBox", "PropertyBox"), box("StatusBar", "StatusBar"),
            list("ToolBoxの整列＞", align, "ToolBoxの整列", align),
            box("ToolBoxの合体（縦）", "ToolBoxの合体（縦）"), box("ToolBoxの合体（横）", "ToolBoxの合体（横）"),
            box("ユーザーToolBoxの作成", "ユーザーToolBoxの作成"),
        });
        t[7] = menu({box("重ねて表示", "重ねて表示"), box("縦に並べて表示", "縦に並べて表示"),
                     box("横に並べて表示", "横に並べて表示"), box("アイコンの整列", "ｱｲｺﾝの整列"),
                     box("すべてをアイコン化", "すべてをｱｲｺﾝ化")});
        t[8] = menu({box("目次", "目次"), box("キーワードで検索", "ｷｰﾜｰﾄﾞで検索"), box("ヘルプの使い方", "ﾍﾙﾌﾟの使い方"),
                     box("バージョン情報", "ﾊﾞｰｼﾞｮﾝ情報")});
        return t;
    }();
    return table;
}

}  // namespace

const ShortCutRow& ShortCutRowOf(int m, int i) {
    // Returned for a bad menu or row number; its kind is None, just like the unused rows at the
    // end of a shorter menu, so callers need one test for both.
    static const ShortCutRow none{};
    if (m < 0 || m >= ShortCutMenuCount || i < 1 || i > ShortCutRowCount) return none;
    return menus()[size_t(m)][size_t(i)];
}

const std::vector<const char*>& ShortCutMenuNames() {
    // In the order of the table, since the menu number indexes both.
    static const std::vector<const char*> names = {"File", "Edit", "Draw", "Modify", "Prop.",
                                                   "Other", "View", "Window", "Help"};
    return names;
}

const std::vector<std::string>& ShortCutKeyTexts() {
    static const std::vector<std::string> keys = [] {
        // The list has 62 entries: index 0 is no key, 1 to 26 are Ctrl+A to Ctrl+Z, 27 to 37 are
        // F2 to F12, 38 to 49 the Ctrl and 50 to 61 the Shift function keys. F1 without a modifier
        // is left out.
        std::vector<std::string> k = {NoShortCutText};
        for (char c = 'A'; c <= 'Z'; ++c) k.push_back(std::string("Ctrl+") + c);
        for (int f = 2; f <= 12; ++f) k.push_back("F" + std::to_string(f));
        for (int f = 1; f <= 12; ++f) k.push_back("Ctrl+F" + std::to_string(f));
        for (int f = 1; f <= 12; ++f) k.push_back("Shift+F" + std::to_string(f));
        return k;
    }();
    return keys;
}

bool IsMainWindowMenu(int m) { return m == 0 || m == 1 || (m >= 6 && m <= 8); }

bool ShortCutKept(int m, int i, int s) {
    const ShortCutRow& row = ShortCutRowOf(m, i);
    // A row that is not a list counts as one command, so only s = 1 is valid for it. The range
    // test comes before the shift below, which keeps the shift between 0 and the length of the
    // list less one.
    const int count = row.kind == ShortCutRowKind::List ? int(row.subs.size()) : 1;
    if (row.kind == ShortCutRowKind::None || s < 1 || s > count) return false;
    return !(row.unkept >> (s - 1) & 1u);
}

QKeySequence ShortCutKeys(const std::string& text) {
    const QString t = QString::fromStdString(text);
    // The result is turned back into text and compared with the input, ignoring case: "ctrl+a"
    // comes back as "Ctrl+A" and is accepted, while a text that doesn't survive the round trip
    // gives an empty sequence.
    const QKeySequence keys = QKeySequence::fromString(t, QKeySequence::PortableText);
    // A text Qt reads as something else is no key of the list.
    const bool same = !t.isEmpty() && keys.toString(QKeySequence::PortableText).compare(t, Qt::CaseInsensitive) == 0;
    return same ? keys : QKeySequence();
}
