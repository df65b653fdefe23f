/*
 * Asks for a horizontal and a vertical factor and scales the selected texts by them. Each box may
 * hold an expression, which is calculated and then read as a number. OK changes nothing until both
 * boxes pass; after the scaling it sets the redraw flags and closes the dialog.
 */
#include <cmath>
#include "calc/keisan.h"
#include "palettes/editoptiondlgs.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/inputmethod.h"
#include "state/requests.h"
#include "state/undostate.h"
#include "tools/edit/text_scale.h"

using namespace optionform;

namespace {

// The box's expression as a factor; none, or 0, is refused.
bool factorOf(const QLineEdit* box, long double& factor) {
    try {
        factor = StrToFloat(CalculateExpression(box->text().toStdString()));
    } catch (const EConvertError&) {
        return false;
    } catch (const EMathError&) {
        return false;
    }
    // The finite test also turns away NaN, which the comparison with 0 lets through.
    return factor != 0 && std::isfinite(factor);
}

}  // namespace

TTextchangeDlg::TTextchangeDlg(QWidget* owner) : TOptionForm(owner, "TextchangeDlg", "文字一括変換", nullptr) {
    setWindowFlag(Qt::Tool);
    Label1 = Label(this, "倍率X＝", 8, 11);
    Edit1 = Edit(this, "Edit1", "1", 64, 8, 41);
    Label2 = Label(this, "倍率Y＝", 118, 11);
    Edit2 = Edit(this, "Edit2", "1", 176, 8, 41);
    TurnOffInputMethod(Edit1);
    TurnOffInputMethod(Edit2);
    OKBtn = Button(this, "OKBtn", "OK", 32, 38);
    DensetuNDlg = Button(this, "DensetuNDlg", "ｷｬﾝｾﾙ", 124, 38);
    OKBtn->setDefault(true);
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    ConnectGuarded(DensetuNDlg, &QPushButton::clicked, this, [this] { DensetuNDlgClick(); });
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(230, 69);
    CentreOnScreen(this);
}

void TTextchangeDlg::OKBtnClick() {
    long double x = 0, y = 0;
    // Both factors are read before anything is scaled, so a bad Y cannot leave the texts changed
    // in X alone. The dialog stays open for a correction.
    if (!factorOf(Edit1, x) || !factorOf(Edit2, y)) {
        ShowMessage("倍率にはゼロ以外の実数を入力");
        return;
    }
    ScaleSelectedTexts(x, y);
    CommandUndoDone = 0;
    CacheBitmapStale = 1;
    FullRedrawPending = 1;
    close();
}

void TTextchangeDlg::DensetuNDlgClick() { close(); }
