// qelvra_probe play run as its own process: the script grammar, its errors,
// names read and set, entities added, views, pictures, windows and dialogs.
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include "support/probe_run.h"

namespace {

// Plays script against a new drawing; out "-" saves nothing.
ProbeRun play(const QTemporaryDir& dir, const std::string& script, const QStringList& extra = {},
              const QString& out = "-") {
    // ABadLineStopsWithItsScriptAndLine builds the same name, script.txt in dir, as the start of
    // the messages it expects, so the two must change together. A second call with the same dir
    // overwrites the script of the one before, which lets the tables below use one directory for
    // all their cases.
    const QString path = dir.filePath("script.txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the probe process opens it; a named stream could still hold the text in its
    // buffer at that point. Binary mode keeps the newlines and the UTF-8 text byte for byte.
    std::ofstream(path.toStdString(), std::ios::binary) << script;
    // extra goes after the four fixed arguments, so an option such as --size follows the name of
    // the drawing to save.
    return runProbe(QStringList{"play", "new", path, out} + extra);
}

// Each row gets a probe process of its own, so a variable set in one row can't reach the next and
// rows can be added or moved freely. The expected output holds what state, dump and a bare view
// print; set, gen, add, call and the pointer lines print nothing when they succeed.
TEST(ProbePlay, ScriptsPrintWhatTheyAskFor) {
    QTemporaryDir dir;
    // A pointer position in drawing units is taken to a whole pixel, hence the odd decimals in the
    // move and copy rows. The fitted view has 37.125 units to a pixel, so 10000 becomes pixel 269
    // and 14000 pixel 377: the 108 pixels between them are 4009.5 units, and X1 goes from 5000 to
    // 9009.5. In y, 11000 is pixel 296, and 27 pixels or 1002.375 units take Y1 to 6002.375.
    const struct {
        // Names the row in a failure, as the loop below prints no row number.
        const char* title;
        // The centre of the rotate rows lands on pixel 269 in x and y, which is 9986.625 units and
        // not 10000. A quarter turn takes (5000, 5000) to y = 2 * 9986.625 - 5000 = 14973.25 with
        // x still 5000; the half turn of the second copy gives 14973.25 for both. The scaling row
        // first turns on SnapEndpoint through K52Click, so its fixed point is exactly 10000 and a
        // factor of 2 puts X2 at 10000 + 2 * 10000 = 30000.
        const char* script;
        // Colours show the selection: a picked line has 8388863 (0x8000FF) whatever its own
        // colour, as in the mirror row, whose line was added without one. A line held by one end
        // for a stretch has 16711808 (0xFF0080) and WorkMark 3. After an undo the move, copy and
        // mirror rows expect the line selected again, while the stretch and scaling rows expect
        // its own colour. A Step of -1 is a copy that the undo took away.
        const char* out;
    } cases[] = {
        {"comments, blank lines and quoted text",
         "# a comment\n\n  set Edit6.Text \"a \\\"b\\\" \\\\c #d\"   # after the line\nstate Edit6.Text\n",
         "Edit6.Text=\"a \\\"b\\\" \\\\c #d\"\n"},
        {"variables: plain, indexed, per drawing with and without its slot",
         "set ToolMode 56\nset GroupScale[2] 1.25\nset LayerVisible[1][3][4] 0\n"
         "state ToolMode GroupScale[2] LayerVisible[3][4] LayerVisible[1][3][4] CurrentDrawing\n",
         "ToolMode=56\nGroupScale[2]=1.25\nLayerVisible[3][4]=0\nLayerVisible[1][3][4]=0\nCurrentDrawing=1\n"},
        {"control properties of the window and of a palette",
         "set Label3.Caption \"x\"\nset ToolDlg1.TantenBtn.Down 1\nstate Label3.Caption ToolDlg1.TantenBtn.Down\n",
         "Label3.Caption=\"x\"\nToolDlg1.TantenBtn.Down=1\n"},
        {"the window's caption",
         "state Caption\n", "Caption=\"名称未設定1\"\n"},
        {"an entity added, edited and dumped; the template keeps its values",
         "set EntityTemplate.Colour 7\ngen\nadd Kind=1 X2=100 Y2=50.5 Text=\"a b\"\nedit 1 Colour=255\n"
         "state E1.Kind E1.DrawState E1.Step E1.Colour E1.Text EntityTemplate.Kind EntityTemplate.Colour\ndump\n",
         "E1.Kind=1\nE1.DrawState=-1\nE1.Step=2\nE1.Colour=255\nE1.Text=\"a b\"\nEntityTemplate.Kind=0\n"
         "EntityTemplate.Colour=7\n"
         "paper 420 297 scale 100 step 2 entities 1 bitmaps 0 metafiles 0\n"
         "1\t0\t0\t0x000000FF\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t100\t50.5\t0\t0\ta b\n"},
        {"the view, set and printed",
         "view 2 10 -20.5\nview\nstate DrawingZoom[0] DrawingViewY[0]\n",
         "view 2 10 -20.5\nDrawingZoom[0]=2\nDrawingViewY[0]=-20.5\n"},
        {"every line ends with a tick of the running timers",
         "set FullRedrawPending 1\nstate FullRedrawPending\n", "FullRedrawPending=0\n"},
        {"a menu item through its action; a second window and back",
         "call MainForm.FileNewItemClick\nstate Caption CurrentDrawing\nwindow 2\nstate Caption\n"
         "activate 1\nstate CurrentDrawing\n",
         "Caption=\"名称未設定1\"\nCurrentDrawing=2\nCaption=\"名称未設定2\"\nCurrentDrawing=1\n"},
        {"a scripted answer keeps a changed drawing open, another closes it unsaved",
         "set DrawingModified[1] 1\nanswer cancel\ncall MainForm.FileCloseItemClick\nstate Caption\n"
         "answer no\ncall MainForm.FileCloseItemClick\nstate Caption\n",
         "Caption=\"名称未設定1\"\nCaption=\"\"\n"},
        {"a palette button's pointer: the hover presses it, a right press opens its options, a click starts its tool",
         "call ToolDlg2.LineBtnMouseMove.12\nstate ToolDlg2.LineBtn.Down LineFlyoutOpen\n"
         "call ToolDlg2.LineBtnMouseDown.R\nstate SingleLineDlgOpen\n"
         "call ToolDlg2.SikakuBtnClick\nstate ToolMode Status ToolDlg2.D3Btn.FontColor\n",
         "ToolDlg2.LineBtn.Down=1\nLineFlyoutOpen=1\nSingleLineDlgOpen=1\nToolMode=3\n"
         "Status=\"長方形の頂点を指示してください。(左クリック)\"\nToolDlg2.D3Btn.FontColor=16777215\n"},
        {"the focused Z box keeps what is half typed through moves until it is left or takes Enter",
         "set PlaneInput3D 1\ntick\nfocus Edit3\ntype Edit3 \"2*\"\nmove px 300 300\nmove px 301 300\n"
         "state Edit3.Text Cursor Label5.Caption\nfocus Edit1\nstate Edit3.Text\n"
         "focus Edit3\ntype Edit3 \"2*3\"\nkey Return\nstate Edit3.Text\n",
         "Edit3.Text=\"2*\"\nCursor=3\nLabel5.Caption=\" x=\"\nEdit3.Text=\"0\"\nEdit3.Text=\"6\"\n"},
        {"a menu item of the window through its action",
         "state SnapEndpoint K52.Checked\ncall TMDIChild.K52Click\nstate SnapEndpoint K52.Checked\n",
         "SnapEndpoint=0\nK52.Checked=0\nSnapEndpoint=1\nK52.Checked=1\n"},
        {"a line drawn with the line tool while recording: the memo's lines",
         "set MacroRecording 1\nset LineStartMark 1\ncall TMDIChild.LineClick\nmove px 300 300\n"
         "click L px 100 100\nmove px 200 100\nclick L px 200 100\nstate MacroMemo.Lines E2.Kind\n",
         "MacroMemo.Lines=2\n  \"1:LINE(0,3712.50,3712.50,7425.00,3712.50,0.00,0.00)\"\n  \"1:DOT(3712.50,3712.50)\"\n"
         "E2.Kind=6\n"},
        {"a palette button's hover by the pointer's y: the band opens the delete fly-out, a row above closes it",
         "call ToolDlg3.SakujoBtnMouseMove.12\nstate SakujoDlgOpen ToolDlg3.SakujoBtn.Down SakujoDlg.Width\n"
         "call ToolDlg3.SakujoBtnMouseMove.2\nstate SakujoDlgOpen\n",
         "SakujoDlgOpen=1\nToolDlg3.SakujoBtn.Down=1\nSakujoDlg.Width=127\nSakujoDlgOpen=0\n"},
        {"a palette button's press by its mouse button",
         "set ToolBox3 1\ncall ToolDlg3.SakujoBtnMouseDown.R\nstate ToolMode EditCommand ToolDlg3.Visible\n"
         "call ToolDlg3.SakujoBtnMouseDown.L\nstate ToolDlg3.Visible\n",
         "ToolMode=20\nEditCommand=12\nToolDlg3.Visible=1\nToolDlg3.Visible=0\n"},
        {"a snap toggle and the boxes of the right-angle options",
         "call ToolDlg1.GridBtnClick\nstate SnapGrid\ncall ToolDlg1.ChokkakuBtnMouseDown.R\n"
         "type ChokkosnapDlg.Edit1 30\ntype ChokkosnapDlg.ComboBox1 45\ncall ChokkosnapDlg.OKBtnClick\n"
         "state BaseCoordAngle OrthoSnapCount ChokkosnapDlgOpen\n",
         "SnapGrid=1\nBaseCoordAngle=30\nOrthoSnapCount=8\nChokkosnapDlgOpen=0\n"},
        {"the double-line dialog's boxes and a radio group of the single-line dialog",
         "call TMDIChild.K109Click\ntype WLineDlg.Edit1 120\nset WLineDlg.CheckBox3.Checked 1\n"
         "call WLineDlg.OKBtnClick\nstate DoubleLineLeftOffset DoubleLineRightOffset DoubleAllFigures\n"
         "call TMDIChild.K83Click\nset SingleLineDlg.RadioGroup2.ItemIndex 2\ncall SingleLineDlg.OKBtnClick\n"
         "state LineStartMark LineEndMark\n",
         "DoubleLineLeftOffset=120\nDoubleLineRightOffset=90\nDoubleAllFigures=1\nLineStartMark=0\nLineEndMark=2\n"},
        {"a move from the menu: window, right click on the base point, click on the destination; undo brings the "
         "line back selected",
         "gen\nadd Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 Colour=255\ncall TMDIChild.K69Click\n"
         "drag L 1000 1000 20000 15000\nclick R 10000 10000\nmove 14000 11000\nclick L 14000 11000\n"
         "state E1.X1 E1.Y1 E1.Colour EditPicked\ncall ToolDlg3.UndoBtnMouseDown.L\ncall TMDIChild.FormActivate\n"
         "state E1.Step E1.X1 E1.Colour DrawingStep\n",
         "E1.X1=9009.5\nE1.Y1=6002.375\nE1.Colour=255\nEditPicked=0\nE1.Step=2\nE1.X1=5000\nE1.Colour=8388863\n"
         "DrawingStep=2\n"},
        {"a parallel copy from the menu; undo takes the copy away",
         "gen\nadd Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 Colour=255\ncall TMDIChild.K72Click\n"
         "drag L 1000 1000 20000 15000\nclick R 10000 10000\nmove 14000 11000\nclick L 14000 11000\n"
         "state E1.X1 E2.X1 E2.Y1 E2.Colour\ncall ToolDlg3.UndoBtnMouseDown.L\ncall TMDIChild.FormActivate\n"
         "state E2.Step E1.Colour\n",
         "E1.X1=5000\nE2.X1=9009.5\nE2.Y1=6002.375\nE2.Colour=255\nE2.Step=-1\nE1.Colour=8388863\n"},
        {"a rotate-move from the menu: the pointer straight above the centre turns a quarter",
         "gen\nadd Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 Colour=255\ncall TMDIChild.K70Click\n"
         "drag L 1000 1000 20000 15000\nclick R 10000 10000\nmove 10000 5000\nclick L 10000 5000\n"
         "state E1.X1 E1.Y1 E1.X2 E1.Y2\ncall ToolDlg3.UndoBtnMouseDown.L\ncall TMDIChild.FormActivate\n"
         "state E1.Step E1.X1 E1.Y1\n",
         "E1.X1=5000\nE1.Y1=14973.25\nE1.X2=5000\nE1.Y2=4973.25\nE1.Step=2\nE1.X1=5000\nE1.Y1=5000\n"},
        {"a rotate-copy of two from the menu: copies at a quarter and a half turn",
         "gen\nadd Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 Colour=255\nset RepeatCount 2\n"
         "call TMDIChild.K73Click\ndrag L 1000 1000 20000 15000\nclick R 10000 10000\nmove 10000 5000\n"
         "click L 10000 5000\nstate E2.X1 E2.Y1 E3.X1 E3.Y1 E3.SavedColour\ncall ToolDlg3.UndoBtnMouseDown.L\n"
         "call TMDIChild.FormActivate\nstate E2.Step E3.Step E1.Colour\n",
         "E2.X1=5000\nE2.Y1=14973.25\nE3.X1=14973.25\nE3.Y1=14973.25\nE3.SavedColour=0\nE2.Step=-1\nE3.Step=-1\n"
         "E1.Colour=8388863\n"},
        {"mirror-move from the Modify menu: a window, a right click on the mirror line, one undo",
         "gen\nadd Kind=1 X1=5000 Y1=4000 X2=15000 Y2=4000 ShapeNo=1\n"
         "add Kind=1 X1=0 Y1=10000 X2=40000 Y2=10000 ShapeNo=2\ncall TMDIChild.K71Click\n"
         "drag L 2000 2000 20000 6000\nclick R 20000 10000\nstate E1.Y1 E1.Step\n"
         "call TMDIChild.undo1Click\nstate E1.Step E1.Y1 E1.Colour SelectionDone\n",
         "E1.Y1=16000\nE1.Step=3\nE1.Step=2\nE1.Y1=4000\nE1.Colour=8388863\nSelectionDone=1\n"},
        {"a stretch from the menu: the window holds one end, the right click fixes the base point, the release "
         "moves that end alone; undo brings the line back",
         "view 2 1000 500\ngen\nadd Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 Colour=255\ncall TMDIChild.N14Click\n"
         "drag L 3000 3000 8000 8000\nstate E1.Colour E1.WorkMark StretchSelected\nclick R 5000 5000\n"
         "move 6000 6000\nclick L 7000 9000\nstate E1.X1 E1.Y1 E1.X2 E1.Y2 E1.Colour StretchBaseFixed\n"
         "call ToolDlg3.UndoBtnMouseDown.L\ncall TMDIChild.FormActivate\nstate E1.Step E1.X1 E1.Y1 E1.Colour\n",
         "E1.Colour=16711808\nE1.WorkMark=3\nStretchSelected=1\nE1.X1=7000\nE1.Y1=9000\nE1.X2=15000\nE1.Y2=5000\n"
         "E1.Colour=255\nStretchBaseFixed=0\nE1.Step=2\nE1.X1=5000\nE1.Y1=5000\nE1.Colour=255\n"},
        {"scaling a figure from the stretch fly-out: a window, the fixed point on an end, a typed factor, one undo",
         "gen\nadd Kind=1 X1=10000 Y1=10000 X2=20000 Y2=10000 ShapeNo=1\n"
         "call ToolDlg3.StretchBtnMouseMove.12\ncall StretchDlg.StretchBtn4MouseDown.L\nstate EditCommand\n"
         "drag L 5000 5000 25000 15000\ncall TMDIChild.K52Click\nclick R 10000 10000\nstate EditPicked\n"
         "set Edit1.Text 2\nmove 12000 10000\nclick L 14000 10000\nstate E1.X2 E1.Step\n"
         "call TMDIChild.undo1Click\nstate E1.Step E1.X2 E1.Colour\n",
         "EditCommand=37\nEditPicked=1\nE1.X2=30000\nE1.Step=3\nE1.Step=2\nE1.X2=20000\nE1.Colour=0\n"},
    };
    for (const auto& c : cases) {
        const ProbeRun r = play(dir, c.script);
        // Both checks are EXPECT, so one failing row doesn't hide those after it. The error output
        // is added because it names the script line that stopped the run.
        EXPECT_EQ(r.exitCode, 0) << c.title << "\n" << r.err;
        // The whole output is compared, so an extra line fails a row just as a missing one does.
        EXPECT_EQ(r.out, c.out) << c.title;
    }
}

TEST(ProbePlay, ABadLineStopsWithItsScriptAndLine) {
    QTemporaryDir dir;
    const QString script = dir.filePath("script.txt");
    const struct {
        // A value of the wrong form, such as x for ToolMode, and one too large for its variable,
        // such as 256 for CurrentGroup or 1e99 for Zoom, share one message.
        const char* script;
        // Starts after the script's path, which isn't known until the temporary directory exists.
        const char* message;
    } cases[] = {
        {"state ToolMode\nfrobnicate\nstate ToolMode\n", ":2: unknown command: frobnicate"},
        {"state NoSuchName\n", ":1: unknown name: NoSuchName"},
        {"state Label3.NoSuchProperty\n", ":1: unknown property: Label3.NoSuchProperty"},
        {"state E1.Kind\n", ":1: no entity 1"},
        {"set ToolMode x\n", ":1: not a valid value: x"},
        {"set CurrentGroup 256\n", ":1: not a valid value: 256"},
        {"set Zoom 1e99\n", ":1: not a valid value: 1e99"},
        {"state GroupScale\n", ":1: GroupScale takes 1 index(es)"},
        {"state GroupScale[16]\n", ":1: index out of range: GroupScale[16]"},
        {"set Status \"x\"\n", ":1: Status cannot be set"},
        {"set Label3.Caption \"x\n", ":1: unterminated quote"},
        {"press X 1 2\n", ":1: not a button (L, R or M): X"},
        {"press L +meta 1 2\n", ":1: not a modifier: +meta"},
        {"press L 1\n", ":1: missing y"},
        {"click L px 1 2 3\n", ":1: unexpected: 3"},
        {"drag L px 1 2 px 3 4 0\n", ":1: a drag takes at least one move"},
        {"key ctrl+Frobnicate\n", ":1: unknown key: Frobnicate"},
        {"type NoSuchEdit 1\n", ":1: unknown control: NoSuchEdit"},
        {"type Label3 1\n", ":1: cannot type into Label3"},
        {"call ToolDlg2.NoSuchHandler\n", ":1: unknown handler: ToolDlg2.NoSuchHandler"},
        {"call TMDIChild.PaperItemClick\n", ":1: PaperItemClick needs an argument"},
        {"answer maybe\n", ":1: not an answer: maybe"},
        {"window 9\n", ":1: no drawing window 9"},
        {"png frob x.png\n", ":1: not view, back, fresh, cache, tenku, d3view, window or a form's name: frob"},
        {"set DrawingModified[1] 1\ncall MainForm.FileCloseItemClick\n",
         ":2: dialog without a scripted answer: 確認 / 名称未設定1は変更されています。保存しますか?"},
    };
    for (const auto& c : cases) {
        const ProbeRun r = play(dir, c.script);
        // 1 is the code of a script that failed while it was played; a wrong command line of the
        // probe itself gives 2.
        EXPECT_EQ(r.exitCode, 1) << c.script;
        // Closing the program may say more after it.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), script.toStdString() + c.message) << c.script;
    }
}

TEST(ProbePlay, TypedTextRunsTheChangeHandlerAndKeysReachTheFocusedControl) {
    QTemporaryDir dir;
    // The X box's change handler keeps what was typed for the next press,
    // which moves it into the box's list; Home brings the fitted view back.
    const ProbeRun r = play(dir, "type Edit1 \"12.5\"\nstate TypedXText Edit1.Text\npress L px 5 5\nrelease L px 5 5\n"
                                 "state TypedXText\nview\nview 5 0 0\nkey Home\nview\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The same line is expected twice: before the script changes the view to 5 0 0, and after
    // Home. If the key did nothing, the second line would read view 5 0 0. The zoom is the number
    // of pixels to 100 drawing units: with 37.125 units to a pixel, 100 / 37.125 is about 2.6936.
    const std::string fitted = "view 2.6936028 0 0\n";
    EXPECT_EQ(r.out, "TypedXText=\"12.5\"\nEdit1.Text=\"12.5\"\nTypedXText=\"\"\n" + fitted + fitted);
}

TEST(ProbePlay, PicturesOfTheViewTheBackImageAndTheCache) {
    QTemporaryDir dir;
    // The script names its pictures by their full path, so that they land in the directory that
    // goes away with dir.
    const std::string base = dir.path().toStdString() + "/";
    const ProbeRun r = play(dir,
                            "gen\nadd Kind=1 X1=0 Y1=0 X2=42000 Y2=29700\ncall TMDIChild.ImageDraw2\n"
                            "png view " + base + "v.png\npng back " + base + "b.png\npng cache " + base + "c.png\n"
                            "png fresh " + base + "f.png\n"
                            "call TMDIChild.K122Click\npng kankyodlg " + base + "k.png\n",
                            {"--size", "300x200"});
    // A failed run can leave pictures unwritten, and QImage turns a file it can't read into a null
    // image. Stopping here shows the probe's own error instead of a row of size mismatches.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QImage view(dir.filePath("v.png")), back(dir.filePath("b.png")), cache(dir.filePath("c.png"));
    EXPECT_EQ(view.size(), QSize(300, 200));
    // The back image may be wider than the 300 pixels of the view, so only a lower bound is fixed.
    // The cache's size is left open; its picture just has to load.
    EXPECT_GE(back.width(), 300);
    EXPECT_FALSE(cache.isNull());
    // The repaint the screen check compares with: the drawn screen's own picture.
    EXPECT_EQ(QImage(dir.filePath("f.png")).convertToFormat(QImage::Format_RGB32),
              back.convertToFormat(QImage::Format_RGB32));
    // A dialog as it shows.
    EXPECT_EQ(QImage(dir.filePath("k.png")).size(), QSize(632, 452));
}

TEST(ProbePlay, AnswersAreTakenInTheirOrder) {
    QTemporaryDir dir;
    // Save before closing? Yes; then the save dialog takes the file.
    const std::string saved = dir.filePath("closed.qls").toStdString();
    // Both answers are queued before the call, because FileCloseItemClick opens its two dialogs
    // while that one line runs and the script can't step in between them. The empty caption then
    // shows that the drawing was closed.
    const ProbeRun r = play(dir, "set DrawingModified[1] 1\nanswer yes\nanswer file " + saved +
                                     "\ncall MainForm.FileCloseItemClick\nstate Caption\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Caption=\"\"\n");
    // This has to be checked while dir is alive, as its destructor removes the directory and the
    // saved file with it.
    EXPECT_TRUE(std::filesystem::exists(saved));
}

TEST(ProbePlay, OutIsSavedAndReadsBack) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out.qls");
    // A real path in place of "-" makes the probe save the drawing once the script has been
    // played.
    ProbeRun r = play(dir, "gen\nadd Kind=1 X1=1 Y1=2 X2=3 Y2=4\n", {}, out);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A second process reads the file, so nothing held in the memory of the first can stand in for
    // what was saved.
    r = runProbe({"dump", out});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The space after the 1 matters: without it a drawing of 10 or 12 entities would match as
    // well.
    EXPECT_NE(r.out.find("entities 1 "), std::string::npos) << r.out;
}

TEST(ProbePlay, PointerReleasesRunTheReleaseHandler) {
    QTemporaryDir dir;
    // The change of origin takes the last move's point; both buttons dragged
    // right and level are actual size; a pan starts where it was pressed.
    const ProbeRun r = play(dir,
                            "view 2 1000 500\ngen\nadd Kind=1 X1=3000 Y1=3500 X2=4000 Y2=4500\n"
                            "call TMDIChild.K104Click\nclick L px 40 60\nstate E1.X1 E1.Y1 E1.X2 E1.Y2 ToolBusyFlag\n"
                            "set MmPerPixel 0.5\npress L px 10 20\npress R px 10 20\nrelease L px 100 22\n"
                            "release R px 100 22\nview\nset ToolMode 20\ndrag L +shift px 5 5 px 9 7\n"
                            "state PanPressX PanPressY ClickState\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // In view 2 1000 500 a pixel is 100 / 2 = 50 units and the top left corner is (1000, 500).
    // Pixel (40, 60) is therefore (3000, 3500), the line's first end, which becomes (0, 0) and
    // takes the other end to (1000, 1000). The press at pixel (10, 20) is (1500, 1500), the corner
    // of the new view; with 0.5 mm to a pixel, actual size is a zoom of 1 / 0.5 = 2.
    EXPECT_EQ(r.out,
              "E1.X1=0\nE1.Y1=0\nE1.X2=1000\nE1.Y2=1000\nToolBusyFlag=0\n"
              "view 2 1500 1500\nPanPressX=5\nPanPressY=5\nClickState=10\n");
}

// Moving a shape of two open lines: a click on either line takes the whole
// shape in or out, and a window over a selected shape takes it out.
TEST(ProbePlay, ClicksAndWindowsTakeWholeShapesInAndOut) {
    QTemporaryDir dir;
    // The third click selects shape 5 again so that the window after it has something to take out;
    // without that click the window would select the shape instead. The last window is dragged
    // from the bottom right to the top left and still holds all three lines, so its corners may
    // come in either order.
    const ProbeRun r = play(dir,
                            "gen\nadd Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 ShapeNo=5 Colour=255\n"
                            "add Kind=1 X1=15000 Y1=5000 X2=15000 Y2=12000 ShapeNo=5 Colour=255\n"
                            "add Kind=1 X1=30000 Y1=20000 X2=35000 Y2=26000 ShapeNo=9 Colour=255\n"
                            "call TMDIChild.K69Click\n"
                            "click L 10000 5000\nstate E1.Colour E2.Colour E3.Colour\n"
                            "click L 15000 9000\nstate E1.Colour E2.Colour E3.Colour\n"
                            "click L 15000 9000\ndrag L 0 0 20000 15000\nstate E1.Colour E2.Colour E3.Colour\n"
                            "drag L 40000 30000 0 0\nstate E1.Colour E2.Colour E3.Colour\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each group of three is the state after one step. The first click hits E1 and colours E2 too;
    // the second hits E2 and drops E1 with it. E3 has a shape number of its own and lies outside
    // the first window, so it keeps 255 until the last one.
    EXPECT_EQ(r.out,
              "E1.Colour=8388863\nE2.Colour=8388863\nE3.Colour=255\n"
              "E1.Colour=255\nE2.Colour=255\nE3.Colour=255\n"
              "E1.Colour=255\nE2.Colour=255\nE3.Colour=255\n"
              "E1.Colour=8388863\nE2.Colour=8388863\nE3.Colour=8388863\n");
}

// A picture imported through the menu and placed by a drag; a pan drag; a
// zoom box at the zoom limit, which leaves the view and the screen as they were.
TEST(ProbePlay, PicturesArePlacedAndTheViewGesturesFollowThePointer) {
    QTemporaryDir dir;
    // Twice as wide as it is high on purpose: the drag in the script is square, so the placed box
    // shows whether the picture's proportions are kept. The W=200 H=100 in the status line is this
    // size.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const std::string bmp = dir.filePath("picture.bmp").toStdString();
    // The import runs in the probe's process and reads this file from disk, so a picture that
    // wasn't written has to stop the test here.
    ASSERT_TRUE(picture.save(QString::fromStdString(bmp), "BMP"));
    auto png = [&](const char* name) { return dir.filePath(name).toStdString(); };
    // The three pictures belong to one gesture: before is taken with both buttons just pressed,
    // box after two moves, and after once both are released. The view must not be set again in
    // between, or the last comparison would no longer test the gesture.
    const ProbeRun r = play(dir, "view 2 1000 500\nanswer file " + bmp +
                                     "\ncall TMainForm.K13Click\nstate BitmapPending ToolMode Status\n"
                                     "drag L px 100 100 px 150 150\n"
                                     "state BitmapPending B1.X1 B1.Y1 B1.X2 B1.Y2 Status\n"
                                     "drag L +shift px 100 100 px 130 90\nview\nstate PanPressX PanPressY\n"
                                     "view 1600 0 0\npress L px 100 100\npress R px 100 100\npng view " +
                                     png("before.png") + "\nmove px 150 120\nmove px 200 150\n"
                                     "png view " + png("box.png") +
                                     "\nrelease L px 210 170\nrelease R px 210 170\nview\npng view " +
                                     png("after.png") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // At 50 units to a pixel and a corner of (1000, 500), pixel (100, 100) is (6000, 5500). The
    // drag goes 50 pixels both ways: its width gives X2 = 8500, and the height follows the
    // picture's 2:1 shape, so Y2 is 5500 + 1250 = 6750 and not 8000. The pan of 30 pixels right
    // and 10 up moves the corner by -1500 and +500, to (-500, 1000).
    EXPECT_EQ(r.out,
              "BitmapPending=1\nToolMode=20\nStatus=\"ボタンを押したままドラッグしてください。\"\n"
              "BitmapPending=0\nB1.X1=6000\nB1.Y1=5500\nB1.X2=8500\nB1.Y2=6750\nStatus=\"W=200 H=100\"\n"
              "view 2 -500 1000\nPanPressX=100\nPanPressY=100\nview 1600 0 0\n");
    const QImage before(QString::fromStdString(png("before.png"))), box(QString::fromStdString(png("box.png"))),
        after(QString::fromStdString(png("after.png")));
    // Two images that failed to load compare equal, so without this check the last comparison
    // could pass on files that aren't there.
    ASSERT_FALSE(before.isNull());
    // Shows that the moves did draw something; otherwise after could equal before just because
    // nothing had happened.
    EXPECT_NE(box, before);
    EXPECT_EQ(after, before);
}

TEST(ProbePlay, ListNamesEveryKindOfName) {
    const ProbeRun r = runProbe({"play", "--list"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // A sample of names, so the list may hold others. Parts in angle brackets are printed as they
    // stand: a script writes E1 for E<N> and LineBtnMouseDown.R for the form with <L|R|M>. The
    // newlines put around both sides make a match a whole line, the first one included, so
    // Label3.Caption can't pass for Caption.
    for (const char* name : {"Status", "Cursor", "Caption", "ToolMode", "GroupScale", "LayerVisible",
                             "EntityTemplate.DrawState", "E<N>.DrawState", "Label3.Caption", "Edit1.Text",
                             "ToolDlg1.TantenBtn.Down", "TMDIChild.K52Click", "ToolDlg2.SelectLineTool",
                             "TMDIChild.Label5MouseDown.<L|R|M>", "MainForm.FileNewItemClick",
                             "ToolDlg2.LineBtnMouseDown.<L|R|M>", "ToolDlg2.LineBtnMouseMove.<Y>",
                             "ToolDlg2.Panel1MouseUp.<L|R|M>", "ToolDlg0.Image1MouseMove.<X>",
                             "PanPressX", "PanImageTop", "LastPointer", "SelectionStepTaken", "TypedAnglePending", "PickHit"})
        EXPECT_NE(("\n" + r.out).find(std::string("\n") + name + "\n"), std::string::npos) << name;
}

}  // namespace
