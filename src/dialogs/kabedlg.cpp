#include "dialogs/kabedlg.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include "calc/keisan.h"
#include "dialogs/preset_file.h"
#include "palettes/tooldlg2.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/paintbox.h"
#include "platform/widgetcolor.h"
#include "state/band.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"

using namespace optionform;

namespace {

constexpr const char* kWidthRefused = "下地Wにはゼロ以外の正の実数を入力してください。";

// The finish thicknesses as the box shows them: the first alone when the
// second is 0, the first two when the third is 0, else all three.
QString finishText(const std::array<float, 4>& s) {
    auto two = [](float v) { return FloatToStrF(v, ffFixed, 15, 2); };
    std::string t = two(s[1]);
    if (s[2] != 0) {
        t += "+" + two(s[2]);
        if (s[3] != 0) t += "+" + two(s[3]);
    }
    return QString::fromStdString(t);
}

// Up to three plain numbers joined by "+"; a "+" opening a part is its sign,
// and what follows a third "+" is left alone. False when a part is no number,
// an empty one included.
bool finishesIn(const QLineEdit* box, std::array<float, 4>& out) {
    const std::string t = box->text().toStdString();
    out = {};
    size_t from = 0;
    for (int k = 1; k <= 3; ++k) {
        const size_t plus = t.find('+', from < t.size() && t[from] == '+' ? from + 1 : from);
        if (!PlainNumberIn(t.substr(from, plus == std::string::npos ? std::string::npos : plus - from), out[size_t(k)]))
            return false;
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    return true;
}

// The parts of a finish box as the preset file keeps them: split at each
// "+", the third taking the rest.
std::array<std::string, 3> finishParts(const std::string& t) {
    std::array<std::string, 3> parts;
    const size_t first = t.find('+');
    parts[0] = t.substr(0, first);
    if (first == std::string::npos) return parts;
    const size_t second = t.find('+', first + 1);
    parts[1] = t.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos) parts[2] = t.substr(second + 1);
    return parts;
}

std::string joinedFinish(const std::string& a, const std::string& b, const std::string& c) {
    if (b.empty()) return a;
    if (c.empty()) return a + "+" + b;
    return a + "+" + b + "+" + c;
}

// The value keys, each with the fixed section older files keep it in.
struct Key {
    const char* section;
    const char* name;
};
constexpr Key kKind{"Kabe", "KabeK"}, kWidth{"Sitaji", "SitajiW"}, kPitch{"Sitaji", "SitajiP"};
constexpr std::array<Key, 3> kOuter{{{"Siage", "Siage11"}, {"Siage", "Siage12"}, {"Siage", "Siage13"}}};
constexpr std::array<Key, 3> kInner{{{"Siage", "Siage21"}, {"Siage", "Siage22"}, {"Siage", "Siage23"}}};

void writeValues(TIniFile& ini, const TKabeDlg& d, const std::string* named) {
    auto section = [named](const Key& k) { return named ? *named : std::string(k.section); };
    ini.WriteInteger(section(kKind), kKind.name, kabe);
    ini.WriteString(section(kWidth), kWidth.name, d.Edit1->text().toStdString());
    if (!d.Edit2->text().isEmpty()) ini.WriteString(section(kPitch), kPitch.name, d.Edit2->text().toStdString());
    for (const auto& [box, keys] : {std::pair{d.Edit3, kOuter}, std::pair{d.Edit4, kInner}}) {
        const std::string t = box->text().toStdString();
        if (t.empty()) continue;
        const auto parts = finishParts(t);
        ini.WriteString(section(keys[0]), keys[0].name, parts[0]);
        const size_t first = t.find('+');
        if (first != std::string::npos) ini.WriteString(section(keys[1]), keys[1].name, parts[1]);
        if (first != std::string::npos && t.find('+', first + 1) != std::string::npos)
            ini.WriteString(section(keys[2]), keys[2].name, parts[2]);
    }
}

}  // namespace

std::string WallPresetFile() { return PresetFilePath("Kabe.Con"); }

TKabeDlg::TKabeDlg(QWidget* owner) : TPartDlg(owner, "KabeDlg", "壁", &KabeDlgOpen) {
    setWindowFlag(Qt::Tool);
    PaintBox1 = new TImage(this, "PaintBox1");
    PaintBox1->setGeometry(8, 8, 200, 120);
    ComboBox1 = Combo(this, "ComboBox1", "", {"軽鉄間仕切", "木造間仕切", "パネル（ブロック）"}, 216, 8, 176);
    ComboBox1->setStyleSheet("background-color: yellow");
    Label(this, "下地 W=", 216, 40);
    Edit1 = Edit(this, "Edit1", "", 280, 36, 88);
    Label(this, "mm", 372, 40);
    Label(this, "下地ピッチ ", 216, 64);
    Edit2 = Edit(this, "Edit2", "", 280, 60, 88);
    Label(this, "mm", 372, 64);
    Label5 = Label(this, "仕上（外）", 216, 88);
    Edit3 = Edit(this, "Edit3", "", 280, 84, 88);
    Label6 = Label(this, "mm", 372, 88);
    Label7 = Label(this, "仕上（内）", 216, 112);
    Edit4 = Edit(this, "Edit4", "", 280, 108, 88);
    Label8 = Label(this, "mm", 372, 112);
    CheckBox3 = Check(this, "CheckBox3", "線色のカスタマイズ", 8, 136, 140);
    Label9 = Label(this, "太線", 152, 138, 30);
    Label10 = Label(this, "中線", 184, 138, 30);
    Label11 = Label(this, "細線", 216, 138, 30);
    for (auto [l, name] : {std::pair{Label9, "Label9"}, std::pair{Label10, "Label10"}, std::pair{Label11, "Label11"}})
        l->setObjectName(name);
    AddLineColours(CheckBox3, {Label9, Label10, Label11});
    ComboBox2 = Combo(this, "ComboBox2", "", {}, 256, 136, 136);
    OKBtn = Button(this, "OKBtn", "OK", 8, 164);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 96, 164);
    Button1 = Button(this, "Button1", "登録", 184, 164);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->setAttribute(Qt::WA_InputMethodEnabled, false);
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    ConnectGuarded(ComboBox2, &QComboBox::activated, this, [this](int) { ComboBox2Change(); });
    ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Finish(this, 401, 197, 148, OKBtn, CancelBtn);
    KabeDlg = this;
}

void TKabeDlg::FormShow() {
    ComboBox1->setCurrentIndex(kabe <= 2 ? kabe : -1);
    Edit3->setVisible(kabe != 2);
    Edit4->setVisible(kabe != 2);
    Edit1->setText(QString::fromStdString(FloatToStrF(WallBaseWidth, ffFixed, 15, 2)));
    Edit2->setText(QString::fromStdString(FloatToStrF(sitajip, ffFixed, 15, 2)));
    Edit3->setText(finishText(siage1));
    Edit4->setText(finishText(siage2));
    FillPresetBox(*ComboBox2, WallPresetFile());
    KabeDraw();
}

void TKabeDlg::ComboBox1Change() {
    const int i = ComboBox1->currentIndex();
    if (i >= 0 && i <= 2) {
        kabe = uint8_t(i);
        for (QWidget* c : std::initializer_list<QWidget*>{Label5, Label6, Label7, Label8, Edit3, Edit4})
            c->setVisible(i != 2);
    }
    KabeDraw();
}

void TKabeDlg::ComboBox2Change() {
    const TIniFile ini(WallPresetFile());
    const std::string name = ChosenPresetName(*ComboBox2, ini);
    if (name.empty()) return;
    // A preset registered with its own section reads it; older files keep one set for every name.
    const bool own = ini.SectionExists(name);
    auto read = [&](const Key& k) { return ini.ReadString(own ? name : k.section, k.name, ""); };
    const int kind = ini.ReadInteger(own ? name : kKind.section, kKind.name, -1);
    if (kind != -1) kabe = uint8_t(kind);
    ComboBox1->setCurrentIndex(kabe <= 2 ? kabe : -1);
    for (const auto& [box, key] : {std::pair{Edit1, kWidth}, std::pair{Edit2, kPitch}}) {
        const std::string v = read(key);
        if (!v.empty()) box->setText(QString::fromStdString(v));
    }
    for (const auto& [box, keys] : {std::pair{Edit3, kOuter}, std::pair{Edit4, kInner}}) {
        const std::string a = read(keys[0]);
        if (!a.empty()) box->setText(QString::fromStdString(joinedFinish(a, read(keys[1]), read(keys[2]))));
    }
}

void TKabeDlg::Button1Click() {
    if (Edit1->text().isEmpty()) {
        ShowMessage(kWidthRefused);
        return;
    }
    RegisterPreset("壁設定登録");
    // The button closes the dialog as ｷｬﾝｾﾙ does, once the name is given.
    close();
}

void TKabeDlg::OKBtnClick() {
    // Every field is read before anything changes: a refused OK keeps all.
    float width = 0, pitch = 0;
    std::array<float, 4> outer = siage1, inner = siage2;
    const bool read = PlainNumberIn(Edit1->text().toStdString(), width);
    if (read && !(width > 0)) {
        ShowMessage(kWidthRefused);
    } else if (!read || !PlainNumberIn(Edit2->text().toStdString(), pitch) ||
               (kabe != 2 && (!finishesIn(Edit3, outer) || !finishesIn(Edit4, inner)))) {
        ShowMessage("入力エラー");
    } else {
        const auto colours = LineColoursChosen();
        ThickLineColour = colours[Thick], MediumLineColour = colours[Medium], ThinLineColour = colours[Thin];
        WallBaseWidth = width;
        sitajip = pitch;
        siage1 = outer;
        siage2 = inner;
        TypedSizePending = 0;
        StartTool({tmWall, ecNone, 1, "dbfts", "始点をクリックしてください。"});
        if (ToolDlg2) ToolDlg2->KentikuBtn->SetDown(true);
    }
    // OK ends the dialog whatever its handler found.
    close();
}

void TKabeDlg::CancelBtnClick() { close(); }

void TKabeDlg::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
    TPartDlg::changeEvent(e);
}

void TKabeDlg::KabeDraw() {
    TCanvas& c = *PaintBox1->Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect({0, 0, 200, 120});
    c.Pen = TPen{};
    auto line = [&c](int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    const int kind = ComboBox1->currentIndex();
    if (kind == 0 || kind == 1) {
        for (int y : {10, 20, 30, 70, 80, 90}) line(10, y, 160, y);
        if (kind == 1) line(30, 31, 50, 70), line(120, 31, 140, 70);
        c.Pen.Width = 2;
        for (int x : {30, 120}) {
            if (kind == 0) {
                c.Polyline({{x + 20, 40}, {x + 20, 31}, {x, 31}, {x, 70}, {x + 20, 70}, {x + 20, 60}});
            } else {
                c.Brush.Style = bsClear;
                c.Rectangle(x, 31, x + 20, 70);
            }
        }
    } else if (kind == 2) {
        line(10, 30, 160, 30), line(10, 70, 160, 70), line(50, 30, 50, 70), line(120, 30, 120, 70);
    }
    c.Pen = TPen{};
    c.Pen.Color = clGray;
    c.Pen.Style = psDashDot;
    line(5, 50, 165, 50);
    PaintBox1->Changed();
}

bool RegisterWallPreset(TKabeDlg& d, const std::string& name) {
    if (!PresetNameIsNew(*d.ComboBox2, name)) return false;
    SaveNamedPreset(*d.ComboBox2, WallPresetFile(), name, false, [&](TIniFile& ini) {
        writeValues(ini, d, nullptr);
        writeValues(ini, d, &name);
    });
    return true;
}
