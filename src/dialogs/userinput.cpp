/*
 * Serves two jobs with one form: the paper size and the scale of the current drawing. FormShow
 * reads UserInputTarget and sets the window title, and OKBtnClick later chooses acceptPaper or
 * acceptScale by that title. Both look up CurrentDrawing at OK, run the fields through the
 * expression evaluator, store the result per drawing and in the current values, and ask for a
 * redraw. A refused field brings the old text back and leaves the form open.
 */
#include "dialogs/userinput.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include "state/workingview.h"
#include "store/drawings.h"
#include "calc/keisan.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "state/band.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {
struct BSize { const char* caption; int width, height; };
// The combo box is filled in this order, so its index is also the row here. Row 0 has no size of
// its own and is skipped by ComboBox1Change.
const BSize kBSizes[] = {
    {"ﾕｰｻﾞｰ", 0, 0},
    {"B0横", 1456, 1030}, {"B1横", 1030, 728}, {"B2横", 728, 515}, {"B3横", 515, 364},
    {"B4横", 364, 257},   {"B5横", 257, 182},  {"B6横", 182, 128},
    {"B0縦", 1030, 1456}, {"B1縦", 728, 1030}, {"B2縦", 515, 728}, {"B3縦", 364, 515},
    {"B4縦", 257, 364},   {"B5縦", 182, 257},  {"B6縦", 128, 182},
};
// These two titles also tell OKBtnClick which job the form is doing, so setting another title
// would make OK merely close it.
const QString kPaperCaption = QStringLiteral("用紙設定");
const QString kScaleCaption = QStringLiteral("縮尺設定");

QString general(long double v) { return QString::fromStdString(FloatToStr(v)); }
// Two decimals, halves to even, in general form.
QString twoDecimals(float v) { return general(std::nearbyint((long double)v * 100) / 100); }

// A field through the evaluator as a float. A size or scale must be a
// positive finite number: 0 would divide the group factor and empty the paper.
float fieldValue(const QLineEdit* e) {
    const std::string text = e->text().toStdString();
    float v = 0;
    // Arithmetic errors are turned into EConvertError so that the callers need a single handler
    // for bad input.
    try {
        v = float(StrToFloat(CalculateExpression(text)));
    } catch (const EMathError&) {
        throw EConvertError(text);   // told to the user like any other bad field
    }
    // The test follows the narrowing to float, so a tiny value such as 1e-60, which becomes 0
    // there, is refused as well.
    if (!std::isfinite(v) || v <= 0) throw EConvertError(text);
    return v;
}
}  // namespace

TUserInput::TUserInput(QWidget* owner) : QDialog(owner) {
    setObjectName("UserInput");
    // Closing also destroys the form. Qt puts the deletion off until control is back in the event
    // loop, so a handler may still return after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ﾀﾞｲｱﾛｸﾞ"));
    resize(280, 110);
    auto label = [this](const char* name, const char* text, int x, int y) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(name);
        l->move(x, y);
        return l;
    };
    auto edit = [this](const char* name, int x, int y) {
        auto* e = new QLineEdit(QString::fromUtf8(name), this);
        e->setObjectName(name);
        e->setGeometry(x, y, 80, 21);
        return e;
    };
    Label1 = label("Label1", "Label1", 8, 12);
    Edit1 = edit("Edit1", 64, 8);
    Label3 = label("Label3", "mm", 148, 12);
    Label2 = label("Label2", "Label2", 8, 40);
    Edit2 = edit("Edit2", 64, 36);
    Label4 = label("Label4", "mm", 148, 40);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(180, 8, 92, 21);
    ComboBox1->setMaxVisibleItems(15);
    for (const BSize& b : kBSizes) ComboBox1->addItem(QString::fromUtf8(b.caption));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    OKBtn->setGeometry(112, 72, 75, 25);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(196, 72, 75, 25);
    // This signal fires on the user's own choice and not on setCurrentIndex, so FormShow can reset
    // the box without running ComboBox1Change.
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, &TUserInput::ComboBox1Change);
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, &TUserInput::OKBtnClick);
    ConnectGuarded(CancelBtn, &QPushButton::clicked, this, &TUserInput::CancelBtnClick);
}

TUserInput::~TUserInput() {
    // The pointer is cleared only if it still names this form, as a newer instance may have taken
    // it over.
    if (UserInput == this) UserInput = nullptr;
}

void TUserInput::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TUserInput::FormShow() {
    // With a target other than 1 or 2 the constructor's title stays, and OK then closes without
    // storing anything.
    if (UserInputTarget == 2) {
        setWindowTitle(kPaperCaption);
        Label1->setText(QStringLiteral("横="));
        Label2->setText(QStringLiteral("縦="));
        for (QWidget* w : std::initializer_list<QWidget*>{Label2, Edit2, Label3, Label4, ComboBox1}) w->show();
        ComboBox1->setCurrentIndex(0);
        resize(width(), 137);
        // A width of 257.125 appears as 257.12, since the half goes to the even digit.
        Edit1->setText(twoDecimals(PaperWidth));
        Edit2->setText(twoDecimals(PaperHeight));
    } else if (UserInputTarget == 1) {
        setWindowTitle(kScaleCaption);
        Label1->setText(QStringLiteral("縮尺  1/"));
        for (QWidget* w : std::initializer_list<QWidget*>{Label2, Edit2, Label3, Label4, ComboBox1}) w->hide();
        resize(width(), 100);
        Edit1->setText(general(ScaleDenominator));
    }
}

void TUserInput::ComboBox1Change() {
    const int i = ComboBox1->currentIndex();
    if (i <= 0 || i >= int(std::size(kBSizes))) return;
    Edit1->setText(QString::number(kBSizes[i].width));
    Edit2->setText(QString::number(kBSizes[i].height));
}

void TUserInput::OKBtnClick() {
    if (windowTitle() == kPaperCaption) acceptPaper();
    else if (windowTitle() == kScaleCaption) acceptScale();
    else close();
}

void TUserInput::CancelBtnClick() { close(); }

void TUserInput::acceptPaper() {
    const uint8_t d = CurrentDrawing;
    // The drawing number indexes the arrays below, so one outside 1..BatchSlot ends here.
    if (d < 1 || d > BatchSlot) {
        close();
        return;
    }
    // The width is stored before the height is read. With 297 and "abc" the array already holds
    // 297 when the height fails, so the handler puts both sizes back from these copies.
    const float keptW = PaperWidth, keptH = PaperHeight;
    try {
        DrawingPaperWidth[d] = fieldValue(Edit1);
        DrawingPaperHeight[d] = fieldValue(Edit2);
    } catch (const EConvertError&) {
        Edit1->setText(twoDecimals(keptW));
        Edit2->setText(twoDecimals(keptH));
        DrawingPaperWidth[d] = PaperWidth = keptW;
        DrawingPaperHeight[d] = PaperHeight = keptH;
        ShowMessage("実数値を入力してください。");
        return;
    }
    PaperWidth = DrawingPaperWidth[d];
    PaperHeight = DrawingPaperHeight[d];
    DrawingModified[d] = 1;
    FullRedrawPending = 1;
    CacheBitmapStale = 1;
    close();
}

void TUserInput::acceptScale() {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot) {
        close();
        return;
    }
    const float kept = ScaleDenominator;
    // The scale is read into a local first, so a refused text has changed nothing and only the
    // field needs restoring.
    float v = 0;
    try {
        v = fieldValue(Edit1);
    } catch (const EConvertError&) {
        Edit1->setText(general(kept));
        ShowMessage("実数値を入力してください。");
        return;
    }
    // The mask keeps the group within 0..15.
    const uint8_t g = CurrentGroup & 15;
    if (g == 0 && basicgroup) {
        DrawingScale[d] = ScaleDenominator = v;
    } else {
        // Other groups keep a factor relative to the drawing's scale: in a 1/100 drawing, typing
        // 50 stores 100 / 50 = 2. fieldValue has already refused 0, so the division is sound.
        DrawingGroupScales[d][g] = DrawingScale[d] / v;
        GroupScale[g] = DrawingGroupScales[d][g];
    }
    DrawingModified[d] = 1;
    FullRedrawPending = 1;
    CacheBitmapStale = 1;
    TemplateIniName = "ファイル";
    close();
}
