// Text search and replace: which texts are found, the search marks and the
// attribute-change hand-over, the replace with its two undos.
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "store/drawings.h"
#include "state/attribute_changes.h"
#include "state/editstate.h"
#include "state/text_settings.h"
#include "state/toolstate.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "window/tikandlg.h"
#include "window/undo.h"

namespace {

// The colour a picked entity is shown in; its own colour waits in SavedColour meanwhile. Both
// constants are TColor values, with blue in the high byte.
constexpr TColor Picked = 0x8000FF;
constexpr TColor Blue = 0xFF0000;

// Sets up three blue texts "A" that must be found and, round them, one entity for each reason not
// to match: longer text, other kind, other text, deleted, undone.
class TextSearch : public DrawingWindowFixture {
public:
    void SetUp() override {
        // Stops the set-up here if the base one failed, since the window and slot used below would
        // not be there.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ToolMode = 1;
        const int32_t g = BeginDrawingOperation();
        for (int i = 0; i < 3; ++i) a.push_back(add(4, "A", g, Blue));
        ab = add(4, "AB", g);
        dimension = add(3, "A", g);
        b = add(4, "B", g);
        deleted = add(4, "A", -1);
        undone = add(4, "A", g + 1);   // above the generation: undone
        // Reset after the entities are in, so that a 1 later on can only come from the replace or
        // its undo.
        DrawingModified[d] = 0;
        pressMenu("&Edit", "文字の検索・置換");
        dlg = TikanDlg;
        ASSERT_NE(dlg, nullptr);
    }
    // Fills the shared template and has it added to the drawing. The pointer returned is the
    // drawing's entity, which lets the tests watch its text and colour change.
    TDrawEntity* add(uint8_t kind, const char* text, int32_t step, TColor colour = 0) {
        TDrawEntity& e = entityTemplate(kind, step);
        e.Text = text;
        e.Colour = colour;
        return AddEntityFromTemplate();
    }
    void find(const char* text) {
        // The first radio button chooses searching, the second in replace() replacing. Real clicks
        // are used so that the dialog's own handlers run as they do for a user.
        dlg->RadioButton1->click();
        dlg->Edit1->setText(text);
        dlg->Button1->click();
    }
    void replace(const char* from, const char* to) {
        dlg->RadioButton2->click();
        dlg->Edit1->setText(from);
        dlg->Edit2->setText(to);
        dlg->Button1->click();
    }
    std::string label() const { return dlg->Label3->text().toStdString(); }
    std::vector<std::string> texts(const std::vector<TDrawEntity*>& es) const {
        std::vector<std::string> out;
        for (auto* e : es) out.push_back(e->Text);
        return out;
    }
    // The order matters: the replace test compares the texts of this list position by position.
    std::vector<TDrawEntity*> others() const { return {ab, dimension, b, deleted, undone}; }

    TTikanDlg* dlg = nullptr;
    std::vector<TDrawEntity*> a;
    TDrawEntity *ab = nullptr, *dimension = nullptr, *b = nullptr, *deleted = nullptr, *undone = nullptr;
};

TEST_F(TextSearch, FindsWholeLiveTextsCaseSensitively) {
    EXPECT_EQ(dlg->windowTitle(), "文字の検索・置換");
    // Lower case finds nothing, and a search without a hit leaves the edit command at 0 and Undo
    // disabled.
    find("a");
    EXPECT_EQ(label(), "「a」を検出しませんでした。");
    EXPECT_EQ(EditCommand, 0);
    EXPECT_FALSE(dlg->Button2->isEnabled());

    find("A");
    EXPECT_EQ(label(), "3個の文字列を検出しました");
    for (auto* e : a) {
        EXPECT_EQ(e->Colour, Picked);
        EXPECT_EQ(e->SavedColour, Blue);
    }
    for (auto* e : others()) EXPECT_NE(e->Colour, Picked) << e->Text << " step " << e->Step;
    EXPECT_EQ(EditCommand, 23);
    // The tool in use before the search is remembered here, and Cancel goes back to it.
    EXPECT_EQ(PrevToolMode, 1);
    EXPECT_TRUE(dlg->Button2->isEnabled());
    EXPECT_EQ(FullRedrawPending, 1);

    // A second search keeps the texts' own colours.
    find("A");
    // The texts already have the picked colour by now. Saving it again would overwrite blue, and
    // Undo could no longer give it back.
    for (auto* e : a) EXPECT_EQ(e->SavedColour, Blue);
    // Editing the box clears the message; Undo takes the marks back.
    dlg->Edit1->setText("A");
    dlg->Edit1->setText("A ");
    EXPECT_EQ(label(), "");
    dlg->Edit1->setText("A");
    dlg->Button2->click();
    for (auto* e : a) EXPECT_EQ(e->Colour, Blue);
    EXPECT_EQ(EditCommand, 0);
    EXPECT_FALSE(dlg->Button2->isEnabled());
}

TEST_F(TextSearch, CloseKeepsTheMarksAndCancelGivesColoursBack) {
    find("A");
    dlg->OKBtn->click();
    processEvents();
    EXPECT_EQ(TikanDlg, nullptr) << "the dialog releases itself";
    for (auto* e : a) EXPECT_EQ(e->Colour, Picked);
    EXPECT_EQ(EditCommand, 23);

    pressMenu("&Edit", "文字の検索・置換");
    dlg = TikanDlg;
    ASSERT_NE(dlg, nullptr);
    a[0]->Colour = a[0]->SavedColour;   // one of them handed back by another command
    find("A");
    // Stands for a tool chosen after the search: Cancel has to return to the remembered tool 1,
    // not leave this one on.
    ToolMode = 20;
    dlg->CancelBtn->click();
    processEvents();
    EXPECT_EQ(TikanDlg, nullptr);
    for (auto* e : a) {
        EXPECT_EQ(e->Colour, Blue);
        // The saved colour is cleared along with the mark, so a later pick starts by saving
        // afresh.
        EXPECT_EQ(e->SavedColour, 0u);
    }
    EXPECT_EQ(EditCommand, 0);
    EXPECT_EQ(ToolMode, 1) << "the tool before the search";
}

TEST_F(TextSearch, ReplaceChangesExactlyTheMatchesAndItsUndoGivesThemBack) {
    const int32_t stepBefore = DrawingStep[d];
    replace("A", "B");
    EXPECT_EQ(label(), "3個の文字列を置換しました");
    EXPECT_EQ(texts(a), std::vector<std::string>(3, "B"));
    EXPECT_EQ(texts(others()), (std::vector<std::string>{"AB", "A", "B", "A", "A"}));
    EXPECT_EQ(DrawingModified[d], 1);
    EXPECT_EQ(DrawingStep[d], stepBefore + 1) << "the replace is an operation of its own";
    // After a replace the replacement box is locked until Undo, which enables it again and
    // disables itself.
    EXPECT_FALSE(dlg->Edit2->isEnabled());
    EXPECT_TRUE(dlg->Button2->isEnabled());

    // No reverse replacement: the text that held "B" before stays "B".
    dlg->Edit1->setText("X");
    // The box now holds "X", so the undo has to work from the texts it remembered and not from
    // what the dialog shows.
    dlg->Button2->click();
    EXPECT_EQ(texts(a), std::vector<std::string>(3, "A"));
    EXPECT_EQ(b->Text, "B");
    EXPECT_EQ(DrawingStep[d], stepBefore);
    EXPECT_TRUE(dlg->Edit2->isEnabled());
    EXPECT_FALSE(dlg->Button2->isEnabled());

    replace("Z", "B");
    EXPECT_EQ(label(), "「Z」を検出しませんでした。");
    // No match means no operation of its own, so no empty step is left for the drawing's undo to
    // go through.
    EXPECT_EQ(DrawingStep[d], stepBefore);
}

// The replace takes step stepBefore + 1 and the line the one after it, so two undos walk back over
// them in reverse order and end at stepBefore.
TEST_F(TextSearch, OneDrawingUndoTakesBackTheReplaceAsItsOwnStep) {
    const int32_t stepBefore = DrawingStep[d];
    replace("A", "B");
    dlg->OKBtn->click();
    processEvents();
    // A line drawn after the replace goes first, the replace with the next undo.
    entityTemplate(1, BeginDrawingOperation());
    TDrawEntity* line = AddEntityFromTemplate();
    // Cleared so that the check further down shows the undo itself marking the drawing as
    // modified.
    DrawingModified[d] = 0;

    w->UndoGo();
    EXPECT_FALSE(EntityLive(line->Step, d));
    EXPECT_EQ(texts(a), std::vector<std::string>(3, "B"));
    w->UndoGo();
    EXPECT_EQ(texts(a), std::vector<std::string>(3, "A"));
    EXPECT_EQ(b->Text, "B");
    EXPECT_EQ(DrawingStep[d], stepBefore);
    EXPECT_EQ(DrawingModified[d], 1);
    // Undoing the replace changes the texts only; the entities belong to an earlier step and must
    // not vanish with it.
    for (auto* e : a) EXPECT_TRUE(EntityLive(e->Step, d));
    // Redo makes the replace again, exactly over the same texts.
    w->SpeedButton2Click();
    EXPECT_EQ(texts(a), std::vector<std::string>(3, "B"));
    EXPECT_EQ(b->Text, "B");
}

TEST_F(TextSearch, ReplaceOfAClosedDrawingIsForgotten) {
    replace("A", "B");
    dlg->OKBtn->click();
    processEvents();
    DrawingModified[d] = 0;
    closeDrawing(w);
    makeDrawing();
    EXPECT_EQ(CurrentDrawing, d) << "the slot is used again";
    // The record of a replace must go with its drawing. Kept by slot number alone, it would be
    // applied to the new drawing that has taken over the slot.
    EXPECT_FALSE(UndoTextReplace(d));
}

}  // namespace

// Changes left pending by an attribute change that was left unconfirmed are
// not applied to the found texts: the find enters the command afresh.
TEST_F(TextSearch, FindingTextsForTheAttributeChangeDropsWhatWasLeftPending) {
    struct Marker {
        const char* name;
        uint8_t* value;
    };
    const Marker markers[] = {{"gradation", &GradationChangePending}, {"bitmap", &BitmapFillChangePending},
                              {"metafile", &MetafileFillChangePending}, {"pattern background", &PatternBackMode},
                              {"text", &TextContentChanged},           {"page", &ClickedGroupPanel}};
    // Set before the search, as a left-over would be. Entering command 23 has to clear each of
    // them.
    for (const Marker& m : markers) *m.value = 1;
    ChangeAttrNames[7] = "グラデーション";
    find("A");
    ASSERT_EQ(EditCommand, 23);
    for (const Marker& m : markers) EXPECT_EQ(*m.value, 0) << m.name;
    EXPECT_TRUE(ChangeAttrNames[7].empty());
    // A second find while the command is on keeps what the user chose meanwhile.
    AttrLineWidth = 3;
    find("A");
    EXPECT_EQ(AttrLineWidth, 3);
}
