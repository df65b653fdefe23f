// The gradation dialog: the colours and angle of gradation fills; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/bitmap.h"
#include "platform/programstate.h"
#include "render/gradation_steps.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class TPanel;
class TRadioGroup;
class TSpeedButton;

class TGradationDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGradationDlg(QWidget* owner = nullptr);

    TPanel* Panel1;          // frames the preview
    QLabel* Image1;          // the preview, 98 x 98 of its 100 x 100 square
    TPanel* Panel2;          // start colour
    TPanel* Panel4;          // middle colour, hidden at first
    TPanel* Panel3;          // end colour
    QSlider* TrackBar1;      // where the middle colour sits, 0..10
    TRadioGroup* RadioGroup1;   // "平行", "円", "円錐"
    TSpeedButton* Button1;   // "不透明"
    TSpeedButton* Button2;   // "透明"
    QLineEdit* Edit1;        // the angle in degrees
    QCheckBox* CheckBox1;    // "マウス入力", read by nothing
    TSpeedButton* SpeedButton1;   // "OK"
    TSpeedButton* SpeedButton2;   // "Cancel"
    TBitmap Preview;         // what Image1 shows

    void FormShow();
    void FormActivate();
    void FormDeactivate();
    void FormClose();
    void FormMouseMove();
    void RadioGroup1Click();
    void TrackBar1Change();
    void Edit1Change();
    void Panel2Click() { openColourPalette(7); }
    void Panel3Click() { openColourPalette(6); }
    void Panel4Click() { openColourPalette(8); }
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ImageDraw();
    // The gradation the controls hold.
    GradationLook Look() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void openColourPalette(uint8_t slot);
    bool takeBoxColours();
    void showPreview();
    void showPickedGradation();
    float angleDegrees_ = 0;
};

inline TGradationDlg* GradationDlg = nullptr;

KEEP_START_VALUE(GradationDlg);
