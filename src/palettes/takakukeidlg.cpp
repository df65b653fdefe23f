// "多角形数値入力": the regular polygon tool's settings. The corner count is
// stored as it is typed; OK starts the tool with the count it holds.
#include <cmath>
#include <string>
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "palettes/optiondlgs.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"

using namespace optionform;

namespace {

constexpr const char* CountRefusal = "3 以上 36 以下の整数を代入してください。";
constexpr long double Pi = 3.141592653589793238462643383279502884L;

// The box's whole number; false for any other text.
bool countOf(const QLineEdit* box, int& n) {
    bool ok = false;
    // A text that is no number leaves n at 0, so n means something only when the result is true.
    n = box->text().trimmed().toInt(&ok);
    return ok;
}

int px(long double v) { return int(std::nearbyint(v)); }

// The n-gon's start: a star whose tips were taken before is a star again,
// and no pending centre is finished with the new settings.
std::string regularPolygonPrompt;
void starAfresh() {
    if (StarSuspended) StarSuspended = 0, PolygonStar = 1;
}
ToolStart regularPolygonStart() {
    // The text is kept outside the function so that the c_str pointer handed out below outlives
    // the return; the next call rewrites it.
    regularPolygonPrompt = "正" + std::to_string(PolygonSides) + "角形の中心を指示してください。(左クリック)";
    return {tmRegularPolygon, ecNone, 1, "pbfts", regularPolygonPrompt.c_str(), nullptr, nullptr, nullptr, starAfresh};
}

}  // namespace

TTakakukeiDlg::TTakakukeiDlg(QWidget* owner) : TOptionForm(owner, "TakakukeiDlg", "多角形数値入力", &TakakukeiDlgOpen) {
    PaintBox1 = new TPaintBox(this, "PaintBox1");
    PaintBox1->setGeometry(8, 8, 150, 150);
    Label(this, "角数", 172, 14);
    Edit1 = Edit(this, "Edit1", "", 210, 10, 50);
    RadioButton1 = Radio(this, "RadioButton1", "内接", 172, 44, 90);
    RadioButton2 = Radio(this, "RadioButton2", "外接", 172, 68, 90);
    RadioButton1->setChecked(true);
    CheckBox1 = Check(this, "CheckBox1", "星形にする", 172, 96, 110);
    OKBtn = Button(this, "OKBtn", "OK", 172, 130);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 172, 160);
    Finish(this, 290, 196, 142, OKBtn, CancelBtn);
    // Connected only after RadioButton1 was checked above: its handler would otherwise set
    // PolygonInscribed to 1 before FormShow reads the stored choice.
    ConnectGuarded(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    ConnectGuarded(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton1Click();
    });
    ConnectGuarded(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton2Click();
    });
    ConnectGuarded(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    ConnectGuarded(PaintBox1, &TPaintBox::paint, this, [this] { PaintBox1Paint(); });
}

void TTakakukeiDlg::FormShow() {
    Edit1->setText(QString::number(PolygonSides));
    (PolygonInscribed ? RadioButton1 : RadioButton2)->setChecked(true);
    // Switching to RadioButton2 above runs RadioButton2Click, which clears PolygonStar before it
    // is read here. Checking the box runs CheckBox1Click, which tests the count again.
    if (PolygonStar) CheckBox1->setChecked(true);
    CheckBox1->setVisible(RadioButton1->isChecked());
}

void TTakakukeiDlg::Edit1Change() {
    const QString text = Edit1->text().trimmed();
    int n = 0;
    if (!text.isEmpty()) {
        // A number out of range, such as the 1 on the way to 12, brings no message and leaves
        // PolygonSides alone; only text that is no whole number is refused while typing.
        if (!countOf(Edit1, n)) ShowMessage(CountRefusal);
        else if (n >= 3 && n <= 36) PolygonSides = uint8_t(n);
    }
    PaintBox1->Invalidate();
}

void TTakakukeiDlg::RadioButton1Click() {
    PolygonInscribed = 1;
    CheckBox1->setVisible(true);
    PaintBox1->Invalidate();
}

void TTakakukeiDlg::RadioButton2Click() {
    PolygonInscribed = 0;
    PolygonStar = StarSuspended = 0;
    CheckBox1->setVisible(false);
    PaintBox1->Invalidate();
}

void TTakakukeiDlg::CheckBox1Click() {
    if (!CheckBox1->isChecked()) {
        PolygonStar = StarSuspended = 0;
        return;
    }
    if (PolygonSides < 4 || PolygonSides % 2 != 0) {
        // Unchecking fires toggled again, so this handler runs a second time inside the call and
        // clears both star flags before the message appears.
        CheckBox1->setChecked(false);
        ShowMessage("角数に4以上36以下の偶数を指定してください。");
        return;
    }
    PolygonStar = 1;
}

void TTakakukeiDlg::PaintBox1Paint() {
    TCanvas& c = *PaintBox1->Canvas();
    const int n = PolygonSides;
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    long double x = 0, y = -60, mx = 0, my = 0;
    if (n > 0) {
        const long double t = 2 * Pi / n, co = std::cos(t), si = std::sin(t);
        for (int k = 1; k <= n; ++k) {
            // Turns the corner by one step around the centre. With n = 4 the corners are (0, -60),
            // (-60, 0), (0, 60) and (60, 0), anticlockwise on the screen; adding 75 moves them to
            // the middle of the box.
            const long double nx = x * co + y * si, ny = y * co - x * si;
            c.MoveTo(px(x) + 75, px(y) + 75);
            c.LineTo(px(nx) + 75, px(ny) + 75);
            // The middle of the last edge.
            if (k == n) mx = (x + nx) / 2, my = (y + ny) / 2;
            x = nx, y = ny;
        }
    }
    c.Pen.Color = clRed;
    c.Pen.Style = psDot;
    SetBrushStyle(c, bsClear);
    if (PolygonInscribed) {
        // The circle through the corners: radius 60 around 75 gives 15 to 135, widened by one
        // pixel on each side.
        c.Ellipse(14, 14, 136, 136);
    } else {
        // The circle that touches the edges: the distance to an edge's middle is 60 times cos(Pi /
        // n), so 30 for a triangle and about 42.4 for a square.
        const long double r = std::hypot(mx, my);
        c.Ellipse(px(75 - r + 1), px(75 - r + 1), px(75 + r - 1), px(75 + r - 1));
    }
    c.Font.Color = clRed;
    c.Font.Log.lfHeight = 20;
    c.TextOut(65, 65, "×");
    c.Pen.Color = clBlue;
    c.Pen.Style = psSolid;
    c.MoveTo(75, 75);
    if (PolygonInscribed) c.LineTo(75, 15);
    else c.LineTo(px(75 + mx), px(75 + my));
}

void TTakakukeiDlg::OKBtnClick() {
    int n = 0;
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty() || !countOf(Edit1, n) || n < 3 || n > 36) {
        ShowMessage(CountRefusal);
        return;
    }
    // Stored before regularPolygonStart is called, since that builds its prompt from PolygonSides.
    PolygonSides = uint8_t(n);
    StartTool(regularPolygonStart());
    close();
}

void TTakakukeiDlg::CancelBtnClick() { close(); }
