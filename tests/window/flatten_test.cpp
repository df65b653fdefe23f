/*
 * Checks the turning of a 3D drawing into flat lines at three depths. Direct calls to CurvePieces
 * and ProjectedLine pin down what a single record becomes. The drawing tests run CurrentFlatView,
 * FlattenDrawing and ApplyFlatChanges in that order, then undo and redo through the window. The
 * last group goes through the menu and its dialog D3kakunin, with or without a save first, and
 * compares what the screen shows. View settings and drawings are shared globals, so view values
 * are set before the call that reads them; a record's Step is its generation, or -1 once it is
 * retired.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "platform/faults.h"
#include "state/projection3d.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "view3d/flatten.h"
#include "window/mdichild.h"
#include <filesystem>
#include <QLineEdit>
#include <QRadioButton>
#include "app/mainform.h"
#include "palettes/tooldlg2.h"
#include "platform/dialogs.h"
#include "platform/speedbutton.h"
#include "state/toolstate.h"
#include "view3d/d3kakunin.h"
#include "platform/paintbox.h"
#include "support/play_fixture.h"

namespace {

// Gives the attributes non-zero values, mostly different ones, so that a piece shows whether each
// was carried over, reset or replaced.
TDrawEntity curve(uint8_t kind, float x1, float y1, float x2, float y2, float z1, float z2, int32_t pattern = 0) {
    TDrawEntity c;
    c.Kind = kind;
    c.Group = 3;
    c.Layer = 7;
    c.Colour = 0xFF;
    c.LineType = 5;
    c.Width = 2;
    c.FillColour = 9;
    c.BrushStyle = 4;
    c.WorkMark = 11;
    c.SavedColour = 12;
    c.Pattern = pattern;
    c.Step = 4;
    c.ShapeNo = 77;
    // The coordinates change meaning with the kind: a circle is given by two corners of its box,
    // an arc by centre, radius in X2 and its two angles in degrees in Z1 and Z2. The elliptical
    // kinds hold the long radius in X2 and the ratio of the short one in Y2, so 10 and 0.5 give
    // radii 10 and 5.
    c.X1 = x1, c.Y1 = y1, c.X2 = x2, c.Y2 = y2, c.Z1 = z1, c.Z2 = z2;
    return c;
}

struct Pt {
    double x, y;
};

// The points a chain of pieces runs through.
std::vector<Pt> chainPoints(const std::vector<TDrawEntity>& pieces) {
    // n pieces give n + 1 points: the start of each and the end of the last. The inner ends are
    // not read, so the pieces are taken to join.
    std::vector<Pt> p;
    for (const TDrawEntity& l : pieces) p.push_back({l.X1, l.Y1});
    if (!pieces.empty()) p.push_back({pieces.back().X2, pieces.back().Y2});
    return p;
}

TEST(FlattenCurves, EachCurveKindBecomesAChainOfLinesAtTheDivisionAngle) {
    const double s = std::sqrt(0.5);
    struct Case {
        const char* what;
        TDrawEntity source;
        int angle;
        size_t pieces;
        std::vector<Pt> some;   // the first points of the chain, then its last
    };
    // A full turn gives 360 / angle pieces: 24 at 15 degrees, 4 at 90. An open curve gets one more
    // when the angle divides it evenly: 90 / 15 = 6, plus an empty piece, is 7. From 350 to 10 the
    // sweep crosses zero and is 20 degrees, cut at 5, hence 2 pieces. Angles run anticlockwise
    // while Y grows downwards, so 90 degrees lies at Y = -10.
    const Case cases[] = {
        {"circle", curve(ekCircle, -10, -10, 10, 10, 0, 0), 15, 24, {{10, 0}, {10 * std::cos(M_PI / 12), -10 * std::sin(M_PI / 12)}, {10, 0}}},
        {"arc 0-90", curve(ekArc, 0, 0, 10, 0, 0, 90), 15, 7, {{10, 0}, {10 * std::cos(M_PI / 12), -10 * std::sin(M_PI / 12)}, {0, -10}}},
        {"arc over 0", curve(ekArc, 0, 0, 10, 0, 350, 10), 15, 2,
         {{10 * std::cos(350 * M_PI / 180), -10 * std::sin(350 * M_PI / 180)}, {10 * std::cos(5 * M_PI / 180), -10 * std::sin(5 * M_PI / 180)}, {10 * std::cos(10 * M_PI / 180), -10 * std::sin(10 * M_PI / 180)}}},
        {"sector", curve(ekSector, 0, 0, 10, 0, 0, 90), 45, 3, {{10, 0}, {10 * s, -10 * s}, {0, -10}}},
        // Turned by 90 degrees: the long radius points down the screen.
        {"elliptical arc", curve(ekEllipticalArc, 0, 0, 10, 0.5f, 0, 90, 90000), 15, 7, {{0, -10}, {-5, 0}}},
        {"ellipse", curve(ekEllipse, 0, 0, 10, 0.5f, 90, 0, 5), 90, 4, {{0, -10}, {-5, 0}, {0, 10}, {0, -10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TDrawEntity> pieces = CurvePieces(c.source, c.angle);
        ASSERT_EQ(pieces.size(), c.pieces);
        const std::vector<Pt> p = chainPoints(pieces);
        // All but the last expected point are matched from the start of the chain; the last is
        // matched with the chain's end, however many pieces lie between.
        for (size_t i = 0; i + 1 < c.some.size(); ++i) {
            EXPECT_NEAR(p[i].x, c.some[i].x, 1e-4) << i;
            EXPECT_NEAR(p[i].y, c.some[i].y, 1e-4) << i;
        }
        EXPECT_NEAR(p.back().x, c.some.back().x, 1e-4);
        EXPECT_NEAR(p.back().y, c.some.back().y, 1e-4);
        // A closed curve can be filled, so its pieces keep the fill colour and brush and are
        // linked as one polygon; open curves lose the fill colour and get brush 2.
        const bool closed = c.source.Kind == ekCircle || c.source.Kind == ekEllipse;
        for (size_t j = 0; j < pieces.size(); ++j) {
            const TDrawEntity& l = pieces[j];
            EXPECT_EQ(l.Kind, ekLine);
            EXPECT_EQ(l.Group, 3);
            EXPECT_EQ(l.Layer, 7);
            EXPECT_EQ(l.Colour, 0xFFu);
            EXPECT_EQ(l.LineType, 5);
            EXPECT_EQ(l.Width, 2);
            EXPECT_EQ(l.FillColour, closed ? 9 : 0);
            EXPECT_EQ(l.ShapeNo, 77);
            EXPECT_EQ(l.Z1, 0);
            EXPECT_EQ(l.Z2, 0);
            const int n = int(pieces.size());
            // Links of a closed chain count down from -1 and the last piece holds the positive
            // total: four pieces are numbered -1, -2, -3, 4. Pieces of an open curve stay unlinked
            // at 0.
            EXPECT_EQ(l.PolyIndex, closed ? (int(j) + 1 < n ? -int(j + 1) : n) : 0);
            EXPECT_EQ(l.BrushStyle, closed ? 4 : 2);
            EXPECT_EQ(l.WorkMark, c.source.Kind == ekCircle ? 0 : 11);
            // The ellipse's 5 survives, but the elliptical arc's 90000 was its turn in thousandths
            // of a degree and means nothing on a line, so it must be cleared.
            EXPECT_EQ(l.Pattern, c.source.Kind == ekEllipse ? 5 : 0);
        }
    }
    // A whole multiple of the angle ends in a piece of no length.
    const TDrawEntity last = CurvePieces(curve(ekArc, 0, 0, 10, 0, 0, 90), 15).back();
    // Compared exactly, not within a tolerance: both ends of the extra piece must be the same
    // point.
    EXPECT_EQ(last.X1, last.X2);
    EXPECT_EQ(last.Y1, last.Y2);
    // A kind that is no curve yields an empty list, not an error.
    EXPECT_TRUE(CurvePieces(curve(ekText, 0, 0, 10, 0, 0, 90), 15).empty());
}

TEST(FlattenLines, HiddenLineAndShadedPicturesGiveTheirLinesPrintAttributes) {
    FlatView v;
    View3DElevation = 225;
    View3DFactor = 100000;
    TDrawEntity l;
    l.Kind = ekLine;
    l.Colour = 0xFF;
    l.Pattern = 0x00FF00;
    l.FillColour = 4;
    l.BrushStyle = 2;
    l.FillNo = 6;
    l.DrawMode = 3;
    struct Case {
        int mode;
        const char* text;
        TColor colour;
        int32_t fill;
        uint16_t drawMode, brush;
        const char* textAfter;
        int32_t pattern;
    };
    // In mode 2 a line without text turns black and takes its fill from Pattern, while one with
    // the text "kage" keeps its own colour and fill. Mode 1 blackens the line but leaves the fill.
    // Both modes reduce the text to one space and clear Pattern; mode 0 passes everything through.
    const Case cases[] = {
        {2, "", 0, 0x00FF00, 1, 1, " ", 0},
        {2, "kage", 0xFF, 4, 0, 1, " ", 0},
        {1, "", 0, 4, 1, 1, " ", 0},
        {0, "inei", 0xFF, 4, 3, 2, "inei", 0x00FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + c.text);
        v.mode = c.mode;
        l.Text = c.text;
        const TDrawEntity f = ProjectedLine(l, v);
        EXPECT_EQ(f.Colour, c.colour);
        EXPECT_EQ(f.FillColour, c.fill);
        EXPECT_EQ(f.DrawMode, c.drawMode);
        EXPECT_EQ(f.BrushStyle, c.brush);
        EXPECT_EQ(f.Text, c.textAfter);
        EXPECT_EQ(f.Pattern, c.pattern);
        EXPECT_EQ(f.FillNo, c.mode == 0 ? 6 : 0);
    }
}

// Step is part of the comparison, so a record counts as restored only when its generation is back
// as well as its shape. Floats are compared exactly because undo has to return the stored values,
// not recomputed ones.
bool sameRecord(const TDrawEntity& a, const TDrawEntity& b) {
    return a.Text == b.Text && a.Kind == b.Kind && a.Colour == b.Colour && a.Step == b.Step && a.X1 == b.X1 &&
           a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Z1 == b.Z1 && a.Z2 == b.Z2 && a.LineType == b.LineType &&
           a.Pattern == b.Pattern && a.FillColour == b.FillColour;
}

class FlattenDrawingTest : public DrawingWindowFixture {
protected:
    TDrawEntity* add(uint8_t kind, int32_t step, float z = 0) {
        TDrawEntity& e = entityTemplate(kind, step);
        e.Text = "x";
        e.LineType = 5;
        e.X1 = 10, e.Y1 = 20, e.X2 = 30, e.Y2 = 40, e.Z1 = z, e.Z2 = z;
        // For an arc Z1 and Z2 are angles, not heights, so the z argument is dropped and the arc
        // sweeps 0 to 90, which makes 7 pieces at 15 degrees.
        if (kind == ekArc) e.Z1 = 0, e.Z2 = 90;
        if (kind == ekDimension) e.Pattern = -45;   // the angle of its own line, as drawing it leaves it
        return AddEntityFromTemplate();
    }
};

TEST_F(FlattenDrawingTest, OneGenerationLaysTheDrawingFlatAndOneUndoGivesItBack) {
    DrawingStep[d] = 1;
    TDrawEntity* raised = add(ekLine, 1, 300);
    TDrawEntity* arc = add(ekArc, 1);
    // Kinds that leave nothing in the flat drawing: they are retired without pieces to replace
    // them.
    std::vector<TDrawEntity*> going{add(ekText, 1), add(ekPoint, 1), add(ekDimension, 1), add(ekFilledEdge, 1)};
    TDrawEntity* undone = add(ekLine, 2, 300);   // above the drawing's generation
    // Copied by value before the conversion, since lines are flattened in place and the pointers
    // would show the changed records.
    std::vector<TDrawEntity> before;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) before.push_back(e);

    View3DElevation = 100;
    View3DFactor = 1000;
    // Works out the changes against the view first; the drawing is altered by ApplyFlatChanges,
    // which returns the new generation.
    FlatChanges c = FlattenDrawing(d, CurrentFlatView(), 15);
    const int32_t step = ApplyFlatChanges(c);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(raised->Z1, 0);
    // The line is edited in place and keeps generation 1, so undo cannot bring its height back by
    // stepping the generation down alone; the edit itself has to be reversed.
    EXPECT_EQ(raised->Step, 1);
    EXPECT_EQ(arc->Step, -1);
    for (TDrawEntity* e : going) EXPECT_EQ(e->Step, -1);
    EXPECT_EQ(undone->Z1, 300);   // never live, so never touched
    // The undone line stands at generation 2, the number the conversion receives. Unless it were
    // retired first it would come alive here, fail the height check and count as an eighth piece.
    int pieces = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) {
            EXPECT_EQ(e.Kind, ekLine);
            EXPECT_EQ(e.Z1, 0);
            pieces += e.Step == step;
        }
    EXPECT_EQ(pieces, 7);

    w->UndoGo();
    // Relies on list order: the seven records from before keep their places 0 to 6, and the pieces
    // were appended behind them, where undo leaves them but no longer live.
    size_t i = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (&e == undone) EXPECT_EQ(e.Z1, 300);   // the redo branch it stood on is cut, its coordinates kept
        else if (i < before.size()) EXPECT_TRUE(sameRecord(e, before[i])) << i;
        else EXPECT_FALSE(EntityLive(e.Step, d));
        ++i;
    }
    w->SpeedButton2Click();   // redo
    EXPECT_EQ(raised->Z1, 0);
    EXPECT_EQ(arc->Step, -1);
}

TEST_F(FlattenDrawingTest, AViewThatCannotBeProjectedRaisesTheMathErrorBeforeAnythingChanges) {
    View3DElevation = 100;
    // Both views fail while the view is being computed, before FlattenDrawing could be given it,
    // so no record can be half converted.
    for (float factor : {0.0f, 1000.0f}) {
        View3DFactor = factor;
        View3DElevation = factor == 0 ? 100 : 450;   // no eye distance; looking straight down
        EXPECT_THROW(CurrentFlatView(), EMathError) << factor;
    }
}

// The Other menu's conversion as the user meets it: a drawing in 3D, the
// confirmation dialog, its answers.
class FlatConversion : public FlattenDrawingTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FlattenDrawingTest::SetUp());
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("flat" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The generation is set before the records are added at step 1, so both are live when 3D
        // is switched on and the dialog converts them.
        DrawingStep[d] = 1;
        raised = add(ekLine, 1, 300);
        arc = add(ekArc, 1);
        ToolDlg2->ToggleD3Mode();
        ASSERT_EQ(Is3DView, 1);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        FlattenDrawingTest::TearDown();
    }
    // Opens the dialog from the menu and presses OK with the save-first choice and name.
    void convert(bool saveFirst, const std::string& name = "flat") {
        // A failed assertion here leaves only this helper, not the test that called it. Events are
        // run at the end so that the closing of the dialog is finished before the caller looks at
        // D3kakunin.
        w->K120Click();
        ASSERT_NE(D3kakunin, nullptr);
        (saveFirst ? D3kakunin->RadioButton1 : D3kakunin->RadioButton2)->click();
        D3kakunin->Edit1->setText(QString::fromStdString(name));
        D3kakunin->OKBtnClick();
        processEvents();
    }
    // Not the opposite of untouched(): a conversion stopped halfway satisfies neither, so each
    // test states which outcome it wants in full.
    bool converted() const { return Is3DView == 0 && arc->Step == -1 && raised->Z1 == 0; }
    bool untouched() const { return Is3DView == 1 && arc->Step == 1 && raised->Z1 == 300; }
    std::string at(const char* name) const { return (folder / name).string(); }

    std::filesystem::path folder;
    TDrawEntity* raised = nullptr;
    TDrawEntity* arc = nullptr;
};

TEST_F(FlatConversion, AtOnceLeaves3DWithTheFlatDrawingAndOneUndoBringsThe3DDrawingBack) {
    D3CentreX = 5;
    D3CentreY = 7;
    // Taken before the conversion, which moves the view origin by the 3D centre (here 5 and 7) and
    // then zeroes the centre.
    const float ox = ViewOriginX, oy = ViewOriginY, x2 = raised->X2;
    convert(false);
    EXPECT_TRUE(converted());
    EXPECT_EQ(D3kakunin, nullptr);   // closed and freed
    EXPECT_EQ(ToolDlg2->D3Btn->text().toStdString(), "3D");
    EXPECT_FALSE(ToolDlg2->D3Btn->Down());
    EXPECT_EQ(ViewOriginX, ox + 5);
    EXPECT_EQ(ViewOriginY, oy + 7);
    EXPECT_EQ(D3CentreX, 0);
    EXPECT_NE(raised->X2, x2 + 5);   // projected, not shifted back
    w->UndoGo();
    EXPECT_EQ(arc->Step, 1);
    EXPECT_EQ(raised->Z1, 300);
}

struct SaveFirstCase {
    const char* path;    // the drawing's path before ("" untitled)
    const char* asked;   // the file Save As is answered with, nullptr when it must not ask
};
class SaveFirst : public FlatConversion, public ::testing::WithParamInterface<SaveFirstCase> {};

TEST_P(SaveFirst, WritesThe3DDataThenNamesTheFlatDrawingInThatFolder) {
    const SaveFirstCase c = GetParam();
    DrawingPath[d] = *c.path ? at(c.path) : "";
    // The answer must be queued before convert(), because Save As asks for it while OK is being
    // handled.
    if (c.asked) ScriptedAnswers::pushText(at(c.asked));
    convert(true);
    EXPECT_TRUE(converted());
    EXPECT_TRUE(std::filesystem::exists(at(c.asked ? c.asked : c.path)));
    // The 3D data stays under the first file's name; the drawing itself goes on as the dialog's
    // name with .qls added, in the same folder.
    EXPECT_EQ(DrawingPath[d], at("flat.qls"));
}
// An extension wholly in lower or upper case is saved under its own path; the mixed "Qls" and an
// untitled drawing both lead to Save As.
INSTANTIATE_TEST_SUITE_P(OwnPathOrSaveAs, SaveFirst,
                         ::testing::Values(SaveFirstCase{"own.qls", nullptr}, SaveFirstCase{"OWN.QLS", nullptr},
                                           SaveFirstCase{"plan.Qls", "plan3d.qls"}, SaveFirstCase{"", "new3d.qls"}));

TEST_F(FlatConversion, ACancelledOrFailedSaveOrABadNameConvertsNothing) {
    const std::string own = at("own.qls");
    // Cancelled: no file, no conversion, the path as it was.
    DrawingPath[d] = "";
    ScriptedAnswers::push(mrCancel);
    convert(true);
    EXPECT_TRUE(untouched());
    EXPECT_EQ(DrawingPath[d], "");
    // The writer cannot write: its message, and still nothing converted.
    DrawingPath[d] = at("missing/own.qls");
    // Answers the error message: the folder "missing" was not created, so the file cannot be
    // opened for writing.
    ScriptedAnswers::push(mrOk);
    convert(true);
    EXPECT_TRUE(untouched());
    EXPECT_EQ(DrawingPath[d], at("missing/own.qls"));
    // No name, or a path for a name: refused with the dialog left open, nothing saved.
    DrawingPath[d] = own;
    for (const char* name : {"", "sub/flat"}) {
        ScriptedAnswers::push(mrOk);
        convert(true, name);
        EXPECT_EQ(ShownDialogs().back().text, "ファイル名が正しくありません。");
        ASSERT_NE(D3kakunin, nullptr);
        EXPECT_TRUE(D3kakunin->isVisible());
        // Closed by hand since the refusal left it open; the next name then starts from a newly
        // opened dialog.
        D3kakunin->close();
        processEvents();
        EXPECT_FALSE(std::filesystem::exists(own));
        EXPECT_TRUE(untouched());
    }
    // A later save of the drawing keeps its own name: no rename is left waiting.
    ScriptedAnswers::pushText(own);
    mainForm()->FileSaveAsItemClick();
    EXPECT_EQ(DrawingPath[d], own);
}

// The 3D switch counts at the moment OK is pressed, not when the dialog was opened. The records
// are checked one by one because untouched() also demands that 3D is still on.
TEST_F(FlatConversion, OKOutside3DClosesWithoutConverting) {
    w->K120Click();
    TD3kakunin* dialog = D3kakunin;
    ToolDlg2->ToggleD3Mode();   // back to the plan meanwhile
    ASSERT_EQ(Is3DView, 0);
    dialog->RadioButton2->click();
    dialog->OKBtnClick();
    processEvents();
    EXPECT_EQ(D3kakunin, nullptr);
    EXPECT_EQ(arc->Step, 1);
    EXPECT_EQ(raised->Z1, 300);
}

// Two boxes in a turned 3D view, converted at once from the Other menu, then
// taken back: the screen holds after each step, and the undo gives back the
// boxes' heights.
class FlatConversionPlay : public PlayFixture {};

// A box is 12 lines: four at the bottom, four at height h and four uprights. Eight of them have an
// end above zero, the number the undo check builds on.
std::string boxLines(int x0, int y0, int x1, int y1, int h, int shape, int colour = 0) {
    const int px[4] = {x0, x1, x1, x0}, py[4] = {y0, y0, y1, y1};
    std::string s;
    auto line = [&](int ax, int ay, int bx, int by, int z1, int z2) {
        s += "add Kind=1 X1=" + std::to_string(ax) + " Y1=" + std::to_string(ay) + " X2=" + std::to_string(bx) +
             " Y2=" + std::to_string(by) + " Z1=" + std::to_string(z1) + " Z2=" + std::to_string(z2) +
             " ShapeNo=" + std::to_string(shape) + " Colour=" + std::to_string(colour) + "\n";
    };
    for (int z : {0, h})
        for (int i = 0; i < 4; ++i) line(px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4], z, z);
    // An upright has the same X and Y at both ends and differs only in height, so seen in plan it
    // is a point.
    for (int i = 0; i < 4; ++i) line(px[i], py[i], px[i], py[i], 0, h);
    return s;
}

TEST_F(FlatConversionPlay, TwoBoxesConvertedAtOnceAndTakenBack) {
    const std::string boxes = boxLines(5000, 5000, 12000, 10000, 3000, 1) + boxLines(16000, 8000, 22000, 14000, 6000, 2);
    play(boxes +
         "call TMDIChild.K3D1Click\nset View3DElevation 200\nset View3DRotation 150\nrepaint\n"
         // The Other menu follows the 3D switch at the pointer's next moves.
         "move px 200 200\nmove px 250 230\ncheck screen\n"
         "call TMDIChild.K120Click\ncall D3kakunin.RadioButton2Click\ncall D3kakunin.OKBtnClick\ncheck screen\n");
    EXPECT_EQ(Is3DView, 0);
    const uint8_t d = w->Slot();
    int raised = 0, live = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) ++live, raised += e.Z1 != 0 || e.Z2 != 0;
    // Two boxes of 12 lines: the conversion neither adds nor drops a line, it only takes the
    // heights away.
    EXPECT_EQ(live, 24);
    EXPECT_EQ(raised, 0);
    play("call TMDIChild.UndoGo\ncheck screen\n");
    raised = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) raised += e.Z1 != 0 || e.Z2 != 0;
    // Eight raised lines a box, four at the top and four uprights, are back after a single undo.
    EXPECT_EQ(raised, 16);
}

// The flat drawing is the picture the view showed: two red boxes take the
// same pixels before and after the conversion, in perspective and in a
// parallel view.
class FlatPicture : public PlayFixture, public testing::WithParamInterface<const char*> {
protected:
    // Bounds of the pure red pixels. The drawing colour 255 holds red in its low byte, while an
    // image pixel holds it in the third, hence 0xFF0000; the mask drops the alpha byte. Without a
    // red pixel the result is an empty rectangle.
    QRect redPixels() const {
        const QImage image = w->BackImage->Image();
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == 0xFF0000) box |= QRect(x, y, 1, 1);
        return box;
    }
};

TEST_P(FlatPicture, TheFlatDrawingTakesThePixelsTheViewShowed) {
    const std::string boxes =
        boxLines(5000, 5000, 12000, 10000, 3000, 1, 255) + boxLines(16000, 8000, 22000, 14000, 6000, 2, 255);
    // The Other menu follows the 3D switch at the pointer's next moves.
    play(boxes + "call TMDIChild.K3D1Click\nset View3DElevation 200\nset View3DRotation 150\n" + GetParam() +
         "repaint\nmove px 200 200\nmove px 250 230\nrepaint\n");
    const QRect shown = redPixels();
    // Makes sure the boxes were drawn at all; two empty rectangles would otherwise agree with each
    // other.
    ASSERT_GT(shown.width(), 50);
    play("call TMDIChild.K120Click\ncall D3kakunin.RadioButton2Click\ncall D3kakunin.OKBtnClick\nrepaint\n"
         "check screen\n");
    ASSERT_EQ(Is3DView, 0);
    const QRect flat = redPixels();
    // One pixel of play for rounding: the view's lines and the flattened ones reach the screen
    // through different calculations.
    EXPECT_NEAR(flat.left(), shown.left(), 1);
    EXPECT_NEAR(flat.right(), shown.right(), 1);
    EXPECT_NEAR(flat.top(), shown.top(), 1);
    EXPECT_NEAR(flat.bottom(), shown.bottom(), 1);
}

// The parameter is a piece of script put in before the repaint: empty keeps the perspective view,
// the other switches to the parallel one.
INSTANTIATE_TEST_SUITE_P(Views, FlatPicture, testing::Values("", "set ViewDistanceInfinite 1\n"));

}  // namespace
