// A drawing window for the line, point and double-line tools: the release
// tests' view (1/100, 2 pixels a millimetre, origin (1000, 500): 50 drawing
// units a pixel), no crosshair and no snaps; the pointer goes through the
// window's own press, move and release handlers.
#pragma once
#include <gtest/gtest.h>
#include <QImage>
#include <QTextEdit>
#include <algorithm>
#include <string>
#include <vector>
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/release_fixture.h"
#include "input/snapcascade.h"
#include "state/tooltable.h"
#include "platform/paintbox.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/windowvars.h"

class LineToolFixture : public ReleaseFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ReleaseFixture::SetUp());
        Jujicursor = JujicursorActive = 0;
    }
    // Chooses the tool as its palette button does; the first move over the
    // drawing then finishes the switch.
    void choose(int32_t mode) {
        StartTool(ToolRow(mode).start);
        moveTo(590, 390);
    }
    void press(int x, int y) { w->Image1MouseDown(Qt::LeftButton, ssLeft, x, y); }
    void click(int x, int y) {
        press(x, y);
        release(Qt::LeftButton, x, y);
    }
    void moveTo(int x, int y) { w->Image1MouseMove({}, x, y); }
    // Drawing units of a pixel in a group of scale 1.
    static float unitsX(float px) { return px * 50 + 1000; }
    static float unitsY(float py) { return py * 50 + 500; }
    std::vector<TDrawEntity*> entities() const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) out.push_back(&e);
        return out;
    }
    std::vector<TDrawEntity*> liveEntities() const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity* e : entities())
            if (EntityLive(e->Step, d)) out.push_back(e);
        return out;
    }
    QImage shown() const { return w->image1->Image().copy(); }

    // The first click of a two-click tool at pixel (x, y), with whatever snap
    // results the test left there, as the press would leave them.
    void firstClickAt(int32_t mode, float x, float y) {
        ToolMode = mode;
        ToolBusyFlag = 1;
        FirstPointTaken = 0;
        release(Qt::LeftButton, int(x), int(y));
        ASSERT_EQ(FirstPointTaken, 1);
    }
    // The band as the last move left it, then the committing click there.
    void commitWithBandAt(float x, float y) {
        NewEndX = x, NewEndY = y;
        ToolBusyFlag = 1;
        release(Qt::LeftButton, int(x), int(y));
    }
    // The entities made since there were `before`.
    std::vector<TDrawEntity*> madeSince(size_t before) const {
        const auto all = entities();
        return std::vector<TDrawEntity*>(all.begin() + std::ptrdiff_t(std::min(before, all.size())), all.end());
    }
    // Where the entity list stands: its nodes, which stay the list's own
    // when the records cut from the redo branch are freed, so that what is
    // made after is told apart, wherever the list shrank meanwhile.
    struct ListMark {
        std::vector<const TDListNode*> nodes;
    };
    ListMark markList() const {
        ListMark m;
        const auto all = EntitiesOf(DrawingEntities[d]);
        for (auto it = all.begin(); it != all.end(); ++it) m.nodes.push_back(it.node());
        std::sort(m.nodes.begin(), m.nodes.end());
        return m;
    }
    // The entities made since the list stood at the mark, in list order.
    std::vector<TDrawEntity*> madeSince(const ListMark& mark) const {
        std::vector<TDrawEntity*> out;
        const auto all = EntitiesOf(DrawingEntities[d]);
        for (auto it = all.begin(); it != all.end(); ++it)
            if (!std::binary_search(mark.nodes.begin(), mark.nodes.end(), it.node())) out.push_back(&*it);
        return out;
    }
    std::vector<std::string> memoLines() const {
        std::vector<std::string> out;
        for (const QString& l : w->MacroMemo->toPlainText().split('\n'))
            if (!l.isEmpty()) out.push_back(l.toStdString());
        return out;
    }
};
