// The architecture fly-out of the drawing palette: its buttons, the tools
// they start and the part dialogs their right presses run.
#include "dialogs/kabedlg.h"
#include "dialogs/doordlg.h"
#include "dialogs/hasiradlg.h"
#include "dialogs/kaidandlg.h"
#include "dialogs/sugatadlg.h"
#include "dialogs/yanedlg.h"
#include "dialogs/stampdlg.h"
#include "dialogs/partdlgs.h"
#include "dialogs/tatekaikodlg.h"
#include "dialogs/partframe.h"
#include "palettes/flyouts.h"
#include "state/mainwindow.h"
#include "state/opening_settings.h"
#include "state/part_settings.h"
#include "state/editstate.h"
#include "state/palette_settings.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "tools/annotation/textdlg.h"
#include "view3d/nitieidlg.h"

namespace {

using B = FlyoutButton;
constexpr uint16_t kRefusedHides = B::RefusedIn3D | B::HidesWhenRefused;

// A right press: the part's dialog, modally; the fly-out then closes.
template <class Form, Form*& Variable, uint8_t& Open> void partDialog() {
    RunPartDialog(Variable, Open);
    CloseFlyout(Flyout::Architecture);
}

void sectionOpeningSize() { DoorDims[0] = SectionOpeningDefault; }

// The door takes its last confirmed sizes while the detail is shown.
void doorSizes() {
    if (!ShowDetail) return;
    OpeningWork[0] = DoorT1;
    OpeningWork[1] = DoorX;
    for (size_t i = 0; i <= 2; ++i) DoorDims[i] = OpeningWork[i];
}

// The steel member is placed from its dialog: the left press only marks the
// choice, the right one lets the running step go before the dialog.
void steelMemberChosen() {
    TypedPointPending = 0;
    SetStatusText("");
    ToolSwitched = 1;
}
void steelMemberDialog() {
    PrevToolMode = ToolMode;
    ToolBusyFlag = FirstPointTaken = 0;
    DrawCancelPending = 1;
    partDialog<THasiraDlg, HasiraDlg, HasiraDlgOpen>();
}

// The stairs start from their dialog's OK; the button shows it.
void stairsDialog() {
    if (!KaidanDlgOpen) MenuForm(KaidanDlg, true);
    if (KaidanDlg) KaidanDlg->show();
}
void nothing() {}

void skyFactor() {
    ToolDisplayStale = 1;
    EditCommand = ecSkyFactor;
    ToolMode = tmEditCommand;
    ToolBusyFlag = 0;
    InputPhase = 1;
    TypedPointPending = 0;
    SelectionDone = EditPicked = 0;
    SetStatusText("対象図形（建築物）を選択してください。");
}

// Elevation kinds past the three known ones leave the tool as it is.
void fittingElevation() {
    ToolStart start = ToolRow(tmElevationTwoPane).start;
    start.toolMode = ElevationKind <= 2 ? tmElevationTwoPane + ElevationKind : KeepValue;
    start.editCommand = ecNone;
    start.flags = "pbfts";
    start.prompt = "窓の基点をクリックしてください。";
    start.flyout = start.family = nullptr;
    StartTool(start);
}

// The stamp's preview follows the pointer at once.
void stamp() {
    StartTool({tmStamp, ecNone, KeepValue, "pt", "左クリック：スタンプの描画、Shiftキー：基準点の変更"});
    ToolBusyFlag = FirstPointTaken = 1;
    CrosshairOffScreen = 1;
}
void stampDialog() { RunPartDialog(StampDlg, StampDlgOpen); }

// The leader's arrowhead gets a size when it has none.
void leader() {
    if (ArrowLength == 0 || ArrowWidth == 0) ArrowLength = 2, ArrowWidth = 1;
    StartTool({tmLeaderLine, ecNone, KeepValue, "pbfts",
               "文字を入力し、確定ボタンまたは閉じるボタンを押してください。"});
    PlaceTextDlg(60);
    if (TextDlg) TextDlg->show();
}

const ToolStart kWallStart = {tmWall, ecNone, 1, "", "始点をクリックしてください。(左)"};
const ToolStart kRoofStart = {tmRoofSection, ecNone, KeepValue, "", "基点をクリックしてください。"};
const ToolStart kStairsStart = {KeepValue, KeepValue, KeepValue, "", ""};

// Top row, then bottom row.
const FlyoutButton kTopRow[] = {
    {"KentikuBtn10", "断面開口（右クリック：詳細設定）", "tatekaiko_bmp", tmSectionOpening, ecNone, nullptr,
     kRefusedHides | B::RowEnd, sectionOpeningSize, partDialog<TTateKaikoDlg, TateKaikoDlg, TateKaikoDlgOpen>},
    {"KentikuBtn2", "ドア（右クリック：詳細設定）", "door_bmp", tmDoor, ecNone, nullptr, kRefusedHides, doorSizes,
     partDialog<TDoorDlg, DoorDlg, DoorDlgOpen>},
    {"KentikuBtn3", "鉄骨部材（右クリック：詳細設定）", "hasira_bmp", KeepValue, ecNone, nullptr, B::StaysOpen, nullptr,
     steelMemberDialog, steelMemberChosen},
    {"KentikuBtn4", "壁（右クリック：詳細設定）", "kabe_bmp", tmWall, ecNone, &kWallStart, kRefusedHides, nullptr,
     partDialog<TKabeDlg, KabeDlg, KabeDlgOpen>},
    {"KentikuBtn5", "階段", "kaidan_bmp", KeepValue, ecNone, &kStairsStart, kRefusedHides, stairsDialog, nothing},
    {"KentikuBtn12", "天空図", "tenku_bmp", tmEditCommand, ecSkyFactor, nullptr, B::OnlyItsPress | B::RowEnd, nullptr,
     nullptr, skyFactor},
};
const FlyoutButton kBottomRow[] = {
    {"KentikuBtn6", "建具姿（右クリック：詳細設定）", "sugata_bmp", tmElevationTwoPane, ecNone, nullptr, kRefusedHides,
     nullptr, partDialog<TSugataDlg, SugataDlg, SugataDlgOpen>, fittingElevation},
    {"KentikuBtn7", "屋根（右クリック：詳細設定）", "yane_bmp", tmRoofSection, ecNone, &kRoofStart, kRefusedHides, nullptr,
     partDialog<TYaneDlg, YaneDlg, YaneDlgOpen>},
    {"KentikuBtn8", "スタンプ（右クリック：詳細設定）", "stamp_bmp", tmStamp, ecNone, nullptr, kRefusedHides, nullptr,
     stampDialog, stamp},
    {"KentikuBtn9", "引き出し線", "hikidasi_bmp", tmLeaderLine, ecNone, nullptr, kRefusedHides, nullptr, nullptr,
     leader},
    // The sun shadow acts on release.
    {"KentikuBtn11", "日影図", "nitiei_bmp", tmEditCommand, ecNone, nullptr, B::OnlyItsPress, nullptr, nullptr,
     nothing},
    // The volume figure starts nothing.
    {"KentikuBtn13", "ボリューム図", "volume_bmp", KeepValue, ecNone, nullptr, B::OnlyItsPress, nullptr, nullptr,
     nothing},
};

}  // namespace

TKentikuDlg::TKentikuDlg(QWidget* owner) : TFlyout(owner, Flyout::Architecture) {
    const int tops[] = {2, 27};
    const int lefts[2][6] = {{0, 26, 51, 76, 101, 126}, {0, 25, 50, 76, 101, 126}};
    TSpeedButton** members[2][6] = {
        {&KentikuBtn10, &KentikuBtn2, &KentikuBtn3, &KentikuBtn4, &KentikuBtn5, &KentikuBtn12},
        {&KentikuBtn6, &KentikuBtn7, &KentikuBtn8, &KentikuBtn9, &KentikuBtn11, &KentikuBtn13}};
    const std::span<const FlyoutButton> rows[] = {kTopRow, kBottomRow};
    for (int r = 0; r < 2; ++r)
        for (size_t i = 0; i < rows[r].size(); ++i) *members[r][i] = AddButton(rows[r][i], lefts[r][i], tops[r]);
    KentikuBtn8->resize(26, KentikuBtn8->height());
    ConnectGuarded(KentikuBtn11, &TSpeedButton::mouseUp, this,
                   [this](Qt::MouseButton m, TShiftState, int, int) { KentikuBtn11MouseUp(m); });
}

void TKentikuDlg::KentikuBtn11MouseUp(Qt::MouseButton mouse) {
    if (NitieiDlg) NitieiDlg->show();
    // The start closes the fly-out; it goes once this event is handled.
    StartTool(SunShadowStart);
    AfterStart(mouse);
}
