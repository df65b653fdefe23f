#include "dialogs/kaidandlg.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <cmath>
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"

using namespace optionform;

namespace {
constexpr const char* kNoNumber = "実数値を入力してください。";
constexpr int kMostRisers = 255;
}  // namespace

TKaidanDlg::TKaidanDlg(QWidget* owner) : TPartDlg(owner, "KaidanDlg", "階段", &KaidanDlgOpen) {
    Edit1 = UnitEdit(this, "階高 =", "Edit1", "", "mm", 8, 80, 56);
    Edit2 = UnitEdit(this, "踏面 =", "Edit2", "280", "mm", 32, 80, 56);
    Edit3 = UnitEdit(this, "蹴上 <=", "Edit3", "180", "mm", 56, 80, 56);
    Edit4 = UnitEdit(this, "ｵｰﾊﾞｰﾗｯﾌﾟ=", "Edit4", "20", "mm", 80, 80, 56);
    Edit5 = UnitEdit(this, "T1=", "Edit5", "150", "mm", 104, 80, 56);
    Edit6 = UnitEdit(this, "T2=", "Edit6", "30", "mm", 128, 80, 56);
    Edit7 = UnitEdit(this, "T3=", "Edit7", "20", "mm", 152, 80, 56);
    Label(this, "登録呼出", 8, 178);
    ComboBox1 = Combo(this, "ComboBox1", "RC階段", {"RC階段", "鉄骨階段"}, 60, 176, 96);
    ComboBox1->setStyleSheet("background-color: yellow");
    ComboBox1->setCurrentIndex(0);
    Image1 = new TImage(this, "Image1");
    Image1->setGeometry(164, 8, 118, 118);
    RadioButton1 = Radio(this, "RadioButton1", "右上がり", 292, 72, 86);
    RadioButton2 = Radio(this, "RadioButton2", "左上がり", 292, 92, 86);
    RadioButton1->setChecked(true);
    CheckBox2 = Check(this, "CheckBox2", "直通", 292, 116, 86);
    CheckBox2->setChecked(true);
    CheckBox3 = Check(this, "CheckBox3", "寸法表示", 164, 136, 96);
    CheckBox1 = Check(this, "CheckBox1", "詳細表示", 164, 156, 96);
    OKBtn = Button(this, "OKBtn", "OK", 300, 8);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 300, 36);
    Button1 = Button(this, "Button1", "設定の保存", 292, 176, 86);
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    Finish(this, 386, 208, 149, OKBtn, CancelBtn);
    gazo_ = new TGazoDlg(this);
    ComboBox1Change();
    KaidanDlg = this;
}

TKaidanDlg::~TKaidanDlg() {
    if (KaidanDlg == this) KaidanDlg = nullptr;
}

void TKaidanDlg::ComboBox1Change() {
    const int i = ComboBox1->currentIndex();
    if (i != 0 && i != 1) return;
    Image1->SetPicture(TBitmap(gazo_->Image[size_t(StairPictureImage[i])]->pixmap().toImage()));
}

void TKaidanDlg::OKBtnClick() {
    if (Edit1->text().isEmpty()) {
        ShowMessage("階高を入力してください。");
        return;
    }
    // Every field is read before anything is stored: a refused OK keeps all.
    double height = 0, riser = 0, tread = 0, overlap = 0, t1 = 0;
    if (!ExpressionIn(Edit1, height) || !ExpressionIn(Edit3, riser) || !SizeIn(Edit2, 0, tread) ||
        !SizeIn(Edit4, 0, overlap) || !SizeIn(Edit5, 0, t1)) {
        Edit1->clear();
        Edit2->setText("280");
        Edit3->setText("180");
        Edit4->setText("20");
        Edit5->setText("150");
        ShowMessage(kNoNumber);
        return;
    }
    // The count is one byte, and a tread of 0 leaves the soffit undefined.
    const double q = height / riser;
    const double n = q != std::trunc(q) ? std::trunc(q) + 1 : q;
    if (!(height > 0) || !(riser > 0) || !(n <= kMostRisers) || tread == 0 || !std::isfinite(float(height / n))) {
        ShowMessage(kNoNumber);
        return;
    }
    StairStepCount = uint8_t(n);
    StairRiser = float(height / n);
    StairTread = float(tread);
    StairOverlap = float(overlap);
    StairT1 = float(t1);
    ToolAuxFlag = RadioButton1->isChecked() ? 1 : 0;
    StairsStraight = CheckBox2->isChecked() ? 1 : 0;
    StartTool({tmStairs, ecNone, KeepValue, "ds", "描画画面をクリックしてください。"});
    close();
}

void TKaidanDlg::CancelBtnClick() { close(); }

TBitmap StairPicture(int kind) {
    TBitmap b = WhitePicture(118, 118);
    TCanvas& c = *b.Canvas();
    auto line = [&c](int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    // Five steps rising to the right; the landing at the top.
    for (int i = 0; i < 5; ++i) {
        const int x = 10 + 16 * i, y = 100 - 14 * i;
        line(x, y, x, y - 14);
        line(x, y - 14, x + 16, y - 14);
    }
    line(90, 30, 112, 30);
    if (kind == 0) {
        // The concrete slab under the flight and under the landing.
        line(22, 112, 96, 48);
        line(96, 48, 112, 48);
        c.Font.Log.lfHeight = 10;
        c.TextOut(40, 96, "T1");
        c.TextOut(100, 36, "T2");
    } else {
        // Two stringers; the tread plates between them.
        line(10, 108, 90, 38);
        line(20, 114, 100, 44);
        c.Font.Log.lfHeight = 10;
        c.TextOut(48, 92, "T1");
    }
    return b;
}
