// The picture-pattern dialog: the tile size and transparency of picture
// fills, and the picture a change of attributes puts into the picked faces;
// one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class QLabel;
class QLineEdit;
class TPanel;
class TSpeedButton;

class TpatternbitDlg : public QDialog {
    Q_OBJECT
public:
    explicit TpatternbitDlg(QWidget* owner = nullptr);

    TSpeedButton* Button1;   // "不透明"
    TSpeedButton* Button2;   // "透明"
    TSpeedButton* Button4;   // "OK"
    TSpeedButton* Button5;   // "読込", during a change of attributes
    QLineEdit* Edit1;        // the tile size in millimetres; the confirmation reads it as PatternSizeText
    TPanel* Panel1;          // frames the preview, shaped like the picture
    QLabel* Image1;          // the picture stretched into the frame

    void FormShow();
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    // The frame and the form sized to a picture of w x h pixels.
    void SizePreview(int w, int h);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void showPicture(const QImage& picture);
};

inline TpatternbitDlg* patternbitDlg = nullptr;

KEEP_START_VALUE(patternbitDlg);
