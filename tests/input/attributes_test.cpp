// The right click of the attribute commands: change attributes writes what
// the palettes and dialogs recorded into the selection, apply current
// attributes gives it the drawing's settings; each is one undo step that
// gives entities and fill pictures back. The selection is made as a click
// makes it; the pending changes are set as the palettes would set them.
#include <QComboBox>
#include <QImage>
#include "state/colour_settings.h"
#include "state/attribute_changes.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/attribute_changes.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "palettes/colordlg.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg3.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "support/app_fixture.h"
#include "support/play_fixture.h"
#include "state/text_settings.h"
#include "window/mdichild.h"

namespace {

constexpr TColor NoColour = 0x1FFFFFFF;

class Attributes : public PlayFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlayFixture::SetUp());
        // One drawing unit a pixel.
        play("set DrawingScale[1] 100\nview 100 0 0\n");
    }
    TDrawEntity& add(uint8_t kind, float x1, float y1, float x2, float y2, TColor colour = 0xFF) {
        TDrawEntity& t = entityTemplate(kind, 1);
        t.X1 = x1, t.Y1 = y1, t.X2 = x2, t.Y2 = y2;
        t.Colour = colour;
        t.LineType = kind == ekText ? 100 : 1;
        t.FillColour = kind == ekText ? 50 : 0;
        t.Width = 1;
        t.BrushStyle = 2;
        t.Text = kind == ekText ? "ab" : " ";
        t.ShapeNo = ++DrawingShapeCounter[d];
        t.DrawState = -1;
        return *AddEntityFromTemplate();
    }
    // A text whose background is the picture `id`, with a picture item of its own.
    TDrawEntity& textWithBackground(int32_t id, int32_t polyIndex) {
        TDrawEntity& t = add(ekText, 100, 100, 160, 90, TColor(id));
        t.DrawMode = 16 * 1 + 1;
        t.PolyIndex = polyIndex;
        link = &picture(id);
        return t;
    }
    TBitmapItem* link = nullptr;   // the last text background's picture
    TBitmapItem& picture(int32_t id) {
        TBitmapItem b;
        b.Step = 1;
        b.TileMode = 1;
        b.PictureId = id;
        b.X1 = 10, b.Y1 = 10, b.X2 = 20, b.Y2 = 20;
        b.Bitmap = TBitmap(QImage(4, 4, QImage::Format_RGB32));
        TBitmapItem* made = TBitmapItem::Init(nullptr, b);
        DrawingBitmaps[d]->Add(made);
        return *made;
    }
    void start(int32_t command) {
        w->ImageDraw2();
        StartTool(EditCommandStart(command));
        // The pointer comes back to the drawing: the tool switch is taken in.
        w->Image1MouseMove({}, 5, 5);
    }
    // Selected as a click selects it, in a generation of the click's own.
    void select(std::initializer_list<TDrawEntity*> entities) {
        for (TDrawEntity* e : entities) SelectEntity(*e);
        ++DrawingStep[d];
        ToolBusyFlag = 1;
        w->ImageDraw2();
    }
    void confirm() { play("click R 390 290\n"); }
    std::vector<TDrawEntity> live() const {
        std::vector<TDrawEntity> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) out.push_back(WithoutMarks(e));
        return out;
    }
    static void expectSame(const std::vector<TDrawEntity>& a, const std::vector<TDrawEntity>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].Colour, b[i].Colour) << i;
            EXPECT_EQ(a[i].LineType, b[i].LineType) << i;
            EXPECT_EQ(a[i].Width, b[i].Width) << i;
            EXPECT_EQ(a[i].Group, b[i].Group) << i;
            EXPECT_EQ(a[i].Layer, b[i].Layer) << i;
            EXPECT_EQ(a[i].PolyIndex, b[i].PolyIndex) << i;
            EXPECT_EQ(a[i].BrushStyle, b[i].BrushStyle) << i;
            EXPECT_EQ(a[i].Pattern, b[i].Pattern) << i;
            EXPECT_EQ(a[i].Step, b[i].Step) << i;
        }
    }
};

// ---- change attributes ------------------------------------------------------------

TEST_F(Attributes, NothingSelectedChangesNothingAndDiscardsThePendingChanges) {
    add(ekLine, 10, 10, 100, 10);
    start(ecChangeAttributes);
    const auto before = live();
    AttrLineWidth = 3, AttrLineType = 2, ClickedGroupPanel = 4, TextBoldChanged = 1, GradationChangePending = 1;
    ChangeAttrNames[0] = "線幅";
    ToolBusyFlag = 1;
    const int32_t step = DrawingStep[d];
    confirm();
    expectSame(live(), before);
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(AttrLineWidth + AttrLineType + ClickedGroupPanel + TextBoldChanged + GradationChangePending, 0);
    EXPECT_EQ(ChangeAttrNames[0], "");
    EXPECT_EQ(statusText(), "属性変更する要素を選択してください。");
    EXPECT_EQ(EditCommand, ecChangeAttributes);
}

TEST_F(Attributes, ABitmapFillChangesOnlyTheTextsOwnPictureAndOneUndoGivesBothBack) {
    TDrawEntity& text = textWithBackground(7, 0xABC * 16 + 1);
    TBitmapItem& other = picture(8);
    start(ecChangeAttributes);
    select({&text});
    const auto before = live();
    BitmapFillChangePending = 1;
    PatternDialogBitmap = TBitmap(QImage(6, 6, QImage::Format_RGB32));
    PatternDialogPictureLoaded = 1;   // as the picture dialog's 読込 leaves it
    PatternSizeText = "2.5";
    confirm();
    const TBitmapItem& own = *link;
    EXPECT_EQ(own.Bitmap.image.width(), 6);
    EXPECT_EQ(own.TileMode, 2);
    EXPECT_EQ(own.TileSize, 250);
    EXPECT_EQ(own.Step, DrawingStep[d]);
    EXPECT_EQ(text.Step, DrawingStep[d]);
    EXPECT_EQ(other.Step, 1);
    EXPECT_EQ(other.Bitmap.image.width(), 4);
    EXPECT_EQ(text.Colour, TColor(7));
    play("check screen\n");

    w->UndoGo();
    play("check screen\n");
    expectSame(live(), before);
    EXPECT_EQ(own.Bitmap.image.width(), 4);
    EXPECT_EQ(own.TileMode, 1);
    EXPECT_EQ(own.TileSize, 0);
    EXPECT_EQ(own.Step, 1);
}

TEST_F(Attributes, AConicalGradationOfAVerticalTextKeepsItsFillColourAndSign) {
    TDrawEntity& text = textWithBackground(9, -(0xFFFFFF * 16 + 4));
    start(ecChangeAttributes);
    select({&text});
    GradationChangePending = 1;
    GradationKind = 2;
    GradStartColor = 0x112233, GradMidColor = 0x445566, GradEndColor = 0x778899;
    GradationAngle = 4500;
    confirm();
    EXPECT_EQ(text.PolyIndex, -(0xFFFFFF * 16 + 5));
    EXPECT_EQ(link->X1, float(0x112233));
    EXPECT_EQ(link->Y2, 4500.0f);
}

TEST_F(Attributes, AFillColourReachesTheTextAndOnlyAnOutlineLessEdgeOfTheLines) {
    TDrawEntity& text = add(ekText, 100, 100, 160, 90);
    text.DrawMode = 17, text.PolyIndex = 0x10 * 16 + 3;
    TDrawEntity& plain = add(ekLine, 10, 10, 100, 10);
    TDrawEntity& edge = add(ekLine, 10, 50, 100, 50, NoColour);
    edge.PolyIndex = 1, edge.BrushStyle = 1;
    start(ecChangeAttributes);
    select({&text, &plain, &edge});
    MarkFillColourChange(0x00FF00);
    confirm();
    EXPECT_EQ(text.PolyIndex, 0x00FF00 * 16 + 3);
    EXPECT_EQ(plain.FillColour, 0);
    EXPECT_EQ(edge.FillColour, 0x00FF00);
    EXPECT_EQ(text.WorkMark + plain.WorkMark + edge.WorkMark, 0);
    EXPECT_EQ(text.Colour, TColor(0xFF));
}

TEST_F(Attributes, StyleWordsPanelsAndTheLineStyleBox) {
    struct Case {
        const char* title;
        void (*pending)();
        uint16_t style;
    };
    const Case cases[] = {
        {"italic and bold", [] { TextItalic = TextItalicChanged = TextBold = TextBoldChanged = 1; }, 0x1001},
        {"underline alone", [] { TextUnderline = TextUnderlineChanged = 1; }, 0x100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TDrawEntity& text = add(ekText, 100, 100, 160, 90);
        text.BrushStyle = 0x10;
        start(ecChangeAttributes);
        select({&text});
        TextItalic = TextItalicChanged = TextBold = TextBoldChanged = TextUnderline = TextUnderlineChanged = 0;
        c.pending();
        ClickedGroupPanel = 3, ClickedLayerPanel = 5;
        LineStyle = 5;
        ColorDlg->ComboBox3->setCurrentIndex(2);
        confirm();
        EXPECT_EQ(text.BrushStyle, c.style);
        EXPECT_EQ(text.Group, 2);
        EXPECT_EQ(text.Layer, 4);
        EXPECT_EQ(ColorDlg->ComboBox3->currentIndex(), 2);
    }
}

// Typed values are read first: a size that is no number changes nothing and
// the changes wait for the next right click; then only texts take a typed angle.
TEST_F(Attributes, ATypedValueThatIsNoNumberChangesNothingAndOnlyTextsTakeTheAngle) {
    TDrawEntity& text = textWithBackground(7, 0xABC * 16 + 1);
    TDrawEntity& arc = add(ekEllipticalArc, 200, 100, 50, 0.5f);
    arc.Pattern = 30500;
    start(ecChangeAttributes);
    select({&text, &arc});
    BitmapFillChangePending = 1;
    PatternDialogBitmap = TBitmap(QImage(6, 6, QImage::Format_RGB32));
    PatternDialogPictureLoaded = 1;   // as the picture dialog's 読込 leaves it
    PatternSizeText = "abc";
    AttrLineWidth = 4;
    const auto before = live();
    confirm();
    EXPECT_EQ(statusText(), "数値入力エラー");
    expectSame(live(), before);
    EXPECT_TRUE(IsSelected(text));
    EXPECT_EQ(link->Bitmap.image.width(), 4);
    EXPECT_EQ(AttrLineWidth, 4);
    EXPECT_EQ(BitmapFillChangePending, 1);

    // The text dialog's angle mode takes the window's first box for the angle.
    PatternSizeText = "";
    TextByAngle = 1;
    InputPhase = 5;
    w->Edit1->setEditText("30");
    confirm();
    EXPECT_EQ(text.Pattern, 30);
    EXPECT_EQ(arc.Pattern, 30500);
    EXPECT_EQ(arc.Width, 4);
    EXPECT_EQ(link->Bitmap.image.width(), 6);
    EXPECT_EQ(link->TileMode, 1);
    EXPECT_FALSE(IsSelected(text));
    TextByAngle = 0;
}

// ---- apply current attributes ---------------------------------------------------

TEST_F(Attributes, CurrentAttributesSpareAuxiliaryLinesDimensionsAndFacesAndOneUndoGivesThemBack) {
    TDrawEntity& aux = add(ekLine, 10, 10, 100, 10);
    aux.LineType = 13;
    TDrawEntity& dim = add(ekDimension, 10, 50, 100, 50);
    dim.LineType = 2, dim.Width = 1;
    TDrawEntity& face = add(ekFilledEdge, 10, 80, 100, 80, 0x123456);
    face.PolyIndex = 1;
    TDrawEntity& plain = add(ekLine, 10, 120, 100, 120);
    // A text's line-type field holds its size: 1.3 is no auxiliary line.
    TDrawEntity& small = add(ekText, 10, 150, 10, 150);
    small.LineType = 13;
    small.Text = "A";
    start(ecApplyAttributes);
    select({&aux, &dim, &face, &plain, &small});
    const auto before = live();
    CurrentGroup = 2, CurrentLayer = 3, PenColour = 0x00AA00, LineStyle = 2, PenWidth = 3;
    const int32_t step = DrawingStep[d];
    confirm();
    EXPECT_EQ(DrawingStep[d], step + 1);
    EXPECT_EQ(aux.Group, 0);
    EXPECT_EQ(aux.Step, 1);
    EXPECT_EQ(aux.Colour, TColor(0xFF));
    EXPECT_EQ(dim.Colour, TColor(0x00AA00));
    EXPECT_EQ(dim.LineType, 2);
    EXPECT_EQ(dim.Width, 1);
    EXPECT_EQ(face.Group, 2);
    EXPECT_EQ(face.Layer, 3);
    EXPECT_EQ(face.Colour, TColor(0x123456));
    EXPECT_EQ(plain.LineType, 3);
    EXPECT_EQ(plain.Width, 3);
    EXPECT_EQ(plain.Colour, TColor(0x00AA00));
    EXPECT_EQ(small.Group, 2);
    EXPECT_EQ(small.Layer, 3);
    EXPECT_EQ(small.Colour, TColor(0x00AA00));
    EXPECT_EQ(small.LineType, 13);
    EXPECT_EQ(statusText(), "現属性に変更する要素を選択してください。");
    play("check screen\n");
    w->UndoGo();
    play("check screen\n");
    expectSame(live(), before);
    w->SpeedButton2Click();
    EXPECT_EQ(plain.Colour, TColor(0x00AA00));
}

// From the palette, with the pointer: a click selects, the width box's change
// is pending, the right click confirms.
TEST_F(Attributes, ThePaletteButtonAClickAndARightClickChangeALine) {
    const std::string out =
        play("add Kind=1 X1=50 Y1=100 X2=250 Y2=100 Colour=255 LineType=1 Width=1 ShapeNo=1\nrepaint\n"
             "call ToolDlg3.ZokuseiBtnMouseDown.L\nclick L 150 100\nset AttrLineWidth 4\nclick R 300 200\n"
             "state E1.Width E1.Colour EditCommand Status\n");
    EXPECT_EQ(out, "E1.Width=4\nE1.Colour=255\nEditCommand=23\nStatus=\"属性変更する要素を選択してください。\"\n");
}

// A change whose erase covers most of the view (a line across it): the view
// is drawn again in place, and the screen is what a fresh repaint shows.
TEST_F(Attributes, AChangeOverMostOfTheViewLeavesWhatARepaintDraws) {
    const std::string out =
        play("add Kind=1 X1=0 Y1=0 X2=780 Y2=560 Colour=255 LineType=1 Width=3 ShapeNo=1\n"
             "add Kind=1 X1=100 Y1=500 X2=700 Y2=20 Colour=0 LineType=2 Width=1 ShapeNo=2\n"
             "add Kind=2 X1=200 Y1=200 X2=400 Y2=400 Colour=65280 LineType=1 Width=2 ShapeNo=3\n"
             "add Kind=4 X1=300 Y1=300 LineType=2000 Text=\"Abc\" ShapeNo=4\nrepaint\n"
             "call ToolDlg3.ZokuseiBtnMouseDown.L\nclick L 100 72\nset AttrLineWidth 1\nclick R 300 200\n"
             "state E1.Width E1.Colour\n");
    EXPECT_EQ(out, "E1.Width=1\nE1.Colour=255\n");
}

// Picked while the view is scrolled off it, the record lies beyond the back
// image; the whole paper shown again shows it picked, as a repaint does.
struct OffView {
    const char* title;
    const char* record;
};

class AttributesOffView : public Attributes, public testing::WithParamInterface<OffView> {};

TEST_P(AttributesOffView, PickedBeyondTheViewTheWholePaperShowsItPicked) {
    std::string scroll;
    for (int i = 0; i < 12; ++i) scroll += "key Down\ncheck screen\n";
    const std::string out =
        play(std::string("add ") + GetParam().record + " Colour=0 LineType=1 Width=1 ShapeNo=1\n"
             "set FitToPaper 1\nrepaint\nkey Home\ncheck screen\n"
             "call ToolDlg3.ZokuseiBtnMouseDown.L\ncheck screen\n" + scroll +
             // Dragged to the lower left: what lies outside the window is picked.
             "move px 500 300\npress L px 500 300\ncheck screen\nmove px 300 350\ncheck screen\n"
             "release L px 300 350\ncheck screen\nkey Home\ncheck screen\nstate E1.Colour\n");
    EXPECT_EQ(out, "E1.Colour=" + std::to_string(0x8000FF) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, AttributesOffView,
                         testing::Values(OffView{"line", "Kind=1 X1=2000 Y1=2000 X2=6000 Y2=5000"},
                                         OffView{"circle", "Kind=2 X1=2000 Y1=2000 X2=6000 Y2=6000"},
                                         OffView{"arc", "Kind=5 X1=4000 Y1=4000 X2=2000 Y2=0 Z1=0 Z2=180"}),
                         [](const testing::TestParamInfo<OffView>& i) { return std::string(i.param.title); });

}  // namespace
