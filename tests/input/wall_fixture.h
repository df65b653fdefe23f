// A drawing window for the door and the openings: lines drawn between pixel
// points of the line tools' view, a level wall of two lines, and lines
// checked against pixel points.
#pragma once
#include <utility>
#include <vector>
#include "input/line_fixture.h"
#include "state/band.h"
#include "state/input_settings.h"
#include "state/mainwindow.h"
#include "state/requests.h"
#include "state/toolstate.h"

struct Seg {
    float x1, y1, x2, y2;
};
// A line in stored units against pixel points.
inline void expectPixels(const TDrawEntity& e, Seg p, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(e.X1, LineToolFixture::unitsX(p.x1), 1e-2);
    EXPECT_NEAR(e.Y1, LineToolFixture::unitsY(p.y1), 1e-2);
    EXPECT_NEAR(e.X2, LineToolFixture::unitsX(p.x2), 1e-2);
    EXPECT_NEAR(e.Y2, LineToolFixture::unitsY(p.y2), 1e-2);
}

class WallToolFixture : public LineToolFixture {
public:
    // An empty drawing and the tool chosen afresh, for each case of a table.
    void freshDrawing(int32_t mode) {
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
        Beep = 1;
        SpecialLayers[6] = -1;
        StartTool(ToolRow(mode).start);
    }
    // A line between pixel points, drawn.
    TDrawEntity* line(float x1, float y1, float x2, float y2) {
        TDrawEntity& t = entityTemplate(ekLine, BeginDrawingOperation());
        t.X1 = unitsX(x1), t.Y1 = unitsY(y1), t.X2 = unitsX(x2), t.Y2 = unitsY(y2);
        t.ShapeNo = ++DrawingShapeCounter[d];
        t.LineType = 1, t.Width = 1, t.BrushStyle = 2, t.DrawState = -1;
        TDrawEntity* e = AddEntityFromTemplate();
        w->ImageDraw2();
        return e;
    }
    // A level wall 500 thick from x 50 to 300: lines at y 100 and 110.
    std::pair<TDrawEntity*, TDrawEntity*> wall() { return {line(50, 100, 300, 100), line(50, 110, 300, 110)}; }
    // The reference pick on the wall's first line, then the two lines.
    void threePicks(int x1, int y1, int x2, int y2) {
        click(100, 100);
        click(x1, y1);
        click(x2, y2);
    }
    // Rows of lines drawn and clicks made on a fresh drawing, with the pick
    // state and the status each leaves.
    struct PickRow {
        const char* title;
        std::vector<Seg> lines;
        std::vector<std::pair<int, int>> clicks;
        uint8_t typedSize, firstTaken;
        const char* status;
    };
    template <class Fresh> void expectPicks(std::initializer_list<PickRow> rows, Fresh fresh) {
        for (const PickRow& r : rows) {
            SCOPED_TRACE(r.title);
            fresh();
            for (const Seg& l : r.lines) line(l.x1, l.y1, l.x2, l.y2);
            SetStatusText("");
            for (auto [x, y] : r.clicks) click(x, y);
            EXPECT_EQ(TypedSizePending, r.typedSize);
            EXPECT_EQ(FirstPointTaken, r.firstTaken);
            EXPECT_EQ(StatusText(), r.status);
        }
    }
    // After another tool is chosen, one undo gives the wall's two lines back
    // whole and takes what the cut made away; redo cuts the first line again.
    void expectUndoAndRedo(const std::vector<TDrawEntity*>& made, std::pair<TDrawEntity*, TDrawEntity*> lines,
                           Seg firstCut) {
        choose(tmLine);
        w->UndoGo();
        expectPixels(*lines.first, {50, 100, 300, 100}, "first line whole");
        expectPixels(*lines.second, {50, 110, 300, 110}, "second line whole");
        for (const TDrawEntity* e : made) EXPECT_FALSE(EntityLive(e->Step, d));
        EXPECT_TRUE(screenShowsTheDrawing());
        w->SpeedButton2Click();
        expectPixels(*lines.first, firstCut, "first line cut again");
        for (const TDrawEntity* e : made) EXPECT_TRUE(EntityLive(e->Step, d));
        EXPECT_TRUE(screenShowsTheDrawing());
    }
};

