/*
 * Turns typed diameters into a figure held for placement. FormShow fills the preset list, and
 * choosing a preset copies its stored numbers into the boxes. OK evaluates the boxes one after
 * another into globals that outlive the form, then adds one or two circle records and passes the
 * total size to HoldOutline. BeginHeldOutline has to succeed before any record is added.
 */
#include "palettes/circledlg.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include "calc/keisan.h"
#include "dialogs/partframe.h"
#include "dialogs/setteitoroku.h"
#include "state/figure_settings.h"
#include "state/colour_settings.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/requests.h"
#include "state/band.h"
#include "figures/held_outline.h"

using namespace optionform;

std::string CirclePresetFile() { return PresetFilePath("En.Con"); }


TCircleDlg::TCircleDlg(QWidget* owner) : TOptionForm(owner, "CircleDlg", "円・楕円数値入力", &CircleDlgOpen) {
    Label(this, "X径=", 8, 12);
    Edit1 = Edit(this, "Edit1", "", 56, 8, 80);
    Label(this, "Y径=", 8, 40);
    Edit2 = Edit(this, "Edit2", "", 56, 36, 80);
    Label(this, "二重線ｵﾌｾｯﾄ値", 8, 68);
    Edit3 = Edit(this, "Edit3", "0", 104, 64, 56);
    Label(this, "登録呼び出し", 152, 12);
    ComboBox1 = Combo(this, "ComboBox1", "", {}, 152, 32, 120);
    ComboBox1->setStyleSheet("background-color: yellow");
    Label(this, "オフセット値", 8, 100);
    Label(this, "x=", 8, 124);
    Edit5 = Edit(this, "Edit5", "0", 28, 120, 56);
    Label(this, "y=", 92, 124);
    Edit6 = Edit(this, "Edit6", "0", 112, 120, 56);
    CheckBox1 = Check(this, "CheckBox1", "角度", 180, 120, 60);
    CheckBox1->setEnabled(false);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit5, Edit6}) e->setAttribute(Qt::WA_InputMethodEnabled, false);
    OKBtn = Button(this, "OKBtn", "OK", 8, 156);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 96, 156);
    Button2 = Button(this, "Button2", "登録", 184, 156);
    ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Qt emits activated only for a choice made by the user, so filling the list in FormShow does
    // not overwrite the boxes.
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    Finish(this, 288, 192, 127, OKBtn, CancelBtn);
    CircleDlg = this;
}

void TCircleDlg::FormShow() {
    FillPresetBox(*ComboBox1, CirclePresetFile());
}

void TCircleDlg::ComboBox1Change() {
    const TIniFile ini(CirclePresetFile());
    const std::string name = ChosenPresetName(*ComboBox1, ini);
    if (name.empty()) return;
    const std::pair<const char*, QLineEdit*> fields[] = {{"X", Edit1}, {"Y", Edit2}, {"nijusen", Edit3}};
    for (const auto& [key, box] : fields) {
        // Sizes are stored in tenths: 125 is shown as 12.5. The default of -1 marks a key that is
        // absent, and its box then keeps its text.
        const int v = ini.ReadInteger(name, key, -1);
        if (v != -1) box->setText(QString::fromStdString(ShownNumber(v / 10.0)));
    }
}

void TCircleDlg::Button2Click() {
    if (Edit1->text().isEmpty()) {
        ShowMessage("X,Y値を入力してください。");
        return;
    }
    ShowSetteiToroku("円・楕円 設定登録", this);
}

void TCircleDlg::OKBtnClick() {
    float x = 0, y = 0, inner = 0, ox = 0, oy = 0;
    // The result is true so that the call can stand behind && in the checks below: the message
    // appears only when ExpressionIn failed, and the handler then returns with the form still
    // open.
    auto fails = [] {
        ShowMessage("数値を入力してください。");
        return true;
    };
    // The sizes read before a box that is no number keep their new values.
    if (!ExpressionIn(Edit1, x) && fails()) return;
    CircleSizeX = x;
    // An empty Y box makes a circle, with Y taken from X.
    if (Edit2->text().isEmpty()) y = x;
    else if (!ExpressionIn(Edit2, y) && fails()) return;
    CircleSizeY = y;
    if (!ExpressionIn(Edit3, inner) && fails()) return;
    CircleDoubleOffset = inner;
    if (!ExpressionIn(Edit5, ox) && fails()) return;
    FigureOffsetX = ox;
    if (!ExpressionIn(Edit6, oy) && fails()) return;
    // The sign is turned, so a typed y of 5 is stored as -5.
    FigureOffsetY = -oy;
    // Without a drawing there is nothing to place into.
    if (!BeginHeldOutline()) return;
    FigureEntityTemplate.FillColour = int32_t(BrushColour);
    const double d = CircleDoubleOffset;
    AddHeldRecord(ekCircle, 0, 0, CircleSizeX, CircleSizeY);
    // For a figure of 100 by 60 and an offset of 5 the second record gets 5, 5, 95, 55. An offset
    // of 0 adds no second curve.
    if (d != 0) AddHeldRecord(ekCircle, d, d, CircleSizeX - d, CircleSizeY - d);
    HoldOutline(CircleSizeX, CircleSizeY);
    LineSelectMode = 0;
    close();
}

void TCircleDlg::CancelBtnClick() { close(); }
