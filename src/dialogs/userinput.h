// The paper size and scale input of the drawing window's "ﾕｰｻﾞｰ" items: a new
// modeless instance per click, released when it closes.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TUserInput : public QDialog {
    Q_OBJECT
public:
    explicit TUserInput(QWidget* owner);
    ~TUserInput() override;

    void FormShow();           // prepares the dialog by UserInputTarget
    void ComboBox1Change();
    void OKBtnClick();
    void CancelBtnClick();

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void acceptPaper();
    void acceptScale();
};

inline TUserInput* UserInput = nullptr;   // the open instance, nullptr when closed

KEEP_START_VALUE(UserInput);
