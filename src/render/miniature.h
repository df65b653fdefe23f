// The layer dialog's miniatures: one box shows on its canvas the whole paper
// with what one layer of the listed page, or one page, of the current drawing
// holds, at one scale taken from the paper width.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include "platform/canvas.h"

struct TDrawEntity;

struct MiniatureBox {
    int box = 1;               // 1..16
    bool pageView = false;     // boxes stand for pages, else for layers of listedPage
    int listedPage = 0;        // the page list's choice, 0..15
    bool grey = false;         // pale display: every box but the current one greyed
    long double scale = 0;     // box pixels per paper millimetre
    // Entities a move carries, ordered by address: left out.
    std::span<const TDrawEntity* const> leaveOut;
    // Known to be every entity the box shows, in list order: the list is not walked.
    std::optional<std::span<TDrawEntity* const>> known;
};

// The box (1..16) of the view an item of that page and layer belongs to, 0 for none.
inline int MiniatureBoxOf(uint8_t group, uint8_t layer, bool pageView, int listedPage) {
    if (pageView) return group < 16 ? group + 1 : 0;
    return group == listedPage && layer < 16 ? layer + 1 : 0;
}
// Whether an item of that page and layer belongs to box n of the view.
inline bool InMiniatureBox(uint8_t group, uint8_t layer, int box, bool pageView, int listedPage) {
    return box >= 1 && MiniatureBoxOf(group, layer, pageView, listedPage) == box;
}

// Fills the box with the background colour and draws the live pasted
// bitmaps (as crossed frames) and entities that belong to it. The stored
// records are left as they are.
void DrawMiniature(TCanvas& c, int width, int height, const MiniatureBox& b);
