// Text placement: the records a sequence of clicks makes (base points,
// directions, memo lines, the special layer, fill items, the macro line),
// the preview's box (base points, typed and pointed angles, memo height,
// vertical writing, the size option), and that no box is left behind.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <cmath>
#include <functional>
#include "app/mainform.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "input/line_fixture.h"
#include "state/movestate.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "render/render_settings.h"
#include "render/renderstate.h"
#include "state/text_settings.h"
#include "tools/annotation/textbox.h"
#include "tools/annotation/textdlg.h"
#include "state/band.h"
#include "state/keystate.h"
#include "state/windowvars.h"

namespace {

constexpr float Pi = 3.14159265f;

class TextTool : public LineToolFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LineToolFixture::SetUp());
        SpecialLayers[1] = -1;
        FSize = 25, FWSize = 0;
    }
    TTextDlg& dlg() { return *TextDlg; }
    // The text button, the text typed, the settings chosen, 確定.
    void confirm(const char* text, const std::function<void(TTextDlg&)>& settings = {}) {
        StartTool(ToolRow(tmTextPlacement).start);
        dlg().ComboBox2->setCurrentIndex(3);   // 2.5 mm
        dlg().ComboBox1->setEditText(QString::fromUtf8(text));
        if (settings) settings(dlg());
        dlg().TextBtnOKClick();
        ASSERT_EQ(FirstPointTaken, 1);
    }
    // The Shift key released over the drawing.
    void shift() {
        int key = 16;
        w->FormKeyUp(key, Qt::NoModifier);
    }
    // What the screen shows with the box last drawn added to `under`.
    static QImage withBox(const QImage& under) {
        QImage img = under.copy();
        TCanvas c(&img);
        DrawTextBox(c, {TextBoxX, TextBoxY});
        return img;
    }
    QImage freshRepaint() {
        w->image1->Repaint();
        processEvents();
        return shown();
    }
};

}  // namespace

TEST_F(TextTool, ClicksMakeTheTextsOfTheBox) {
    struct Row {
        const char* title;
        const char* text;
        std::function<void(TTextDlg&)> settings;
        int shifts;
        std::function<void(const std::vector<TDrawEntity*>&, float w, float h)> check;
    };
    const Row rows[] = {
        {"base 0 at angle 0", "AB", {}, 0,
         [](const auto& made, float w, float h) {
             ASSERT_EQ(made.size(), 1u);
             const TDrawEntity& e = *made[0];
             EXPECT_EQ(e.Kind, ekText); EXPECT_EQ(e.Text, "AB");
             EXPECT_FLOAT_EQ(e.X1, unitsX(300)); EXPECT_FLOAT_EQ(e.Y1, unitsY(200));
             EXPECT_FLOAT_EQ(e.X2, unitsX(300 + w)); EXPECT_FLOAT_EQ(e.Y2, unitsY(200 - h));
             EXPECT_EQ(e.LineType, 2500); EXPECT_EQ(e.FillColour, 2500);
             EXPECT_EQ(e.Pattern, 0); EXPECT_EQ(e.Colour, PenColour); EXPECT_EQ(e.PolyIndex, 0);
         }},
        {"base 8 centres the box", "AB", {}, 8,
         [](const auto& made, float w, float h) {
             const TDrawEntity& e = *made[0];
             EXPECT_FLOAT_EQ(e.X1, unitsX(std::nearbyint(300 - w / 2)));
             EXPECT_FLOAT_EQ(e.Y1, unitsY(std::nearbyint(200 + h / 2)));
         }},
        {"vertical", "AB", [](TTextDlg& d) { d.RadioButton2->setChecked(true); }, 0,
         [](const auto& made, float, float) { EXPECT_EQ(made[0]->Pattern, 90); EXPECT_EQ(made[0]->PolyIndex, 0); }},
        {"vertical writing", "AB",
         [](TTextDlg& d) {
             d.RadioButton2->setChecked(true), d.CheckBox1->setChecked(true);
             d.ComboBox2->setCurrentIndex(12);
             d.Edit1->setText("2.5"), d.Edit2->setText("1.5");
         },
         0,
         [](const auto& made, float, float) {
             const TDrawEntity& e = *made[0];
             EXPECT_EQ(e.Pattern, -90); EXPECT_EQ(e.PolyIndex, -1);
             EXPECT_EQ(e.LineType, 1500) << "the width value in the height field";
             EXPECT_EQ(e.FillColour, 2500);
         }},
        {"style and typeface", "AB",
         [](TTextDlg& d) { d.CheckBox3->setChecked(true), d.CheckBox6->setChecked(true); }, 0,
         [](const auto& made, float, float) { EXPECT_EQ(made[0]->BrushStyle, 0x1001); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        confirm(r.text, r.settings);
        moveTo(299, 201), moveTo(300, 200);
        for (int k = 0; k < r.shifts; ++k) shift();
        const size_t before = entities().size();
        const float width = TextFrameWidth, height = TextFrameHeight;
        ASSERT_GT(width, 0);
        click(300, 200);
        r.check(madeSince(before), width, height);
        for (QCheckBox* b : {dlg().CheckBox1, dlg().CheckBox3, dlg().CheckBox6}) b->setChecked(false);
        dlg().RadioButton1->setChecked(true);
        release(Qt::RightButton, 300, 200);
    }
    // A width of 0, as the settings file may keep it: the width field is 0.
    confirm("AB");
    FWSize = 0;
    moveTo(299, 201), moveTo(300, 200);
    click(300, 200);
    EXPECT_EQ(liveEntities().back()->FillColour, 0);
}

TEST_F(TextTool, AMemoIsOneShapeAndOneUndoStep) {
    confirm("", [](TTextDlg& d) {
        d.Panel1DblClick();
        d.Memo1->setPlainText("AB\nCDE\nF");
        d.ComboBox5->setEditText("1.0");
    });
    moveTo(300, 200);
    const int32_t step = DrawingStep[d];
    click(300, 200);
    const auto made = liveEntities();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(DrawingStep[d], step + 1);
    for (const TDrawEntity* e : made) {
        EXPECT_EQ(e->Step, made[0]->Step);
        EXPECT_EQ(e->ShapeNo, made[0]->ShapeNo);
    }
    EXPECT_EQ(made[0]->Text, "AB"); EXPECT_EQ(made[2]->Text, "F");
    EXPECT_FLOAT_EQ(made[2]->Y1, unitsY(200)) << "the last line at the box's origin";
    const float pitch = (2500 + 1000) / 10.0f;   // height and gap, drawing units
    EXPECT_FLOAT_EQ(made[0]->Y1, made[2]->Y1 - 2 * pitch);
    EXPECT_FLOAT_EQ(made[0]->X1, made[2]->X1);
    EXPECT_TRUE(BitmapsOf(DrawingBitmaps[d]).empty()) << "no fill item for a memo";
    w->UndoGo();
    EXPECT_TRUE(liveEntities().empty());
    dlg().Panel1DblClick();
}

TEST_F(TextTool, APointedAngleTakesThreeClicksAndOneStep) {
    confirm("AB", [](TTextDlg& d) { d.RadioButton3->setChecked(true); });
    const int32_t step = DrawingStep[d];
    moveTo(300, 200);
    click(300, 200);   // the base
    EXPECT_EQ(TextAngleBaseSet, 1);
    moveTo(300, 100);   // straight above
    EXPECT_FLOAT_EQ(PlaceAngle, -Pi / 2);
    EXPECT_NEAR(w->Edit1->currentText().toDouble(), 90, 1e-4);
    moveTo(200, 200);   // straight left
    EXPECT_NEAR(w->Edit1->currentText().toDouble(), -180, 1e-4);
    moveTo(300, 100);
    click(300, 100);   // the direction
    EXPECT_EQ(TextByAngle, 0);
    EXPECT_EQ(TextAngleBaseSet, 0);
    EXPECT_TRUE(liveEntities().empty());
    moveTo(320, 240);
    click(320, 240);
    ASSERT_EQ(liveEntities().size(), 1u);
    EXPECT_EQ(liveEntities()[0]->Pattern, 90);
    EXPECT_EQ(DrawingStep[d], step + 1);
}

TEST_F(TextTool, LayerFillItemRightClickAndMacroLine) {
    // The text special layer 3 whatever the current layer; the fill item takes the current one.
    SpecialLayers[1] = 2;
    CurrentLayer = 5;
    FillMode = 1;
    MacroRecording = 1;
    confirm("AB", [](TTextDlg& d) { d.CheckBox2->setChecked(true); });
    moveTo(100, 300);
    const int32_t pictures = DrawingPictureCounter[d];
    click(100, 300);
    ASSERT_EQ(liveEntities().size(), 1u);
    const TDrawEntity& outlined = *liveEntities()[0];
    EXPECT_EQ(outlined.Layer, 2);
    EXPECT_EQ(DrawingPictureCounter[d], pictures + 1);
    ASSERT_FALSE(BitmapsOf(DrawingBitmaps[d]).empty());
    const TBitmapItem& item = BitmapsOf(DrawingBitmaps[d]).back();
    EXPECT_EQ(item.PictureId, int32_t(outlined.Colour));
    EXPECT_EQ(item.Layer, 5);
    ASSERT_EQ(memoLines().size(), 1u);
    EXPECT_EQ(memoLines()[0], std::to_string(outlined.ShapeNo) + ":TEXT(" + std::to_string(int(unitsX(100))) +
                                  ".00," + std::to_string(int(unitsY(300))) + ".00,0,2500,2500,AB)");

    // A plain text keeps the pen colour and makes no item.
    dlg().CheckBox2->setChecked(false);
    dlg().TextBtnOKClick();
    moveTo(150, 300);
    click(150, 300);
    EXPECT_EQ(liveEntities().back()->Colour, PenColour);
    EXPECT_EQ(&BitmapsOf(DrawingBitmaps[d]).back(), &item) << "no second item";

    // The right click with the dialog closed ends the tool and clears the prompt.
    dlg().close();
    release(Qt::RightButton, 150, 300);
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(StatusText(), "");
}

TEST_F(TextTool, ThePreviewBox) {
    confirm("AB");
    moveTo(300, 200);
    const float h = TextFrameHeight;
    ASSERT_GT(h, 0);
    // Every base point in turn, 8 wrapping to 0.
    const int halvesX[9] = {0, 0, 0, 1, 2, 2, 2, 1, 1}, halvesY[9] = {0, 1, 2, 2, 2, 1, 0, 0, 1};
    for (int k = 1; k <= 9; ++k) {
        shift();
        SCOPED_TRACE(k);
        EXPECT_EQ(ToolStepCounter, k % 9);
        EXPECT_EQ(NewEndX, std::nearbyint(300 - halvesX[k % 9] * TextFrameWidth / 2));
        EXPECT_EQ(NewEndY, std::nearbyint(200 + halvesY[k % 9] * h / 2));
    }
    // Base 8: the pointer is the box's centre, also at a typed 90 degrees.
    for (int k = 0; k < 8; ++k) shift();
    for (const char* typed : {"", "90"}) {
        SCOPED_TRACE(typed);
        w->Edit1->setEditText(typed);
        moveTo(301, 200), moveTo(300, 200);
        // A new typed angle starts again at base 0.
        if (*typed) {
            EXPECT_EQ(ToolStepCounter, 0);
            ToolStepCounter = 8;
            moveTo(301, 200), moveTo(300, 200);
        }
        EXPECT_NEAR((TextBoxX[0] + TextBoxX[2]) / 2, 300, 1);
        EXPECT_NEAR((TextBoxY[0] + TextBoxY[2]) / 2, 200, 1);
    }
    EXPECT_FLOAT_EQ(PlaceAngle, -Pi / 2);
    EXPECT_NEAR(std::fabs(TextBoxX[1] - TextBoxX[0]), 0, 0.01) << "the box stands upright";
    // The angle in effect typed again changes nothing; another starts again at base 0.
    shift(), shift();
    moveTo(302, 200);
    EXPECT_EQ(ToolStepCounter, 1);
    w->Edit1->setEditText("45");
    moveTo(303, 200);
    EXPECT_EQ(ToolStepCounter, 0);
    w->Edit1->setEditText("");
}

// Sizes in tenths and the angle in degrees round to the nearest, halves to even.
TEST_F(TextTool, TheLookRoundsSizesAndTheAngleToTheNearest) {
    // Half a tenth of the drawing a tenth of the paper.
    ScaleDenominator = 1;
    GroupScale[CurrentGroup & 15] = 2;
    const struct {
        int32_t size;
        int32_t tenths;
    } sizes[] = {{5, 2}, {7, 4}, {1, 0}, {9, 4}, {2469135, 1234568}};
    for (const auto& c : sizes) {
        FSize = FWSize = c.size;
        EXPECT_EQ(TextLookTemplate().LineType, c.tenths) << c.size;
        EXPECT_EQ(TextLookTemplate().FillColour, c.tenths) << c.size;
    }
    const struct {
        float degrees;
        int32_t pattern;
    } angles[] = {{-2.6f, 3}, {2.6f, -3}, {-0.4f, 0}, {359.7f, -360}};
    for (const auto& c : angles) {
        PlaceAngle = c.degrees * Pi / 180;
        EXPECT_EQ(TextLookTemplate().Pattern, c.pattern) << c.degrees;
    }
    GroupScale[CurrentGroup & 15] = 1;
}

TEST_F(TextTool, TheBoxMeasuresTheTextAsItWillBeDrawn) {
    confirm("AB");
    moveTo(300, 200);
    const float h = TextFrameHeight;
    // Three memo lines: the height h (1 + 2 pitch).
    confirm("", [](TTextDlg& d) {
        d.Panel1DblClick();
        d.Memo1->setPlainText("AB\nCD\nEF");
        d.ComboBox5->setEditText("2.5");
    });
    moveTo(310, 200);
    EXPECT_FLOAT_EQ(TextLinePitch, 2);
    EXPECT_FLOAT_EQ(TextFrameHeight, h + h * 2 * 2);
    dlg().Panel1DblClick();
    // Vertical writing: the vertical face, the sizes exchanged.
    confirm("AB", [](TTextDlg& d) {
        d.RadioButton2->setChecked(true), d.CheckBox1->setChecked(true);
        d.ComboBox2->setCurrentIndex(12);
        d.Edit1->setText("2.5"), d.Edit2->setText("1.5");
    });
    moveTo(320, 200);
    EXPECT_EQ(TextFontName.substr(0, 1), "@");
    EXPECT_EQ(TextLookTemplate().LineType, 1500);
    EXPECT_EQ(TextLookTemplate().FillColour, 2500);
    dlg().CheckBox1->setChecked(false), dlg().RadioButton1->setChecked(true);
    // The size option: by the scale, or the same on the paper whatever the group scale.
    GroupScale[CurrentGroup] = 2;
    for (uint8_t follows : {0, 1}) {
        FontSizeFollowsScale = follows;
        confirm("AB", [](TTextDlg& d) { d.ComboBox2->setCurrentIndex(6); });   // 5 mm
        moveTo(330 + follows, 200);
        EXPECT_EQ(TextLogFont.lfHeight, follows ? 10 : 5) << int(follows);
    }
    GroupScale[CurrentGroup] = 1;
}

// The box goes as it came: after moves, Shift, the angle steps, placements and
// the right click the screen is what a fresh repaint shows, compared before
// Qt's events can repaint anything.
TEST_F(TextTool, NoBoxIsLeftBehind) {
    confirm("AB", [](TTextDlg& d) { d.RadioButton3->setChecked(true); });
    processEvents();
    QImage base = shown();
    auto boxOnly = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(shown(), withBox(base));
    };
    for (int k = 0; k < 5; ++k) moveTo(200 + 13 * k, 150 + 7 * k);
    boxOnly("moves");
    shift(), shift();
    boxOnly("Shift");
    moveTo(260, 190);
    click(260, 190);
    for (int k = 0; k < 4; ++k) moveTo(300 + 10 * k, 150 - 20 * k);
    boxOnly("turning");
    click(330, 90);
    moveTo(280, 220);
    boxOnly("after the direction");
    click(280, 220);
    // The box went with the refill that shows the placed text at once.
    EXPECT_TRUE(paintBoxShowsTheBackImage()) << "the placing click takes the box away";
    processEvents();
    EXPECT_EQ(shown(), freshRepaint());
    base = shown();
    for (int k = 0; k < 3; ++k) moveTo(250 + 9 * k, 260);
    boxOnly("moves after a placement");
    release(Qt::RightButton, 268, 260);
    EXPECT_EQ(shown(), base) << "the right click takes the box away";
    EXPECT_EQ(shown(), freshRepaint());
}
