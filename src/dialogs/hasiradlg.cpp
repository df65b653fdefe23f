/*
 * Builds the dialog for a steel section and turns its boxes into the shared SteelMember values
 * from which BuildSteelOutline makes the outline. The row of the kind box plus one is the kind
 * used throughout: 1 to 4 take typed sizes, 5 to 7 take a row from one of three catalogue lists.
 * Choosing a kind shows the controls it needs, and loading a preset goes through the same step
 * before it fills the boxes. OK reads the boxes in a fixed order, stores each as it goes, and
 * closes the dialog on every path. Presets keep sizes as whole tenths.
 */
#include "dialogs/hasiradlg.h"
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>
#include "dialogs/preset_file.h"
#include "dialogs/steel_catalogue.h"
#include "figures/steel_outline.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/paintbox.h"
#include "state/figure_settings.h"

using namespace optionform;

namespace {

constexpr const char* kItems[] = {"H型鋼", "T型鋼", "ボックス", "円柱", "溝型鋼", "アングル", "Cチャンネル"};
constexpr const char* kNoNumber = "数値を入力してください。";

// Kind 0 stands for no row chosen and is not typed either, so callers need no extra test for it.
bool typed(int kind) { return kind >= 1 && kind <= 4; }


// The row the user chose: a list that only took the focus has none.
int chosenRow(const QListWidget* list) {
    const auto chosen = list->selectedItems();
    // The -1 travels on: OK hands it to ApplySteelCatalogueRow, and a preset stores it as "Item".
    return chosen.isEmpty() ? -1 : list->row(chosen.first());
}

void navy(QLabel* l) { l->setStyleSheet("color: navy"); }

// The captions "X=", "Y=", "x=" and "y=".
void bold(QLabel* l) {
    QFont f(QString::fromUtf8("ＭＳ ゴシック"));
    f.setPixelSize(16);
    f.setBold(true);
    l->setFont(f);
}

}  // namespace

std::string SteelPresetFile() { return PresetFilePath("Tekkotu.Con"); }

THasiraDlg::THasiraDlg(QWidget* owner) : TPartDlg(owner, "HasiraDlg", "鉄骨部材", &HasiraDlgOpen) {
    QFont face(QString::fromUtf8("ＭＳ Ｐゴシック"));
    face.setPixelSize(12);
    setFont(face);
    Panel10 = new QFrame(this);
    Panel10->setObjectName("Panel10");
    Panel10->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel10->setGeometry(4, 13, 120, 120);
    Image1 = new TImage(Panel10, "Image1");
    Image1->setGeometry(1, 1, 118, 118);
    Label11 = Label(this, "部材呼び出し", 5, 163);
    ComboBox9 = Combo(this, "ComboBox9", "", {}, 12, 180, 98);
    for (const char* item : kItems) ComboBox9->addItem(QString::fromUtf8(item));
    ComboBox9->setCurrentIndex(-1);
    ComboBox9->setStyleSheet("background-color: yellow");
    Label6 = Label(this, "登録呼び出し", 5, 203);
    ComboBox1 = Combo(this, "ComboBox1", "", {}, 12, 220, 98);
    // The table holds the addresses of the member pointers, because the widgets do not exist until
    // the loop below makes them.
    const struct {
        QLabel **label, **unit;
        QLineEdit** edit;
        const char *caption, *name, *unitName, *text;
        int labelLeft, labelTop, editTop, unitTop;
    } rows[] = {
        {&Label1, &Label10, &Edit1, "X=", "Edit1", "Label10", "", 134, 17, 14, 21},
        {&Label2, &Label12, &Edit2, "Y=", "Edit2", "Label12", "", 134, 40, 38, 44},
        {&Label7, &Label13, &Edit6, "T1=", "Edit6", "Label13", "", 135, 70, 66, 72},
        {&Label8, &Label14, &Edit7, "T2=", "Edit7", "Label14", "", 135, 96, 90, 96},
        {&Label9, &Label15, &Edit8, "R=", "Edit8", "Label15", "", 136, 120, 114, 120},
        {&Label3, &Label16, &Edit3, "x=", "Edit3", "Label16", "0", 134, 160, 158, 165},
        {&Label4, &Label17, &Edit4, "y=", "Edit4", "Label17", "0", 134, 184, 182, 189},
    };
    for (const auto& r : rows) {
        *r.label = Label(this, r.caption, r.labelLeft, r.labelTop);
        *r.edit = Edit(this, r.name, r.text, 156, r.editTop, 74);
        (*r.edit)->setAttribute(Qt::WA_InputMethodEnabled, false);
        *r.unit = Label(this, "mm", 233, r.unitTop);
        (*r.unit)->setObjectName(r.unitName);
    }
    for (QLabel* l : {Label1, Label2, Label3, Label4}) bold(l);
    Label5 = Label(this, "オフセット値", 134, 144);
    for (QLabel* l : {Label11, Label6, Label5}) navy(l);
    // The pairing of list and kind must match CatalogueList, or a kind would show another kind's
    // sizes.
    const std::pair<QListWidget**, int> lists[] = {{&ListBox1, 7}, {&ListBox2, 5}, {&ListBox3, 6}};
    int n = 1;
    for (const auto& [list, kind] : lists) {
        *list = new QListWidget(this);
        (*list)->setObjectName(QString("ListBox%1").arg(n++));
        // Rows go in catalogue order, so a list row is also the catalogue's row number. Presets
        // store that number: a reordered catalogue would make saved presets pick other sizes.
        for (const SteelCatalogueRow& row : SteelCatalogue(kind)) (*list)->addItem(QString::fromUtf8(row.text));
        (*list)->setCurrentRow(-1);
        (*list)->hide();
    }
    OKBtn = Button(this, "OKBtn", "OK", 266, 7);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 266, 34);
    Button2 = Button(this, "Button2", "登録", 266, 210);
    // Qt sends activated for a choice by the user and not for setCurrentIndex. A preset that sets
    // the kind therefore does not run ComboBox9Click, which would clear the preset flag.
    ConnectGuarded(ComboBox9, &QComboBox::activated, this, [this](int) {
        ComboBox9Click();
        ComboBox9Change();
    });
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Finish(this, 346, 245, 147, OKBtn, CancelBtn);
    // ComboBox9Change takes the section pictures from this holder.
    GazoDlg = new TGazoDlg(this);
    HasiraDlg = this;
}

QListWidget* THasiraDlg::CatalogueList(int kind) const {
    return kind == 5 ? ListBox2 : kind == 6 ? ListBox3 : kind == 7 ? ListBox1 : nullptr;
}

void THasiraDlg::FormShow() {
    // The lists can share one place, over the X and Y rows, because ComboBox9Change shows at most
    // one of them and hides those rows when it does.
    for (QListWidget* l : {ListBox1, ListBox2, ListBox3}) l->setGeometry(136, 14, 122, 50);
    FillPresetBox(*ComboBox1, SteelPresetFile());
}

// Must run before ComboBox9Change, which reads the flag to decide whether the preset's name stays.
void THasiraDlg::ComboBox9Click() { SteelMemberFromPreset = 0; }

void THasiraDlg::ComboBox9Change() {
    // A kind chosen by hand no longer belongs to the preset named in the box, so that name is
    // dropped; a preset being loaded keeps it.
    if (!SteelMemberFromPreset) ComboBox1->setCurrentIndex(-1);
    const int kind = ComboBox9->currentIndex() + 1;
    if (kind < 1 || kind > 7) return;
    if (GazoDlg) Image1->SetPicture(TBitmap(GazoDlg->Image[size_t(SteelPictureImage(kind))]->pixmap().toImage()));
    const bool sized = typed(kind);
    for (QWidget* c : std::initializer_list<QWidget*>{Label1, Edit1, Label10, Label2, Edit2, Label12, Label7, Edit6,
                                                      Label13, Label6, ComboBox1, Button2})
        c->setVisible(sized);
    // Kinds 1 and 2 show T2 and R, kind 3 shows R alone and kind 4 neither.
    for (QWidget* c : std::initializer_list<QWidget*>{Label8, Edit7, Label14}) c->setVisible(kind <= 2);
    for (QWidget* c : std::initializer_list<QWidget*>{Label9, Edit8, Label15}) c->setVisible(kind <= 3);
    for (int k = 5; k <= 7; ++k) CatalogueList(k)->setVisible(k == kind);
    // The kind is stored at the choice already, not only at OK.
    SteelMemberKind = uint8_t(kind);
}

void THasiraDlg::ComboBox1Change() {
    const TIniFile ini(SteelPresetFile());
    const std::string name = ChosenPresetName(*ComboBox1, ini);
    if (name.empty()) return;
    const int buzai = ini.ReadInteger(name, "Buzai", -1);
    // "Buzai" counts from 0, one below the kind: 2 selects "ボックス", which is kind 3. A missing or
    // outlying number leaves the kind as it was.
    if (buzai >= 0 && buzai <= 6) ComboBox9->setCurrentIndex(buzai);
    // Set before the call, or ComboBox9Change would clear the preset the user has just chosen.
    SteelMemberFromPreset = 1;
    ComboBox9Change();
    const int kind = ComboBox9->currentIndex() + 1;
    if (QListWidget* list = CatalogueList(kind)) {
        const int row = ini.ReadInteger(name, "Item", -1);
        if (row >= 0 && row < list->count()) list->setCurrentRow(row);
        return;
    }
    if (!typed(kind)) return;
    // A null box marks a size this kind does not have; its key is not read.
    const std::pair<const char*, QLineEdit*> keys[] = {
        {"X", Edit1}, {"Y", Edit2}, {"T1", Edit6}, {"T2", kind <= 2 ? Edit7 : nullptr}, {"R", kind <= 3 ? Edit8 : nullptr}};
    for (const auto& [key, box] : keys) {
        const int v = box ? ini.ReadInteger(name, key, -1) : -1;
        // A stored 125 is shown as 12.5. A missing key reads as -1 and leaves the text in the box
        // alone.
        if (v != -1) box->setText(QString::fromStdString(ShownNumber(v / 10.0)));
    }
}

void THasiraDlg::Button2Click() {
    if (ComboBox9->currentIndex() < 0) return;
    RegisterPreset("鉄骨部材設定登録");
}

void THasiraDlg::OKBtnClick() {
    // OK ends the dialog whatever it found.
    struct Closing {
        THasiraDlg* d;
        // Runs on each return below, after the message has been shown or the outline built.
        ~Closing() { d->close(); }
    } closing{this};
    const int kind = ComboBox9->currentIndex() + 1;
    if (kind < 1 || kind > 7) {
        ShowMessage("部材を選択してください。");
        return;
    }
    SteelMemberKind = uint8_t(kind);
    // Each box goes into its variable as it is read: those before a refused
    // one keep their new values.
    auto refused = [] {
        // Returning true lets the call stand behind && in the tests below: it runs only when a
        // read failed, and then the handler returns.
        ShowMessage(kNoNumber);
        return true;
    };
    if (typed(kind)) {
        if (!SizeIn(Edit1, 0, SteelMemberX) && refused()) return;
        // X has to be read first, since its new value is passed to the read of Y.
        if (!SizeIn(Edit2, SteelMemberX, SteelMemberY) && refused()) return;
        if (!SizeIn(Edit6, 0, SteelMemberT1) && refused()) return;
        if (!SizeIn(Edit7, 0, SteelMemberT2) && refused()) return;
        // "R=" takes a plain number only.
        if (Edit8->text().isEmpty()) SteelMemberR = 0;
        else if (!PlainNumberIn(Edit8->text().toStdString(), SteelMemberR) && refused()) return;
    }
    double ox = 0, oy = 0;
    if (!SizeIn(Edit3, 0, ox) && refused()) return;
    FigureOffsetX = float(ox);
    if (!SizeIn(Edit4, 0, oy) && refused()) return;
    // Typed upward, stored downward; a zero stays a plain zero.
    FigureOffsetY = float(oy == 0 ? 0 : -oy);
    // The round section has a single size, so a Y of 50 beside an X of 100 is replaced by 100.
    if (kind == 4) SteelMemberY = SteelMemberX;
    if (QListWidget* list = CatalogueList(kind)) {
        // A size the user never chose is not built from whatever came before.
        if (!ApplySteelCatalogueRow(kind, chosenRow(list))) {
            ShowMessage("部材を選択してください。");
            return;
        }
        // R follows the thickness of the applied row: a T2 of 3 gives an R of 6.
        if (kind == 7) SteelMemberR = 2 * SteelMemberT2;
    }
    // Each refusal returns earlier, so the outline is built only from a full set of values.
    BuildSteelOutline();
}

void THasiraDlg::CancelBtnClick() { close(); }

// The result speaks of the name alone: true also comes back when nothing was saved for want of a
// kind or a readable size.
bool RegisterSteelPreset(THasiraDlg& d, const std::string& name) {
    if (!PresetNameIsNew(*d.ComboBox1, name)) return false;
    const int item = d.ComboBox9->currentIndex(), kind = item + 1;
    bool chosen = false;
    for (QListWidget* l : {d.ListBox1, d.ListBox2, d.ListBox3}) chosen = chosen || chosenRow(l) >= 0;
    if (item < 0 || (d.Edit1->text().isEmpty() && !chosen)) return true;
    // Every size is read before anything is written.
    std::vector<std::pair<const char*, int>> values{{"Buzai", item}};
    if (QListWidget* list = d.CatalogueList(kind)) values.emplace_back("Item", chosenRow(list));
    if (typed(kind)) {
        // An empty box takes the given fallback, while text that cannot be read gives no value and
        // ends the saving.
        auto tenthsOr = [](const QLineEdit* box, std::optional<int> empty) {
            return box->text().isEmpty() ? empty : PresetTenths(box);
        };
        const auto x = PresetTenths(d.Edit1);
        if (!x) return true;
        // An empty Y repeats X: X 200 alone is stored as 2000 and 2000. Further down an empty T1
        // counts as 0 and an empty T2 repeats T1, so this order of reading matters.
        const auto y = tenthsOr(d.Edit2, x);
        if (!y) return true;
        const auto t1 = tenthsOr(d.Edit6, 0);
        if (!t1) return true;
        values.insert(values.end(), {{"X", *x}, {"Y", *y}, {"T1", *t1}});
        if (kind <= 2) {
            const auto t2 = tenthsOr(d.Edit7, t1);
            if (!t2) return true;
            values.emplace_back("T2", *t2);
        }
        if (kind <= 3) {
            const auto r = tenthsOr(d.Edit8, 0);
            if (!r) return true;
            values.emplace_back("R", *r);
        }
    }
    SaveNamedPreset(*d.ComboBox1, SteelPresetFile(), name, false, [&](TIniFile& ini) {
        // The keys are the ones ComboBox1Change reads back; a renamed key must change in both
        // places.
        for (const auto& [key, v] : values) ini.WriteInteger(name, key, v);
    });
    return true;
}
