/*
 * Collects the six roof dimensions, keeps them as named presets and hands them to the roof section
 * tool. The fields function pairs each box with its preset key, and recall, registration and OK
 * all go through it. Presets hold the texts as typed; they become numbers only at OK, which stores
 * them in the Roof variables. Button1 asks for a name through RegisterPreset, while
 * RegisterRoofPreset does the writing. FoldedPlatePicture draws the labelled profile on its own,
 * without the dialog.
 */
#include "dialogs/yanedlg.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <array>
#include "dialogs/preset_file.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/paintbox.h"
#include "state/mainwindow.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"

using namespace optionform;

namespace {

// This must match the first entry of ComboBox9: registration writes the entry's text as the kind,
// and recall compares it with this one.
constexpr const char* kFoldedPlate = "折板";

// The fields with the keys a preset keeps their texts under.
std::array<std::pair<QLineEdit*, const char*>, 6> fields(const TYaneDlg& d) {
    // OKBtnClick and RegisterRoofPreset address these pairs by position, so the order L1 to L4,
    // T1, T2 must stay. It does not follow the box numbers: L4 is Edit1.
    return {{{d.Edit6, "L1"}, {d.Edit7, "L2"}, {d.Edit8, "L3"}, {d.Edit1, "L4"}, {d.Edit2, "T1"}, {d.Edit3, "T2"}}};
}

}  // namespace

std::string RoofPresetFile() { return PresetFilePath("Yane.Con"); }

TYaneDlg::TYaneDlg(QWidget* owner) : TPartDlg(owner, "YaneDlg", "屋根", &YaneDlgOpen) {
    Image1 = new TImage(this, "Image1");
    Image1->setGeometry(9, 9, 236, 118);
    OKBtn = Button(this, "OKBtn", "OK", 290, 8);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 290, 36);
    Label(this, "屋根種類呼び出し", 8, 136);
    ComboBox9 = Combo(this, "ComboBox9", "", {"折板", "瓦"}, 8, 154, 110);
    ComboBox9->setStyleSheet("background-color: yellow");
    // No kind is chosen at first, and Button1Click does nothing until one is.
    ComboBox9->setCurrentIndex(-1);
    Label(this, "登録呼び出し", 130, 136);
    ComboBox1 = Combo(this, "ComboBox1", "", {}, 130, 154, 150);
    Button1 = Button(this, "Button1", "登録", 290, 154);
    // Each row holds the address of a member pointer, so the loop below both creates the box and
    // sets the member.
    const struct {
        QLineEdit** box;
        const char *label, *name, *text;
        int left, top;
    } boxes[] = {{&Edit6, "L1=", "Edit6", "85", 8, 186},  {&Edit7, "L2=", "Edit7", "40", 8, 210},
                 {&Edit8, "L3=", "Edit8", "85", 8, 234},  {&Edit1, "L4=", "Edit1", "40", 190, 186},
                 {&Edit2, "T1=", "Edit2", "148", 190, 210}, {&Edit3, "T2=", "Edit3", "1.0", 190, 234}};
    for (const auto& b : boxes) {
        Label(this, b.label, b.left, b.top + 3);
        *b.box = Edit(this, b.name, b.text, b.left + 30, b.top, 100);
        Label(this, "mm", b.left + 134, b.top + 3);
    }
    ConnectGuarded(ComboBox9, &QComboBox::activated, this, [this](int) { ComboBox9Change(); });
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Finish(this, 378, 269, 151, OKBtn, CancelBtn);
    gazo_ = new TGazoDlg(this);
    YaneDlg = this;
}

TYaneDlg::~TYaneDlg() {
    if (YaneDlg == this) YaneDlg = nullptr;
}

void TYaneDlg::FormShow() { FillPresetBox(*ComboBox1, RoofPresetFile()); }

void TYaneDlg::ComboBox9Change() {
    // Choosing the second kind leaves the picture as it is.
    if (ComboBox9->currentIndex() != 0) return;
    Image1->SetPicture(TBitmap(gazo_->Image[FoldedPlatePictureImage]->pixmap().toImage()));
}

void TYaneDlg::ComboBox1Change() {
    const TIniFile ini(RoofPresetFile());
    const std::string name = ChosenPresetName(*ComboBox1, ini);
    if (name.empty()) return;
    if (ini.ReadString(name, "kind", "") == kFoldedPlate) {
        ComboBox9->setCurrentIndex(0);
        // Setting the index from code does not send the activated signal, so the picture has to be
        // updated by hand.
        ComboBox9Change();
    }
    for (const auto& [box, key] : fields(*this)) {
        // A missing or empty entry leaves the box's present text, so an incomplete preset changes
        // just the fields it has.
        const std::string v = ini.ReadString(name, key, "");
        if (!v.empty()) box->setText(QString::fromStdString(v));
    }
}

void TYaneDlg::Button1Click() {
    if (ComboBox9->currentIndex() < 0) return;
    RegisterPreset("屋根設定登録");
}

void TYaneDlg::OKBtnClick() {
    // The six are read before any is stored: a refused OK keeps them all.
    std::array<float, 6> v{};
    const auto f = fields(*this);
    // The first text that is not a number stops the loop, and the dialog stays open for
    // correction.
    for (size_t i = 0; i < f.size(); ++i)
        if (!PlainNumberIn(f[i].first->text().toStdString(), v[i])) {
            ShowMessage("実数値を入力してください。");
            return;
        }
    RoofL1 = v[0], RoofL2 = v[1], RoofL3 = v[2], RoofL4 = v[3], RoofT1 = v[4], RoofT2 = v[5];
    // In the 3D view the dimensions are already stored, but no tool starts; the status text says
    // so and the dialog still closes.
    if (Is3DView) SetStatusText("3Dでは描画できません。");
    else StartTool({tmRoofSection, ecNone, KeepValue, "pcbfts", "", "KentikuBtn7", "KentikuBtn"});
    close();
}

void TYaneDlg::CancelBtnClick() { close(); }

bool RegisterRoofPreset(TYaneDlg& d, const std::string& name) {
    if (!PresetNameIsNew(*d.ComboBox1, name)) return false;
    const auto f = fields(d);
    // The first four pairs are L1 to L4, so texts in T1 and T2 alone do not make a preset. True
    // here means the name was not refused, not that something was saved.
    if (f[0].first->text().isEmpty() && f[1].first->text().isEmpty() && f[2].first->text().isEmpty() &&
        f[3].first->text().isEmpty())
        return true;
    // The texts are written without a number check, which is left to OK after a recall.
    SaveNamedPreset(*d.ComboBox1, RoofPresetFile(), name, false, [&](TIniFile& ini) {
        ini.WriteString(name, "kind", d.ComboBox9->currentText().toStdString());
        for (const auto& [box, key] : f) ini.WriteString(name, key, box->text().toStdString());
    });
    return true;
}

TBitmap FoldedPlatePicture() {
    TBitmap b = WhitePicture(236, 118);
    TCanvas& c = *b.Canvas();
    c.Pen.Width = 3;
    // One and a half waves: L2 at the bottom, L3 rising, L4 on top, L1 falling.
    c.Polyline({{8, 70}, {40, 70}, {70, 30}, {102, 30}, {132, 70}, {164, 70}, {194, 30}, {226, 30}});
    c.Pen.Width = 1;
    c.Font.Log.lfHeight = 10;
    // The x values are the corners of the last wave above, so each dimension lies under its own
    // stretch. A label starts 6 left of the middle: L1 at (102 + 132) / 2 - 6 = 111.
    const struct {
        int x1, x2;
        const char* name;
    } chain[] = {{102, 132, "L1"}, {132, 164, "L2"}, {164, 194, "L3"}, {194, 226, "L4"}};
    for (const auto& d : chain) {
        c.MoveTo(d.x1, 96);
        c.LineTo(d.x2, 96);
        c.TextOut((d.x1 + d.x2) / 2 - 6, 100, d.name);
    }
    // T1 stands beside the height between y = 30 and y = 70, and T2 above the top plate at y = 30.
    c.TextOut(210, 46, "T1");
    c.TextOut(80, 12, "T2");
    return b;
}
