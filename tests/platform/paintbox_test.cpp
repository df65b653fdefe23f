// Controls drawn outside paint events: what the user sees is in Image().
#include <gtest/gtest.h>
#include <QApplication>
#include "platform/paintbox.h"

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
