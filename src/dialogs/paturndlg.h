// The fill-pattern picker: the brush swatches, the twenty picture patterns
// and the pattern background; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class QLabel;
class TPanel;
class TShape;
class TSpeedButton;

class TpaturnDlg : public QDialog {
    Q_OBJECT
public:
    explicit TpaturnDlg(QWidget* owner = nullptr);

    TShape* Shape[33] = {};      // 1 no fill, 2..8 the brush swatches, 9..32 the frames
    QLabel* Image21;             // the no-fill X over Shape1
    TPanel* Image[21] = {};      // 1..20 the picture pattern tiles
    TSpeedButton* Button1;       // "透明色"
    TSpeedButton* Button2;       // "不透明色"

    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormDeactivate();
    void FormHide();
    void ImageMouseDown(int n);   // tile n, 1..20
    void ShapeMouseDown(int n);   // swatch n, 1..8
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
};

inline TpaturnDlg* paturnDlg = nullptr;

KEEP_START_VALUE(paturnDlg);
