// Menus of the active child window merged into the frame's menu bar by group
// index: a child menu replaces the frame's menus of the same group index, and
// all menus stand in ascending group order (stable within one group).
#pragma once
#include <utility>
#include <vector>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>


void SetMenuGroupIndex(QMenu* menu, int groupIndex);
int MenuGroupIndex(const QMenu* menu);

class TMenuMerger {
public:
    explicit TMenuMerger(QMenuBar* bar) : bar_(bar) {}
    void AddFrameMenu(QMenu* menu);                      // the frame's own menus, in order
    // The child's menus with their group indices; replaces any earlier merge.
    void Merge(const std::vector<std::pair<QMenu*, int>>& childMenus);
    void Unmerge() { Merge({}); }

private:
    QPointer<QMenuBar> bar_;
    std::vector<QPointer<QMenu>> frame_;
};
