// "多角形数値入力": the corner count stored as it is typed, the refusals,
// the star's rules, and the OK that starts the regular polygon.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "platform/paintbox.h"
#include "palettes/optiondlgs.h"
#include "palettes/tooldlg2.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

class PolygonDialog : public DrawingWindowFixture {
protected:
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const ShownDialog& d : ShownDialogs()) out.push_back(d.text);
        return out;
    }
    TTakakukeiDlg* open() {
        w->K47Click();
        EXPECT_NE(TakakukeiDlg, nullptr);
        return TakakukeiDlg;
    }
    static constexpr const char* CountRefusal = "3 以上 36 以下の整数を代入してください。";
};

TEST_F(PolygonDialog, TheCountIsStoredAsItIsTypedAndALetterIsRefusedAtOnce) {
    TTakakukeiDlg* f = open();
    EXPECT_EQ(f->Edit1->text(), "0");
    f->Edit1->clear();
    f->Edit1->setText("1");
    EXPECT_EQ(PolygonSides, 0);
    f->Edit1->setText("12");
    EXPECT_EQ(PolygonSides, 12);
    ClearShownDialogs();
    ScriptedAnswers::push(mrOk);
    f->Edit1->setText("12a");
    EXPECT_EQ(messages(), std::vector<std::string>{CountRefusal});
    EXPECT_EQ(PolygonSides, 12);
    // OK refuses what lies outside 3 .. 36 and stays open.
    for (const char* text : {"2", "37", ""}) {
        SCOPED_TRACE(text);
        f->Edit1->setText(text);
        ClearShownDialogs();
        ScriptedAnswers::push(mrOk);
        f->OKBtn->click();
        EXPECT_EQ(messages(), std::vector<std::string>{CountRefusal});
        EXPECT_TRUE(f->isVisible());
    }
    f->CancelBtn->click();
}

TEST_F(PolygonDialog, TheStarTakesAnEvenCountAndOnlyInscribed) {
    TTakakukeiDlg* f = open();
    f->Edit1->setText("5");
    ClearShownDialogs();
    ScriptedAnswers::push(mrOk);
    f->CheckBox1->click();
    EXPECT_FALSE(f->CheckBox1->isChecked());
    EXPECT_EQ(PolygonStar, 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"角数に4以上36以下の偶数を指定してください。"});
    f->Edit1->setText("6");
    f->CheckBox1->click();
    EXPECT_EQ(PolygonStar, 1);
    // 外接 clears the star and hides the box; 内接 shows it ticked, the star still off.
    StarSuspended = 1;
    f->RadioButton2->click();
    EXPECT_EQ(PolygonInscribed, 0);
    EXPECT_EQ(PolygonStar + StarSuspended, 0);
    EXPECT_TRUE(f->CheckBox1->isHidden());
    f->RadioButton1->click();
    EXPECT_EQ(PolygonInscribed, 1);
    EXPECT_FALSE(f->CheckBox1->isHidden());
    EXPECT_TRUE(f->CheckBox1->isChecked());
    EXPECT_EQ(PolygonStar, 0);
    f->CancelBtn->click();
}

TEST_F(PolygonDialog, OkStartsTheNGonAfreshFromThePaletteOrTheMenu) {
    // The right press of the palette's polygon button opens it.
    ToolDlg2->PolyGBtnMouseDown(Qt::RightButton, {}, 0, 0);
    ASSERT_NE(TakakukeiDlg, nullptr);
    TTakakukeiDlg* f = TakakukeiDlg;
    f->Edit1->setText("8");
    // A centre pending from an earlier tool is not finished with the new count.
    FirstPointTaken = ToolBusyFlag = 1;
    StarSuspended = 1;
    f->OKBtn->click();
    EXPECT_EQ(ToolMode, tmRegularPolygon);
    EXPECT_EQ(InputPhase, 1);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(PolygonStar, 1);
    EXPECT_EQ(StarSuspended, 0);
    EXPECT_EQ(StatusText(), "正8角形の中心を指示してください。(左クリック)");
    EXPECT_FALSE(f->isVisible());
    PolygonStar = 0;
}

TEST_F(PolygonDialog, ThePreviewShowsTheSquareStandingOnACornerInItsCircle) {
    TTakakukeiDlg* f = open();
    f->Edit1->setText("4");
    f->PaintBox1->Repaint();
    const QImage shown = f->PaintBox1->Image();
    auto colour = [&](int x, int y) { return shown.pixelColor(x, y).rgb() & 0xFFFFFF; };
    // The edge from the top corner to the left one, the radius up to the top corner in blue.
    EXPECT_EQ(colour(45, 45), 0x000000u);
    EXPECT_EQ(colour(75, 30), 0x0000FFu);
    // 外接: the radius runs to the middle of the last edge, up and right.
    f->RadioButton2->click();
    f->PaintBox1->Repaint();
    const QImage circumscribed = f->PaintBox1->Image();
    EXPECT_EQ(circumscribed.pixelColor(90, 60).rgb() & 0xFFFFFF, 0x0000FFu);
    f->CancelBtn->click();
}

}  // namespace
