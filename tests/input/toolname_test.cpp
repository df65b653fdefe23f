// The tool's name and the palette buttons after a tool was chosen: which
// button goes down and which come up, the name in Label7, the glyph of the
// variant, the auxiliary line type, and the order of the pick rows.
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <string>
#include <QComboBox>
#include <QLabel>
#include "dialogs/partdlgs.h"
#include "state/editstate.h"
#include "pointer/moveparts.h"
#include "state/movestate.h"
#include "pointer/palettebuttons.h"
#include "state/toolstate.h"
#include "palettes/colordlg.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/paintbox.h"
#include "support/app_fixture.h"
#include "view3d/sunshadow.h"
#include "window/mdichild.h"

namespace {

// The buttons whose state the sync sets; "fill" and "hatch" are the colour palette's.
const char* const kWatched[] = {"LineBtn",    "SikakuBtn", "EnkoBtn",    "EnBtn",      "JiyuBtn",   "PolyGBtn",
                                "SunpoBtn",   "KentikuBtn", "TextBtn",   "TrimBtn",    "SakujoBtn", "IdoBtn",
                                "FukushaBtn", "StretchBtn", "ZokuseiBtn", "HorakuBtn", "MentoriBtn", "UndoBtn",
                                "fill",       "hatch"};

// Two watched names are not palette lookups: "fill" and "hatch" stand for the buttons of ColorDlg,
// and every other name goes to PaletteButton. A name added to kWatched must resolve here, because
// the callers use the returned button at once.
TSpeedButton* watched(const std::string& name) {
    if (name == "fill") return ColorDlg->SpeedButton1;
    if (name == "hatch") return ColorDlg->SpeedButton2;
    return PaletteButton(name.c_str());
}

// The three mode values are assigned first and arrange runs after them, so arrange needs to set
// just the extra flags that decide between tools sharing the same modes.
struct Row {
    const char* name;
    int32_t toolMode, editCommand, editCommand2;
    std::function<void()> arrange;
    // The set sorts by character code, not in the order written: {"fill", "TextBtn"} starts with
    // "TextBtn", since capitals come before small letters. The glyph is checked on that first
    // button, so a row with glyphFrom needs the button in question to sort first.
    std::set<std::string> down;   // every watched button down before; these stay or go down
    const char* label;
    const char* glyphFrom;        // the holder whose glyph the first of `down` shows; nullptr: unchanged
};

// The four ecPickEntity rows together fix a precedence. With ShadowDataReady, TriangleAreaPick and
// ecArrow all set the sun shadow wins; without ShadowDataReady the arrow wins; without ecArrow the
// triangle area does; with none of them the pick is the base angle.
const Row kRows[] = {
    {"a circle from the menu keeps the circle button's glyph", tmCircle, ecNone, ecNone, nullptr, {"EnBtn"},
     "中心円", nullptr},
    {"the ellipse shows its variant's glyph", tmEllipse, ecNone, ecNone, nullptr, {"EnBtn"}, "中心楕円", "EnBtn5"},
    {"the distance measure is the polyline's", tmPolyline, ecMeasureDistance, ecNone, nullptr, {"SunpoBtn"},
     "距離測定", "SunpoBtn4"},
    {"fill presses the colour palette's button", tmBoundaryFill, ecNone, ecNone, nullptr, {"fill", "TextBtn"},
     "塗つぶし", nullptr},
    {"hatching likewise", tmHatching, ecNone, ecNone, nullptr, {"hatch", "TextBtn"}, "ハッチ", nullptr},
    {"a rectangle with its cut-out pending leaves the drawing palette", tmRectangle, ecNone, ecRectangleCutOut,
     nullptr,
     {"SakujoBtn", "LineBtn", "SikakuBtn", "EnkoBtn", "EnBtn", "JiyuBtn", "PolyGBtn", "SunpoBtn", "KentikuBtn",
      "TextBtn", "fill", "hatch"},
     "矩形切抜", nullptr},
    {"the area measure of the polygon: releases, then its pick row", tmPolygon, ecMeasureArea, ecNone, nullptr,
     {"SunpoBtn"}, "面積測定", "SunpoBtn5"},
    {"the move", tmEditCommand, ecMove, ecNone, nullptr, {"IdoBtn"}, "平行移動", nullptr},
    {"rotate-copy shows its glyph", tmEditCommand, ecRotateCopy, ecNone, nullptr, {"FukushaBtn"}, "回転複写",
     "FukushaBtn2"},
    {"the centre line is the drawing palette's", tmEditCommand, ecCentreLine, ecNone, nullptr, {"LineBtn", "UndoBtn"},
     "中心線", "LineBtn6"},
    {"the text sizes: no button, undo up", tmEditCommand, ecTextSize, ecNone, nullptr, {}, "文字サイズ一括変換",
     nullptr},
    {"the sun shadow comes first of the picks", tmEditCommand, ecPickEntity, ecArrow,
     [] { ShadowDataReady = TriangleAreaPick = 1; }, {"KentikuBtn", "ZokuseiBtn", "UndoBtn"}, "日影図", nullptr},
    {"then the arrow", tmEditCommand, ecPickEntity, ecArrow, [] { TriangleAreaPick = 1; },
     {"SunpoBtn", "ZokuseiBtn", "UndoBtn"}, "矢印", "SunpoBtn11"},
    {"then the base angle", tmEditCommand, ecPickEntity, ecNone, nullptr, {"ZokuseiBtn"}, "軸角取得", "ZokuseiBtn6"},
    {"then the triangle area", tmEditCommand, ecPickEntity, ecNone, [] { TriangleAreaPick = 1; },
     {"SunpoBtn", "ZokuseiBtn", "UndoBtn"}, "三斜計算", "SunpoBtn10"},
    {"the steel member while its dialog is open", tmEditCommand, ecNone, ecNone, [] { HasiraDlgOpen = 1; },
     {"KentikuBtn"}, "鉄骨部材", "KentikuBtn3"},
};

class ToolName : public DrawingWindowFixture, public ::testing::WithParamInterface<Row> {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        // Raised beforehand so that the later check for 0 proves that the sync itself cleared it.
        ToolDisplayStale = 1;
        // With every button pressed first, the set read back afterwards holds what the sync
        // pressed and also what it left alone. That is why the cut-out row expects twelve names:
        // the drawing palette is not released there.
        for (const char* name : kWatched) watched(name)->SetDown(true);
        // No row expects this text, so a label the sync never wrote fails the comparison.
        w->Label7->setText("old");
    }
};

// GoogleTest finds this overload through the namespace of Row, so the two must stay in the same
// namespace. It makes a failure print the row's title instead of raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

}  // namespace

TEST_P(ToolName, TheNextMoveShowsTheToolOnThePalettesAndInLabel7) {
    const Row& r = GetParam();
    ToolMode = r.toolMode;
    EditCommand = r.editCommand;
    EditCommand2 = r.editCommand2;
    if (r.arrange) r.arrange();
    // Null for a row that expects no button down. Such a row must leave glyphFrom null too,
    // because the glyph comparison with a holder uses this pointer.
    TSpeedButton* family = r.down.empty() ? nullptr : watched(*r.down.begin());
    // Taken before the sync, because rows without glyphFrom demand that the picture is still the
    // same afterwards.
    const QImage before = family ? family->Glyph() : QImage();
    ShowToolName(*w);
    EXPECT_EQ(ToolDisplayStale, 0);
    EXPECT_EQ(w->Label7->text().toStdString(), r.label);
    std::set<std::string> down;
    for (const char* name : kWatched)
        if (watched(name)->Down()) down.insert(name);
    EXPECT_EQ(down, r.down);
    if (r.glyphFrom) {
        EXPECT_EQ(family->Glyph(), PaletteButton(r.glyphFrom)->Glyph());
    } else if (family) {
        EXPECT_EQ(family->Glyph(), before);
    }
}

// Test names allow no spaces or punctuation, which the row titles contain, so the index serves as
// the name: the first row is Row0.
INSTANTIATE_TEST_SUITE_P(Table, ToolName, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) { return "Row" + std::to_string(i.index); });

// A separate fixture without the parameter and without the pressed buttons; each test arranges its
// own state.
class ToolNameSync : public DrawingWindowFixture {};

TEST_F(ToolNameSync, AGlyphEqualToTheHoldersIsNotCopiedAgain) {
    TSpeedButton* en = ToolDlg2->EnBtn;
    // copy() makes an image with the same pixels but a cache key of its own. The key can therefore
    // tell an untouched glyph from one assigned again, which comparing pixels could not.
    en->SetGlyph(ToolDlg2->EnBtn5->Glyph().copy());
    const qint64 own = en->Glyph().cacheKey();
    ToolMode = tmEllipse;
    ShowToolName(*w);
    EXPECT_EQ(en->Glyph().cacheKey(), own);
    ToolMode = tmInscribedEllipse;
    ShowToolName(*w);
    // Here the pictures differ, so the glyph is assigned. A QImage assignment shares the data, and
    // the button ends up with the holder's own key.
    EXPECT_EQ(en->Glyph().cacheKey(), ToolDlg2->EnBtn7->Glyph().cacheKey());
}

TEST_F(ToolNameSync, TheAuxiliaryLineTypeGivesWayToTheStyleOnlyForStylesUpToFour) {
    // Freehand with style 3 moves the box to 3, freehand with style 6 leaves it at 1, and the line
    // tool leaves both box and flag as they were. The flag is dropped in both freehand rows, even
    // where the box stays.
    const struct {
        int32_t mode, style;
        int box;
    } rows[] = {{tmFreehand, 3, 3}, {tmFreehand, 6, 1}, {tmLine, 2, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode * 10 + r.style);
        // Set again for each row, because the row before may have moved the box and cleared the
        // flag.
        ColorDlg->ComboBox3->setCurrentIndex(1);
        AuxLineTypeSelected = 1;
        LineStyle = r.style;
        ToolMode = r.mode;
        ShowToolName(*w);
        EXPECT_EQ(AuxLineTypeSelected, r.mode == tmLine ? 1 : 0) << "the line tool keeps the auxiliary type";
        EXPECT_EQ(ColorDlg->ComboBox3->currentIndex(), r.box);
    }
}

TEST_F(ToolNameSync, ADrawingToolDropsThePicksAndCommandsSetTheirOwnValues) {
    ToolMode = tmLine;
    EditCommand = ecNone;
    SelectionClickPending = SelectionDone = EditPicked = 1;
    ShowToolName(*w);
    EXPECT_EQ(SelectionClickPending + SelectionDone + EditPicked, 0);

    ToolMode = tmEditCommand;
    EditCommand = ecScaleFigure;
    InputPhase = 1;
    // The first call already cleared ToolDisplayStale, yet this one must still take effect:
    // ShowToolName does not test the flag, its caller does.
    ShowToolName(*w);
    EXPECT_EQ(InputPhase, 8) << "the band asks for the factor";

    EditCommand = ecChangeAttributes;
    // Any nonzero value would do here; the sum below is 0 once both are reset.
    ClickedGroupPanel = ClickedLayerPanel = 5;
    ShowToolName(*w);
    EXPECT_EQ(ClickedGroupPanel + ClickedLayerPanel, 0);
}

TEST_F(ToolNameSync, AMoveRunsTheSyncOnlyWhileTheDisplayIsStale) {
    w->resize(800, 600);
    w->image1->resize(600, 400);
    processEvents();
    ToolMode = tmArc;
    w->Label7->setText("old");
    // With the flag down the move must leave the label alone although ToolMode has changed. Code
    // that changes the tool must therefore raise the flag for the palettes to follow.
    ToolDisplayStale = 0;
    w->Image1MouseMove({}, 100, 100);
    EXPECT_EQ(w->Label7->text(), "old");
    ToolDisplayStale = 1;
    w->Image1MouseMove({}, 101, 100);
    EXPECT_EQ(w->Label7->text(), "円弧");
    EXPECT_TRUE(ToolDlg2->EnkoBtn->Down());
}
