// The macro dialog's layout: items of a DIALOG( block into control places,
// captions, list entries and variable bindings.
#include <gtest/gtest.h>
#include "macro/dialog_build.h"

namespace {

using Lines = std::vector<std::string>;

// Six pixels a byte stands in for the dialog font.
DialogLayout layout(Lines items) {
    // The list is taken by value, so wrapping it in the block's opening and closing lines leaves
    // the caller's case unchanged, and a case needs to give only the items between them.
    items.insert(items.begin(), "DIALOG(");
    items.push_back(")");
    // The byte count makes every expected position computable: "ABCDEFGHIJKL" is 72 pixels, so its
    // box stands at 16 + 72 + 5 = 93, while the 6 pixels of "A" leave the box at its usual 79.
    return BuildDialogLayout(items, [](const std::string& s) { return 6 * int(s.size()); });
}

struct Placed {
    const char* what;
    Lines items;
    // An index into the controls made, not into the items: SPACE makes no control, so the button
    // after it is still control 0.
    size_t control;               // the control looked at
    DialogRect place;
    // Both belong to the whole dialog, not to the control looked at.
    int rows, clientWidth;
};

TEST(MacroDialogLayout, ItemsTakeTheirRowsAndPlaces) {
    // Rows are 24 pixels apart from 14 down. The radio group starts in row 2 and takes four rows
    // for its three entries, so the item after it stands at 14 + 5 * 24 = 134. Across, a gap
    // counts from the right edge of the box before: 79 + 100 + 10 = 189. The client width is the
    // rightmost edge plus 15, as in 189 + 97 + 15 = 301 or 79 + 200 + 15 = 294, but not less than
    // 264.
    const Placed cases[] = {
        {"one input", {"INPUT=\"A\",R,X;"}, 0, {79, 14, 120, 20}, 1, 264},
        {"a gap keeps the check box on the input's row",
         {"INPUT=\"A\",R,X,W=100,I=10;", "CHECK=\"C\",Y,1;"}, 1, {189, 14, 97, 17}, 1, 301},
        {"a width added", {"INPUT=\"A\",R,X,W=+30;"}, 0, {79, 14, 150, 20}, 1, 264},
        {"a width set, the dialog grows", {"INPUT=\"A\",R,X,I=3,W=200;"}, 0, {79, 14, 200, 20}, 1, 294},
        {"a long caption pushes its box right", {"INPUT=\"ABCDEFGHIJKL\",R,X;"}, 0, {93, 14, 120, 20}, 1, 264},
        {"an empty caption leaves the box at the caption's place", {"OUTPUT=\"\";"}, 0, {16, 14, 120, 20}, 1, 264},
        {"radio group of three at row 2", {"TEXT=\"t\";", "RADIO=\"R\",Z,0,a,b,c;"}, 1, {16, 48, 185, 72}, 5, 264},
        {"the item after the group", {"TEXT=\"t\";", "RADIO=\"R\",Z,0,a,b,c;", "BUTTON=\"OK\",go;"}, 2,
         {16, 134, 75, 20}, 6, 264},
        {"a space is an empty row", {"SPACE;", "BUTTON=\"OK\",go,W=-5;"}, 0, {16, 38, 70, 20}, 2, 264},
    };
    for (const Placed& c : cases) {
        const DialogLayout l = layout(c.items);
        // Must come before the indexing below; when it fails it leaves the whole test, so later
        // cases are not tried.
        ASSERT_GT(l.controls.size(), c.control) << c.what;
        EXPECT_EQ(l.controls[c.control].place, c.place) << c.what;
        EXPECT_EQ(l.rows, c.rows) << c.what;
        EXPECT_EQ(l.clientWidth, c.clientWidth) << c.what;
        EXPECT_TRUE(l.error.empty()) << c.what;
    }
}

TEST(MacroDialogLayout, OneInputMakesADialogFortyThreeHigh) {
    const DialogLayout l = layout({"INPUT=\"幅\",R,W1,250;"});
    ASSERT_EQ(l.controls.size(), 1u);
    // The caption sits 4 pixels below the top of its box, which is at 14.
    EXPECT_EQ(l.controls[0].captionPlace.top, 18);
    EXPECT_EQ(l.ClientHeight(), 43);
    // No TITLE= was given, so this is the default caption.
    EXPECT_EQ(l.title, "ﾀﾞｲｱﾛｸﾞ");
    ASSERT_EQ(l.bindings.size(), 1u);
    EXPECT_EQ(l.bindings[0].name, "W1");
    EXPECT_EQ(l.bindings[0].kind, "R,edit1");
    EXPECT_EQ(l.bindings[0].value, "250");
    // The script keeps the item lines, drops the two lines that wrap them, and gets "enddialog" as
    // the mark where the dialog's blocks end.
    EXPECT_EQ(l.script, Lines({"INPUT=\"幅\",R,W1,250;", "enddialog"}));
}

// Pools run out: an eleventh text is not shown but takes its row; an
// eleventh input keeps its variable unbound.
TEST(MacroDialogLayout, FullPoolsStillCountRows) {
    Lines texts(11, "TEXT=\"x\";");
    const DialogLayout l = layout(texts);
    EXPECT_EQ(l.controls.size(), 10u);
    EXPECT_EQ(l.rows, 11);

    Lines inputs;
    for (int k = 0; k < 11; ++k) inputs.push_back("INPUT=\"a\",I,V" + std::to_string(k) + ";");
    const DialogLayout i = layout(inputs);
    ASSERT_EQ(i.bindings.size(), 11u);
    // Bindings count from 0 and edit boxes from 1, so index 9 is edit10, the last one of its pool.
    EXPECT_EQ(i.bindings[9].kind, "I,edit10");
    EXPECT_EQ(i.bindings[10].kind, "I");
}

// A SELECT list runs over its continuation lines, its options anywhere
// among the entries, and ends at the block's end at the latest.
TEST(MacroDialogLayout, SelectListsAndOptions) {
    // The second line ends without a comma and the third begins with one; together they separate
    // two entries and leave no empty entry between them.
    const DialogLayout l = layout({"TITLE=寸法;", "SELECT=\"種類\",K,1,A=pick,壁,", "床", ",W=+10,天井;",
                                   "BUTTON=\"OK\",go;", "SELECT=\"x\",L,0,a,"});
    EXPECT_EQ(l.title, "寸法");
    ASSERT_EQ(l.controls.size(), 3u);
    const DialogControl& s = l.controls[0];
    EXPECT_EQ(s.items, Lines({"壁", "床", "天井"}));
    EXPECT_EQ(s.itemIndex, 1);
    EXPECT_EQ(s.block, "pick");
    // W=+10 adds to the list's own width, here 135.
    EXPECT_EQ(s.place.width, 145);
    EXPECT_EQ(l.controls[1].pool, DialogPool::Button);
    // The comma before the block's end adds no empty entry.
    EXPECT_EQ(l.controls[2].items, Lines({"a"}));
    EXPECT_EQ(l.script.back(), "enddialog");
}

TEST(MacroDialogLayout, ANumberThatIsNoIntegerIsAnError) {
    for (const char* item : {"INPUT=\"A\",R,X,W=1.5;", "RADIO=\"R\",Z,x,a;", "BUTTON=\"b\",go,I=;",
                             "CHECK=\"c\",Y,1,I=2a;"}) {
        EXPECT_FALSE(layout({item}).error.empty()) << item;
    }
    // The third field of a check box is not held to be an integer, unlike its I= option in the
    // case above.
    EXPECT_TRUE(layout({"CHECK=\"c\",Y,maybe;"}).error.empty());
}

}  // namespace
