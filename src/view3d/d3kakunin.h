// Confirmation of turning the 3D view into a flat drawing; a new instance at
// every call, freed by its close.
#pragma once
#include "dialogs/menuform.h"
#include "platform/programstate.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class DrawingWindowBase;

class TD3kakunin : public TMenuForm {
    Q_OBJECT
public:
    explicit TD3kakunin(QWidget* owner = nullptr);

    QRadioButton* RadioButton1;   // save the 3D data first
    QRadioButton* RadioButton2;   // convert at once
    QLabel* Label1;
    QLineEdit* Edit1;             // the flat drawing's file name, without ".qls"
    QLabel* Label2;
    QPushButton* OKBtn;
    QPushButton* CncelButton;

    void RadioButton1Click();
    void RadioButton2Click();
    void OKBtnClick();

private:
    // The drawing window that opened the dialog: only its drawing is converted.
    DrawingWindowBase* drawing_;
};

inline TD3kakunin* D3kakunin = nullptr;   // the latest of its instances

KEEP_START_VALUE(D3kakunin);
