// The page and layer columns of the drawing window and the band's two boxes:
// states kept in the buttons' colours and the drawing's flags together, the
// current page and layer, the both-buttons switch, the attribute target,
// long-name hints, the column's place, the layer dialog and renaming.
#include <gtest/gtest.h>
#include <QFrame>
#include <QLineEdit>
#include "dialogs/layerdlg.h"
#include "input/attribute_changes.h"
#include "platform/panel.h"
#include "platform/sjis.h"
#include "render/renderstate.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/requests.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

// Drives the two button columns of a drawing window by calling its mouse, key and paint handlers
// directly, then compares buttons and boxes with the global tables behind them. Several tests run
// the same steps twice, for pages and then for layers, with a bool choosing the buttons, flags and
// box. The handlers count buttons from 1, while the tables, P_group and P_layer count from 0, so
// button 5 is index 4. Steps inside a test build on one another: what one press leaves is the
// starting state of the next.
const TShiftState Both = TShiftState(ssLeft) | ssRight;

class LayerColumns : public DrawingWindowFixture {
protected:
    // The base set-up comes first because the lines after it need w and d. Layer flags are reset
    // for all sixteen pages, as a test may change the current page and then work on that page's
    // layers: the left-click test ends its page pass on index 8 and runs its layer pass there.
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        for (int g = 0; g < 16; ++g) {
            GroupVisible[d][g] = 1;
            GroupReadOnly[d][g] = 0;
            LayerVisible[d][g].fill(1);
            LayerReadOnly[d][g].fill(0);
        }
        DrawingCurrentGroup[d] = DrawingCurrentLayer[d] = 0;
        w->FormPaint();
    }
    TPanel** buttons(bool layers) { return layers ? w->P_layer : w->P_group; }
    // Returns the table entry itself, with k counted from 0. Layer flags are found under
    // CurrentGroup, the page in use at the moment of the call, so the same k means another entry
    // once the page changes.
    uint8_t& visible(bool layers, int k) { return layers ? LayerVisible[d][CurrentGroup][k] : GroupVisible[d][k]; }
    uint8_t& readOnly(bool layers, int k) { return layers ? LayerReadOnly[d][CurrentGroup][k] : GroupReadOnly[d][k]; }
    uint8_t current(bool layers) const { return layers ? DrawingCurrentLayer[d] : DrawingCurrentGroup[d]; }
    void drop(bool layers) { layers ? w->Edit7MouseDown(Qt::LeftButton) : w->Edit6MouseDown(Qt::LeftButton); }
    void press(bool layers, int n, TShiftState s) { w->LayerButtonMouseDown(layers, n, s); }
    void release(bool layers, int n, Qt::MouseButton b) { w->LayerButtonMouseUp(layers, n, b); }
    // A click: the press and the release of one button.
    void click(bool layers, int n, Qt::MouseButton b) {
        press(layers, n, b == Qt::LeftButton ? TShiftState(ssLeft) : TShiftState(ssRight));
        release(layers, n, b);
    }
    // What a button shows and what the flags hold, as one word each.
    std::string shown(bool layers, int k) {
        // White ground is shared by two states, so the font colour has to tell display-only (red)
        // from hidden (silver). A mixed look, such as red on the column's own ground, gives "?"
        // and matches no expected word.
        const TPanel* b = buttons(layers)[k];
        const TColor ground = layers ? LayerColumnColour : GroupColumnColour;
        if (b->FontColor() == clBlack && b->Color() == ground) return "editable";
        if (b->FontColor() == clRed && b->Color() == clWhite) return "display-only";
        if (b->FontColor() == clSilver && b->Color() == clWhite) return "hidden";
        return "?";
    }
    // Stricter than StateOfFlags: an editable or hidden entry with its read-only flag still set
    // gives "?", so a state change has to clear that flag too. The box test builds hidden with
    // read-only 1 on purpose, and so it asks shown() and not expectState().
    std::string flags(bool layers, int k) {
        switch (StateOfFlags(visible(layers, k), readOnly(layers, k))) {
        case LayerState::Editable: return readOnly(layers, k) ? "?" : "editable";
        case LayerState::DisplayOnly: return "display-only";
        case LayerState::Hidden: return readOnly(layers, k) ? "?" : "hidden";
        }
        return "?";
    }
    void expectState(bool layers, int k, const std::string& state) {
        EXPECT_EQ(shown(layers, k), state) << (layers ? "layer " : "page ") << k;
        EXPECT_EQ(flags(layers, k), state) << (layers ? "layer " : "page ") << k;
    }
};

TEST_F(LayerColumns, RightClickStepsOneStateAndSparesTheCurrent) {
    for (bool layers : {false, true}) {
        SCOPED_TRACE(layers ? "layers" : "pages");
        drop(layers);
        DrawingModified[d] = 0;
        // Button 5: editable → hidden → display-only → editable.
        for (const char* next : {"hidden", "display-only", "editable"}) {
            ViewRebuild = 0;
            click(layers, 5, Qt::RightButton);
            expectState(layers, 4, next);
            EXPECT_EQ(ViewRebuild, 0) << "the drawing was rebuilt and painted";
            EXPECT_EQ(CacheBitmapStale, 1) << "the whole-paper view keeps the old states";
        }
        EXPECT_EQ(DrawingModified[d], 1);
        // The current one stays editable, though the drawing is redrawn.
        CacheBitmapStale = 0;
        // Button 1 is index 0, the current page or layer. The stale mark was cleared just before,
        // so finding it set shows that the click asks for a redraw even where the state is kept.
        click(layers, 1, Qt::RightButton);
        expectState(layers, 0, "editable");
        EXPECT_EQ(CacheBitmapStale, 1);
        // The middle button only refreshes.
        CacheBitmapStale = 0;
        press(layers, 7, TShiftState(ssMiddle));
        release(layers, 7, Qt::MiddleButton);
        expectState(layers, 6, "editable");
        EXPECT_EQ(CacheBitmapStale, 0);
    }
}

TEST_F(LayerColumns, LeftClickMakesOnlyAnEditableOneCurrent) {
    for (bool layers : {false, true}) {
        SCOPED_TRACE(layers ? "layers" : "pages");
        drop(layers);
        click(layers, 3, Qt::RightButton);   // hidden
        click(layers, 4, Qt::RightButton);
        click(layers, 4, Qt::RightButton);   // display-only
        for (int n : {3, 4}) {
            LayerPenSyncPending = 0;
            click(layers, n, Qt::LeftButton);
            EXPECT_EQ(current(layers), 0) << n;
            EXPECT_EQ(LayerPenSyncPending, 0) << n;
        }
        for (int n : {6, 6}) {   // the current one asks for the pen again
            LayerPenSyncPending = 0;
            click(layers, n, Qt::LeftButton);
            EXPECT_EQ(current(layers), 5);
            EXPECT_EQ(layers ? CurrentLayer : CurrentGroup, 5);
            EXPECT_EQ(LayerPenSyncPending, 1);
        }
        EXPECT_NE(w->P_group[0]->frameShape(), QFrame::Box);
        EXPECT_EQ(buttons(layers)[5]->frameShape(), QFrame::Box) << "the current one has the single-line border";
        // After a both-buttons press both releases only refresh.
        press(layers, 9, TShiftState(ssLeft));
        // The second press carries both flags, as when the right button goes down while the left
        // is still held. It makes index 8 current; the pen request is then cleared so that the
        // releases are judged by themselves, and the left one must not count as a plain left
        // click.
        press(layers, 9, Both);
        LayerPenSyncPending = 0;
        release(layers, 9, Qt::LeftButton);
        release(layers, 9, Qt::RightButton);
        EXPECT_EQ(current(layers), 8);
        EXPECT_EQ(LayerPenSyncPending, 0);
        expectState(layers, 8, "editable");
        expectState(layers, 0, "hidden");
        // Back to all editable for the other column.
        press(layers, 9, Both);
        press(layers, 9, Both);
        expectState(layers, 0, "editable");
    }
}

// While the fifteen others agree, a press takes them one state on, in the same order as a right
// click. The list holds four words to run past the point where the cycle closes, which leaves the
// others hidden for the mixture below. The checked indexes are both ends and both neighbours of
// the pressed one.
TEST_F(LayerColumns, BothButtonsSwitchTheOtherFifteenTogether) {
    for (bool layers : {false, true}) {
        SCOPED_TRACE(layers ? "layers" : "pages");
        drop(layers);
        LayerPenSyncPending = 0;
        for (const char* others : {"hidden", "display-only", "editable", "hidden"}) {
            CacheBitmapStale = 0;
            press(layers, 5, Both);
            EXPECT_EQ(ClickState, 1);
            EXPECT_EQ(CacheBitmapStale, 1);
            EXPECT_EQ(current(layers), 4);
            expectState(layers, 4, "editable");
            for (int k : {0, 3, 5, 15}) expectState(layers, k, others);
        }
        EXPECT_EQ(LayerPenSyncPending, 0) << "the pen keeps its line type and colour";
        // A mixture goes hidden; the pressed hidden one comes back editable and current.
        press(layers, 5, Both);   // the others display-only
        click(layers, 3, Qt::RightButton);   // display-only → editable
        // Here indexes 2 and 4 are editable and the others display-only. Index 1 becomes current
        // and editable, and index 4, current until now, is hidden with the rest.
        press(layers, 2, Both);
        expectState(layers, 1, "editable");
        for (int k : {0, 2, 4, 15}) expectState(layers, k, "hidden");
        EXPECT_EQ(current(layers), 1);
        // With a key or the middle button held nothing switches.
        for (TShiftFlag extra : {ssCtrl, ssShift, ssAlt, ssMiddle, ssDouble}) {
            ClickState = 1;
            press(layers, 9, Both | extra);
            EXPECT_EQ(ClickState, 0);
            expectState(layers, 8, "hidden");
            EXPECT_EQ(current(layers), 1);
        }
        press(layers, 2, Both);
        press(layers, 2, Both);   // all editable again
    }
}

TEST_F(LayerColumns, AttributeTargetNamesThePageOrLayerOfThePicks) {
    auto add = [this](uint8_t group, uint8_t layer, bool picked) {
        TDrawEntity& t = entityTemplate(ekLine, 1);
        t.X1 = 100, t.Y1 = 100, t.X2 = 200, t.Y2 = 100;
        t.Group = group, t.Layer = layer;
        t.Colour = picked ? PickColour : 0;
        AddEntityFromTemplate();
    };
    add(3, 2, true);
    add(5, 2, true);
    add(4, 7, false);
    ToolMode = tmEditCommand;
    EditCommand = ecChangeAttributes;
    ClearPendingAttributes();
    SetStatusText("");
    w->FormPaint();
    // Layer 3: every pick already there, whatever its page.
    click(true, 3, Qt::LeftButton);
    EXPECT_EQ(ClickedLayerPanel, 0);
    EXPECT_EQ(StatusText(), "");
    // Page 4 holds one of them; the other is to move there.
    click(false, 4, Qt::LeftButton);
    EXPECT_EQ(ClickedGroupPanel, 4);
    EXPECT_EQ(CurrentGroup, 0) << "the target does not become current";
    EXPECT_EQ(StatusText(), "ページを変更します。 確定:画面右ｸﾘｯｸ");
    click(true, 8, Qt::LeftButton);
    EXPECT_EQ(ClickedLayerPanel, 8);
    EXPECT_EQ(CurrentLayer, 0);
    EXPECT_EQ(StatusText(), "ページ,レイヤを変更します。 確定:画面右ｸﾘｯｸ");
    ClearPendingAttributes();
}

// The length that counts is in Shift-JIS bytes, with the three of " 1:" included, and 14 is the
// last that needs no hint. Five kanji give 3 + 10 = 13 and six give 3 + 12 = 15. Counted in UTF-8,
// five would already be 3 + 15 = 18 and would bring a hint.
TEST_F(LayerColumns, LongNamesShowAsHints) {
    const struct {
        const char* name;
        bool hint;
    } cases[] = {
        {"abcdefghijk", false},   // 14 bytes with " 1:"
        {"abcdefghijkl", true},   // 15
        {"一二三四五", false},     // 13
        {"一二三四五六", true},    // 15
    };
    for (const auto& c : cases) {
        DrawingGroupNames[d][0] = c.name;
        DrawingLayerNames[d][0][0] = c.name;
        w->FormPaint();
        for (bool layers : {false, true}) {
            w->LayerButtonMouseMove(layers, 1);
            EXPECT_EQ(buttons(layers)[0]->toolTip().toStdString(), c.hint ? std::string(" 1:") + c.name : "")
                << c.name;
        }
    }
}

TEST_F(LayerColumns, BoxesDropTheirColumnsAndOpenTheLayerDialog) {
    // Band at the bottom of a client 600 high, then at the right of one 900 wide.
    w->Panel2DblClick();
    w->resize(900, 600);
    ASSERT_EQ(w->height(), 600);
    drop(false);
    drop(true);
    EXPECT_EQ(w->Panel4->y(), 270);
    EXPECT_EQ(w->Panel3->y(), 230);
    EXPECT_EQ(w->Panel4->x(), w->Edit6->x());
    EXPECT_FALSE(w->Panel4->isHidden());
    EXPECT_FALSE(w->Edit6->isReadOnly());
    w->Panel2DblClick();
    w->Panel2DblClick();
    drop(true);
    EXPECT_EQ(w->Panel3->x(), 712);
    EXPECT_EQ(w->Panel3->y(), 0);

    // Hidden comes first, whatever read-only holds; the prompt under the hints is kept once.
    GroupVisible[d][2] = 0;
    GroupReadOnly[d][2] = 1;
    SetStatusText("始点を指示してください");
    // Emptied so that the next drop has to fill it. When the two later drops come, the status line
    // shows the hint instead of the prompt, and saving it then would lose the prompt.
    SavedStatusText = "";
    drop(false);
    EXPECT_EQ(shown(false, 2), "hidden");
    EXPECT_EQ(GroupReadOnly[d][2], 1) << "showing the column changes no flag";
    EXPECT_EQ(SavedStatusText, "始点を指示してください");
    EXPECT_EQ(StatusText(), "左右ボタン同時クリック：選択グループ外の一括表示、ロック、非表示の切り替え");
    drop(true);
    drop(false);
    EXPECT_EQ(SavedStatusText, "始点を指示してください");

    // The right press: this window's slot, page view from the page box, one dialog.
    CurrentDrawing = 0;
    w->Edit6MouseDown(Qt::RightButton);
    EXPECT_EQ(CurrentDrawing, d);
    ASSERT_NE(LayerDlg, nullptr);
    EXPECT_EQ(LayerDlgOpen, 1);
    EXPECT_EQ(PageView, 1) << "the dialog's activation takes up the request";
    EXPECT_EQ(PageViewRequest, 0);
    TLayerDlg* first = LayerDlg;
    w->Edit7MouseDown(Qt::RightButton);
    EXPECT_EQ(LayerDlg, first);
    EXPECT_EQ(PageViewRequest, 0);
    EXPECT_EQ(PageView, 1) << "the layer box leaves an open page view as it is";
    EXPECT_EQ(PreviewOffScreen, 1);
    LayerDlg->close();
}

// A typed prefix is dropped when it is the current page's or layer's own number, counted from 1,
// with a colon. On page index 2 that is "3:", so "3walls" and "7:walls" are names as they stand;
// "12:roof" loses its prefix on index 11 and keeps it on index 1. The box is then rewritten as
// number, colon and name.
TEST_F(LayerColumns, EnterRenamesTheCurrentPageOrLayer) {
    const struct {
        bool layers;
        int group, layer;
        const char* typed;
        const char* name;
        const char* box;
    } cases[] = {
        {false, 2, 0, "3:walls", "walls", "3:walls"},
        {false, 2, 0, "walls", "walls", "3:walls"},
        {false, 2, 0, "3walls", "3walls", "3:3walls"},
        {false, 2, 0, "7:walls", "7:walls", "3:7:walls"},
        {false, 2, 0, "", "", "3:"},
        {false, 11, 0, "12:roof", "roof", "12:roof"},
        {false, 1, 0, "12:roof", "12:roof", "2:12:roof"},
        {true, 4, 0, "1:grid", "grid", "1:grid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DrawingCurrentGroup[d] = uint8_t(c.group);
        DrawingCurrentLayer[d] = uint8_t(c.layer);
        // Reset for each row, since each is to mark the drawing modified. The second row types the
        // name the first one left, and that counts as a change too.
        DrawingModified[d] = 0;
        TemplateIniName = "plan.ini";
        w->FormPaint();
        QLineEdit* box = c.layers ? w->Edit7 : w->Edit6;
        drop(c.layers);
        box->setText(QString::fromStdString(c.typed));
        c.layers ? w->Edit7KeyDown(Qt::Key_Return) : w->Edit6KeyDown(Qt::Key_Return);
        if (c.layers) {
            EXPECT_EQ(DrawingLayerNames[d][c.group][c.layer], c.name);
            // LayerNames is one flat table whose layers start at entry 1: page index 4, layer
            // index 0 is 4 * 16 + 0 + 1 = 65. PageNames starts at 0.
            EXPECT_EQ(LayerNames[size_t(c.group * 16 + c.layer + 1)], c.name);
        } else {
            EXPECT_EQ(DrawingGroupNames[d][c.group], c.name);
            EXPECT_EQ(PageNames[size_t(c.group)], c.name);
        }
        EXPECT_EQ(box->text().toStdString(), c.box);
        EXPECT_EQ(DrawingModified[d], 1);
        EXPECT_EQ(TemplateIniName, "ファイル");
    }
    // Other keys, and Enter in a read-only box, change nothing.
    DrawingCurrentGroup[d] = 1;
    w->FormPaint();
    w->Edit6->setText("3:x");
    w->Edit6KeyDown(Qt::Key_A);
    w->Edit6->setReadOnly(true);
    w->Edit6KeyDown(Qt::Key_Return);
    EXPECT_EQ(DrawingGroupNames[d][1], "12:roof");
    // A name longer than the file keeps (254 bytes) is cut on a character
    // boundary, with a word.
    w->Edit6->setReadOnly(false);
    // The three single bytes make the limit fall inside a character: 254 - 3 = 251 leaves room for
    // 125 two-byte characters, 250 bytes, and so 253 are kept. The "2:" put in front is the
    // current page's own prefix and is not counted.
    std::string longName = "aaa";
    for (int i = 0; i < 200; ++i) longName += "壁";
    w->Edit6->setText(QString::fromStdString("2:" + longName));
    ClearShownDialogs();
    ScriptedAnswers::push(mrOk);
    w->Edit6KeyDown(Qt::Key_Return);
    EXPECT_EQ(SjisLength(DrawingGroupNames[d][1]), 253);
    ExpectShownOnly("文字数が多すぎます。");
}

}  // namespace
