// ｷｬﾝｾﾙ in the option dialogs whose fields store as they are changed: after
// sides typed, a kind or a size chosen, a value entered or a button pressed,
// every value is as it was before the dialog opened.
#include "support/play_fixture.h"

namespace {

using OptionCancelPlay = PlayFixture;

TEST_F(OptionCancelPlay, CancelKeepsNothingChangedInTheDialog) {
    const struct {
        const char* title;
        const char* open;
        const char* change;
        const char* cancel;
        const char* values;
    } cases[] = {
        {"面取設定: both sides typed, the kind chosen, the slanted side entered", "call TMDIChild.K60Click\n",
         "type kakuMenDlg.Edit1 35\ntype kakuMenDlg.Edit2 15\nfocus kakuMenDlg.Edit2\nkey Return\n"
         "set kakuMenDlg.ComboBox1.ItemIndex 1\nset kakuMenDlg.ComboBox1.ItemIndex 0\n"
         "set kakuMenDlg.RadioButton2.Checked 1\ntype kakuMenDlg.Edit3 12\nfocus kakuMenDlg.Edit3\nkey Return\n",
         "call kakuMenDlg.CancelBtnClick\n",
         "ChamferSide1 ChamferSide2 ChamferSlant ChamferCommand EditCommand ChamferByHypotenuse ActiveChamferSide2 "
         "ActiveChamferSlant"},
        {"連続数: 連続入力 and 配列 pressed", "call TMDIChild.Edit1DblClick\n",
         "call RenzokuDlg.SpeedButton1Click\ncall RenzokuDlg.SpeedButton3Click\n", "call RenzokuDlg.Button1Click\n",
         "ContinuousInput ArrayCopy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string state = std::string("state ") + c.values + "\n";
        const std::string before = play(state);
        const std::string changed = play(c.open + std::string(c.change) + state);
        EXPECT_NE(changed, before) << "the dialog changed nothing to take back";
        EXPECT_EQ(play(c.cancel + state), before);
    }
}

}  // namespace
