// Macros: the file's normalisation into statements, the header check, the
// statement language, and the drawing body's entities, pens and failures.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <tuple>
#include "calc/keisan.h"
#include "input/macro_lines.h"
#include "macro/macro_body.h"
#include "macro/macro_file.h"
#include "macro/macrodlg.h"
#include "macro/statements.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "render/renderstate.h"
#include "state/macro_settings.h"
#include "state/mainwindow.h"
#include "state/requests.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

using Lines = std::vector<std::string>;

std::string dataFile(const std::string& name) { return std::string(QELVRA_TEST_DATA) + "/macro/" + name; }

// ---------------------------------------------------------------------------
// The file's lines into statements

struct Normalised {
    // The label is streamed into the assertion message, so a failing row names itself even though
    // the whole table runs in one test.
    const char* what;
    Lines in, out;
};

TEST(MacroFile, NormalisesLinesIntoStatements) {
    // Two rows show how simple the splitting is. A ";" inside quotes still ends the statement, so
    // s="a;b"; becomes s="a; and b";. Blanks are dropped outside quotes except in known places
    // such as after "int" or "else", which is why a leading blank turns the header into
    // QelvraMacro.
    const Normalised cases[] = {
        {"blanks and a comment go", {"x = a + 1 ; // note"}, {"x=a+1;"}},
        {"two assignments on a line", {"a=1; b=2;"}, {"a=1;", "b=2;"}},
        {"a for header stays one", {"for(i = 0; i < 3; i++)"}, {"for(i=0;i<3;i++)"}},
        {"quotes keep their blanks", {"string s = \"a b\";"}, {"string s=\"a b\";"}},
        {"a declaration keeps one blank", {"int  x = 1;"}, {"int x=1;"}},
        {"else keeps its blank", {"else if(a == 1)"}, {"else if(a==1)"}},
        {"a ; inside quotes ends the statement", {"s=\"a;b\";"}, {"s=\"a;", "b\";"}},
        {"empty, blank and comment lines make nothing", {"", "   ", "// only", "Qelvra Macro  \t"}, {"Qelvra Macro"}},
        {"the header and the end keep their blank", {"Qelvra Macro", "END MACRO"}, {"Qelvra Macro", "END MACRO"}},
        {"a leading blank spoils the header", {" Qelvra Macro"}, {"QelvraMacro"}},
    };
    // EXPECT rather than ASSERT lets the later rows run after one has failed.
    for (const Normalised& c : cases) EXPECT_EQ(NormaliseMacroLines(c.in), c.out) << c.what;
}

TEST(MacroFile, ReadsCp932LinesEndedEitherWay) {
    // The bytes are encoded to CP932 first because MacroFileLines takes raw file contents. The
    // second line deliberately ends in a bare LF.
    const std::string bytes = Utf8ToSjis("Qelvra Macro\r\nDRAW(\n:TEXT(0,0,0,1,1,\"壁\");\r\n");
    // Splitting happens at LF only, so a CR LF line keeps its CR at this stage. The LF at the very
    // end starts no extra empty line.
    EXPECT_EQ(MacroFileLines(bytes), (Lines{"Qelvra Macro\r", "DRAW(", ":TEXT(0,0,0,1,1,\"壁\");\r"}));
    // The leftover CR goes in normalisation, together with the blanks, so both line endings give
    // the same statements.
    EXPECT_EQ(NormaliseMacroLines(MacroFileLines(bytes)), (Lines{"Qelvra Macro", "DRAW(", ":TEXT(0,0,0,1,1,\"壁\");"}));
}

// ---------------------------------------------------------------------------
// The statement language

class MacroLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        // The table and its count are globals that outlive a run, and they have to be emptied
        // together, or one test would find the names of the test before it.
        MacroVariables.clear();
        MacroVarCount = 0;
    }
    // FindMacroVar gives 0 for an unknown name, and the first variable has number 1. The "(none)"
    // keeps a missing variable apart from one whose value is empty.
    static std::string value(const std::string& name) {
        const int32_t n = FindMacroVar(name);
        return n ? MacroVar(n).Value : "(none)";
    }
    // Runs statements that are already normalised, from index 0 up to the line count. The result
    // is false when the statement limit stops the run, while a value that cannot be converted
    // comes out as an exception. The variables stay in the table for value() to read.
    static bool run(const Lines& lines) { return MacroRun(lines).Run(0, lines.size()); }
};

struct Outcome {
    const char* what;
    Lines lines;
    const char* name;
    const char* value;
};

// Each row is a small program, and one variable is read after it. The results are compared as
// text, since a variable keeps its value as a string.
TEST_F(MacroLanguage, StatementsLeaveTheirValues) {
    // Some rows differ from C. A finished counter keeps its last value inside the loop, so i is 2
    // after i<3. With "{" at the end of the if line only the next line is skipped, so r=r+1 still
    // runs and r is 1, while "{" on its own line skips the block and leaves 0. In the row stepping
    // by 4, i takes 0, 4 and 8, giving "048".
    const Outcome cases[] = {
        {"|| of parenthesised comparisons", {"int a=1;", "int r=0;", "if((a==2)||(a==1))", "r=1;"}, "r", "1"},
        {"|| without parentheses is no disjunction", {"int a=1;", "int r=0;", "if(a==2||a==1)", "r=1;"}, "r", "0"},
        {"&& needs both", {"int a=1;", "int r=0;", "if((a==1)&&(a>=2))", "r=1;"}, "r", "0"},
        {"== numeric", {"float a=10;", "float b=10.0;", "int r=0;", "if(a==b)", "r=1;"}, "r", "1"},
        {"== by text", {"string a=\"abc\";", "string b=\"abc\";", "int r=0;", "if(a==b)", "r=1;"}, "r", "1"},
        {"!= by text", {"string a=\"abc\";", "int r=0;", "if(a!=\"abd\")", "r=1;"}, "r", "1"},
        {"int 2.5 rounds to even", {"int n=2.5;"}, "n", "2"},
        {"int 3.5 rounds to even", {"int n=3.5;"}, "n", "4"},
        {"a real declaration evaluates", {"float x=2;", "float y=x*3+1;"}, "y", "7"},
        {"a text joins", {"string a=\"A\";", "string s=a+\"+B\";"}, "s", "A+B"},
        {"for up by ++", {"string s=\"\";", "for(i=0;i<3;i++)", "s=s+i;"}, "s", "012"},
        {"the counter stays at its last value", {"for(i=0;i<3;i++)", "{", "}"}, "i", "2"},
        {"for down by --", {"string s=\"\";", "for(i=5;i>=1;i--)", "s=s+i;"}, "s", "54321"},
        {"for by 4", {"string s=\"\";", "for(i=0;i<10;i=i+4)", "{", "s=s+i;", "}"}, "s", "048"},
        {"an if body is its next line", {"int r=0;", "int a=1;", "if(a==2)", "r=5;", "r=r+1;"}, "r", "1"},
        {"a { ending the if line belongs to it", {"int r=0;", "int a=1;", "if(a==2){", "r=5;", "r=r+1;", "}"}, "r", "1"},
        {"a braced if body", {"int r=0;", "int a=1;", "if(a==2)", "{", "r=5;", "r=r+1;", "}"}, "r", "0"},
        {"else if chain", {"int a=2;", "int r=0;", "if(a==1)", "r=1;", "else if(a==2)", "r=2;", "else", "r=3;"}, "r", "2"},
        {"else branch", {"int a=5;", "int r=0;", "if(a==1)", "r=1;", "else", "r=3;"}, "r", "3"},
        {"an undeclared name takes nothing", {"x=5;"}, "x", "(none)"},
        {"a declaration reuses its name", {"int x=1;", "int x=2;", "float y=x;"}, "y", "2"},
        {"do-while", {"int n=0;", "do{", "n=n+1;", "}while(n<3);"}, "n", "3"},
        {"do on its own line", {"int n=0;", "do", "{", "n=n+2;", "}while(n<5);"}, "n", "6"},
        {"while tests again at its end", {"int n=0;", "while(n<3)", "{", "n=n+1;", "}"}, "n", "3"},
        {"a false while skips its body", {"int n=7;", "while(n<3)", "{", "n=n+1;", "}", "n=n*2;"}, "n", "14"},
    };
    for (const Outcome& c : cases) {
        // Clears the table between rows by hand, since gtest calls SetUp once per test. The row
        // with an undeclared x depends on it: an earlier row declares x, and x=5; would then find
        // it.
        SetUp();
        EXPECT_TRUE(run(c.lines)) << c.what;
        EXPECT_EQ(value(c.name), c.value) << c.what;
    }
}

// Braced loops nest as deep as a macro writes them.
TEST_F(MacroLanguage, SixteenNestedForLoopsAndMore) {
    // Sixteen loops of two passes run the innermost statement 2^16 = 65536 times. Forty loops of
    // one pass run it once, so depth is tested without a long run. Both tuples deduce to the same
    // type because the string literals decay to pointers.
    for (const auto& [depth, limit, count] : {std::tuple{16, 2, "65536"}, std::tuple{40, 1, "1"}}) {
        SetUp();
        Lines lines{"int c=0;"};
        for (int k = 0; k < depth; ++k) {
            // Every level needs a counter of its own name (i0, i1, ...), because variables live in
            // one flat table and a shared counter would upset the outer loops.
            const std::string i = "i" + std::to_string(k);
            lines.push_back("for(" + i + "=0;" + i + "<" + std::to_string(limit) + ";" + i + "++)");
            lines.push_back("{");
        }
        lines.push_back("c=c+1;");
        // One closing line for each "{" pushed above.
        lines.insert(lines.end(), size_t(depth), "}");
        ASSERT_TRUE(run(lines));
        EXPECT_EQ(value("c"), count) << depth;
    }
}

TEST_F(MacroLanguage, TheVariableTableGrowsPastTwoHundredAndFiftyFive) {
    Lines lines;
    for (int k = 1; k <= 300; ++k) lines.push_back("int v" + std::to_string(k) + "=" + std::to_string(k) + ";");
    lines.push_back("float sum=v1+v300;");
    ASSERT_TRUE(run(lines));
    // 300 declarations and sum make 301 variables. The value of sum is also 301, but for another
    // reason: v1 + v300 = 1 + 300. It shows that a variable numbered above 255 is read back
    // correctly.
    EXPECT_EQ(MacroVarCount, 301);
    EXPECT_EQ(value("sum"), "301");
}

TEST_F(MacroLanguage, FailuresEndTheRunAndAnEndlessLoopIsStopped) {
    // The name a has not been declared at this point either. The exception leaves run() itself, so
    // these calls are checked with THROW and not by their result.
    EXPECT_THROW(run({"for(i=a;i<3;i++)", "x;"}), EConvertError) << "START is an integer literal";
    EXPECT_THROW(run({"int a=1;", "if(a<b)", "x;"}), EConvertError) << "< compares numbers";
    // A small limit lets both endless loops stop quickly. It is a global, so the value has to be
    // raised again at the end of the test, or later macros would be cut off after 1000 statements.
    MacroStatementLimit = 1000;
    EXPECT_FALSE(run({"int n=0;", "while(1==1)", "{", "n=n+1;", "}"}));
    // The step "i" is accepted as a header but changes nothing, so i<2 stays true and only the
    // limit ends the loop.
    EXPECT_FALSE(run({"for(i=0;i<2;i)", "{", "}"})) << "a step that never moves";
    MacroStatementLimit = 10'000'000;
}

// ---------------------------------------------------------------------------
// The drawing body

class MacroBody : public DrawingWindowFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function. The wrapper makes
        // this one stop as well, before it touches a window that may not exist.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        setPlainView(600, 400);
        // Scale 100 and a paper height of 297 give a sheet 29700 drawing units high. A macro
        // measures y upward from the lower edge and an entity stores it downward, so y = 20 is
        // stored as 29680.
        DrawingScale[d] = 100;
        DrawingPaperHeight[d] = 297;
        // Loaded after the scale and the paper height are set, so that the working view is taken
        // from the new values.
        LoadWorkingView(d);
        // The palette's pen is green, so a test can tell a colour set by PENCOLOR=red from one
        // left at the palette's.
        PenColour = 0x00FF00;
        LineStyle = 0;
        PenWidth = 1;
        dir_ = MakePrivateTempDir();
    }
    void TearDown() override {
        // The folder goes first, then the window's fixture, the reverse of the order in SetUp.
        std::filesystem::remove_all(dir_);
        DrawingWindowFixture::TearDown();
    }
    // The macro file of these lines (CP932, CR LF) in MacroPath.
    void macroFile(const Lines& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        MacroPath = dir_ + "/m.mcr";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before Macrodo opens it. Binary mode keeps the CR LF pairs as written.
        std::ofstream(MacroPath, std::ios::binary) << Utf8ToSjis(text);
    }
    // A body of these statements, run from the menu's entry point.
    std::vector<TDrawEntity> body(const Lines& statements) {
        // Wraps the statements in the header, one DRAW block and the end line. A caller can open a
        // second block by passing ")" and "DRAW(" among its statements.
        Lines lines{"Qelvra Macro", "DRAW("};
        lines.insert(lines.end(), statements.begin(), statements.end());
        lines.insert(lines.end(), {")", "END MACRO"});
        macroFile(lines);
        w->Macrodo();
        // The result holds every live entity of the drawing, including those of earlier calls in
        // the same test. A test that calls body() more than once has to compare with the count
        // before or clear the drawing.
        return made();
    }
    std::vector<TDrawEntity> made() const {
        std::vector<TDrawEntity> out;
        // Entities that are no longer live remain in the list and are told apart by their Step.
        // Tests use this to hide earlier figures by setting Step to -1.
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) out.push_back(e);
        return out;
    }
    std::string dir_;
};

TEST_F(MacroBody, ARedLineAtA4OneToAHundred) {
    const auto e = body({"PENCOLOR=red;", ":LINE(0,0,0,100,100,0,0);"});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Kind, ekLine);
    // Red sits in the lowest byte of a colour, as in a Windows COLORREF, so 0x0000FF is red and
    // not blue.
    EXPECT_EQ(e[0].Colour, 0x0000FFu);
    EXPECT_EQ(e[0].LineType, 1);
    EXPECT_EQ(e[0].Width, 1);
    EXPECT_EQ(e[0].BrushStyle, 2);
    EXPECT_EQ(e[0].FillColour, 0);
    EXPECT_FLOAT_EQ(e[0].X1, 0);
    // 29700 - 0 for the first point, and 29700 - 100 = 29600 for the second.
    EXPECT_FLOAT_EQ(e[0].Y1, 29700);
    EXPECT_FLOAT_EQ(e[0].X2, 100);
    EXPECT_FLOAT_EQ(e[0].Y2, 29600);
    EXPECT_FALSE(w->MacroMemo->isHidden());
    // A pen statement is also kept as a variable. As the first name of the run it gets number 1,
    // the lowest number in use.
    EXPECT_EQ(FindMacroVar("PENCOLOR"), 1);
    EXPECT_EQ(MacroVar(1).Value, "red");
    EXPECT_TRUE(screenShowsTheDrawing());
}

TEST_F(MacroBody, TheFourEllipseCases) {
    const float h = 29700;
    // The ratio and the sweep choose the kind. Ratio 1 with 0 to 360 is a circle, stored as the
    // corners of its box: centre 50 and radius 10 give 40 and 60. The other three store centre,
    // radius and ratio. A full ellipse keeps its rotation in Z1, but an elliptical arc needs Z1
    // and Z2 for its angles, so its rotation goes to Pattern in thousandths: 12.5 becomes 12500.
    struct Case {
        const char* statement;
        uint8_t kind;
        float x1, y1, x2, y2, z1, z2;
        int32_t pattern;
    } cases[] = {
        {":ELLIPSE(0,50,50,10,1,0,360,0);", ekCircle, 40, h - 40, 60, h - 60, 0, 0, 0},
        {":ELLIPSE(0,50,50,10,1,0,90,0);", ekArc, 50, h - 50, 10, 1.0f, 0, 90, 0},
        {":ELLIPSE(0,50,50,10,0.5,0,360,30);", ekEllipse, 50, h - 50, 10, 0.5f, 30, 0, 0},
        {":ELLIPSE(-2,50,50,10,0.5,30,120,12.5);", ekEllipticalArc, 50, h - 50, 10, 0.5f, 30, 120, 12500},
    };
    for (const Case& c : cases) {
        // The figures of the earlier rows are still in the drawing, so one more entity is expected
        // and the new one is the last.
        const size_t before = made().size();
        const auto e = body({c.statement});
        ASSERT_EQ(e.size(), before + 1) << c.statement;
        const TDrawEntity& x = e.back();
        EXPECT_EQ(x.Kind, c.kind) << c.statement;
        EXPECT_EQ(std::vector<float>({x.X1, x.Y1, x.X2, x.Y2, x.Z1, x.Z2}),
                  std::vector<float>({c.x1, c.y1, c.x2, c.y2, c.z1, c.z2}))
            << c.statement;
        EXPECT_EQ(x.Pattern, c.pattern) << c.statement;
    }
    // The first argument of the statement, -2 in the last row, ends up in PolyIndex.
    EXPECT_EQ(made().back().PolyIndex, -2);
}

TEST_F(MacroBody, TextsPrefixesAndPens) {
    const auto e = body({"12:TEXT(10,20,0,3.5,3,\"A+B\");", "PENSTYLE=clear;", "7:LINE(0,0,0,1,1,0,0);",
                         ":DOT(1,2);", ":SUNPO(1,2,3,4);", "PENWIDTH=2.5;", "PENSTYLE=dash;", "PENCOLOR=red;",
                         ":LINE(0,0,0,1,1,0,0);",
                         ")", "DRAW(", ":LINE(0,0,0,1,1,0,0);"});
    // The four are the text, the line under the clear pen, the dashed red line and the line of the
    // second block. The DOT and SUNPO lines add no entity here.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].Kind, ekText);
    EXPECT_EQ(e[0].Text, "A+B");
    // The sizes 3.5 and 3 are stored in tenths, as 35 and 30.
    EXPECT_EQ(e[0].LineType, 35);
    EXPECT_EQ(e[0].FillColour, 30);
    EXPECT_FLOAT_EQ(e[0].Y1, 29680);
    // The 35 was left by the text before it: statements fill in one template entity, and a clear
    // pen does not overwrite its line type.
    EXPECT_EQ(e[1].LineType, 35) << "a clear pen keeps the template's line type";
    EXPECT_EQ(e[2].LineType, 2);
    EXPECT_EQ(e[2].Width, 2) << "2.5 rounds to even";
    EXPECT_EQ(e[2].Colour, 0x0000FFu);
    EXPECT_EQ(e[3].LineType, 1) << "the second block starts from the palette's pen";
    EXPECT_EQ(e[3].Colour, PenColour);
    EXPECT_EQ(e[3].Width, 1);
    for (size_t k = 1; k < e.size(); ++k) EXPECT_EQ(e[k].Step, e[k - 1].Step + 1) << "each statement its own step";
}

TEST_F(MacroBody, ARepeatWithoutPointsRunsOnce) {
    // Set to a mode of its own beforehand, so the check after the run shows that a macro without
    // mouse points leaves the user's tool alone. REPEAT waits for points, and with none to wait
    // for it must not loop.
    ToolMode = tmEditCommand;
    const auto e = body({":LINE(0,0,0,1,1,0,0);", "REPEAT;"});
    EXPECT_EQ(e.size(), 1u);
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(MacroWaitingForPoints, 0);
}

TEST_F(MacroBody, ATextWithAnEqualsSignDraws) {
    // The "=" stands inside the quotes of a drawing statement, which must not be taken for an
    // assignment.
    const auto e = body({":TEXT(0,0,0,2,2,\"a=b\");"});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "a=b");
}

TEST_F(MacroBody, PointsTheBodyAsksFor) {
    // The number of points is the highest index used, not how many names occur. A bare mousex
    // counts as the first point, just like mousex1. mousex3 with mousex0 gives 3, and mousex9 is
    // ignored because it follows END MACRO.
    const struct {
        Lines lines;
        int32_t points;
    } cases[] = {
        {{":LINE(0,mousex,mousey,1,1,0,0);"}, 1},
        {{":LINE(0,mousex1,mousey1,1,1,0,0);"}, 1},
        {{":LINE(0,mousex,mousey,mousex2,mousey2,0,0);"}, 2},
        {{"float a=mousex3+mousex0;", "END MACRO", "float b=mousex9;"}, 3},
        {{"int n=1;"}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CountMacroPoints(c.lines), c.points) << c.lines[0];
    // What follows "mousex" is read as a number, so "2q" raises the conversion error instead of
    // counting as 2.
    EXPECT_THROW(CountMacroPoints({"float a=mousex2q;"}), EConvertError);
}

TEST_F(MacroBody, FilesFromTheDataFolder) {
    // The steps of this test share one drawing, so the counts below add up: 2 after this file, 7
    // after the dialog file, 9 after the file without an end. Moving or adding a step changes the
    // later numbers.
    MacroPath = dataFile("two_lines.mcr");
    w->Macrodo();
    const auto e = made();
    ASSERT_EQ(e.size(), 2u) << "a header with a trailing blank after comment lines";
    EXPECT_EQ(e[0].Colour, 0x0000FFu);
    EXPECT_EQ(e[1].Text, "壁 A");
    EXPECT_EQ(MacroMemoLines(*w).front(), "Qelvra Macro");

    MacroPath = dataFile("variables.mcr");
    w->Macrodo();
    EXPECT_NE(FindMacroVar("n"), 0);
    MacroPath = dataFile("two_lines.mcr");
    w->Macrodo();
    // variables.mcr has just declared n, so this proves that Macrodo empties the variable table
    // before a run.
    EXPECT_EQ(FindMacroVar("n"), 0) << "a second macro sees no variable of the first";

    MacroPath = dataFile("dialog.mcr");
    w->Macrodo();
    // The lines of the dialog block are kept as a script of their own, closed by an added
    // "enddialog" line.
    EXPECT_EQ(MacroDialogScript, (Lines{"TITLE=\"寸法\";", "INPUT(I,幅,w);", "enddialog"}));
    EXPECT_EQ(made().size(), 7u) << "the body starts at once";

    MacroPath = dataFile("no_end.mcr");
    w->Macrodo();
    EXPECT_EQ(made().size(), 9u) << "without END MACRO the run goes to the last line";

    MacroPath = dataFile("leading_blank.mcr");
    w->Macrodo();
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(statusText(), "Qelvra Macro ではありません。");
    // Still 9: a file with a wrong header is refused before anything is drawn, and the message
    // goes to the status line instead of a dialog.
    EXPECT_EQ(made().size(), 9u);
}

TEST_F(MacroBody, FailuresShowTheMessageAndKeepWhatWasDrawn) {
    const struct {
        const char* what;
        Lines statements;   // none: no file
        std::string message;
        size_t made;
    } cases[] = {
        {"a missing file", {}, "\nファイルが見付かりません", 0},
        {"LINE", {":LINE(0,0,0,1,1,0,0);", ":LINE(0,zz,0,1,1,0,0);"}, "'zz' is not a valid number", 1},
        {"PENWIDTH", {":LINE(0,0,0,1,1,0,0);", "PENWIDTH=abc;", ":LINE(0,0,0,1,1,0,0);"}, "'abc' is not a valid number", 1},
        {"a point number", {"float a=mousex2q;"}, "'2q' is not a valid number", 0},
    };
    for (const auto& c : cases) {
        // Hides the figures of the earlier rows, so that each row counts from zero.
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
        ClearShownDialogs();
        // The answer has to be queued before the run, because the message is shown and answered
        // inside Macrodo.
        ScriptedAnswers::push(mrOk);
        if (c.statements.empty()) {
            MacroPath = dir_ + "/none.mcr";
            w->Macrodo();
        } else {
            body(c.statements);
        }
        ASSERT_EQ(ShownDialogs().size(), 1u) << c.what;
        // Looks for a part of the text only, as the message may have more around it.
        EXPECT_NE(ShownDialogs()[0].text.find(c.message), std::string::npos) << c.what << ": " << ShownDialogs()[0].text;
        // A failing statement ends the run but does not undo the ones before it. In the PENWIDTH
        // row the first line stays and the one after the bad width is not drawn.
        EXPECT_EQ(made().size(), c.made) << c.what;
        EXPECT_EQ(ScreenCursorNumber, crDefault) << c.what;
        // The cursor and the window's timer must be restored on the failing path too, or the
        // window would stay busy after the message.
        EXPECT_TRUE(w->Timer1->isActive()) << c.what;
    }

    // An endless loop inside a macro, as opposed to a failure: it ends with a status line and
    // keeps the line drawn before it. The limit is raised again before the checks.
    MacroStatementLimit = 1000;
    const auto e = body({":LINE(0,0,0,1,1,0,0);", "while(1==1)", "{", "}"});
    MacroStatementLimit = 10'000'000;
    EXPECT_EQ(e.size(), 1u);
    EXPECT_EQ(statusText(), "マクロを中止しました。");
    EXPECT_EQ(ScreenCursorNumber, crDefault);
    EXPECT_EQ(w->Timer1->interval(), 50);
    EXPECT_TRUE(w->Timer1->isActive());
}

// The recorded forms of a line, a circle and a text; a text that would not
// read back as it is (here its line breaks and tabs) is quoted and escaped.
TEST(MacroRecording, StatementsOfTheRecordedKinds) {
    TDrawEntity line, circle, text, broken;
    line.Kind = ekLine, line.ShapeNo = 12, line.X1 = 1000, line.Y1 = 2000, line.X2 = 3000, line.Y2 = 2000;
    // The box from (0,0) to (200,200) is written as centre 100,100 and radius 100, since the
    // statement has no form for corners.
    circle.Kind = ekCircle, circle.ShapeNo = 5, circle.X2 = 200, circle.Y2 = 200;
    text.Kind = ekText, text.ShapeNo = 7, text.X1 = 10, text.Y1 = 20, text.LineType = 35, text.FillColour = 30;
    text.Text = "ABC";
    broken = text;
    // Written out, CR, LF and tab become \x0D, \x0A and \x09, which keeps the statement on one
    // line of the file. The plain "ABC" is recorded without quotes.
    broken.Text = "A\r\nB\tC";
    const std::pair<std::string, std::string> cases[] = {
        {MacroLineText(line), "12:LINE(0,1000.00,2000.00,3000.00,2000.00,0.00,0.00)"},
        {MacroEllipseText(circle), "5:ELLIPSE(0,100.00,100.00,100.00,1,0,360,0)"},
        {MacroTextText(text), "7:TEXT(10.00,20.00,0,35,30,ABC)"},
        {MacroTextText(broken), "7:TEXT(10.00,20.00,0,35,30,\"A\\x0D\\x0AB\\x09C\")"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

// A saved memo stops before "end of file"; the first line is written whatever it says.
TEST(MacroRecording, TheSavedFileEndsBeforeEndOfFile) {
    EXPECT_EQ(MacroFileText({"Qelvra Macro", "DRAW(", ")", "END MACRO", "end of file", "left over"}),
              "Qelvra Macro\r\nDRAW(\r\n)\r\nEND MACRO\r\n");
    EXPECT_EQ(MacroFileText({"end of file", "壁"}), "end of file\r\n" + Utf8ToSjis("壁") + "\r\n");
    // An empty memo gives an empty file, not a single line break.
    EXPECT_EQ(MacroFileText({}), "");
}

// What the recorder writes for each kind replays that entity.
TEST_F(MacroBody, ARecordedMacroReplaysItsFigure) {
    TDrawEntity line, circle, arc, ellipse, ellipticalArc, text;
    line.Kind = ekLine, line.X1 = 1000, line.Y1 = 2000, line.X2 = 3000, line.Y2 = 2000;
    circle.Kind = ekCircle, circle.X1 = 0, circle.Y1 = 0, circle.X2 = 200, circle.Y2 = 200;
    // For an arc X2 is the radius and Y2 the ratio, with the angles in Z1 and Z2.
    arc.Kind = ekArc, arc.X1 = 500, arc.Y1 = 600, arc.X2 = 50, arc.Y2 = 1, arc.Z1 = 10, arc.Z2 = 100;
    ellipse.Kind = ekEllipse, ellipse.X1 = 500, ellipse.Y1 = 600, ellipse.X2 = 80, ellipse.Y2 = 0.5f, ellipse.Z1 = 30;
    ellipticalArc = ellipse;
    // Copied from the ellipse to keep its centre, radius and ratio. The rotation moves from Z1 to
    // Pattern, 15.25 degrees being 15250, because Z1 now holds the start angle.
    ellipticalArc.Kind = ekEllipticalArc, ellipticalArc.Z1 = 20, ellipticalArc.Z2 = 200, ellipticalArc.Pattern = 15250;
    text.Kind = ekText, text.X1 = 10, text.Y1 = 20, text.Pattern = 30, text.LineType = 35, text.FillColour = 30;
    // A comma also separates arguments, so this text would fall apart if it were recorded bare.
    text.Text = "A,B";
    TDrawEntity dot, dimension;
    dot.Kind = ekPoint, dot.X1 = 70, dot.Y1 = 80;
    dimension.Kind = ekDimension, dimension.X1 = 100, dimension.Y1 = 900, dimension.X2 = 700, dimension.Y2 = 900;
    dimension.Text = "600";   // its measure, as drawn
    // The order must match that of the statements below, since the loop compares entity k with
    // recorded k.
    const std::vector<TDrawEntity> recorded{line, circle, arc, ellipse, ellipticalArc, text, dot, dimension};
    Lines statements{MacroLineText(line),          MacroEllipseText(circle), MacroEllipseText(arc),
                     MacroEllipseText(ellipse),    MacroEllipseText(ellipticalArc), MacroTextText(text),
                     MacroDotText(dot),            MacroSunpoText(dimension)};
    const auto e = body(statements);
    ASSERT_EQ(e.size(), recorded.size());
    for (size_t k = 0; k < e.size(); ++k) {
        const TDrawEntity &a = recorded[k], &b = e[k];
        EXPECT_EQ(b.Kind, a.Kind) << statements[k];
        // A text's second point is its extent, which its drawing fills in.
        const size_t compared = a.Kind == ekText || a.Kind == ekPoint ? 2 : a.Kind == ekDimension ? 4 : 6;
        const std::vector<float> got{b.X1, b.Y1, b.X2, b.Y2, b.Z1, b.Z2}, want{a.X1, a.Y1, a.X2, a.Y2, a.Z1, a.Z2};
        // Only the leading coordinates that the recording determines are compared: 2 for texts and
        // points, 4 for dimensions and 6 for the rest.
        EXPECT_EQ(std::vector<float>(got.begin(), got.begin() + compared),
                  std::vector<float>(want.begin(), want.begin() + compared))
            << statements[k];
        EXPECT_EQ(b.Pattern, a.Pattern) << statements[k];
        EXPECT_EQ(b.Text, a.Text) << statements[k];
        if (a.Kind == ekText) EXPECT_EQ(std::vector<int>({b.LineType, b.FillColour}), std::vector<int>({35, 30}));
    }
}


// A saved recording is read back with blanks outside quotes dropped, a ";"
// ending a statement, "//" a comment and "DIALOG(" a dialog: each text comes
// back as it was placed.
TEST_F(MacroBody, ARecordedTextComesBackFromItsFileExactly) {
    // Each text holds something a stage of reading could mistake: a separator, a comment mark, a
    // block header, a closing bracket or a literal \x41 that must not turn into "A". In the last
    // one the second CP932 byte of ソ, 表 and 能 is the code of a backslash, which breaks any escape
    // handling done on raw bytes.
    const std::string texts[] = {"a b, c",   "say \"hi\" twice", "x;y",          "a//b c",      "壁の 厚さ，「120」",
                                 "DIALOG(",  "DRAW(1)",          "back\\x41 \\", "two\r\nlines",  "\"quoted\"",
                                 "end )",    "",                 " lead and trail ", "ソ表 能"};
    for (const std::string& t : texts) {
        // Adds the text to every failure message of this pass.
        SCOPED_TRACE(t);
        // Empties the drawing so that e[0] is this pass's text. The new list is set up straight
        // after the old one is freed, because the run and made() both walk it.
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        TDrawEntity text;
        text.Kind = ekText, text.ShapeNo = 3, text.X1 = 10, text.Y1 = 20, text.LineType = 35, text.FillColour = 30;
        text.Text = t;
        const auto e = body({MacroTextText(text)});
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].Text, t);
        EXPECT_EQ(e[0].X1, 10);
        EXPECT_EQ(e[0].LineType, 35);
    }
}
}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The macro dialog

class MacroDialog : public MacroBody {
protected:
    // Starts a macro whose dialog block holds these lines and whose body draws one line from (0,0) to (W,W).
    void start(const Lines& dialog) {
        Lines lines{"Qelvra Macro", "DIALOG("};
        lines.insert(lines.end(), dialog.begin(), dialog.end());
        lines.insert(lines.end(), {")", "DRAW(", ":LINE(0,0,0,W,W,0,0);", ")", "END MACRO"});
        macroFile(lines);
        // Cleared before the run, so a value of 1 seen later can only come from a button of this
        // dialog.
        MacroStepPending = 0;
        // Returns with the dialog still open and nothing drawn. The body waits until the first
        // button has closed the dialog and the main window's timer has ticked.
        w->Macrodo();
    }
    static std::string value(const char* name) {
        const int32_t n = FindMacroVar(name);
        return n ? MacroVar(n).Value : "(none)";
    }
};

TEST_F(MacroDialog, TheFirstButtonClosesAndTheBodyDrawsWithTheDialogsValues) {
    start({"TITLE=線;", "INPUT=\"幅\",R,W,100;", "BUTTON=\"OK\",ok;", "ok{", "CLOSE;", "}"});
    ASSERT_NE(MacroDlg, nullptr);
    EXPECT_TRUE(MacroDlg->isVisible());
    EXPECT_EQ(MacroDlg->windowTitle().toStdString(), "線");
    EXPECT_EQ(MacroDlg->height(), 67);   // two rows
    EXPECT_TRUE(made().empty());
    // Changing the box does not touch the variable yet. The dialog's own timer copies the boxes
    // over, so the tick on the next line is needed before W reads 250.
    MacroDlg->Edit[0]->setText("250");
    MacroDlg->MacroTimerTimer();
    EXPECT_EQ(value("W"), "250");
    MacroDlg->ButtonClick(1);
    // Closing sets the global pointer to null, so nothing may go through MacroDlg after this
    // click.
    EXPECT_EQ(MacroDlg, nullptr);
    EXPECT_EQ(MacroStepPending, 1);
    // The main window's timer sees the pending step and runs the DRAW block, with W still in the
    // variable table.
    w->Timer1Timer();
    const auto e = made();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_FLOAT_EQ(e[0].X2, 250);
}

// Buttons other than the first only close, also buttons 6 to 10; a CLOSE;
// in a branch the block did not take still closes.
TEST_F(MacroDialog, OtherButtonsCloseWithoutDrawing) {
    // Button 2 is among the first five and button 7 among the later ones.
    for (int k : {2, 7}) {
        Lines items;
        for (int b = 1; b <= k; ++b) items.push_back("BUTTON=\"b\",b" + std::to_string(b) + ";");
        // Only the last button gets a block. With z at 0 the if skips CLOSE;, so a dialog that
        // closed by running that statement would stay open here.
        items.insert(items.end(), {"b" + std::to_string(k) + "{", "int z=0;", "if(z==1)", "CLOSE;", "}"});
        start(items);
        ASSERT_NE(MacroDlg, nullptr) << k;
        MacroDlg->ButtonClick(k);
        EXPECT_EQ(MacroDlg, nullptr) << k;
        EXPECT_EQ(MacroStepPending, 0) << k;
        EXPECT_TRUE(made().empty()) << k;
    }
}

TEST_F(MacroDialog, EmptiedBoxesAndOutputs) {
    start({"INPUT=\"a\",R,A,1;", "INPUT=\"b\",R,B,2;", "INPUT=\"c\",R,C,3;", "INPUT=\"d\",R,D,4;",
           "INPUT=\"e\",R,E,5;", "OUTPUT=\"x\";", "BUTTON=\"calc\",calc;", "BUTTON=\"none\",none;", "calc{",
           "A=A*7;", "OUTPUT=A;", "}", "none{", "OUTPUT=Q;", "}"});
    ASSERT_NE(MacroDlg, nullptr);
    MacroDlg->Edit[0]->clear();
    MacroDlg->Edit[4]->clear();
    MacroDlg->MacroTimerTimer();
    // An emptied box is not handled alike everywhere: the first keeps its last value 1, while the
    // fifth hands over the empty text.
    EXPECT_EQ(value("A"), "1");
    EXPECT_EQ(value("E"), "");
    MacroDlg->ButtonClick(1);
    // A was kept at 1, so A*7 gives 7.
    EXPECT_EQ(MacroDlg->outEdit[0]->text().toStdString(), "7");
    EXPECT_EQ(statusText(), std::to_string(MacroVarCount));
    MacroDlg->ButtonClick(2);
    // Q was never declared, so the output box shows that it cannot be calculated. Neither block
    // has a CLOSE;, so the dialog stays open.
    EXPECT_EQ(MacroDlg->outEdit[1]->text().toStdString(), "計算不可");
    EXPECT_NE(MacroDlg, nullptr);
}

TEST_F(MacroDialog, ASelectBoxRunsItsBlockAndChangeReplacesItsEntries) {
    start({"SELECT=\"種類\",K,1,A=pick,壁,床;", "SELECT=\"材\",M,0,a,b;", "pick{",
           "CHANGE SELECT=\"材\",M,0,x,y,z;", "}"});
    ASSERT_NE(MacroDlg, nullptr);
    // The default is an index from 0, so 1 selects the second entry.
    EXPECT_EQ(MacroDlg->ComboBox[0]->currentText().toStdString(), "床");
    MacroDlg->ComboBox[0]->setCurrentIndex(0);
    // The handler takes the box's number from 1 while the ComboBox array counts from 0, so this is
    // ComboBox[0]. It sets K and runs the block named by A=pick.
    MacroDlg->ComboBoxChange(1);
    EXPECT_EQ(value("K"), "壁");
    // Three entries, not five: CHANGE replaces the old a and b instead of adding to them.
    ASSERT_EQ(MacroDlg->ComboBox[1]->count(), 3);
    EXPECT_EQ(MacroDlg->ComboBox[1]->currentText().toStdString(), "x");
}

// A radio group's C= lays its buttons out in columns, filled top down, the
// group as high as one row a button; its choice reaches its variable.
TEST_F(MacroDialog, RadioGroupsTakeTheirColumns) {
    start({"RADIO=\"r\",R,2,a,b,c,d,e,C=2;", "RADIO=\"s\",S,0,x,y;"});
    ASSERT_NE(MacroDlg, nullptr);
    const QList<QRadioButton*> two = MacroDlg->RadioGroup[0]->findChildren<QRadioButton*>();
    // Five, so C=2 was read as an option and not as a sixth button.
    ASSERT_EQ(two.size(), 5);
    // The height is 5 rows of 24 = 120, although the buttons themselves need only three rows.
    EXPECT_EQ(MacroDlg->RadioGroup[0]->geometry(), QRect(16, 24, 185, 120));
    std::vector<std::pair<int, int>> places;
    for (QRadioButton* b : two) places.emplace_back(b->x(), b->y());
    // Three rows a column: a, b, c in the first, d and e in the second.
    EXPECT_EQ(places[0].first, places[2].first);
    EXPECT_LT(places[2].first, places[3].first);
    EXPECT_EQ(places[3].first, places[4].first);
    EXPECT_EQ(places[0].second, places[3].second);
    EXPECT_LT(places[0].second, places[1].second);
    EXPECT_LT(places[1].second, places[2].second);
    EXPECT_LE(places[3].first + two[3]->width(), MacroDlg->RadioGroup[0]->width());
    const QList<QRadioButton*> one = MacroDlg->RadioGroup[1]->findChildren<QRadioButton*>();
    ASSERT_EQ(one.size(), 2);
    EXPECT_EQ(one[0]->x(), one[1]->x());
    EXPECT_EQ(MacroDlg->RadioGroup[1]->y(), 24 * 7);   // rows 1 to 5 taken, then 7

    two[4]->setChecked(true);
    MacroDlg->MacroTimerTimer();
    // The variable gets the index from 0 of the checked button, so the fifth gives 4.
    EXPECT_EQ(value("R"), "4");
    EXPECT_EQ(value("S"), "0");
}

// A tool's cursor over the whole program gives way while the pointer is over the dialog.
TEST_F(MacroDialog, ThePointerOverTheDialogShowsTheDefaultCursor) {
    start({"INPUT=\"a\",R,A,1;"});
    ASSERT_NE(MacroDlg, nullptr);
    ShowScreenCursor(crHourGlass);
    // Makes sure an override cursor is really in place, or the null check at the end would prove
    // nothing.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), MacroDlg->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and its effect can be checked on the next line.
    QApplication::sendEvent(MacroDlg, &move);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A number that is no integer: the message, no dialog and no drawing; a new
// macro closes a dialog that is still open.
TEST_F(MacroDialog, ABadNumberShowsNoDialog) {
    start({"INPUT=\"a\",R,A,1;"});
    ASSERT_NE(MacroDlg, nullptr);
    ClearShownDialogs();
    ScriptedAnswers::push(mrOk);
    // The option W=1.5 has to be an integer. It is separate from the variable W named earlier in
    // the same item.
    start({"INPUT=\"a\",R,W,1,W=1.5;"});
    // Shows two things at once: the dialog opened above was closed by the new macro, and the
    // faulty one was not put up in its place.
    EXPECT_EQ(MacroDlg, nullptr);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text, "'1.5' は有効な整数値ではありません。");
    EXPECT_TRUE(made().empty());
}

}  // namespace
