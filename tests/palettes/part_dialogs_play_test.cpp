// The architecture fly-out's part dialogs played through their own modal
// loop, as a user fills them: the right press opens the dialog, the
// script's next lines type into it and press OK or ｷｬﾝｾﾙ, and the script goes
// on in the drawing window; OK keeps the value typed and chooses the tool,
// ｷｬﾝｾﾙ changes nothing.
#include <string>
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "support/play_fixture.h"

namespace {

using PartDialogPlay = PlayFixture;

constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";
constexpr const char* FlyOut = "call ToolDlg2.KentikuBtnMouseMove.12\n";

struct DialogCase {
    const char* button;   // the fly-out button whose right press opens the dialog
    const char* form;
    const char* typed;    // lines typed into the dialog
    const char* value;    // what the dialog sets, as `state` prints it
    int32_t tool;         // the tool its OK leaves chosen
};

const DialogCase dialogs[] = {
    {"KentikuBtn4", "KabeDlg", "type KabeDlg.Edit1 30\n", "WallBaseWidth=30", tmWall},
    {"KentikuBtn2", "DoorDlg", "type DoorDlg.Edit1 12\n", "DoorDims[0]=12", tmDoor},
    {"KentikuBtn10", "TateKaikoDlg", "set TateKaikoDlg.CheckBox2.Checked 1\ntype TateKaikoDlg.Edit1 80\n",
     "DoorDims[3]=80", tmSectionOpening},
    {"KentikuBtn6", "SugataDlg", "type SugataDlg.Edit1 9\n", "ElevationA=9", tmElevationTwoPane},
    {"KentikuBtn7", "YaneDlg", "type YaneDlg.Edit6 8\n", "RoofL1=8", tmRoofSection},
    {"KentikuBtn8", "StampDlg", "type StampDlg.Edit1 5\n", "StampCounter=4", tmStamp},
    {"KentikuBtn3", "HasiraDlg",
     "set HasiraDlg.ComboBox9.ItemIndex 0\ntype HasiraDlg.Edit1 150\ntype HasiraDlg.Edit2 75\n", "SteelMemberX=150",
     tmPlaceFigure},
};

}  // namespace

TEST_F(PartDialogPlay, TheDialogsRunTheirOwnLoopAndOKKeepsWhatWasTyped) {
    play(View);
    for (const DialogCase& c : dialogs) {
        SCOPED_TRACE(c.form);
        const std::string name = std::string(c.value).substr(0, std::string(c.value).find('='));
        const std::string open = std::string(FlyOut) + "answer dialog\ncall KentikuDlg." + c.button + "MouseDown.R\n" +
                                 c.typed;
        const std::string before = play("state " + name + "\n");
        EXPECT_EQ(play(open + "call " + c.form + ".CancelBtnClick\nstate " + name + "\n"), before);
        EXPECT_EQ(play(open + "call " + c.form + ".OKBtnClick\nstate " + name + " ToolMode\n"),
                  std::string(c.value) + "\nToolMode=" + std::to_string(c.tool) + "\n");
    }
}

// The wall chosen by the dialog's OK draws with the width typed into it.
TEST_F(PartDialogPlay, TheWallDrawsWithTheWidthTypedIntoItsDialog) {
    EXPECT_EQ(play(std::string(View) + FlyOut +
                   "answer dialog\ncall KentikuDlg.KentikuBtn4MouseDown.R\ntype KabeDlg.Edit1 30\n"
                   "call KabeDlg.OKBtnClick\n"
                   "move 90 100\nclick L 100 100\nmove 150 110\nmove 300 100\nclick L 300 100\ncheck screen\n"
                   "state E1.Y1 E2.Y1\n"),
              "E1.Y1=85\nE2.Y1=115\n");
}
