// The macro memo shows a picked shape's statements by colouring their lines.
#include <gtest/gtest.h>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <vector>
#include "platform/tcolor.h"
#include "input/macromemo.h"

namespace {

// The colour of each character of a line, as its format says.
std::vector<QColor> coloursOf(const QTextEdit& memo, int line) {
    std::vector<QColor> out;
    const QTextBlock b = memo.document()->findBlockByNumber(line);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        for (int k = 0; k < f.length(); ++k) out.push_back(f.charFormat().foreground().color());
    }
    return out;
}

}  // namespace

TEST(MacroMemo, FindsAndColoursEveryLineOfAShapeFromItsMatch) {
    QTextEdit memo;
    memo.setPlainText("Qelvra Macro\n12:LINE(0,1.00,2.00)\n3:DOT(1.00,1.00)\n112:LINE(0,0.00,0.00)\n12:DOT(5.00,5.00)");
    EXPECT_EQ(FindMacroMemoLine(memo, "12:"), 1);
    EXPECT_EQ(FindMacroMemoLine(memo, "12:", 2), 3);
    EXPECT_EQ(FindMacroMemoLine(memo, "99:"), -1);
    EXPECT_EQ(MarkMacroMemoLines(memo, "12:", 0x0000FF), 3);
    const QColor red = toQColor(0x0000FF);
    for (int line : {1, 4})
        for (const QColor& c : coloursOf(memo, line)) EXPECT_EQ(c, red) << line;
    // "112:" matches after its first digit, which keeps its colour.
    const std::vector<QColor> partly = coloursOf(memo, 3);
    ASSERT_GT(partly.size(), 2u);
    EXPECT_NE(partly[0], red);
    EXPECT_EQ(partly[1], red);
    EXPECT_EQ(partly.back(), red);
    for (const QColor& c : coloursOf(memo, 2)) EXPECT_NE(c, red);
    EXPECT_EQ(memo.toPlainText().count('\n'), 4) << "the text stays as it was";
}
