// The rubber band of the line and double-line tools: where it runs (typed
// length and angle, tangent to a circle or an arc, the orthogonal tangent),
// what it draws, and that the pointer moves and the committing click leave
// no trail: the screen ends as a fresh repaint shows it.
#include <QComboBox>
#include <QImage>
#include <cmath>
#include "state/workingview.h"
#include "state/editstate.h"
#include "input/line_fixture.h"
#include "state/movestate.h"
#include "state/toolstate.h"
#include "render/renderstate.h"
#include "tools/lines/rubber_band.h"
#include "state/band.h"
#include "state/requests.h"

namespace {

class LinePreview : public LineToolFixture {
public:
    // The circle of radius 50 pixels about (300, 200), picked at (pickX, pickY).
    void tangentStart(int32_t mode, float pickX, float pickY) {
        PickLine = {unitsX(300), unitsY(200), 2500, 0, 0, 0};
        TangentCircleFirst = 1;
        PickScreenPts[0] = pickX, PickScreenPts[1] = pickY;
        firstClickAt(mode, pickX, pickY);
    }
    // What the screen shows with the band as it was last drawn added to `under`.
    static QImage withBand(const QImage& under, int32_t mode) {
        QImage img = under.copy();
        {
            TCanvas c(&img);
            DrawLineRubberBand(c, mode, {BasePointX, BasePointY}, {VertexX[1], VertexY[1]});
        }
        return img;
    }
    QImage freshRepaint() {
        w->image1->Repaint();
        processEvents();
        return shown();
    }
    ScreenPoint drawnEnd() const { return {VertexX[1], VertexY[1]}; }
};

}  // namespace

TEST_F(LinePreview, TypedLengthAndAngleSetTheEndOnThePointersSide) {
    struct Row {
        const char *length, *angle;
        int x, y;
        float endX, endY;
    };
    const Row rows[] = {
        // Angle 0, the pointer left of the base: the band points left, as long as the pointer is far.
        {"", "0", 150, 205, 200 - std::hypot(50.0f, 5.0f), 200},
        // Angle 90, the pointer below: the band points down.
        {"", "90", 204, 260, 200, 200 + std::hypot(4.0f, 60.0f)},
        // A length alone: the pointer's direction, 1000 millimetres (20 pixels) long.
        {"1000", "", 260, 280, 212, 216},
        // A length that is no number is passed over.
        {"1x", "0", 150, 205, 200 - std::hypot(50.0f, 5.0f), 200},
    };
    InputPhase = 2;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.length << " / " << r.angle);
        w->Edit1->setEditText(QString());
        w->Edit2->setEditText(QString());
        firstClickAt(tmLine, 200, 200);
        w->Edit1->setEditText(QString::fromUtf8(r.length));
        w->Edit2->setEditText(QString::fromUtf8(r.angle));
        moveTo((200 + r.x) / 2, (200 + r.y) / 2);
        moveTo(r.x, r.y);
        EXPECT_NEAR(EntScreen[2], r.endX, 1e-3);
        EXPECT_NEAR(EntScreen[3], r.endY, 1e-3);
        EXPECT_EQ(VertexX[1], EntScreen[2]);
        EXPECT_EQ(FirstPointTaken, 1);
        FirstPointTaken = 0;
    }
}

TEST_F(LinePreview, TheFirstMoveFromATangentStartChoosesTheSideAndDrawsNothing) {
    tangentStart(tmLine, 300, 150);
    const QImage before = shown();
    moveTo(250, 120);
    EXPECT_EQ(PreviewDrawn, 0);
    EXPECT_FLOAT_EQ(PickLine[2], -2500);   // the pointer went left
    EXPECT_EQ(shown(), before);
    moveTo(150, 120);
    // The band touches the circle there.
    const ScreenPoint b{BasePointX, BasePointY}, e = drawnEnd();
    EXPECT_NEAR(std::hypot(b.x - 300, b.y - 200), 50, 0.01);
    EXPECT_NEAR((e.x - b.x) * (b.x - 300) + (e.y - b.y) * (b.y - 200), 0, 0.5);
    EXPECT_LT(b.y, 200);
    EXPECT_EQ(shown(), withBand(before, tmLine));
}

TEST_F(LinePreview, ATangentPointBeyondAnArcFallsBackToItsNearerEnd) {
    struct Row {
        bool arc;
        float baseX, baseY;
    };
    // The upper right quarter (0 to 90 degrees); the pointer's touching point lies at 129.5 degrees.
    for (const Row r : {Row{true, 300, 150}, Row{false, 268.19f, 161.42f}}) {
        SCOPED_TRACE(r.arc);
        PickedArcStartAngle = 0, PickedArcEndAngle = 90;
        tangentStart(tmLine, 335, 165);
        TangentCircleFirst = !r.arc;
        TangentArcFirst = r.arc;
        moveTo(200, 120);   // chooses the side
        moveTo(100, 300);
        EXPECT_NEAR(BasePointX, r.baseX, 0.05);
        EXPECT_NEAR(BasePointY, r.baseY, 0.05);
        FirstPointTaken = TangentArcFirst = 0;
    }
}

TEST_F(LinePreview, TheOrthogonalTangentRunsAlongTheTopOfTheCircle) {
    SnapOrtho = 1;
    tangentStart(tmLine, 300, 150);
    moveTo(320, 140);
    moveTo(400, 130);
    EXPECT_FLOAT_EQ(BasePointX, 300);
    EXPECT_FLOAT_EQ(BasePointY, 150);
    EXPECT_FLOAT_EQ(NewEndX, 400);
    EXPECT_FLOAT_EQ(NewEndY, 150);
    EXPECT_FLOAT_EQ(VertexY[1], 150);
}

TEST_F(LinePreview, TheDoubleBandShowsItsLeftAndRightLinesOrItsBaseLineAlone) {
    ScaleDenominator = 10;   // 18 and 8 pixels at zoom 2
    DoubleLineLeftOffset = 90;
    DoubleLineRightOffset = 40;
    auto drawn = [](ScreenPoint b, ScreenPoint e) {
        QImage img(200, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            TCanvas c(&img);
            DrawLineRubberBand(c, tmDoubleLine, b, e);
        }
        return img;
    };
    auto inked = [](const QImage& img, int x, int y) { return img.pixel(x, y) != QColor(Qt::white).rgb(); };
    const QImage rightwards = drawn({50, 100}, {150, 100});
    EXPECT_TRUE(inked(rightwards, 100, 82));    // left, above
    EXPECT_TRUE(inked(rightwards, 100, 108));   // right, below
    EXPECT_FALSE(inked(rightwards, 100, 118));
    EXPECT_FALSE(inked(rightwards, 100, 92));
    const QImage leftwards = drawn({150, 100}, {50, 100});
    EXPECT_TRUE(inked(leftwards, 100, 118));
    EXPECT_TRUE(inked(leftwards, 100, 92));
    // On the base point only the base line, of no length: nothing shows.
    const QImage none = drawn({100, 100}, {100, 100});
    QImage white(200, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(none, white);
}

TEST_F(LinePreview, AfterARepaintTheOldBandIsDrawnTwiceAndOnlyTheNewOneShows) {
    choose(tmDoubleLine);
    click(100, 100);
    moveTo(200, 150);
    moveTo(220, 160);
    const QImage repainted = freshRepaint();
    PreviewOffScreen = 1;
    moveTo(240, 190);
    EXPECT_EQ(ErasePasses, 2);
    EXPECT_EQ(shown(), withBand(repainted, tmDoubleLine));
}

TEST_F(LinePreview, MovesAndTheCommitLeaveNoTrail) {
    struct Row {
        const char* title;
        int32_t mode;
        bool typed, tangent;
        float left, right;
    };
    const Row rows[] = {
        {"line", tmLine, false, false, 90, 90},
        {"line, typed", tmLine, true, false, 90, 90},
        {"line, tangent", tmLine, false, true, 90, 90},
        {"double line", tmDoubleLine, false, false, 90, 90},
        {"double line, typed", tmDoubleLine, true, false, 90, 90},
        {"double line, tangent", tmDoubleLine, false, true, 90, 90},
        {"double line, unequal offsets", tmDoubleLine, false, false, 700, 250},
    };
    PenWidth = 2;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        DoubleLineLeftOffset = r.left, DoubleLineRightOffset = r.right;
        InputPhase = r.typed ? 2 : 1;
        choose(r.mode);
        if (r.tangent) tangentStart(r.mode, 300, 150);
        else click(100, 100);
        processEvents();
        const QImage before = shown();
        for (int k = 1; k <= 6; ++k) {
            moveTo(100 + 40 * k, 120 + 25 * k);
            if (r.typed && k == 3) {
                w->Edit1->setEditText("1500");
                w->Edit1Change(-1);
                w->Edit2->setEditText("30");
            }
        }
        EXPECT_EQ(shown(), withBand(before, r.mode));
        click(340, 270);
        // The band went; the new lines are on the back image.
        EXPECT_TRUE(paintBoxShowsTheBackImage());
        processEvents();
        const QImage visible = shown();
        EXPECT_EQ(visible, freshRepaint());
        EXPECT_FALSE(liveEntities().empty());
        w->Edit1->setEditText(QString());
        w->Edit2->setEditText(QString());
        TangentCircleFirst = 0;
    }
}
