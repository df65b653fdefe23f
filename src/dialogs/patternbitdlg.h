// The picture-pattern dialog: the tile size and transparency of picture
// fills; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class QLineEdit;
class TSpeedButton;

class TpatternbitDlg : public QDialog {
    Q_OBJECT
public:
    explicit TpatternbitDlg(QWidget* owner = nullptr);

    TSpeedButton* Button1;   // "不透明"
    TSpeedButton* Button2;   // "透明"
    QLineEdit* Edit1;        // the tile size in millimetres; the confirmation reads it as PatternSizeText
};

inline TpatternbitDlg* patternbitDlg = nullptr;

KEEP_START_VALUE(patternbitDlg);
