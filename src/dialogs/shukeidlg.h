// The tally window "集計表": a free text for the user to type into, opened
// by the stamp dialog and owned by it. Its "クリップボードにコピー" does nothing.
#pragma once
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TShukeiDlg : public QWidget {
    Q_OBJECT
public:
    explicit TShukeiDlg(QWidget* owner);
    QPlainTextEdit* Memo1;
    QWidget* Panel1;
    QPushButton *OKBtn, *CancelBtn, *Button1;

    void OKBtnClick();
    void CancelBtnClick();

protected:
    void resizeEvent(QResizeEvent* e) override;
};
