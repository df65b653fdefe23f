// A drawing window holding a figure for the placement tests: clicks as the
// pointer makes them and the live entities of the drawing.
#pragma once
#include <vector>
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

class HeldFigureFixture : public DrawingWindowFixture {
protected:
    void click(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        w->Image1MouseMove({}, x + 1, y);
        w->Image1MouseMove({}, x, y);
        w->Image1MouseDown(b, b == Qt::LeftButton ? ssLeft : ssRight, x, y);
        w->Image1MouseUp(b, {}, x, y);
    }
    std::vector<TDrawEntity> live() const {
        std::vector<TDrawEntity> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) out.push_back(e);
        return out;
    }
};
