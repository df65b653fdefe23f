/*
 * Takes the sizes and frame type of a door and starts the tool that places it. The constructor
 * builds the controls and draws the explanatory section once. OK stores the sizes in the shared
 * opening and door settings, starts the tool with its prompt for a wall, and closes; the frame
 * type is stored as soon as it is chosen. Cancel just closes.
 */
#include "dialogs/doordlg.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include "palettes/tooldlg2.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "state/band.h"
#include "state/opening_settings.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"

using namespace optionform;

TDoorDlg::TDoorDlg(QWidget* owner) : TPartDlg(owner, "DoorDlg", "ドア", &DoorDlgOpen) {
    Image1 = new TImage(this, "Image1");
    Image1->setGeometry(8, 8, 118, 118);
    Label(this, "T1=", 140, 12);
    Edit1 = Edit(this, "Edit1", "10", 180, 8, 88);
    Label(this, "mm", 272, 12);
    Label(this, "X=", 140, 40);
    Edit2 = Edit(this, "Edit2", "25", 180, 36, 88);
    Label(this, "mm", 272, 40);
    Label(this, "Y=", 140, 68);
    Edit3 = Edit(this, "Edit3", "15", 180, 64, 88);
    Label(this, "mm", 272, 68);
    Label(this, "登録呼出", 140, 96);
    ComboBox1 = Combo(this, "ComboBox1", "S枠", {"S枠", "木枠", "三方枠"}, 200, 92, 100);
    ComboBox1->setStyleSheet("background-color: yellow");
    CheckBox1 = Check(this, "CheckBox1", "詳細表示", 140, 122, 120);
    OKBtn = Button(this, "OKBtn", "OK", 8, 150);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 96, 150);
    Button1 = Button(this, "Button1", "設定の保存", 184, 150);
    for (QLineEdit* e : {Edit1, Edit2, Edit3}) e->setAttribute(Qt::WA_InputMethodEnabled, false);
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    Finish(this, 378, 204, 146, OKBtn, CancelBtn);
    DrawSection();
    DoorDlg = this;
}

void TDoorDlg::ComboBox1Change() {
    // The index is 0, 1 or 2 in the order of the list; with nothing selected Qt gives -1, and the
    // former type stays.
    const int i = ComboBox1->currentIndex();
    if (i >= 0 && i <= 2) DoorFrameType = i;
}

void TDoorDlg::OKBtnClick() {
    ShowDetail = CheckBox1->isChecked() ? 1 : 0;
    std::array<float, 3> v{};
    // Reading stops at the first field that fails. The values read so far are then dropped, as the
    // other branch replaces the three together: 12 typed for T1 beside an unreadable X still ends
    // as 10, 25 and 15.
    const bool read = ExpressionIn(Edit1, v[0]) && ExpressionIn(Edit2, v[1]) && ExpressionIn(Edit3, v[2]);
    if (read) {
        for (size_t i = 0; i < 3; ++i) OpeningWork[i] = DoorDims[i] = v[i];
        DoorT1 = OpeningWork[0];
        DoorX = OpeningWork[1];
    } else {
        const std::array<float, 3> fallback{10, 25, 15};
        for (size_t i = 0; i < 3; ++i) OpeningWork[i] = DoorDims[i] = fallback[i];
        ShowMessage("実数値を入力してください。");
    }
    TypedSizePending = 0;
    // Reached after unreadable input too, so the tool then starts with the fallback sizes once the
    // message is dismissed.
    StartTool({tmDoor, ecNone, 4, "dbfts", "基準となる壁を選択してください。"});
    // The tool palette may not exist; the door tool starts without it.
    if (ToolDlg2) ToolDlg2->KentikuBtn->SetDown(true);
    close();
}

void TDoorDlg::CancelBtnClick() { close(); }

// The steel frame's section at a jamb: the flange T1 proud of the face and
// X into the wall, the stop Y into the opening.
void TDoorDlg::DrawSection() {
    TCanvas& c = *Image1->Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect({0, 0, 118, 118});
    c.Pen = TPen{};
    auto line = [&c](int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    for (int y : {30, 90}) line(4, y, 50, y);   // the wall's faces
    c.Pen.Width = 2;
    // Fixed pixels, not scaled to the typed values: T1 is the step from y 30 to 22, X the run from
    // x 30 to 50, and Y the run from x 50 to 66. The dimension lines at the end repeat these
    // spans, so they must change together with the outline.
    c.Polyline({{30, 30}, {30, 22}, {50, 22}, {50, 45}, {66, 45}, {66, 75}, {50, 75}, {50, 98}, {30, 98}, {30, 90}});
    c.Pen.Width = 1;
    c.Font.Log.lfHeight = 12;
    // Keeps the letters from painting a background box over the lines.
    c.SetBkMode(TRANSPARENT);
    c.TextOut(56, 14, "T1");
    c.TextOut(32, 104, "X");
    c.TextOut(70, 54, "Y");
    line(54, 22, 54, 30);
    line(30, 102, 50, 102);
    line(50, 60, 66, 60);
}
