// The macro dialog's scripts: block lookup, a button's OUTPUT= and CLOSE;
// lines, the CHANGE statement and the block run.
#include <gtest/gtest.h>
#include "macro/dialog_run.h"
#include "state/macro_settings.h"

namespace {

using Lines = std::vector<std::string>;

// The tests below name lines by these indices, so a line added in the middle shifts every expected
// position after it.
const Lines kScript{"INPUT=\"A\",R,A,1;",   // 0
                    "BUTTON=\"OK\",ok;",    // 1
                    "ok{",                  // 2
                    "if(A==2)",             // 3
                    "{",                    // 4
                    "CLOSE;",               // 5
                    "}",                    // 6
                    "OUTPUT=B;",            // 7
                    "}",                    // 8
                    "pick{",                // 9
                    "B=A*2;",               // 10
                    "CHANGE SELECT=\"x\",K,0,a,",   // 11
                    "W=+5,b",               // 12
                    ",c;",                  // 13
                    "}",                    // 14
                    "open{",                // 15
                    "B=3;",                 // 16
                    "enddialog",            // 17
                    "late{", "}"};

TEST(MacroDialogScript, BlocksAreFoundByNameAndNeverPastTheDialog) {
    struct Case {
        const char* name;
        // In the order first, end, found: first is the line after the one that opens the block,
        // and end is the line of its closing brace, itself not part of the block. "ok{" stands at
        // 2, so its block is 3 up to 8.
        DialogBlock want;
    };
    const Case cases[] = {
        {"ok", {3, 8, true}},      // the inner braces nest
        {"pick", {10, 14, true}},
        {"open", {16, 17, true}},  // unclosed: up to "enddialog"
        {"late", {0, 0, false}},   // after the dialog's end
        {"none", {0, 0, false}},
        {"", {0, 0, false}},       // an empty name names no block
    };
    for (const Case& c : cases) {
        const DialogBlock b = FindDialogBlock(kScript, c.name);
        EXPECT_EQ(b.found, c.want.found) << c.name;
        // Positions are compared only for a block that was found; the zeros in the other cases are
        // not checked.
        if (c.want.found) EXPECT_EQ(std::make_pair(b.first, b.end), std::make_pair(c.want.first, c.want.end)) << c.name;
    }
}

// CLOSE; inside a branch the run did not take still closes.
TEST(MacroDialogScript, AButtonsLinesAreReadAsText) {
    // No variable is set up here, so the result cannot depend on A==2. The scan also goes on past
    // the inner closing brace at 6, or OUTPUT=B; at 7 would be missed.
    const DialogButtonLines ok = ScanButtonBlock(kScript, FindDialogBlock(kScript, "ok"));
    EXPECT_TRUE(ok.close);
    EXPECT_EQ(ok.outputs, Lines({"B"}));
    // A block that was not found may be passed on as it is and gives an empty result.
    const DialogButtonLines none = ScanButtonBlock(kScript, FindDialogBlock(kScript, "none"));
    EXPECT_FALSE(none.close);
    EXPECT_TRUE(none.outputs.empty());
}

TEST(MacroDialogScript, AChangeEndsAtItsSemicolonOrItsLastContinuation) {
    size_t last = 0;
    DialogChange c = ParseDialogChange(kScript, 11, 14, &last);
    EXPECT_TRUE(c.select);
    EXPECT_EQ(c.variable, "K");
    EXPECT_EQ(c.items, Lines({"a", "b", "c"}));
    EXPECT_EQ(last, 13u);

    // Cut off by the block's end.
    c = ParseDialogChange(kScript, 11, 12, &last);
    EXPECT_EQ(c.items, Lines({"a"}));
    EXPECT_EQ(last, 11u);
    // The last argument can be left out when the end position is not wanted.
    EXPECT_FALSE(ParseDialogChange({"CHANGE;"}, 0, 1).select);
}

TEST(MacroDialogScript, ABlockRunsWithItsChange) {
    // The variables are global and shared between tests, so both the list and its count are reset
    // here and again at the end.
    MacroVariables.clear();
    MacroVarCount = 0;
    AddMacroVar("R,edit1", "A");
    // Variables are numbered from 1, so this is A, the first one added. The block's B=A*2; then
    // gives 8.
    MacroVar(1).Value = "4";
    AddMacroVar("R", "B");
    std::vector<DialogChange> changes;
    RunDialogBlock(kScript, FindDialogBlock(kScript, "pick"), [&](const DialogChange& c) { changes.push_back(c); });
    EXPECT_EQ(MacroVar(FindMacroVar("B")).Value, "8");
    // One call for a statement of three lines: its continuation lines are not handed over as
    // changes of their own.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].items, Lines({"a", "b", "c"}));

    changes.clear();
    // Running a block that was not found does nothing, so a caller need not test for it first.
    RunDialogBlock(kScript, FindDialogBlock(kScript, "none"), [&](const DialogChange& c) { changes.push_back(c); });
    EXPECT_TRUE(changes.empty());
    MacroVariables.clear();
    MacroVarCount = 0;
}

}  // namespace
