// Hand-placed labels and buttons widen to their captions, as the original
// labels sized themselves (the test main installs the rule as the program does).
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include "platform/captions.h"

namespace {

// The caption's own width against the room the control gives it.
bool labelShowsWhole(const QLabel* l) {
    return l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width();
}

}  // namespace

TEST(Captions, ACutCaptionWidensItsControlKeepingTheEdgeItIsAlignedTo) {
    QWidget form;
    form.resize(400, 200);
    struct Case {
        const char* text;
        Qt::Alignment align;
        int left, width;
        bool keepsLeft, keepsRight;
    };
    const Case cases[] = {
        {"Offset", Qt::AlignLeft, 100, 12, true, false},
        {"OfY=", Qt::AlignRight, 200, 10, false, true},
        {"1/10000", Qt::AlignHCenter, 150, 8, false, false},
    };
    std::vector<QLabel*> labels;
    for (const Case& c : cases) {
        auto* l = new QLabel(c.text, &form);
        l->setAlignment(c.align | Qt::AlignVCenter);
        l->setGeometry(c.left, 10 + 25 * int(labels.size()), c.width, 21);
        labels.push_back(l);
    }
    auto* button = new QPushButton("ｷｬﾝｾﾙ", &form);
    button->setGeometry(10, 100, 20, 25);
    auto* check = new QCheckBox("補助線", &form);
    check->setGeometry(10, 130, 20, 20);
    form.show();
    QApplication::processEvents();

    for (size_t i = 0; i < labels.size(); ++i) {
        const Case& c = cases[i];
        const QRect g = labels[i]->geometry();
        EXPECT_TRUE(labelShowsWhole(labels[i])) << c.text;
        EXPECT_EQ(g.left() == c.left, c.keepsLeft) << c.text;
        EXPECT_EQ(g.right() == c.left + c.width - 1, c.keepsRight) << c.text;
        if (!c.keepsLeft && !c.keepsRight)
            EXPECT_LE(std::abs((g.left() + g.right()) - (2 * c.left + c.width - 1)), 1) << c.text << ": centred";
    }
    for (QWidget* w : std::initializer_list<QWidget*>{button, check}) {
        EXPECT_EQ(CaptionShortfall(w), 0) << w->metaObject()->className();
        EXPECT_EQ(w->x(), 10);
    }

    // A caption set later, on a control already shown, and a layout squeezing one back.
    labels[0]->setText("Offset 1234567890");
    QApplication::processEvents();
    EXPECT_TRUE(labelShowsWhole(labels[0]));
    labels[0]->resize(5, 21);
    EXPECT_TRUE(labelShowsWhole(labels[0]));
}
