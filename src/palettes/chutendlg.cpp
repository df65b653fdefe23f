/*
 * One check box edits one of two global display flags, and the window caption decides which.
 * FormShow loads the box from the flag that the caption selects, so EditMidpoints or EditEndpoints
 * has to run before the form is shown. OK writes the flag back and asks for a full redraw; Cancel
 * changes nothing.
 */
#include "palettes/chutendlg.h"
#include "palettes/optionform.h"
#include "state/palette_settings.h"
#include "render/renderstate.h"
#include "state/requests.h"

using namespace optionform;

namespace {
const QString kMidpoints = QStringLiteral("中点オプション");

// The flag that the dialog's caption names.
uint8_t& editedFlag(const QWidget* form) {
    // Any caption but kMidpoints selects ShowEndpoints, so the caption text is working state.
    return form->windowTitle() == kMidpoints ? ShowMidpoints : ShowEndpoints;
}
}  // namespace

TChutenDlg::TChutenDlg(QWidget* owner) : TOptionForm(owner, "ChutenDlg", "中点オプション", &ChutenDlgOpen) {
    CheckBox1 = Check(this, "CheckBox1", "中点を表示する。", 16, 8, 200);
    OKBtn = Button(this, "OKBtn", "OK", 40, 34);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 124, 34);
    Finish(this, 239, 66, 0, OKBtn, CancelBtn);
}

void TChutenDlg::EditMidpoints() {
    setWindowTitle(kMidpoints);
    CheckBox1->setText(QStringLiteral("中点を表示する。"));
}

void TChutenDlg::EditEndpoints() {
    setWindowTitle(QStringLiteral("端点オプション"));
    CheckBox1->setText(QStringLiteral("端点を表示する。"));
}

void TChutenDlg::FormShow() { CheckBox1->setChecked(editedFlag(this) != 0); }

void TChutenDlg::OKBtnClick() {
    editedFlag(this) = CheckBox1->isChecked() ? 1 : 0;
    FullRedrawPending = 1;
    close();
}

void TChutenDlg::CancelBtnClick() { close(); }
