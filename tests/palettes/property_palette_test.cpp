// The property palette and the colour palette: what the line-type and width
// boxes and the swatches set for new entities, and what they record as
// pending changes of the picked entities while attributes are changed.
#include <QComboBox>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include "dialogs/c_paletdlg.h"
#include "dialogs/gradationdlg.h"
#include "dialogs/hatchdlg.h"
#include "dialogs/paintdlg.h"
#include "dialogs/partdlgs.h"
#include "dialogs/patternbitdlg.h"
#include "dialogs/paturndlg.h"
#include "input/attribute_changes.h"
#include "palettes/colordlg.h"
#include "platform/paintbox.h"
#include "platform/metafile.h"
#include "platform/speedbutton.h"
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "platform/dialogs.h"
#include "platform/files.h"
#include "app/settings.h"
#include "render/patterns.h"
#include "state/appstate.h"
#include "state/attribute_changes.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/palette_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/windowvars.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "input/selectparts.h"
#include "support/attribute_picks.h"
#include "support/play_fixture.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"

namespace {

// Stored as an entity's line colour, this value stands for having none, so a pen pick must not
// mark such an entity.
constexpr TColor NoColour = 0x1FFFFFFF;

// Gives the tests a drawing with a known scale and view, and shortcuts that go through the
// palettes' own handlers instead of writing the globals behind them. A test adds entities, picks
// them with changeAttributes if it wants the attribute change, and then chooses a line type, a
// width or a swatch. The same shortcut sets the values of new entities outside the attribute
// change and pending values within it.
class PropertyPalette : public PlayFixture {
protected:
    void SetUp() override {
        // If the base set-up fails this returns at once, before play works on a drawing that may
        // not be there.
        ASSERT_NO_FATAL_FAILURE(PlayFixture::SetUp());
        play("set DrawingScale[1] 100\nview 100 0 0\n");
    }
    // Fills the shared template of the kind in place and adds the entity made from it; fields not
    // named here keep what the template holds. The counter rises first, so the first entity lies
    // at y 30 and the second at y 50. The default colour 0xFF differs from the red swatch's
    // 0x0000F7, which lets a test tell an old red from a newly picked one.
    TDrawEntity& add(uint8_t kind, TColor colour = 0xFF) {
        TDrawEntity& t = entityTemplate(kind, 1);
        t.X1 = 10, t.Y1 = 10 + 20 * float(++added), t.X2 = 100, t.Y2 = t.Y1;
        t.Colour = colour;
        t.LineType = kind == ekText ? 100 : 1;
        t.FillColour = kind == ekText ? 50 : 0;
        t.Width = 1;
        t.BrushStyle = 2;
        t.Text = kind == ekText ? "ab" : " ";
        // The drawing's own counter is raised with each entity, so no two added here share a shape
        // number.
        t.ShapeNo = ++DrawingShapeCounter[d];
        t.DrawState = -1;
        return *AddEntityFromTemplate();
    }
    int added = 0;
    // An empty list starts the attribute change with nothing picked, a state some tests need.
    void changeAttributes(std::initializer_list<TDrawEntity*> picked) { PickForAttributeChange(w, d, picked); }
    // The handler takes no argument, so the box must hold the new index before it is called.
    void lineType(int item) {
        ColorDlg->ComboBox3->setCurrentIndex(item);
        ColorDlg->ComboBox3Change();
    }
    // Items count from 0 and widths from 1: item 1 gives width 2 and item 4 gives width 5.
    void width(int item) {
        ColorDlg->ComboBox4->setCurrentIndex(item);
        ColorDlg->ComboBox4Change();
    }
    // The slot says who opened the palette and so where the pick goes; it has to be set by the
    // show before the swatch is pressed. 162 is the width the palette is shown with.
    void swatch(uint8_t slot, int n) {
        ShowColourPaletteFor(slot, 162, 0, 0);
        C_PaletDlg->ShapeMouseDown(n);
    }
};

TEST_F(PropertyPalette, TheLineTypeBoxSetsTheStyleOfNewEntitiesByTheItemsTheToolOffers) {
    LineStyle = 2;
    ToolMode = 1;   // the line tool offers the auxiliary line
    // The items follow the tool, so they are refreshed after ToolMode is set and before one is
    // chosen.
    ColorDlg->OfferLineTypes();
    lineType(5);
    EXPECT_EQ(AuxLineTypeSelected, 1);
    // Item 5 raises the auxiliary flag and leaves the style alone; item 1 below has to clear the
    // flag and store its own style.
    EXPECT_EQ(LineStyle, 2);
    lineType(1);
    EXPECT_EQ(AuxLineTypeSelected, 0);
    EXPECT_EQ(LineStyle, 1);
    // Items by tool: a double-line rectangle offers no auxiliary line, no fill no transparent one.
    struct Row {
        int32_t tool;
        uint8_t doubled, brush, in3D;
        bool aux, clear;
    };
    // Tool 3 offers both items until a flag is set: doubling takes away item 5, while a brush
    // pattern or the 3D view takes away item 6. Tool 1 keeps item 5 even when doubled but has no
    // item 6.
    for (const Row& r : {Row{3, 0, 0, 0, true, true}, Row{3, 1, 0, 0, false, true}, Row{1, 1, 0, 0, true, false},
                         Row{3, 0, 1, 0, true, false}, Row{3, 0, 0, 1, true, false}}) {
        // Packs the row into one number for the failure message: tool 3 with doubling shows as
        // 3100.
        SCOPED_TRACE(r.tool * 1000 + r.doubled * 100 + r.brush * 10 + r.in3D);
        ToolMode = r.tool, DoubleAllFigures = r.doubled, BrushPattern = r.brush, Is3DView = r.in3D;
        ColorDlg->OfferLineTypes();
        // itemText also returns an empty string for an index past the end, so this holds whether
        // the item is blanked or left out.
        EXPECT_EQ(ColorDlg->ComboBox3->itemText(5).isEmpty(), !r.aux);
        EXPECT_EQ(ColorDlg->ComboBox3->itemText(6).isEmpty(), !r.clear);
    }
    ToolMode = 3, DoubleAllFigures = 0, BrushPattern = 0, Is3DView = 0;
    ColorDlg->OfferLineTypes();
    // Raised by hand so that item 6 has something to clear; that item stores style 5, not its own
    // index.
    AuxLineTypeSelected = 1;
    lineType(6);
    EXPECT_EQ(LineStyle, 5);
    EXPECT_EQ(AuxLineTypeSelected, 0);
}

TEST_F(PropertyPalette, TheWidthBoxKeepsTheLargerWidthForTheBand) {
    // From 5 to 2 the saved width stays at the old 5, the larger of the two. Going from 2 back to
    // 5 it is the new width that is larger, so the saved one is 5 again.
    PenWidth = 5;
    width(1);
    EXPECT_EQ(PenWidth, 2);
    EXPECT_EQ(PenWidthSaved, 5);
    width(4);
    EXPECT_EQ(PenWidth, 5);
    EXPECT_EQ(PenWidthSaved, 5);
}

TEST_F(PropertyPalette, AWidthChosenMidLineRedrawsTheBandInTheNewPen) {
    PenWidth = 1;
    // The width changes between the first click and the next move, while the band is on screen.
    // The screen is checked before the change, after the following move and after the line is
    // finished, so leftovers of the thin band would show.
    play("call ToolDlg2.SelectLineTool\nclick L 100 100\nmove 200 150\ncheck screen\n"
         "call ColorDlg.ComboBox4Change.4\nmove 220 160\ncheck screen\nclick L 220 160\ncheck screen\n");
    // The mark for a pen changed in mid-line must be used up once the line is finished.
    EXPECT_EQ(PenStyleChanged, 0);
    const TDrawEntity* made = nullptr;
    // Keeps the last live entity, which is the line just drawn.
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) made = &e;
    ASSERT_NE(made, nullptr);
    // The line was begun at width 1, so the width that counts is the one in force when it is
    // finished.
    EXPECT_EQ(made->Width, 5);
}

TEST_F(PropertyPalette, WritersMarkOnlyTheEntitiesTheyApplyTo) {
    TDrawEntity& text = add(ekText);
    TDrawEntity& dim = add(ekDimension);
    changeAttributes({&text, &dim});
    SetStatusText("before");
    lineType(2);
    // Neither a text nor a dimension takes a line type, so nothing becomes pending and the status
    // text is not rewritten.
    EXPECT_EQ(AttrLineType, 0);
    EXPECT_EQ(StatusText(), "before");
    PenWidth = 1;
    width(2);
    EXPECT_EQ(AttrLineWidth, 3);
    // The box goes back to the item of PenWidth 1: the chosen 3 belongs to the picked entities,
    // not to the pen of new ones.
    EXPECT_EQ(ColorDlg->ComboBox4->currentIndex(), 0);
    EXPECT_EQ(StatusText(), "線幅を変更します。 確定:画面右ｸﾘｯｸ");
    swatch(1, 3);
    EXPECT_EQ(LineColourChangePending, 1);
    EXPECT_EQ(PenColour, TColor(0));
    // The colour was chosen after the width but is listed before it, so the text follows a fixed
    // order of attributes and not the order of the choices.
    EXPECT_EQ(StatusText(), "線色,線幅を変更します。 確定:画面右ｸﾘｯｸ");
    // A face has no line colour to change; an entity without a line colour neither.
    TDrawEntity& line = add(ekLine, NoColour);
    changeAttributes({&line});
    SetStatusText("before");
    swatch(1, 3);
    // The line colour was pending from the first pick above; with the new pick it must read 0 and
    // stay so after the swatch.
    EXPECT_EQ(LineColourChangePending, 0);
    EXPECT_EQ(StatusText(), "before");
    swatch(2, 9);
    EXPECT_EQ(FillColourChangePending, 0);
    // The entity is altered while it is picked, and the next pick must see it: with brush style 2
    // the line had no fill to change, with style 1 it has.
    line.BrushStyle = 1;
    swatch(2, 9);
    EXPECT_EQ(FillColourChangePending, 1);
    EXPECT_EQ(BrushColourAlt, TColor(0xFF0000));
}

// The user's way: the pen box, a swatch, the width box, a full repaint, the right click.
TEST_F(PropertyPalette, ALineAndAGradationFilledTextTakeThePenAtTheRightClickAndGiveItBack) {
    TDrawEntity& line = add(ekLine);
    TDrawEntity& text = add(ekText, 77);
    // For this text Colour is not a colour but the number of its picture: 77 matches the PictureId
    // of the item below, and that item holds the gradation.
    text.DrawMode = 17, text.PolyIndex = 0x10 * 16 + 3;
    TBitmapItem item;
    // In a gradation's item TileSize carries the pen colour. The other colour fields get values of
    // their own so that a write to the wrong field is noticed.
    item.Step = 1, item.TileMode = 1, item.PictureId = 77, item.TileSize = 0x00FF00;
    item.X1 = 0x112233, item.Y1 = 0x445566, item.X2 = 0x778899;
    TBitmapItem* picture = TBitmapItem::Init(nullptr, item);
    DrawingBitmaps[d]->Add(picture);
    changeAttributes({&line, &text});
    play("call ColorDlg.Panel3Click\ncall C_PaletDlg.Shape3MouseDown.L\ncall ColorDlg.ComboBox4Change.2\n"
         "repaint\ncheck screen\n");
    EXPECT_EQ(picture->TileSize, 0x00FF00);   // pending, not at once
    play("click R 390 290\ncheck screen\n");
    // Looks the entity up anew by whether it is live at the current step, since after the right
    // click or the undo the reference taken at the start need not be the live record.
    auto liveOf = [this](uint8_t kind) {
        const TDrawEntity* found = nullptr;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Kind == kind) found = &e;
        return found;
    };
    auto livePicture = [this] {
        const TBitmapItem* found = nullptr;
        for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
            if (EntityLive(b.Step, d)) found = &b;
        return found;
    };
    EXPECT_EQ(liveOf(ekLine)->Colour, TColor(0x0000F7));
    EXPECT_EQ(liveOf(ekLine)->Width, 3);
    EXPECT_EQ(livePicture()->TileSize, 0x0000F7);
    // The pen pick must leave the gradation's other colours as they were.
    EXPECT_EQ(livePicture()->X1, float(0x112233));
    // One undo has to take back the line's colour and width and the picture's colour together.
    w->UndoGo();
    play("check screen\n");
    EXPECT_EQ(liveOf(ekLine)->Colour, TColor(0xFF));
    EXPECT_EQ(liveOf(ekLine)->Width, 1);
    EXPECT_EQ(livePicture()->TileSize, 0x00FF00);
}

TEST_F(PropertyPalette, TheColourPaletteSendsAPickToWhoeverOpenedItLast) {
    // Outside the attribute change the picks go straight to the pen, brush and other globals
    // checked below.
    EditCommand = ecNone;
    EXPECT_EQ(C_PaletDlg->Shape[3]->BrushColor(), TColor(0x0000F7));
    swatch(1, 3);
    EXPECT_EQ(PenColour, TColor(0x0000F7));
    swatch(2, 9);
    EXPECT_EQ(BrushColour, TColor(0xFF0000));
    swatch(4, 2);
    EXPECT_EQ(BackColour, TColor(0));
    // The picked background is black, so the panel's text has to turn white to stay readable.
    EXPECT_EQ(ColorDlg->Panel5->palette().color(QPalette::WindowText), QColor(Qt::white));
    swatch(5, 10);
    EXPECT_EQ(BatchLineColor, TColor(0x00FF00));
    // A pick for slot 5 closes the palette and also marks the batch colour as set.
    EXPECT_FALSE(C_PaletDlg->isVisible());
    EXPECT_EQ(BatchLineColorSet, 1);
    // An open part dialog takes no pick of another opener.
    KabeDlgOpen = KaikoDlgOpen = 1;
    // Even with both dialog flags raised, a palette opened for slot 1 sends its pick to the pen.
    swatch(1, 9);
    EXPECT_EQ(PenColour, TColor(0xFF0000));
    KabeDlgOpen = KaikoDlgOpen = 0;
    // Puts the pen back to 0x0000F7, the value the label's pick below must leave untouched.
    swatch(1, 3);
    // A label's opener takes the next pick; the pen stays.
    QLabel label;
    ShowColourPaletteForLabel(&label, 0, 0);
    C_PaletDlg->ShapeMouseDown(13);
    // TColor keeps red in its low byte, so it is converted before it is compared with a QColor.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), toQColor(0xFFFF00));
    EXPECT_EQ(PenColour, TColor(0x0000F7));
    C_PaletDlg->FormDeactivate();
    EXPECT_FALSE(C_PaletDlg->isVisible());
    // The pen box opens the palette to the left where the screen ends.
    ScreenWidthOverride = 1024;
    ColorDlg->move(900, 100);
    ColorDlg->Panel3Click();
    EXPECT_EQ(ColorSlotEdited, 1);
    EXPECT_EQ(C_PaletDlg->x(), 738);
    EXPECT_EQ(C_PaletDlg->width(), 162);
    // The background box asks for the narrow palette: 80 wide at 823, it ends at 903.
    ColorDlg->Panel5Click();
    EXPECT_EQ(ColorSlotEdited, 4);
    EXPECT_EQ(C_PaletDlg->x(), 823);
    EXPECT_EQ(C_PaletDlg->width(), 80);
}

TEST_F(PropertyPalette, ABackgroundPickRepaintsTheDrawingAtOnce) {
    BackColour = clWhite;
    // The line gives the screen checks something that must survive the change of background. The
    // swatch is pressed with the right button and is picked all the same.
    play("call ToolDlg2.SelectLineTool\nclick L 100 100\nclick L 300 100\ncheck screen\n"
         "call ColorDlg.Panel5MouseDown.L\ncall C_PaletDlg.Shape2MouseDown.R\ncheck screen\n");
    EXPECT_EQ(BackColour, TColor(0));
    // This point lies far from the line at y 100, so it shows the plain background.
    EXPECT_EQ(w->image1->Image().pixelColor(600, 500), QColor(Qt::black));
}

// A window behind takes the new background in its own view, and the one in front keeps its own.
TEST_F(PropertyPalette, ABackgroundPickRepaintsTheWindowsBehindToo) {
    BackColour = clWhite;
    play("call ToolDlg2.SelectLineTool\nclick L 100 100\nclick L 300 100\ncheck screen\n");
    // The new window becomes the current one, and w with its line is then the window behind.
    TMDIChild* front = makeDrawing();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(front, w);
    const uint8_t d2 = front->Slot();
    DrawingZoom[d][0] = 2;   // the window behind has a view of its own
    // Zoom and ViewOriginX belong to the window in front. Repainting the one behind needs other
    // values in them, so they are kept here to see that they come back.
    const float zoom = Zoom, originX = ViewOriginX;
    // If the front window had zoom 2 as well, the checks could not tell the two views apart.
    ASSERT_NE(zoom, 2.f);
    ShowColourPaletteFor(4, 80, 0, 0);
    C_PaletDlg->ShapeMouseDown(2);
    EXPECT_EQ(CurrentDrawing, d2);
    EXPECT_EQ(Zoom, zoom);
    EXPECT_EQ(ViewOriginX, originX);
    for (TMDIChild* window : {w, front}) {
        SCOPED_TRACE(window == w ? "behind" : "in front");
        // Near the lower left corner, clear of the line, so the pixel is background in both
        // windows.
        EXPECT_EQ(window->image1->Image().pixelColor(5, window->image1->height() - 5), QColor(Qt::black));
        // The background is stored for each drawing, so both slots must have taken it.
        EXPECT_EQ(DrawingBackColour[window->Slot()], TColor(0));
    }
    EXPECT_NO_THROW(CheckScreenBare(front));
    // Brought to the front it needs no repaint of its own: what it shows is its fresh repaint.
    w->FormActivate();
    // Activation loads the window's own view into the globals, so the 2 stored above appears here.
    EXPECT_EQ(Zoom, 2.f);
    EXPECT_TRUE(screenShowsTheDrawing());
}

TEST_F(PropertyPalette, BrightnessShiftsTheSystemColoursUntilTheNextShow) {
    // Hidden first, so that the next call is a real show, the moment at which the shift starts
    // from 0 again.
    C_PaletDlg->hide();
    ShowColourPaletteFor(1, 162, 0, 0);
    // The bar's middle position 8 means no shift, so 15 gives 15 less 8, or 7.
    C_PaletDlg->ScrollBar1->setValue(15);
    EXPECT_EQ(C_PaletDlg->Label1->text(), "7");
    EXPECT_EQ(C_PaletDlg->Shape[2]->BrushColor(), TColor(0xDFDFDF));   // black: 255 / 8 * 7, rounded
    // White is at its upper end already and cannot become lighter.
    EXPECT_EQ(C_PaletDlg->Shape[1]->BrushColor(), TColor(0xFFFFFF));
    C_PaletDlg->hide();
    ShowColourPaletteFor(1, 162, 0, 0);
    EXPECT_EQ(C_PaletDlg->Label1->text(), "0");
    EXPECT_EQ(C_PaletDlg->Shape[2]->BrushColor(), TColor(0));
}

TEST_F(PropertyPalette, ABrushPickPaintsThePictureTileExceptFromTheWhiteSwatch) {
    EditCommand = ecNone;
    FillPatternImage = 3;
    swatch(2, 7);
    const TBitmap tile = ColorDlg->theBrushBitmap;
    // Swatch 7 is the grey 0x808080, so the tile must be picture 3 drawn in that colour, in the
    // sample as well as in theBrushBitmap.
    EXPECT_EQ(tile.image, PatternBrush(3, 0x808080).image);
    EXPECT_EQ(ColorDlg->Shape1->BrushBitmap().image, tile.image);
    // White clears the sample's tile and sets the brush colour, but theBrushBitmap keeps the grey
    // tile of the earlier pick.
    swatch(2, 1);
    EXPECT_TRUE(ColorDlg->Shape1->BrushBitmap().Empty());
    EXPECT_EQ(ColorDlg->theBrushBitmap.image, tile.image);
    EXPECT_EQ(BrushColour, clWhite);
}

TEST_F(PropertyPalette, ARightClickOnTheSampleLoadsAFillPictureOrSwitchesItOff) {
    std::string folder = (std::filesystem::temp_directory_path() / "qelvra-fillXXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so from here on folder is the path of the new
    // directory.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    TBitmap red(QImage(4, 4, QImage::Format_RGB32));
    red.image.fill(Qt::red);
    ASSERT_TRUE(red.SaveToFile(folder + "/tile.BMP"));
    // The content is that of the good picture, so a refusal can come from the extension alone.
    std::filesystem::copy_file(folder + "/tile.BMP", folder + "/tile.Bmp");
    {
        std::ofstream bad(folder + "/broken.bmp");
        bad << "not a picture";
    }
    EditCommand = ecNone;
    FillMode = 0;
    ScriptedAnswers::pushText(folder + "/tile.Bmp");   // not a listed form of the extension
    ColorDlg->Shape1MouseDown(Qt::RightButton);
    EXPECT_EQ(FillMode, 0);
    // Two answers are queued in the order they are used: the file name first, then the button of
    // the error message.
    ScriptedAnswers::pushText(folder + "/broken.bmp");
    ScriptedAnswers::push(mrOk);
    ColorDlg->Shape1MouseDown(Qt::RightButton);
    EXPECT_EQ(FillMode, 0);
    EXPECT_EQ(ShownDialogs().back().text, "読込エラー");
    ScriptedAnswers::pushText(folder + "/tile.BMP");
    ColorDlg->Shape1MouseDown(Qt::RightButton);
    EXPECT_EQ(FillMode, 1);
    ASSERT_NE(FillBitmap, nullptr);
    EXPECT_EQ(FillBitmap->image.pixelColor(1, 1), QColor(Qt::red));
    // No file name is queued here, because with a fill switched on the right click turns it off
    // instead of asking for a file.
    ColorDlg->Shape1MouseDown(Qt::RightButton);
    EXPECT_EQ(FillMode, 0);
    // A metafile shows in the sample too.
    TMetafile drawn;
    {
        // The canvas writes its records into the metafile when it is destroyed, so the inner block
        // has to end before the file is saved.
        TMetafileCanvas c(drawn);
        c.Brush.Color = clBlack;
        const TPoint corners[4] = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
        c.Polygon(corners, 4);
    }
    ASSERT_TRUE(drawn.SaveToFile(folder + "/fill.EMF", true, 10, 6));
    ScriptedAnswers::pushText(folder + "/fill.EMF");
    ColorDlg->Shape1MouseDown(Qt::RightButton);
    EXPECT_EQ(FillMode, 2);
    // The black polygon fills the whole picture, so the sample's centre is black at whatever size
    // it is drawn.
    const QImage sample = ColorDlg->Image1->pixmap().toImage();
    ASSERT_FALSE(sample.isNull());
    EXPECT_EQ(sample.pixelColor(sample.width() / 2, sample.height() / 2), QColor(Qt::black));
    std::filesystem::remove_all(folder);
}

TEST_F(PropertyPalette, TheButtonsStartTheFillAndTheHatchingAndGoBack) {
    ToolMode = 1;
    // The handler reads whether the button is down, so that is set before the click: down starts
    // the boundary fill, up returns to tool 1.
    ColorDlg->SpeedButton1->SetDown(true);
    ColorDlg->SpeedButton1Click();
    EXPECT_EQ(ToolMode, tmBoundaryFill);
    ColorDlg->SpeedButton1->SetDown(false);
    ColorDlg->SpeedButton1Click();
    EXPECT_EQ(ToolMode, 1);
    ColorDlg->SpeedButton2->SetDown(true);
    ColorDlg->SpeedButton2Click();
    EXPECT_EQ(ToolMode, tmHatching);
    // A right press opens the button's dialog, a second one while it is open nothing more.
    PaintDlgOpen = HatchDlgOpen = 0;
    ColorDlg->SpeedButton1MouseDown(Qt::RightButton);
    ASSERT_NE(PaintDlg, nullptr);
    // Kept to see that the second press leaves the same form in place instead of making another.
    TPaintDlg* paint = PaintDlg;
    EXPECT_EQ(PaintDlgOpen, 1);
    ColorDlg->SpeedButton1MouseDown(Qt::RightButton);
    EXPECT_EQ(PaintDlg, paint);
    HatchByMetafile = 1;
    ColorDlg->SpeedButton2MouseUp(Qt::RightButton);
    EXPECT_EQ(HatchDlgOpen, 1);
    EXPECT_EQ(HatchByType, 1);
    EXPECT_EQ(HatchByMetafile, 0);
    // Opening the dialog set this to 1. Cleared by hand, it shows that a press while the dialog is
    // open does not run the opening again.
    HatchByType = 0;
    ColorDlg->SpeedButton2MouseUp(Qt::RightButton);
    EXPECT_EQ(HatchByType, 0);
    // Either pointer may still be null, hence the test; the forms are closed so that they do not
    // stay open during the next steps.
    for (QWidget* form : std::initializer_list<QWidget*>{PaintDlg, HatchDlg})
        if (form) form->close();
    ColorDlg->show();
    // A right press on the title panel folds the palette to height 17, and the next one unfolds it
    // to 191.
    ColorDlg->Panel1MouseDown(Qt::RightButton, 5, 5);
    EXPECT_EQ(ColorDlg->height(), 17);
    ColorDlg->Panel1MouseDown(Qt::RightButton, 5, 5);
    EXPECT_EQ(ColorDlg->height(), 191);
}

TEST_F(PropertyPalette, ThePatternSampleAlternatesItsDialogsAndWantsAPickWhileChanging) {
    FillMode = 0;
    SwatchOpensGradation = 0;
    for (bool picker : {true, false, true}) {
        ColorDlg->Shape1MouseDown(Qt::LeftButton);
        EXPECT_EQ(paturnDlg->isVisible(), picker);
        EXPECT_EQ(GradationDlg->isVisible(), !picker);
        // Only the gradation dialog is hidden by hand, so on the second press the handler itself
        // has to close the picker.
        GradationDlg->hide();
    }
    // A pointer move over the drawing in between closes the picker and the next click opens it again.
    ASSERT_TRUE(paturnDlg->isVisible());
    w->Image1MouseMove({}, 5, 5);
    EXPECT_FALSE(paturnDlg->isVisible());
    // Since the picker had been closed, this press opens it again rather than going on to the
    // gradation dialog.
    ColorDlg->Shape1MouseDown(Qt::LeftButton);
    EXPECT_TRUE(paturnDlg->isVisible());
    paturnDlg->hide();
    // The activations of the shows and hides above settle first: the picker closes when another form takes it.
    processEvents();
    play("call ColorDlg.Panel4MouseDown.L\n");   // the sample's border
    EXPECT_TRUE(paturnDlg->isVisible());
    paturnDlg->hide();
    TDrawEntity& line = add(ekLine);
    changeAttributes({});
    FillPatternIndex = 12;
    ColorDlg->Shape1MouseDown(Qt::LeftButton);
    // With nothing picked the press opens no dialog, drops the pattern index set to 12 and asks
    // for a selection.
    EXPECT_EQ(FillPatternIndex, 0);
    EXPECT_EQ(StatusText(), "図形を先に選択してください。");
    EXPECT_FALSE(paturnDlg->isVisible());
    SelectEntity(line);
    ColorDlg->Shape1MouseDown(Qt::LeftButton);
    EXPECT_TRUE(paturnDlg->isVisible());
}

// User swatches, by settings key: Color2 is Shape17, Color6 Shape18, Color1 the no-colour Shape19.
constexpr TColor Pink = 8421631, Teal = 12615680;

TEST_F(PropertyPalette, ARightPressRedefinesAUserSwatchButNeverAsPureRed) {
    struct Row {
        TColor before;
        const char* answer;
        TColor after;
    } rows[] = {
        {Pink, "answer colour 255", 0x0000F7},
        {0x0000FF, "answer cancel", 0x0000F7},   // a stored pure red goes at the next redefinition
        {Pink, "answer colour 254", 254},
        {Pink, "answer colour 1193046", 1193046},
        {Pink, "answer cancel", Pink},
    };
    for (const Row& r : rows) {
        // The array counts from 0 and the settings keys from 1, so Color2 is entry 1. It is
        // written before the show so that the swatch can take it over.
        UserColours[1] = r.before;
        ShowColourPaletteFor(1, 162, 0, 0);
        // Emptied for each row so that the count below covers this row's dialog alone.
        ClearShownDialogs();
        play(std::string(r.answer) + "\ncall C_PaletDlg.Shape17MouseDown.R\n");
        EXPECT_EQ(UserColours[1], r.after) << r.answer;
        EXPECT_EQ(C_PaletDlg->Shape[17]->BrushColor(), r.after) << r.answer;
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_EQ(ShownDialogs()[0].kind, DialogKind::Colour);
    }
    EXPECT_EQ(PenColour, TColor(0)) << "a redefinition picks nothing";
    // While a part dialog's label holds the palette the right press hands the colour over.
    QLabel label;
    ShowColourPaletteForLabel(&label, 0, 0);
    ClearShownDialogs();
    play("call C_PaletDlg.Shape18MouseDown.R\n");
    // No colour dialog may appear here: the right press acts as a pick, and the label receives
    // Shape18's present colour.
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), toQColor(Teal));
}

TEST_F(PropertyPalette, AUserSwatchGivesItsColourToWhoeverOpenedThePalette) {
    EditCommand = ecNone;
    const TColor none = UserColourForm[0];
    // A null target means that the slot belongs to another opener or to none, so the pen, brush
    // and batch colours must all stay as set before the pick.
    struct Row {
        uint8_t slot;
        int shape;
        char button;
        int32_t pattern;
        TColor* target;
        TColor expected;
        bool closes;
    } rows[] = {
        {1, 17, 'L', 0, &PenColour, Pink, false},
        {1, 18, 'M', 0, &PenColour, Teal, false},
        {2, 17, 'L', 7, &BrushColour, Pink, false},
        {2, 19, 'L', 7, &BrushColour, none, false},
        {2, 18, 'L', 0, &BrushColour, Teal, false},
        {5, 17, 'L', 0, &BatchLineColor, Pink, true},
        {6, 17, 'L', 0, nullptr, 0, true},
        {8, 17, 'L', 0, nullptr, 0, true},
        {0, 17, 'L', 0, nullptr, 0, false},
        {4, 18, 'M', 0, &BackColour, Teal, false},   // last: the drawing takes it
    };
    // Picture 3 in grey differs from the picture 7 the rows use, so a tile left over from before
    // cannot pass for a new one.
    const TBitmap otherTile = PatternBrush(3, 0x808080);
    for (const Row& r : rows) {
        const std::string what = std::to_string(r.slot) + " Shape" + std::to_string(r.shape);
        // Each colour starts at 1, so a sum of 3 afterwards shows that the pick went to none of
        // them.
        PenColour = BrushColour = BatchLineColor = 1, BatchLineColorSet = 0;
        FillPatternImage = r.pattern;
        ColorDlg->Shape1->SetBrushBitmap(otherTile);
        ColorDlg->theBrushBitmap = otherTile;
        C_PaletDlg->hide();
        ShowColourPaletteFor(r.slot, 162, 0, 0);
        play("call C_PaletDlg.Shape" + std::to_string(r.shape) + "MouseDown." + r.button + "\n");
        if (r.target) EXPECT_EQ(*r.target, r.expected) << what;
        else EXPECT_EQ(PenColour + BrushColour + BatchLineColor, 3u) << what;
        EXPECT_EQ(C_PaletDlg->isVisible(), !r.closes) << what;
        EXPECT_EQ(BatchLineColorSet, r.slot == 5 ? 1 : 0) << what;
        if (r.slot != 2) continue;
        if (r.pattern == 0) {   // only the colour
            EXPECT_EQ(ColorDlg->theBrushBitmap.image, otherTile.image) << what;
        } else if (r.shape == 19) {
            // The no-colour swatch takes the tile off the sample, as the white system swatch does.
            EXPECT_TRUE(ColorDlg->Shape1->BrushBitmap().Empty()) << what;
        } else {
            // The tile is built anew in the picked user colour, and the sample and the palette's
            // own copy must agree.
            EXPECT_EQ(ColorDlg->theBrushBitmap.image, PatternBrush(7, r.expected).image) << what;
            EXPECT_EQ(ColorDlg->Shape1->BrushBitmap().image, PatternBrush(7, r.expected).image) << what;
        }
    }
}

TEST_F(PropertyPalette, InAttributeChangesAUserColourIsPendingAndListed) {
    TDrawEntity& line = add(ekLine);
    TDrawEntity& text = add(ekText);
    changeAttributes({&line});
    // Two recognisable values, compared again further down: picks for the change must not reach
    // the pen and brush of new entities.
    PenColour = 1, BrushColour = 2;
    play("call ColorDlg.Panel3Click\ncall C_PaletDlg.Shape17MouseDown.L\n");
    EXPECT_EQ(LineColourChangePending, 1);
    EXPECT_EQ(ChangeAttrNames[2], "線色");
    EXPECT_EQ(StatusText(), "線色を変更します。 確定:画面右ｸﾘｯｸ");
    // A line of brush style 2 without a pattern has no fill to change; a text has.
    ColorDlg->panel2Click();
    C_PaletDlg->UserShapeMouseDown(18, Qt::LeftButton);
    EXPECT_EQ(FillColourChangePending, 0);
    // The pick is remembered as the alternative brush colour even though no picked entity can use
    // it.
    EXPECT_EQ(BrushColourAlt, Teal);
    // Adding the text to the pick is enough: one entity with a fill makes the fill colour pending
    // for the whole change.
    changeAttributes({&line, &text});
    play("call ColorDlg.Panel3Click\ncall C_PaletDlg.Shape17MouseDown.L\n");
    ColorDlg->panel2Click();
    C_PaletDlg->UserShapeMouseDown(18, Qt::LeftButton);
    EXPECT_EQ(FillColourChangePending, 1);
    EXPECT_EQ(StatusText(), "線色,塗色を変更します。 確定:画面右ｸﾘｯｸ");
    EXPECT_EQ(PenColour, TColor(1));
    EXPECT_EQ(BrushColour, TColor(2));
    // Nothing picked: only the boxes change.
    changeAttributes({});
    SetStatusText("before");
    play("call ColorDlg.Panel3Click\ncall C_PaletDlg.Shape18MouseDown.L\n");
    // The box shows the picked colour although nothing is pending and the pen keeps its value.
    EXPECT_EQ(ColorDlg->Panel3->Color(), Teal);
    EXPECT_EQ(StatusText(), "before");
    EXPECT_EQ(PenColour, TColor(1));
}

TEST_F(PropertyPalette, AUserColourReachesANewLineAndAPickedLineUndoably) {
    play("call ColorDlg.Panel3Click\ncall C_PaletDlg.Shape17MouseDown.L\n"
         "call ToolDlg2.SelectLineTool\nclick L 100 100\nclick L 300 100\ncheck screen\n");
    const TDrawEntity* drawn = nullptr;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && e.Kind == ekLine) drawn = &e;
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Colour, Pink);
    // Added after the drawn line, this one comes later in the list, so the lookup below, which
    // keeps the last live line, reads it and not the drawn one.
    TDrawEntity& line = add(ekLine);
    changeAttributes({&line});
    play("call ColorDlg.Panel3Click\ncall C_PaletDlg.Shape18MouseDown.L\nclick R 390 290\ncheck screen\n");
    auto colourOfLast = [this] {
        TColor c = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Kind == ekLine) c = e.Colour;
        return c;
    };
    EXPECT_EQ(colourOfLast(), Teal);
    // The undo must bring back 0xFF, the colour the line was added with.
    w->UndoGo();
    play("check screen\n");
    EXPECT_EQ(colourOfLast(), TColor(0xFF));
}

TEST_F(PropertyPalette, TheBrightnessBarMovesTheSystemColoursByEighthsAndLeavesTheUserOnes) {
    // A positive shift moves a component by eighths of its distance to 255: 8 shifted by 7 is 8 +
    // 247 / 8 * 7 = 224.1, so 224. A negative one takes eighths of the value itself: 200 shifted
    // by -7 leaves 25. Exact halves go to the even number: 12 by -1 is 10.5 and gives 10, while 4
    // by -1 is 3.5 and gives 4.
    struct Row {
        uint8_t c;
        int k;
        uint8_t expected;
    } rows[] = {
        {200, 0, 200}, {0, 7, 223},   {8, 7, 224},    {255, -7, 32}, {200, -7, 25},
        {4, -1, 4},    {12, -1, 10},  {251, 1, 252},  {243, 1, 244},   // halves to even
    };
    for (const Row& r : rows) EXPECT_EQ(ShiftedComponent(r.c, r.k), r.expected) << int(r.c) << " " << r.k;
    C_PaletDlg->hide();
    ShowColourPaletteFor(1, 162, 0, 0);
    play("set C_PaletDlg.ScrollBar1.Position 1\n");
    EXPECT_EQ(SystemSwatchShift, -7);
    EXPECT_EQ(C_PaletDlg->Label1->text(), "-7");
    EXPECT_EQ(C_PaletDlg->Shape[1]->BrushColor(), TColor(0x202020));   // white keeps an eighth
    // User colours are left out of the shift.
    EXPECT_EQ(C_PaletDlg->Shape[17]->BrushColor(), Pink);
    play("set C_PaletDlg.ScrollBar1.Position 8\n");
    // The colours are worked out from the unshifted ones: were the darkened 0x202020 shifted
    // instead, white would not come back.
    EXPECT_EQ(C_PaletDlg->Shape[1]->BrushColor(), clWhite);
    EXPECT_EQ(C_PaletDlg->Shape[3]->BrushColor(), TColor(0x0000F7));
}

TEST_F(PropertyPalette, TheUserColoursAreKeptInTheSettingsFile) {
    const std::string dir = MakePrivateTempDir();
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/qelvra.ini";
    {
        std::ofstream f(path);
        // One ordinary colour, one negative value and one pure red; the other keys are missing on
        // purpose.
        f << "[Color]\nColor3=65280\nColor5=-1\nColor2=255\n";
    }
    // Fills every entry with a colour that is neither in the file nor expected, so the form's
    // defaults must really be written where a key is negative, as Color5, or absent, as Color7.
    UserColours.fill(0x123456);
    ReadProgramSettingsFile(path);
    EXPECT_EQ(C_PaletDlg->Shape[32]->BrushColor(), TColor(65280));
    EXPECT_EQ(C_PaletDlg->Shape[30]->BrushColor(), UserColourForm[4]);
    EXPECT_EQ(C_PaletDlg->Shape[27]->BrushColor(), UserColourForm[6]);
    EXPECT_EQ(C_PaletDlg->Shape[17]->BrushColor(), TColor(0x0000F7)) << "a stored pure red loads as 247";
    // Exit and start again: all sixteen come back to their swatches.
    for (size_t i = 0; i < 16; ++i) UserColours[i] = TColor(0x010203 * (i + 1));
    ASSERT_TRUE(WriteProgramSettingsFile(path));
    // Reset in between, so that the values can come from the file alone.
    UserColours = UserColourForm;
    ReadProgramSettingsFile(path);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(UserColours[size_t(i)], TColor(0x010203 * (i + 1))) << i;
        // Swatch numbers do not run in the order of the keys, so the shape is found through
        // UserSwatchShape.
        EXPECT_EQ(C_PaletDlg->Shape[UserSwatchShape(i)]->BrushColor(), UserColours[size_t(i)]) << i;
    }
    std::error_code ec;
    // With an error code given, a failed removal does not throw and cannot fail the test.
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

// In the attribute change the sample opens the dialog of the picked fill, set as the face has it.
TEST_F(PropertyPalette, InAttributeChangesTheSampleOpensThePickedFillsDialogAsTheFaceHasIt) {
    enum Fill { Bitmap, Metafile, Gradation };
    // The tile is in hundredths of a millimetre: 250 reads "2.5" and 1250 reads "12.5", while 100
    // leaves the box empty. The blend means different things by fill: 2 presses the transparent
    // button for the bitmap-filled text but not for the gradation face.
    struct Row {
        const char* what;
        uint8_t kind;
        Fill fill;
        uint8_t blend;
        int32_t tile;
        const char* size;    // the picture dialog's size box
        bool transparent;    // the button pressed
    };
    const Row rows[] = {
        {"a bitmap face tiled 2.5 mm", ekFilledCircle, Bitmap, 0, 250, "2.5", false},
        {"a transparent bitmap tiled 1 mm", ekFilledCircle, Bitmap, 4, 100, "", true},
        {"a bitmap-filled text", ekText, Bitmap, 2, 1250, "12.5", true},
        {"a metafile face", ekFilledCircle, Metafile, 0, 300, "3", false},
        {"a transparent gradation", ekFilledCircle, Gradation, 3, 0, "", true},
        {"a gradation with a transparent picture flag", ekFilledCircle, Gradation, 2, 0, "", false},
        {"a gradation-filled text", ekText, Gradation, 6, 0, "", true},
    };
    int32_t id = 700;
    TMetafileItem* metafileItem = nullptr;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new number for each row ties the entity to its picture, and it also colours the bitmap
        // or sets the metafile's height, so a picture left from an earlier row is recognised.
        ++id;
        const bool text = r.kind == ekText;
        TDrawEntity& e = add(r.kind, text ? TColor(id) : 0xFF);
        e.DrawMode = r.blend;
        if (text) {
            // A text keeps its fill kind in the low part of PolyIndex and the picture's number in
            // Colour; a face uses BrushStyle and FillColour for the same two things.
            e.PolyIndex = 5 * 16 + (r.fill == Bitmap ? 1 : r.fill == Metafile ? 2 : 4);
        } else {
            e.BrushStyle = r.fill == Bitmap ? 0 : r.fill == Metafile ? 1 : 3;
            e.FillColour = TColor(id);
        }
        TBitmap picture(QImage(3, 2, QImage::Format_RGB32));
        picture.image.fill(QColor(0, 0, id % 256));
        if (r.fill == Bitmap) {
            TBitmapItem b;
            b.Step = 1, b.TileMode = 2, b.PictureId = id, b.TileSize = r.tile, b.Bitmap = picture;
            DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, b));
        } else if (r.fill == Metafile) {
            TMetafileItem m;
            m.Step = 1, m.TileMode = 2, m.PictureId = id, m.TileSize = r.tile;
            m.Metafile.Width = 40, m.Metafile.Height = id;
            metafileItem = TMetafileItem::Init(nullptr, m);
            DrawingMetafiles[d]->Add(metafileItem);
        }
        // The dialogs and the change kind are cleared so that an earlier row cannot satisfy the
        // checks of this one.
        patternbitDlg->hide();
        GradationDlg->hide();
        PictureFillChangeKind = 0;
        changeAttributes({&e});
        ColorDlg->Shape1MouseDown(Qt::LeftButton);
        if (r.fill == Gradation) {
            EXPECT_TRUE(GradationDlg->isVisible());
            EXPECT_FALSE(patternbitDlg->isVisible());
            // The two buttons exclude each other, so both are checked.
            EXPECT_EQ(GradationDlg->Button2->Down(), r.transparent);
            EXPECT_EQ(GradationDlg->Button1->Down(), !r.transparent);
        } else {
            EXPECT_TRUE(patternbitDlg->isVisible());
            EXPECT_EQ(patternbitDlg->Edit1->text().toStdString(), r.size);
            EXPECT_EQ(PatternSizeText, r.size);   // what the right click takes
            EXPECT_EQ(PictureFillChangeKind, r.fill == Bitmap ? 1 : 2);
            if (r.fill == Bitmap) {
                ASSERT_NE(FillBitmap, nullptr);
                EXPECT_EQ(FillBitmap->image, picture.image);
                EXPECT_EQ(patternbitDlg->Button2->Down(), r.transparent);
                EXPECT_EQ(patternbitDlg->Button1->Down(), !r.transparent);
            } else {
                ASSERT_NE(FillMetafile, nullptr);
                EXPECT_NE(FillMetafile, &metafileItem->Metafile);   // a copy, held by value
                EXPECT_EQ(FillMetafile->Width, metafileItem->Metafile.Width);
                EXPECT_EQ(FillMetafile->Height, metafileItem->Metafile.Height);
            }
        }
        e.Step = -1;   // out of the next row's picks
    }
    patternbitDlg->hide();
    GradationDlg->hide();
}

TEST_F(PropertyPalette, TheGradationsColourBoxesTakeTheirPickAndThePaletteCloses) {
    // The slots do not follow the panels' numbers: 6 belongs to Panel3, 7 to Panel2 and 8 to
    // Panel4.
    for (const auto& [slot, box] : {std::pair{uint8_t(6), GradationDlg->Panel3}, std::pair{uint8_t(7), GradationDlg->Panel2},
                                    std::pair{uint8_t(8), GradationDlg->Panel4}}) {
        SCOPED_TRACE(slot);
        // White first, so the blue checked below can only come from the pick.
        box->SetColor(clWhite);
        swatch(slot, 9);
        EXPECT_EQ(box->Color(), TColor(0xFF0000));
        EXPECT_FALSE(C_PaletDlg->isVisible());
    }
}

// No pop-up over a swatch: its hint stands in status panel 0, as the sample's does.
TEST_F(PropertyPalette, HintsStandInTheStatusLine) {
    // sendEvent delivers the event before it returns, so the status panel can be read straight
    // after it.
    auto pointAt = [](QWidget* over) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(over, &enter);
        return TheMainWindow()->StatusPanel(0);
    };
    EXPECT_EQ(pointAt(C_PaletDlg->Shape[3]), "左ｸﾘｯｸ：色の選定、 右ｸﾘｯｸ：ｼｽﾃﾑ色の変更  ");
    EXPECT_TRUE(C_PaletDlg->Shape[3]->toolTip().isEmpty());
    paturnDlg->hide();
    // The hint names what a left click would open next: the pattern setting while the picker is
    // hidden, the gradation once it is shown.
    EXPECT_EQ(pointAt(ColorDlg->Shape1), "右ｸﾘｯｸ:BitMap読込;左ｸﾘｯｸ: ﾊﾟﾀｰﾝ設定");
    paturnDlg->show();
    EXPECT_EQ(pointAt(ColorDlg->Shape1), "右ｸﾘｯｸ:BitMap読込;左ｸﾘｯｸ: ｸﾞﾗﾃﾞｰｼｮﾝ設定");
    paturnDlg->hide();
}

// Before the pointer first comes over the pattern sample, it shows the
// picture's own hint; the pointer then rewrites it.
TEST_F(PropertyPalette, ThePatternSampleStartsWithThePicturesHint) {
    // The inner quotation marks belong to the expected text, because `state` prints strings within
    // them.
    const std::string startHint = "\"右ｸﾘｯｸ：BitMap読込； 左ｸﾘｯｸ：ﾊﾟﾀｰﾝ設定\"";
    EXPECT_EQ(play("state ColorDlg.Image1.Hint ColorDlg.Shape1.Hint\n"),
              "ColorDlg.Image1.Hint=" + startHint + "\nColorDlg.Shape1.Hint=" + startHint + "\n");
    paturnDlg->hide();
    ColorDlg->Image1MouseMove();
    // The rewritten hint says much the same as the first but with other punctuation, so the
    // comparison can tell that the move replaced it.
    EXPECT_EQ(play("state ColorDlg.Image1.Hint\n"), "ColorDlg.Image1.Hint=\"右ｸﾘｯｸ:BitMap読込;左ｸﾘｯｸ: ﾊﾟﾀｰﾝ設定\"\n");
}
