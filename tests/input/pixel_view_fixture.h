// The line tools' window with one drawing unit a pixel and the origin at the
// paint box's corner, no snap beep; and the check the figure tools share:
// a closed figure's edges run round the corners expected.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>
#include "state/workingview.h"
#include "input/line_fixture.h"
#include "state/input_settings.h"

struct Corner {
    float x, y;
};

class PixelViewFixture : public LineToolFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LineToolFixture::SetUp());
        DrawingScale[d] = 1;
        DrawingZoom[d] = {1, 0};
        DrawingViewX[d] = {0, 0};
        DrawingViewY[d] = {0, 0};
        LoadDrawingView(d);
        Beep = 0;
    }
    // Edges from `first` on: corner k to corner k + 1, round.
    static void expectRound(const std::vector<TDrawEntity*>& made, size_t first, const std::vector<Corner>& c,
                            float near = 1e-2f) {
        ASSERT_GE(made.size(), first + c.size());
        for (size_t k = 0; k < c.size(); ++k) {
            const TDrawEntity& e = *made[first + k];
            const Corner& from = c[k];
            const Corner& to = c[(k + 1) % c.size()];
            EXPECT_NEAR(e.X1, from.x, near) << "edge " << k;
            EXPECT_NEAR(e.Y1, from.y, near) << "edge " << k;
            EXPECT_NEAR(e.X2, to.x, near) << "edge " << k;
            EXPECT_NEAR(e.Y2, to.y, near) << "edge " << k;
        }
    }
    // Clicks with the pointer moving to each before it; the entities they made.
    std::vector<TDrawEntity*> clicks(std::initializer_list<TPoint> points) {
        const ListMark before = markList();
        for (const TPoint& p : points) {
            moveTo(p.x + 1, p.y + 2);
            moveTo(p.x, p.y);
            click(p.x, p.y);
        }
        return madeSince(before);
    }
    // An empty drawing, shown afresh.
    void startAfresh() {
        for (TDrawEntity* e : entities()) e->Step = -1;
        freshBack();
    }
    QImage backImage() const { return w->BackImage->Image().copy(); }
    // The back image drawn afresh by a full repaint.
    QImage freshBack() {
        ViewRebuild = 1;
        w->Image1Paint();
        return backImage();
    }
};
