// The modify palette's fly-outs: what each button chooses (command, phase,
// prompt, its own values), whether the fly-out stays, the redo request, the
// selection filter that keeps the command under way, and the batch-file
// check of the external transformation.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include "app/mainform.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "palettes/flyouts.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg3.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

// Each of these three prompts is expected by several rows of the table below; a prompt used by one
// row is written out there.
constexpr const char* kPickMove = "移動要素を選択してください。";
constexpr const char* kPickCopy = "複写要素を選択してください。";
constexpr const char* kCutShape = "切り抜く面図形をポイント選択してください。";

// One row of the table: a button found by its object name on its fly-out, and the state one left
// press on it must leave. An empty prompt means the status line is cleared, not left alone, since
// SetUp puts a text there first.
struct Press {
    const char* button;
    Flyout flyout;
    int32_t command, phase;
    const char* prompt;
    bool stays;      // the fly-out is still open after the press
    bool switched;   // the next move resets the last tool's leftovers
    // Null for a button with no values of its own; the test calls it only when it is set.
    std::function<void()> check;   // the button's own values
};

// The Delete buttons keep their fly-out open, the other rows close theirs. The four Attribute
// buttons from ZokuseiBtn3 on clear the prompt and leave ToolSwitched at 0. Most commands start at
// phase 1, the rotations at 5 and the offset lines at 4. No row expects phase 3, the value SetUp
// leaves, so a press that failed to set the phase would show. StretchBtn7 asks for a file and has
// its own test further down.
const Press kPresses[] = {
    {"SakujoBtn2", Flyout::Delete, ecPartDelete, 1, "要素をポイント選択してください。", true, true,
     [] { EXPECT_EQ(PartDeleteLinePicked + PartDeleteStartGiven, 0); }},
    {"SakujoBtn3", Flyout::Delete, ecCutLine, 1, "", true, true, [] { EXPECT_EQ(LineSelectMode, 1); }},
    {"SakujoBtn4", Flyout::Delete, ecRectangleCutOut, 1, kCutShape, true, true, nullptr},
    {"SakujoBtn5", Flyout::Delete, ecCircleCutOut, 1, kCutShape, true, true, nullptr},
    {"SakujoBtn6", Flyout::Delete, ecPolygonCutOut, 1, kCutShape, true, true, nullptr},
    {"IdoBtn2", Flyout::Move, ecRotateMove, 5, kPickMove, false, true, nullptr},
    {"IdoBtn3", Flyout::Move, ecMirrorMove, 1, kPickMove, false, true, nullptr},
    {"IdoBtn4", Flyout::Move, ecPanView, 1, "左ボタンを押したままマウスドラッグしてください。", false, true, nullptr},
    {"IdoBtn5", Flyout::Move, ecMoveToDrawing, 1, kPickMove, false, true, nullptr},
    {"IdoBtn6", Flyout::Move, ecMoveAlongZ, 1, kPickMove, false, true, nullptr},
    {"IdoBtn7", Flyout::Move, ecFaceOrder, 1, "面図形をポイント選択してください。", false, true, nullptr},
    {"FukushaBtn2", Flyout::Copy, ecRotateCopy, 5, kPickCopy, false, true, nullptr},
    {"FukushaBtn3", Flyout::Copy, ecMirrorCopy, 1, kPickCopy, false, true, nullptr},
    {"FukushaBtn4", Flyout::Copy, ecDivideLine, 1, "分割対象線を選んでください。", false, true, nullptr},
    {"FukushaBtn5", Flyout::Copy, ecCopyToDrawing, 1, kPickCopy, false, true, nullptr},
    {"FukushaBtn6", Flyout::Copy, ecCopyAlongZ, 1, kPickCopy, false, true, nullptr},
    {"ZokuseiBtn2", Flyout::Attribute, ecApplyAttributes, 1, "現属性に変更する要素を選択してください。", false, true,
     nullptr},
    {"ZokuseiBtn3", Flyout::Attribute, ecTakeLineType, 1, "", false, false, nullptr},
    {"ZokuseiBtn4", Flyout::Attribute, ecTakeLayer, 1, "", false, false, nullptr},
    {"ZokuseiBtn5", Flyout::Attribute, ecTakeFillColour, 1, "", false, false, nullptr},
    {"ZokuseiBtn6", Flyout::Attribute, ecPickEntity, 1, "", false, false, [] { EXPECT_EQ(TriangleAreaPick, 0); }},
    {"StretchBtn2", Flyout::Stretch, ecOffsetLines, 4, "複線化要素をクリックして選択してください。", false, true,
     [] { EXPECT_EQ(FirstPointTaken, 0) << "the offset lines start afresh"; }},
    {"StretchBtn3", Flyout::Stretch, ecLengthen, 1, "伸縮対象線をポイント選択してください。", false, true, nullptr},
    {"StretchBtn5", Flyout::Stretch, ecMakeCurved, 1, "曲線化する対象線をポイント選択してください。", false, true,
     nullptr},
    {"StretchBtn6", Flyout::Stretch, ecAddVertex, 1, "頂点追加する対象線をポイント選択してください。", false, true,
     nullptr},
};

// GoogleTest finds this overload through the namespace of Press and prints the button's name in a
// failure, where it would otherwise dump the struct's bytes. It must stay in the same namespace as
// Press.
void PrintTo(const Press& p, std::ostream* os) { *os << p.button; }

// Starts each test from values opposite to the ones a press should leave, so that a passing check
// proves the press wrote them.
class ModifyFlyouts : public DrawingWindowFixture {
public:
    // Flags expected to be cleared start at 1, flags expected to be set start at 0, and the status
    // line holds "before". ToolMode starts at tmLine, which the presses must then move into
    // PrevToolMode. A new value checked in the table needs its opposite set here, or its check
    // could pass without the press doing anything.
    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function; the macro makes this
        // one return too, before it touches the palette.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ToolDlg3->show();
        ToolMode = tmLine;
        EditCommand = ecNone;
        InputPhase = 3;
        ToolBusyFlag = FirstPointTaken = TypedPointPending = 1;
        TriangleAreaPick = PartDeleteLinePicked = PartDeleteStartGiven = 1;
        ToolSwitched = FlyoutChosen = LineSelectMode = 0;
        SetStatusText("before");
    }
    // Reads the fly-out's own open flag through the pointer in its row, so it can be asked after
    // the form has closed.
    static bool open(Flyout f) { return *FlyoutRow(f).open != 0; }
    // Opens the fly-out anew on each call, which the loops below rely on because many presses
    // close it. Gives null when no form comes up or no child has that name, so callers assert on
    // the result before using it.
    TSpeedButton* button(Flyout f, const char* name) {
        TFlyout* form = ShowFlyout(f);
        return form ? form->findChild<TSpeedButton*>(name) : nullptr;
    }
};

class ModifyFlyoutPresses : public ModifyFlyouts, public ::testing::WithParamInterface<Press> {};

}  // namespace

TEST_P(ModifyFlyoutPresses, EachButtonChoosesItsCommand) {
    const Press& p = GetParam();
    TSpeedButton* b = button(p.flyout, p.button);
    ASSERT_NE(b, nullptr);
    // Copied before the press: most rows close the fly-out, and the button must not be touched
    // after that.
    const QImage glyph = b->Glyph();
    FlyoutForm(p.flyout)->ButtonMouseDown(b, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(PrevToolMode, tmLine);
    EXPECT_EQ(EditCommand, p.command);
    EXPECT_EQ(InputPhase, p.phase);
    EXPECT_EQ(statusText(), p.prompt);
    // One sum checks two flags: it is zero only when both were cleared from the 1 that SetUp gave
    // them.
    EXPECT_EQ(ToolBusyFlag + TypedPointPending, 0);
    EXPECT_EQ(FlyoutChosen, 1);
    EXPECT_EQ(ToolSwitched, p.switched ? 1 : 0);
    EXPECT_EQ(open(p.flyout), p.stays);
    EXPECT_EQ(FlyoutParentButton(p.flyout)->Glyph(), glyph) << "the parent shows the choice";
    // The offset lines are the exception: their own check in the table expects FirstPointTaken to
    // be 0.
    if (p.command != ecOffsetLines) {
        EXPECT_EQ(FirstPointTaken, 1) << "the modify fly-outs keep the first point";
    }
    if (p.check) p.check();
}

// The button's name becomes the test's suffix, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ModifyFlyoutPresses, ::testing::ValuesIn(kPresses),
                         [](const ::testing::TestParamInfo<Press>& i) { return std::string(i.param.button); });

TEST_F(ModifyFlyouts, RedoIsARequestForTheNextActivationAfterAnyUndo) {
    TSpeedButton* redo = button(Flyout::Undo, "UndoBtn2");
    ASSERT_NE(redo, nullptr);
    // Pressed down first, so that finding it up after the hover shows that the hover released it.
    // The redo button itself stays up too, unlike the hovered buttons of the other fly-outs tested
    // below.
    ToolDlg3->UndoBtn->SetDown(true);
    UndoDlg->ButtonMouseMove(redo);
    EXPECT_FALSE(redo->Down());
    EXPECT_FALSE(ToolDlg3->UndoBtn->Down());
    const QImage parentGlyph = ToolDlg3->UndoBtn->Glyph();
    UndoDlg->ButtonMouseDown(redo, Qt::LeftButton);
    EXPECT_EQ(RedoRequest, 1);
    EXPECT_TRUE(open(Flyout::Undo));
    // Redo chooses no tool: the mode, both flags and the status text must still be what SetUp
    // left.
    EXPECT_EQ(ToolMode, tmLine);
    EXPECT_EQ(FlyoutChosen + ToolSwitched, 0);
    EXPECT_EQ(statusText(), "before");
    EXPECT_EQ(ToolDlg3->UndoBtn->Glyph(), parentGlyph);

    // An undo asked as well: the first activation takes the undo, the next the redo.
    ToolDlg3->UndoBtnMouseDown(Qt::LeftButton);
    w->FormActivate();
    EXPECT_EQ(UndoRequest, 0);
    EXPECT_EQ(RedoRequest, 1);
    w->FormActivate();
    EXPECT_EQ(RedoRequest, 0);
}

TEST_F(ModifyFlyouts, ASelectionFilterKeepsTheCommandUnderWay) {
    // A move waiting at its first phase stands for the command under way; the filter must change
    // neither the mode nor the command.
    ToolMode = tmEditCommand;
    EditCommand = ecMove;
    InputPhase = 1;
    const int32_t prev = PrevToolMode;
    const char* names[] = {"SentakuBtn2", "SentakuBtn3", "SentakuBtn4", "SentakuBtn5", "SentakuBtn6"};
    // The expected filter follows the number in the button's name: SentakuBtn2 gives 2, and the
    // increment in the check takes it up to 6 for SentakuBtn6.
    uint8_t filter = 2;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        TSpeedButton* b = button(Flyout::Selection, name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GroupIndex, 50);
        const QImage glyph = b->Glyph();
        sentakuDlg->ButtonMouseDown(b, Qt::LeftButton);
        processEvents();
        EXPECT_EQ(SelectionFilter, filter++);
        EXPECT_FALSE(open(Flyout::Selection));
        EXPECT_EQ(ToolMode, tmEditCommand);
        EXPECT_EQ(EditCommand, ecMove);
        EXPECT_EQ(PrevToolMode, prev);
        EXPECT_EQ(ToolSwitched, 0);
        EXPECT_EQ(FlyoutChosen, 1);
        // The prompt is cleared although the command goes on.
        EXPECT_EQ(statusText(), "");
        EXPECT_EQ(ToolDlg3->SentakuBtn->Glyph(), glyph);
    }
}

TEST_F(ModifyFlyouts, HoveringTheRowsEndsOfAttributeAndStretchLetsTheParentUp) {
    // The parent goes up at ZokuseiBtn2 and ZokuseiBtn6 but stays down at ZokuseiBtn4 between
    // them. SentakuBtn6 is last in its row and still leaves its parent down, so the rule does not
    // hold for every fly-out.
    const struct {
        Flyout flyout;
        const char* name;
        bool parentUp;
    } rows[] = {{Flyout::Attribute, "ZokuseiBtn2", true}, {Flyout::Attribute, "ZokuseiBtn4", false},
                {Flyout::Attribute, "ZokuseiBtn6", true}, {Flyout::Stretch, "StretchBtn2", true},
                {Flyout::Stretch, "StretchBtn7", true},   {Flyout::Delete, "SakujoBtn6", true},
                {Flyout::Selection, "SentakuBtn6", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TSpeedButton* b = button(r.flyout, r.name);
        ASSERT_NE(b, nullptr);
        // Down beforehand, or a parent that was already up would pass for one released by the
        // hover.
        FlyoutParentButton(r.flyout)->SetDown(true);
        FlyoutForm(r.flyout)->ButtonMouseMove(b);
        EXPECT_TRUE(b->Down());
        EXPECT_EQ(!FlyoutParentButton(r.flyout)->Down(), r.parentUp);
    }
}

TEST_F(ModifyFlyouts, TheExternalTransformationTakesOnlyABatchFileWithItsMarker) {
    const std::string folder = MakePrivateTempDir();
    ASSERT_FALSE(folder.empty());
    // The batch files go with their folder however the test ends.
    const struct RemoveAtEnd {
        // An ASSERT returns from the test at once, so the clean-up sits in a destructor. The
        // error_code overload keeps a failed removal from throwing out of it.
        std::string path;
        ~RemoveAtEnd() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } removeAtEnd{folder};
    // The first two files carry "REM #jww" or "REM #be" and are accepted. The third has only "REM
    // #h1", which does not count as a marker, and is refused with a message.
    const struct {
        const char* text;
        const char* status;
    } rows[] = {
        {"@echo off\r\nREM #jww\r\nREM #h1\r\n", "kept"},
        {"REM #be\r\n", "kept"},
        {"@echo off\r\nREM #h1\r\nprog.exe\r\n", "jwc,jww用外部変形ファイルではありません。"},
    };
    int k = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        const std::string path = folder + "/t" + std::to_string(k++) + ".BAT";
        // The temporary stream is destroyed at the end of this statement, so the file is written
        // and closed before the press reads it.
        std::ofstream(path) << r.text;
        TSpeedButton* b = button(Flyout::Stretch, "StretchBtn7");
        ASSERT_NE(b, nullptr);
        const QImage parentGlyph = ToolDlg3->StretchBtn->Glyph();
        // Queued before the press, because the file dialog runs inside ButtonMouseDown and takes
        // its answer there.
        ScriptedAnswers::pushText(path);
        // The warning, the text and the mode are set anew in each round, since the round before
        // has left tmExternalTransform behind. An accepted file writes no status, so "kept" must
        // survive.
        StatusWarning = 0;
        SetStatusText("kept");
        ToolMode = tmLine;
        StretchDlg->ButtonMouseDown(b, Qt::LeftButton);
        EXPECT_EQ(ShownDialogs().back().kind, DialogKind::OpenFile);
        EXPECT_EQ(ShownDialogs().back().text, "*.BAT|*.BAT");
        EXPECT_EQ(statusText(), r.status);
        EXPECT_EQ(StatusWarning, r.status == std::string("kept") ? 0 : 1);
        EXPECT_EQ(ToolMode, tmExternalTransform) << "a refused file leaves a script of nothing";
        EXPECT_TRUE(open(Flyout::Stretch));
        EXPECT_EQ(ToolDlg3->StretchBtn->Glyph(), parentGlyph);
    }
    // Cancelled: nothing changes.
    SetStatusText("kept");
    ToolMode = tmLine;
    ScriptedAnswers::push(mrCancel);
    // The button is taken straight from StretchDlg: the fly-out is still open from the last round.
    StretchDlg->ButtonMouseDown(StretchDlg->StretchBtn7, Qt::LeftButton);
    EXPECT_EQ(statusText(), "kept");
    EXPECT_EQ(ToolMode, tmLine);
}
