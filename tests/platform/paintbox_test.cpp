// Controls drawn outside paint events: what the user sees is in Image().
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTest>
#include "platform/paintbox.h"
#include "support/screen_pixels.h"

namespace {

struct Window {
    QWidget panel;
    TImage* back;
    TPaintBox* box;
    Window() {
        panel.resize(200, 150);
        back = new TImage(&panel, "BackImage");
        box = new TPaintBox(&panel, "image1");
        box->setGeometry(0, 0, 100, 80);
        back->setGeometry(-20, -10, 140, 100);   // larger by a margin, at a negative offset
        box->SetBackground(back);
        box->raise();
    }
};

}  // namespace

TEST(PaintBox, DrawingShowsAtOnceAndResizeKeepsIt) {
    TPaintBox box;
    box.resize(50, 40);
    box.Canvas()->Pen.Color = clRed;
    box.Canvas()->MoveTo(0, 5);
    box.Canvas()->LineTo(50, 5);
    EXPECT_EQ(box.Image().size(), QSize(50, 40));
    EXPECT_EQ(box.Image().pixel(20, 5), qRgb(255, 0, 0));
    box.resize(80, 60);
    EXPECT_EQ(box.Image().size(), QSize(80, 60));
    EXPECT_EQ(box.Image().pixel(20, 5), qRgb(255, 0, 0));
    EXPECT_EQ(box.Image().pixel(70, 50), qRgb(255, 255, 255));
    box.Canvas()->LineTo(80, 5);
    EXPECT_EQ(box.Image().pixel(70, 5), qRgb(255, 0, 0));
}

TEST(PaintBox, ShowsTheBackImageBeneathAndNotXorPreviewsOverIt) {
    Window w;
    TCanvas* bc = w.back->Canvas();   // a white picture of the control's size
    ASSERT_EQ(w.back->Picture().Width(), 140);
    bc->Pen.Style = psClear;
    bc->Brush.Color = clBlue;
    bc->Rectangle(20, 10, 71, 51);     // the box's pixels 0..49, 0..39
    w.box->Repaint();
    const QImage before = w.box->Image();
    EXPECT_EQ(before.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(before.pixel(49, 39), qRgb(0, 0, 255));
    EXPECT_EQ(before.pixel(50, 40), qRgb(255, 255, 255));

    int painted = 0;
    QObject::connect(w.box, &TPaintBox::paint, [&] { ++painted; });
    TCanvas* pc = w.box->Canvas();
    pc->Pen.Mode = pmNotXor;
    pc->Brush.Style = bsClear;
    pc->Rectangle(10, 10, 90, 70);     // a rubber band over blue and white
    EXPECT_EQ(w.box->Image().pixel(10, 20), qRgb(255, 255, 0));   // not-xor of black over blue
    EXPECT_EQ(w.box->Image().pixel(89, 20), qRgb(0, 0, 0));
    pc->Rectangle(10, 10, 90, 70);
    EXPECT_EQ(w.box->Image(), before);

    // A change of the back picture shows through at the next paint, and the owner repaints.
    bc->Brush.Color = clRed;
    bc->Rectangle(20, 10, 30, 20);
    QApplication::processEvents();
    w.box->grab();   // paints as the screen would
    EXPECT_EQ(w.box->Image().pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_GE(painted, 1);
}

// A back picture of the box's own size and place is shown without a copy:
// whatever is drawn on either afterwards stays its own.
TEST(PaintBox, BackPictureOfItsOwnSizeStaysApartFromWhatIsDrawnOnEither) {
    Window w;
    w.back->setGeometry(0, 0, 100, 80);
    TCanvas* bc = w.back->Canvas();
    ASSERT_EQ(w.back->Picture().image.size(), QSize(100, 80));
    bc->Pen.Style = psClear;
    bc->Brush.Color = clBlue;
    bc->Rectangle(0, 0, 51, 41);
    w.box->Repaint();
    const QImage back = w.back->Picture().image.copy();
    EXPECT_EQ(w.box->Image(), back);

    TCanvas* pc = w.box->Canvas();
    pc->Pen.Mode = pmNotXor;
    pc->Brush.Style = bsClear;
    pc->Rectangle(10, 10, 90, 70);
    EXPECT_EQ(w.box->Image().pixel(10, 20), qRgb(255, 255, 0));
    EXPECT_EQ(w.back->Picture().image, back);   // the rubber band is the box's alone

    // Drawn on the picture while the box shows it: the box shows it anew.
    w.box->Repaint();
    bc->Brush.Color = clRed;
    bc->Rectangle(60, 50, 70, 60);
    const QImage drawn = w.back->Picture().image.copy();
    EXPECT_EQ(drawn.pixel(65, 55), qRgb(255, 0, 0));
    EXPECT_EQ(w.box->Image(), drawn);
    pc->Rectangle(5, 5, 95, 75);
    EXPECT_EQ(w.box->Image().pixel(5, 20), qRgb(255, 255, 0));
    EXPECT_EQ(w.back->Picture().image, drawn);
    // The box covers the picture's control: the panel shows the box's image.
    QApplication::processEvents();
    const QImage seen = w.panel.grab(QRect(0, 0, 100, 80)).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(seen, w.box->Image());
}

namespace {

// A widget that counts its paints.
struct Counted : QWidget {
    using QWidget::QWidget;
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

// A long handler's first strokes are seen before it ends; the rest of the
// window, waiting for its paint, is left to it, and so is the box's owner.
TEST(PaintBox, ShowNowPutsTheBoxOnTheScreenAndPaintsNothingElse) {
    Window w;
    auto* other = new Counted(&w.panel);
    other->setGeometry(120, 0, 60, 60);
    auto* cover = new QWidget(&w.panel);   // an opaque widget lying over the box
    cover->setAutoFillBackground(true);
    cover->setPalette(QPalette(Qt::green));
    cover->setGeometry(60, 20, 20, 20);
    cover->raise();
    w.panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.panel));
    QApplication::processEvents();
    int painted = 0;
    QObject::connect(w.box, &TPaintBox::paint, [&] { ++painted; });
    const int otherPaints = other->paints;
    other->update();

    TCanvas* c = w.box->Canvas();
    c->Pen.Color = clRed;
    c->MoveTo(0, 30);
    c->LineTo(100, 30);
    ASSERT_EQ(WindowScreenPixel(w.panel, {40, 30}), qRgb(255, 255, 255));   // not yet
    w.box->ShowNow();
    EXPECT_EQ(WindowScreenPixel(w.panel, {40, 30}), qRgb(255, 0, 0));
    EXPECT_EQ(WindowScreenPixel(w.panel, {40, 31}), qRgb(255, 255, 255));
    EXPECT_EQ(WindowScreenPixel(w.panel, {70, 30}), qRgb(0, 255, 0));   // the cover stays on top
    EXPECT_EQ(other->paints, otherPaints);
    EXPECT_EQ(painted, 0);

    // Within the box's own paint it waits for the paint to end.
    w.box->Invalidate();
    QObject::connect(w.box, &TPaintBox::paint, [&] {
        w.box->Canvas()->MoveTo(0, 50);
        w.box->Canvas()->LineTo(100, 50);
        w.box->ShowNow();
        EXPECT_NE(WindowScreenPixel(w.panel, {40, 50}), qRgb(255, 0, 0));
    });
    QApplication::processEvents();
    EXPECT_EQ(WindowScreenPixel(w.panel, {40, 50}), qRgb(255, 0, 0));
    EXPECT_GT(other->paints, otherPaints);

    // A hidden box shows nothing.
    w.box->hide();
    w.box->Canvas()->MoveTo(0, 60);
    w.box->Canvas()->LineTo(100, 60);
    w.box->ShowNow();
    EXPECT_NE(WindowScreenPixel(w.panel, {40, 60}), qRgb(255, 0, 0));
}

TEST(PaintBox, ImageShowsItsPicture) {
    TImage img(nullptr, "BackImage");
    img.resize(30, 20);
    TBitmap pic(QImage(30, 20, QImage::Format_RGB32));
    pic.image.fill(Qt::green);
    img.SetPicture(pic);
    EXPECT_EQ(img.grab().toImage().pixel(5, 5), qRgb(0, 255, 0));
    img.Canvas()->SetPixels(5, 5, clBlack);
    EXPECT_EQ(img.grab().toImage().pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(pic.image.pixel(5, 5), qRgb(0, 255, 0));   // the given picture is not drawn on
    img.ClearPicture();
    EXPECT_TRUE(img.Picture().Empty());
}

// What the pointer handlers get as Shift: the keys held and the buttons held
// after the event, so a second button is a press of its own with both buttons.
TEST(PaintBox, PointerEventsCarryTheExactShiftSet) {
    TPaintBox box;
    box.resize(50, 40);
    std::vector<std::string> seen;
    auto note = [&](const char* kind, Qt::MouseButton b, TShiftState s, int x, int y) {
        seen.push_back(std::string(kind) + " " + std::to_string(int(b)) + " " + s.Text() + " " + std::to_string(x) +
                       "," + std::to_string(y));
    };
    QObject::connect(&box, &TPaintBox::mouseDown, [&](Qt::MouseButton b, TShiftState s, int x, int y) { note("down", b, s, x, y); });
    QObject::connect(&box, &TPaintBox::mouseMove, [&](TShiftState s, int x, int y) { note("move", Qt::NoButton, s, x, y); });
    QObject::connect(&box, &TPaintBox::mouseUp, [&](Qt::MouseButton b, TShiftState s, int x, int y) { note("up", b, s, x, y); });
    QObject::connect(&box, &TPaintBox::dblClick, [&] { seen.push_back("dblclick"); });

    struct Event {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons held;   // after the event, as the window system reports them
        Qt::KeyboardModifiers keys;
    };
    const Event events[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier},
        {QEvent::MouseMove, Qt::NoButton, Qt::LeftButton | Qt::RightButton, Qt::ControlModifier | Qt::AltModifier},
        {QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton, Qt::NoModifier},
        {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier},
        {QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, Qt::ControlModifier},
        {QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier},
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier},
        {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier},
        {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::NoModifier},
        {QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier},
        {QEvent::MouseButtonDblClick, Qt::RightButton, Qt::RightButton, Qt::NoModifier},
    };
    int x = 1;
    for (const Event& e : events) {
        QMouseEvent m(e.type, QPointF(x, 2), QPointF(x, 2), e.button, e.held, e.keys);
        QApplication::sendEvent(&box, &m);
        ++x;
    }
    // A button event where no move brought the pointer comes after that
    // move, which carries the buttons held before the button changed.
    const std::vector<std::string> expected = {
        "move 0 {shift} 1,2",        "down 1 {shift, left} 1,2",  "move 0 {left} 2,2",
        "down 2 {left, right} 2,2",  "move 0 {alt, ctrl, left, right} 3,2",
        "move 0 {left, right} 4,2",  "up 2 {left} 4,2",           "move 0 {left} 5,2",
        "up 1 {} 5,2",               "move 0 {ctrl} 6,2",         "down 4 {ctrl, middle} 6,2",
        "move 0 {middle} 7,2",       "up 4 {} 7,2",               "move 0 {} 8,2",
        "down 1 {left} 8,2",         "move 0 {left} 9,2",         "up 1 {} 9,2",
        "move 0 {} 10,2",            "dblclick",                  "down 1 {left, double} 10,2",
        "move 0 {left} 11,2",        "up 1 {} 11,2",              "move 0 {} 12,2",
        "down 2 {right} 12,2",       "move 0 {right} 13,2",       "up 2 {} 13,2",
        "move 0 {} 14,2",            "down 2 {right, double} 14,2",
    };
    EXPECT_EQ(seen, expected);
}

// A button event takes effect only as part of a gesture begun in the box: a
// click that closed a dialog standing over it, the release of a press that
// opened one, a press queued while a dialog was up, and a double click whose
// first click went elsewhere reach the drawing as nothing, or as a plain press.
TEST(PaintBox, OnlyAGestureBegunInTheBoxReachesTheHandlers) {
    enum Step { Press, Release, Double, Leave, DialogPress, DialogRelease };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a click", {Press, Release}, {"down", "up"}},
        {"a release alone", {Release}, {}},
        {"a press whose release a dialog took", {Press, Leave, Release}, {"down"}},
        {"a press and release while a dialog is up", {DialogPress, DialogRelease}, {}},
        {"a double click after a click elsewhere", {Double, Release}, {"down", "up"}},
        {"a double click after a click here", {Press, Release, Double, Release},
         {"down", "up", "dblclick", "down double", "up"}},
        {"a double click after a click here and a dialog", {Press, Release, Leave, Double, Release},
         {"down", "up", "down", "up"}},
    };
    for (const Case& c : cases) {
        QWidget owner;
        auto* box = new TPaintBox(&owner);
        box->resize(50, 40);
        std::vector<std::string> seen;
        QObject::connect(box, &TPaintBox::mouseDown, [&](Qt::MouseButton, TShiftState s, int, int) {
            seen.push_back(s.Has(ssDouble) ? "down double" : "down");
        });
        QObject::connect(box, &TPaintBox::mouseUp, [&](Qt::MouseButton, TShiftState, int, int) { seen.push_back("up"); });
        QObject::connect(box, &TPaintBox::dblClick, [&] { seen.push_back("dblclick"); });
        QDialog dialog;
        auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
            QMouseEvent m(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(box, &m);
        };
        for (Step step : c.steps) {
            switch (step) {
            case Press: send(QEvent::MouseButtonPress, Qt::LeftButton); break;
            case Release: send(QEvent::MouseButtonRelease, Qt::NoButton); break;
            case Double: send(QEvent::MouseButtonDblClick, Qt::LeftButton); break;
            case Leave: {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(box, &leave);
                break;
            }
            case DialogPress:
            case DialogRelease:
                dialog.setWindowModality(Qt::ApplicationModal);
                dialog.show();
                send(step == DialogPress ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                     step == DialogPress ? Qt::LeftButton : Qt::NoButton);
                dialog.hide();
                break;
            }
        }
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}
