// The layer dialog's miniatures: one box shows on its canvas the whole paper
// with what one layer of the listed page, or one page, of the current drawing
// holds, at one scale taken from the paper width.
#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include "platform/canvas.h"
#include "render/renderstate.h"

struct TDrawEntity;

struct MiniatureBox {
    int box = 1;               // 1..16
    bool pageView = false;     // boxes stand for pages, else for layers of listedPage
    int listedPage = 0;        // the page list's choice, 0..15
    bool grey = false;         // pale display: every box but the current one greyed
    long double scale = 0;     // box pixels per paper millimetre
    // Entities a move carries, ordered by address: left out.
    std::span<const TDrawEntity* const> leaveOut;
    // Known to be every entity the box shows, in list order: the list is not
    // walked, and none of them is tested again.
    std::optional<std::span<TDrawEntity* const>> known;
};

// Box pixels of one page's drawing values: the paper millimetres (the value
// over the divisor) times the box scale, in extended precision, stored as
// float and rounded halves to even.
struct MiniatureScale {
    long double divisor, scale;
    // A page at the drawing's scale divides by one, which changes no value:
    // told apart once, so that no division is made for it.
    bool unit;
    double factor;   // scale over divisor, for StoredPixel
    MiniatureScale(long double pageDivisor, long double boxScale)
        : divisor(pageDivisor), scale(boxScale), unit(pageDivisor == 1), factor(double(boxScale / pageDivisor)) {}
    long double Length(long double v) const { return (unit ? v : v / divisor) * scale; }
    int Pixel(long double v) const;
    // Pixel of a stored coordinate, the same pixel without extended
    // arithmetic where the double product tells it for certain.
    int StoredPixel(float v) const {
        // The double product lies within |x| 2^-50 of the exact one, the
        // extended path's float within |x| 2^-24 of it.
        const double x = double(v) * factor, r = NearestWhole(x);
        if (FloatPixelError(x, r) < 0.5) return int(r);
        return Pixel((long double)v);
    }
    // StoredPixel of the four ends of a line (x1, y1, x2, y2): worked out side
    // by side, as each alone would, while none needs the extended path.
    [[gnu::always_inline]] void StoredPixels(const float (&v)[4], TPoint& p1, TPoint& p2) const {
        double x[4], r[4];
        bool sure = true;
        for (int i = 0; i < 4; ++i) {
            x[i] = double(v[i]) * factor;
            r[i] = NearestWhole(x[i]);
            sure &= FloatPixelError(x[i], r[i]) < 0.5;
        }
        if (sure) {
            p1 = {int(r[0]), int(r[1])}, p2 = {int(r[2]), int(r[3])};
            return;
        }
        p1 = {StoredPixel(v[0]), StoredPixel(v[1])}, p2 = {StoredPixel(v[2]), StoredPixel(v[3])};
    }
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
// Box n of the view as the place index asks for a layer's records: a page and
// a layer, or -1 for every layer of the page; a page of -1 for no box.
struct MiniatureLayer {
    int group = -1, layer = -1;
};
inline MiniatureLayer MiniatureBoxLayer(int box, bool pageView, int listedPage) {
    if (box < 1 || box > 16) return {};
    return pageView ? MiniatureLayer{box - 1, -1} : MiniatureLayer{listedPage, box - 1};
}

// Fills the box with the background colour and draws the live pasted
// bitmaps (as crossed frames) and entities that belong to it. The stored
// records are left as they are.
void DrawMiniature(TCanvas& c, int width, int height, const MiniatureBox& b);
