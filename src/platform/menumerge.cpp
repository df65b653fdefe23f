/*
 * Each menu's group number lives as a property on its own action, and every merge rebuilds the bar
 * from the frame's list and the child's, so an empty child list brings the frame's menus back.
 */
#include "platform/menumerge.h"
#include <algorithm>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

void SetMenuGroupIndex(QMenu* menu, int groupIndex) { menu->menuAction()->setProperty("GroupIndex", groupIndex); }

int MenuGroupIndex(const QMenu* menu) { return menu->menuAction()->property("GroupIndex").toInt(); }

void TMenuMerger::AddFrameMenu(QMenu* menu) {
    frame_.push_back(menu);
    if (bar_) bar_->addMenu(menu);
}

void TMenuMerger::Merge(const std::vector<std::pair<QMenu*, int>>& childMenus) {
    if (!bar_) return;
    std::vector<std::pair<QMenu*, int>> merged;
    for (const auto& m : frame_) {
        if (!m) continue;
        int group = MenuGroupIndex(m);
        if (std::none_of(childMenus.begin(), childMenus.end(), [&](const auto& c) { return c.second == group; }))
            merged.emplace_back(m, group);
    }
    for (const auto& c : childMenus)
        if (c.first) merged.push_back(c);
    // Frame groups 0, 5, 9 with child groups 5, 5 give 0, 5, 5, 9, the child's two in the order
    // given.
    std::stable_sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (QAction* a : bar_->actions()) bar_->removeAction(a);
    for (const auto& m : merged) bar_->addAction(m.first->menuAction());
}
