// Marks a tool draws on the paint box to stay until its next repaint (a snap
// marker, a cross): where the latest lie, so that a check of the previews
// tells them from a preview left behind.
#pragma once
#include <cstddef>
#include <vector>
#include "platform/canvas.h"
#include "platform/programstate.h"

inline std::vector<TRect> MarksOnScreen;
KEEP_START_VALUE(MarksOnScreen);

inline void KeepMarkOnScreen(const TRect& box) {
    constexpr size_t kept = 64;   // a repaint long since took the older ones
    if (MarksOnScreen.size() >= kept) MarksOnScreen.erase(MarksOnScreen.begin());
    MarksOnScreen.push_back(box);
}
