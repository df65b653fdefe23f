// External transformation as the user runs it: a batch file chosen from the
// stretch fly-out, its script asking for a selection, a point and options,
// the exchange file written, the outside program (a small shell script the
// test writes) run after the confirmation, and what it wrote drawn. The
// failures, the command line taken as words only, and the batch file's
// collection pass.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include "app/mainform.h"
#include "macro/external_batch.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/sjis.h"
#include "render/selected.h"
#include "state/macro_settings.h"
#include "state/requests.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/hang_limit.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

TEST(ExternalBatch, CollectionPassTakesCommandsAndProgramLines) {
    const BatchScript s = CollectBatchScript(
        "@echo off\r\nREM #jww\r\nREM #hc abc # comment that is long\r\nrem #c#f\r\nREM  #h1\r\nREM #\r\n"
        ":EXE1\r\nfirst.sh\r\n:EXE2\r\n\r\nsecond.sh a\r\n:EXE#3\r\nREM x\r\nthird.sh\r\n:EXE#4\r\nab\r\n"
        ":EXE#5\r\nREM y\r\nREM z\r\n:EXE#0\r\nzero.sh\r\nREM #e\r\n");
    EXPECT_EQ(s.commands, (std::vector<std::string>{"#jww", "#hcabc", "#c#f", "#e"}));
    EXPECT_EQ(s.programs[1], "second.sh a") << ":EXE1 and :EXE2 are both label 1; the later wins";
    EXPECT_EQ(s.programs[3], "third.sh");
    EXPECT_EQ(s.programs[4], "") << "too short";
    EXPECT_EQ(s.programs[5], "") << "a remark";
    EXPECT_EQ(s.programs[0], "zero.sh");
    EXPECT_EQ(s.badLabel, "");
    // A label that is no number ends the pass; what came before stays.
    const BatchScript bad = CollectBatchScript("REM #jww\n:EXE1\nrun.sh\n:EXE#x\nother.sh\nREM #e\n");
    EXPECT_EQ(bad.badLabel, ":EXE#x");
    EXPECT_EQ(bad.commands, (std::vector<std::string>{"#jww"}));
    EXPECT_EQ(bad.programs[1], "run.sh");
}

TEST(ExternalProgram, ACommandLineIsWordsAndNothingElse) {
    const struct {
        const char* line;
        std::vector<std::string> words;
    } rows[] = {
        {"prog a  b", {"prog", "a", "b"}},
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog x;touch y $(touch z) `w` a|b >o 'q r'", {"prog", "x;touch", "y", "$(touch", "z)", "`w`", "a|b", ">o", "'q", "r'"}},
        {"prog \"\" a\"b c\"d", {"prog", "", "ab cd"}},
        {"", {}},
    };
    for (const auto& r : rows) EXPECT_EQ(SplitCommandLine(r.line), r.words) << r.line;
}

class ExternalTransform : public PlayFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlayFixture::SetUp());
        dir_ = std::filesystem::weakly_canonical(MakePrivateTempDir()).string();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        PlayFixture::TearDown();
    }
    void write(const std::string& name, const std::string& text, bool program = false) const {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        if (program) ::chmod(path.c_str(), 0755);
    }
    std::string read(const std::string& name) const {
        std::string bytes;
        ReadFileBytes(dir_ + "/" + name, bytes);
        return bytes;
    }
    // A batch file of these REM commands and program line (CP932, CRLF).
    void batch(const std::vector<std::string>& commands, const std::string& program) const {
        std::string text = "@echo off\r\n";
        for (const std::string& c : commands) text += "REM " + c + "\r\n";
        text += ":EXE1\r\n" + program + "\r\n";
        write("t.BAT", Utf8ToSjis(text));
    }
    // The stand-in program: it keeps the file it was given and its arguments,
    // then leaves result.txt as the exchange file.
    void program(const std::string& result, const std::string& name = "prog.sh") const {
        write(name,
              "#!/bin/sh\ncp JWC_TEMP.TXT seen.txt\nprintf '%s\\n' \"$@\" > args.txt\n"
              "cp result.txt JWC_TEMP.TXT\n",
              true);
        write("result.txt", Utf8ToSjis(result));
    }
    // The batch file chosen from the fly-out.
    std::string start() const {
        return "set DrawingScale[1] 100\nview 1 0 0\nanswer file " + dir_ + "/t.BAT\ncall StretchDlg.StretchBtn7MouseDown.L\n";
    }
    // The same, and a move over the drawing that starts its script, each time
    // at a place of its own so that it is a move.
    std::string startAndMove(const std::string& answer = "") {
        moves_ += 100;
        return start() + answer + "move " + std::to_string(5000 + moves_) + " 5000\ncheck screen\n";
    }
    int moves_ = 0;
    std::vector<TDrawEntity> live() const {
        std::vector<TDrawEntity> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) out.push_back(e);
        return out;
    }
    static const ShownDialog* lastShown(DialogKind kind) {
        const ShownDialog* found = nullptr;
        for (const ShownDialog& s : ShownDialogs())
            if (s.kind == kind) found = &s;
        return found;
    }
    std::string dir_;
};

TEST_F(ExternalTransform, ASelectionAPointAndAnOptionRunTheProgramAndItsResultIsDrawn) {
    batch({"#jww", "#h1", "#1始点を指示", "#c間隔/_，", "#e"}, "prog.sh");
    program("hd\r\nlc6\r\n 0 0 1000 1000\r\nhe 変形 しました\r\nci 500 500 100\r\n");
    const int32_t generation = DrawingStep[d];
    const std::string out = play(
        start() + "add Kind=1 X1=10000 Y1=10000 X2=12000 Y2=10000 Colour=255 LineType=2\nrepaint\n"
        "move 5000 5000\ncheck screen\nstate ExtTransformLine ExtTransformRanges Status\n"
        "drag L 9000 9000 13000 11000\nclick R 13000 11000\nstate ToolMode PrevToolMode Status\n"
        "click L 20000 10000\nstate ToolMode Status ExtInputSeparator\n"
        "answer ok\ntype MainForm.GaibuEdit 25\ncall MainForm.GaibuEditKeyDown\ntick\nstate ExtInputText ToolMode Status\n");
    EXPECT_EQ(out,
              "ExtTransformLine=1\nExtTransformRanges=1\nStatus=\"変形対象要素を選択してください。\"\n"
              "ToolMode=30\nPrevToolMode=71\nStatus=\"始点を指示\"\n"
              "ToolMode=71\nStatus=\"間隔/_，\"\nExtInputSeparator=\"，\"\n"
              "ExtInputText=\"，25\"\nToolMode=71\nStatus=\"変形しました\"\n");
    const std::string seen = SjisToUtf8(read("seen.txt"));
    EXPECT_EQ(seen.substr(0, 10), "hq\r\nhk 0\r\n") << seen;
    EXPECT_NE(seen.find("\r\nhn "), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r\nhp2 2.000000E+0004 1.970000E+0004\r\nlt1\r\nlc2\r\nlc2\r\nlt3\r\n"
                        " 1.000000E+0004 1.970000E+0004 1.200000E+0004 1.970000E+0004\r\n"),
              std::string::npos)
        << seen;
    const ShownDialog* confirm = lastShown(DialogKind::MessageDlg);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text, dir_ + "/prog.sh");
    EXPECT_EQ(confirm->buttons, mbOKCancel);
    const ShownDialog* running = lastShown(DialogKind::Working);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->caption, "外部変形実行中");
    // The selected line has its own colour back; the program's line and circle are one new generation.
    const std::vector<TDrawEntity> e = live();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].Colour, 255u);
    EXPECT_EQ(e[1].Kind, ekLine);
    EXPECT_EQ(e[1].Colour, 0xFF0000u);
    EXPECT_FLOAT_EQ(e[1].Y2, 29700 - 1000);
    EXPECT_EQ(e[2].Kind, ekCircle);
    EXPECT_GT(e[1].Step, generation);
    EXPECT_EQ(e[1].Step, DrawingStep[d]);
    EXPECT_EQ(e[2].Step, DrawingStep[d]);
    EXPECT_NE(e[1].ShapeNo, e[2].ShapeNo);
    EXPECT_TRUE(w->ExchangeLines.size() > 6);
    // Ready again: the next move starts the script at its second command.
    play("move 6000 6000\ncheck screen\n");
    EXPECT_EQ(ExtTransformLine, 1);
    EXPECT_EQ(ExtTransformRanges, 1);
    EXPECT_EQ(w->ExchangeLines.size(), 6u) << "a new header";
    // What it read back goes in one step.
    play("call TMDIChild.UndoGo\n");
    EXPECT_EQ(live().size(), 1u);
}

TEST_F(ExternalTransform, TheScriptsLabelSeparatorsAndOptionBox) {
    const struct {
        TColor back;
        const char* command;
        const char* label;
        TColor text;
    } labels[] = {{0, "#hc 黒の上 の白", "黒の上の白", 0xFFFFFF}, {0xFFFFFF, "#hcabc", "abc", 0}};
    for (const auto& r : labels) {
        BackColour = r.back;
        batch({"#jww", r.command, "#h0", "#hp", "#h1"}, "prog.sh");
        play(startAndMove());
        EXPECT_EQ(w->Label15->text().toStdString(), r.label);
        const QColor c = w->Label15->palette().color(QPalette::WindowText);
        EXPECT_EQ(TColor(c.red() | c.green() << 8 | c.blue() << 16), r.text);
        EXPECT_EQ(ExtTransformLine, 4) << "\"#h0\" goes on at once";
    }
    const struct {
        const char* command;
        const char* separator;
    } separators[] = {{"#c数値/_, x", ",x"}, {"#cabc/_", ""}, {"#cabc/_x", ""}, {"#f/_--/_;;", "--"}, {"#c/_、", "、"}};
    for (const auto& r : separators) {
        batch({"#jww", r.command}, "prog.sh");
        ExtInputSeparator = "?";
        play(startAndMove());
        EXPECT_EQ(ExtInputSeparator, r.separator) << r.command;
        EXPECT_FALSE(mainForm()->GaibuEdit->isHidden());
        EXPECT_EQ(mainForm()->GaibuEdit->text().toStdString(), "");
    }
    // "#c&&" shows what was typed so far; a press in the drawing goes on without adding.
    batch({"#jww", "#c&&", "#h1"}, "prog.sh");
    play(startAndMove());
    EXPECT_EQ(ExtInputText, "") << "the start empties it";
    ExtInputText = "1,2";
    ExtTransformLine = 0;
    w->Gaiburead();
    EXPECT_EQ(statusText(), "起動オプションの確認、追加");
    EXPECT_EQ(mainForm()->GaibuEdit->text().toStdString(), "1,2");
    play("click L 7000 7000\n");
    EXPECT_EQ(ExtTransformLine, 2);
    EXPECT_EQ(ExtInputText, "1,2");
}

TEST_F(ExternalTransform, FailuresDrawNothingAndSayWhy) {
    const std::string sleeper = "#!/bin/sh\nsleep 600\n";
    const struct {
        const char* what;
        std::string program;   // the stand-in's text; empty: none
        std::string result;
        bool confirm;          // OK in the confirmation box
        bool cancelRunning;
        const char* status;
        size_t drawn;
    } rows[] = {
        {"a missing program", "", "", false, false, "外部変形未実行", 0},
        {"the file left as written", "#!/bin/sh\nexit 0\n", "", true, false, "外部変形未実行", 0},
        {"cancel at the confirmation", "#!/bin/sh\ncp result.txt JWC_TEMP.TXT\n", " 0 0 1 1\n", false, false,
         "外部変形未実行", 0},
        {"cancel while it runs", sleeper, "", true, true, "外部変形未実行", 0},
        {"an error line", "#!/bin/sh\ncp result.txt JWC_TEMP.TXT\n", " 0 0 1 1\nci 1 2 x\n 2 2 3 3\n", true, false,
         "error=ci 1 2 x", 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        std::filesystem::remove(dir_ + "/prog.sh");
        if (!r.program.empty()) write("prog.sh", r.program, true);
        write("result.txt", r.result);
        batch({"#jww", "#e"}, "prog.sh");
        const size_t before = live().size();
        if (r.cancelRunning)
            ScriptedAnswers::pushWhileWorking([](QDialog* box) {
                if (auto* cancel = box->findChild<QPushButton*>("CancelBtn")) cancel->click();
            });
        const auto started = std::chrono::steady_clock::now();
        play(startAndMove(r.program.empty() ? "" : r.confirm ? "answer ok\n" : "answer cancel\n"));
        EXPECT_TRUE(WithinHangLimit(started)) << "the cancel ended it";
        EXPECT_EQ(statusText(), r.status);
        EXPECT_EQ(live().size(), before + r.drawn);
        EXPECT_EQ(ToolMode, tmExternalTransform);
        EXPECT_EQ(ExternalProgramRunning, 0);
    }
    // An exchange file that cannot be written (a folder of its name is in the
    // way): the path, "保存できません。" and why, and nothing runs.
    program(" 0 0 1 1\n");
    batch({"#jww", "#e"}, "prog.sh");
    std::filesystem::remove(dir_ + "/args.txt");
    std::filesystem::remove(dir_ + "/JWC_TEMP.TXT");
    std::filesystem::create_directories(dir_ + "/JWC_TEMP.TXT/in");
    play(startAndMove("answer ok\n"));   // the error box
    EXPECT_EQ(lastShown(DialogKind::MessageDlg)->text, dir_ + "/JWC_TEMP.TXT\n保存できません。\n同じ名前のフォルダがあります。");
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/args.txt"));
}

TEST_F(ExternalTransform, TheCommandLineArrivesAsWordsAndNothingElseRuns) {
    program(" 0 0 1 1\n", "my prog.sh");
    batch({"#jww", "#e"}, "\"my prog.sh\" \"a b\" c;touch made1 $(touch made2) `touch made3` d|touch made4 'e f'");
    play(startAndMove("answer ok\n"));
    EXPECT_EQ(read("args.txt"), "a b\nc;touch\nmade1\n$(touch\nmade2)\n`touch\nmade3`\nd|touch\nmade4\n'e\nf'\n");
    for (const char* made : {"made1", "made2", "made3", "made4"})
        EXPECT_FALSE(std::filesystem::exists(dir_ + "/" + made)) << made;
    EXPECT_EQ(lastShown(DialogKind::MessageDlg)->text,
              dir_ + "/my prog.sh\na b\nc;touch\nmade1\n$(touch\nmade2)\n`touch\nmade3`\nd|touch\nmade4\n'e\nf'");
    EXPECT_EQ(live().size(), 1u);
}

TEST_F(ExternalTransform, WhileTheProgramRunsTheDrawingStaysAsItIs) {
    write("prog.sh", "#!/bin/sh\nsleep 0.3\ncp result.txt JWC_TEMP.TXT\n", true);
    write("result.txt", " 0 0 1 1\n");
    batch({"#jww", "#e"}, "prog.sh");
    bool closed = true;
    size_t during = 99;
    ScriptedAnswers::pushWhileWorking([&](QDialog*) {
        // What could still arrive: the timer, a press, a close of the window.
        w->Timer1Timer();
        ExtTransformPending = 1;
        w->Timer1Timer();
        w->Gaiburead();
        closed = w->close();
        during = live().size();
        ExtTransformPending = 0;
    });
    play(startAndMove("answer ok\n"));
    EXPECT_FALSE(closed);
    EXPECT_EQ(during, 0u);
    EXPECT_EQ(live().size(), 1u) << "read back into the window that is still there";
}

TEST_F(ExternalTransform, EverySelectedEntityGetsItsColourBackAlsoOneNotWritten) {
    program("hd\n");
    batch({"#jww", "#h1", "#e"}, "prog.sh");
    play(start() + "answer ok\nadd Kind=1 X1=10000 Y1=10000 X2=12000 Y2=10000 Colour=255\n"
                   "add Kind=1 X1=10000 Y1=10500 X2=12000 Y2=10500 Colour=536870911\nrepaint\n"
                   "move 5000 5000\ncheck screen\ndrag L 9000 9000 13000 11000\nclick R 13000 11000\n");
    const std::vector<TDrawEntity> e = live();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Colour, 255u);
    EXPECT_EQ(e[1].Colour, 0x1FFFFFFFu);
    EXPECT_FALSE(IsSelected(e[1]));
    const std::string seen = read("seen.txt");
    EXPECT_EQ(seen.find("1.050000E+0004"), std::string::npos) << "the line without a pen is not written";
    EXPECT_NE(seen.find("1.000000E+0004"), std::string::npos);
}

// Ready again after a run, with the 3D view switched on and off before any
// move: that switch drops the busy flag on which the next move would start
// the script again, so the press starts it, and the window dragged from that
// press is drawn, taken off and hands its range and the line to the program.
TEST_F(ExternalTransform, APressStartsTheScriptAgainWhenNoMoveDid) {
    program("hd\n");
    batch({"#jww", "#h1", "#e"}, "prog.sh");
    play(start() + "answer ok\nadd Kind=1 X1=10000 Y1=10000 X2=12000 Y2=10000 Colour=255\nrepaint\n"
                   "move 5000 5000\ndrag L 9000 9000 13000 11000\ncheck screen\n");
    ASSERT_EQ(ExtTransformLine, 0) << "ran and ready again";
    std::filesystem::remove(dir_ + "/seen.txt");
    play("call TMDIChild.K3D1Click\ncall TMDIChild.K3D1Click\ntick\ncheck screen\n"
         "answer ok\ndrag L 9000 9000 13000 11000\ncheck screen\ncheck preview\n");
    const std::string seen = read("seen.txt");
    EXPECT_NE(seen.find("\r\nhn "), std::string::npos) << seen;
    EXPECT_NE(seen.find(" 1.000000E+0004 1.970000E+0004 1.200000E+0004 1.970000E+0004\r\n"), std::string::npos)
        << seen;
}

// Started from the stretch fly-out opened by hovering, with the cut line the
// edit command: the moves before any press leave no cut line's fence on the
// screen, and a window picks the line whole instead of cutting it.
TEST_F(ExternalTransform, ItsRangesArePickedAsASelectionWhateverEditCommandCameBefore) {
    program("hd\n");
    batch({"#jww", "#h1", "#e"}, "prog.sh");
    play("set DrawingScale[1] 100\nview 1 0 0\nadd Kind=1 X1=10000 Y1=10000 X2=12000 Y2=10000 Colour=255\nrepaint\n"
         "call TMDIChild.K38Click\nmove 20000 15000\nclick L 20000 15000\ncheck screen\n"
         "call ToolDlg3.StretchBtnMouseMove.12\n" +
         start() + "answer ok\nmove 5000 5000\ncheck screen\nmove 5100 5000\ncheck screen\n"
                   "drag L 9000 9000 13000 11000\nclick R 13000 11000\ncheck screen\n");
    const std::vector<TDrawEntity> e = live();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].X2, 12000);
    EXPECT_NE(read("seen.txt").find("1.000000E+0004"), std::string::npos) << "the line was picked and written";
}

}  // namespace
