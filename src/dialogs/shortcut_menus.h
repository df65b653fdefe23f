// The menus whose commands take keyboard shortcuts, as the environment
// dialog's ShortCut page lists them and as the main window finds its own items
// for them: one table for the page, the key assignment and the start-up read.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include <QKeySequence>

enum class ShortCutRowKind : uint8_t {
    None,     // the menu has no such row
    Box,      // a command: the row's own box holds its key
    List,     // opens a list of sub-commands
    Hidden,   // a command whose box stays hidden ("テキスト変更＞")
};

struct ShortCutRow {
    const char* caption = nullptr;
    ShortCutRowKind kind = ShortCutRowKind::None;
    std::vector<const char*> subs;   // captions of a list, in list order
    // Positions without a row in the assignment, bit s - 1: the key is shown, never kept.
    uint16_t unkept = 0;
    // Main window: the caption of the item in its menu, and of each sub-command's item in
    // its sub-menu (nullptr: found another way, as the recent files are).
    const char* item = nullptr;
    std::vector<const char*> subItems;
};

inline constexpr int ShortCutMenuCount = 9;   // "File" .. "Help", the page's menu list
inline constexpr int ShortCutRowCount = 15;
inline constexpr int ShortCutSubCount = 12;

// Menu m (0 .. 8), row i (1 .. 15); row 0 is empty.
const ShortCutRow& ShortCutRowOf(int m, int i);
const std::vector<const char*>& ShortCutMenuNames();
// The key list: "(なし)" first, then the 61 keys.
const std::vector<std::string>& ShortCutKeyTexts();
inline constexpr const char* NoShortCutText = "(なし)";

// Menus 0, 1 and 6 .. 8 are the main window's; 2 .. 5 the drawing windows'.
bool IsMainWindowMenu(int m);
// Whether (m, i, s) is a command the assignment keeps a key for.
bool ShortCutKept(int m, int i, int s);
// The key a text stands for; "(なし)", an empty text and a text that is no key give none.
QKeySequence ShortCutKeys(const std::string& text);
