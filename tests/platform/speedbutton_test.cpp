// Palette buttons: the pointer as the palettes' handlers get it (the hover's
// y, every button's press and release), the down state of a group and the
// caption colour that some palettes keep a state in.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include "platform/speedbutton.h"

namespace {

struct Palette {
    QWidget form;
    TSpeedButton* a;
    TSpeedButton* b;
    std::vector<std::string> seen;   // handler calls in order
    Palette() {
        a = new TSpeedButton(&form, "a", 1, 17);
        b = new TSpeedButton(&form, "b", 27, 17);
        for (TSpeedButton* x : {a, b}) x->GroupIndex = 30;
        QObject::connect(a, &TSpeedButton::mouseDown, [this](Qt::MouseButton bt, TShiftState s, int x, int y) {
            seen.push_back("down " + std::to_string(bt) + " " + s.Text() + " " + std::to_string(x) + "," + std::to_string(y));
        });
        QObject::connect(a, &TSpeedButton::mouseMove, [this](TShiftState s, int x, int y) {
            seen.push_back("move " + s.Text() + " " + std::to_string(x) + "," + std::to_string(y));
        });
        QObject::connect(a, &TSpeedButton::mouseUp, [this](Qt::MouseButton bt, TShiftState s, int, int) {
            seen.push_back("up " + std::to_string(bt) + " " + s.Text() + (this->a->Down() ? " down" : " up"));
        });
        QObject::connect(a, &TSpeedButton::Click, [this] { seen.push_back("click"); });
    }
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
        QMouseEvent e(type, QPointF(at), a->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(a, &e);
    }
    void click(Qt::MouseButton button, QPoint at = {12, 12}) {
        send(QEvent::MouseButtonPress, button, button, at);
        send(QEvent::MouseButtonRelease, button, Qt::NoButton, at);
    }
};

}  // namespace

TEST(SpeedButton, HoverReportsThePointerWithoutAButtonHeld) {
    Palette p;
    p.send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {5, 21});
    p.send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {5, 3});
    EXPECT_EQ(p.seen, (std::vector<std::string>{"move {} 5,21", "move {} 5,3"}));
    EXPECT_FALSE(p.a->Down());
}

TEST(SpeedButton, EveryButtonPressesAndReleasesOnlyTheLeftClicks) {
    const std::string left = std::to_string(Qt::LeftButton), right = std::to_string(Qt::RightButton),
                      middle = std::to_string(Qt::MiddleButton);
    const struct {
        Qt::MouseButton button;
        std::vector<std::string> seen;
        bool down;
    } cases[] = {
        // The release of the left button comes after the down state changed, then the click.
        {Qt::LeftButton, {"down " + left + " {left} 7,9", "up " + left + " {} down", "click"}, true},
        {Qt::RightButton, {"down " + right + " {right} 7,9", "up " + right + " {} up"}, false},
        {Qt::MiddleButton, {"down " + middle + " {middle} 7,9", "up " + middle + " {} up"}, false},
    };
    for (const auto& c : cases) {
        Palette p;
        p.b->SetDown(true);
        p.click(c.button, {7, 9});
        EXPECT_EQ(p.seen, c.seen) << c.button;
        EXPECT_EQ(p.a->Down(), c.down) << c.button;
        EXPECT_EQ(p.b->Down(), !c.down) << "the group releases the others";
    }
}

TEST(SpeedButton, ClickOfTheProgramComesAsALeftPressAtTheCentre) {
    Palette p;
    p.a->click();
    const std::string left = std::to_string(Qt::LeftButton);
    EXPECT_EQ(p.seen, (std::vector<std::string>{"down " + left + " {left} 12,12", "up " + left + " {} down", "click"}));
    // A second click of a group that allows all up raises it again; one
    // that does not keeps it down.
    p.a->click();
    EXPECT_FALSE(p.a->Down());
    p.a->AllowAllUp = false;
    p.a->click();
    p.a->click();
    EXPECT_TRUE(p.a->Down());
}

TEST(SpeedButton, CaptionColourComesBackAsSet) {
    Palette p;
    p.a->SetCaptionColor(clRed);
    EXPECT_EQ(p.a->CaptionColor(), clRed);
    p.a->SetCaptionColor(0x123456);
    EXPECT_EQ(p.a->CaptionColor(), TColor(0x123456));
}
