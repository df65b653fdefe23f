// The 3D view data dialog "3D視点データ": eye distance, azimuth and depression
// of the 3D view, the wire-frame, hidden-line and shaded display with the
// light panel, "固", and the named views of the drawing. One instance, kept
// for the whole run, a stay-on-top tool window.
#pragma once
#include <cstdint>
#include "palettes/optionform.h"
#include "platform/programstate.h"

class TSpeedButton;

class TD3DataDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TD3DataDlg(QWidget* owner = nullptr);
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;   // distance ("mugen": parallel), azimuth, depression, unread height
    TSpeedButton *D3Btn1, *D3Btn2, *D3Btn3;     // wire frame, hidden lines, shaded (right: the light panel)
    QPushButton *Button1, *Button2;             // OK, デフォルト
    TSpeedButton* SpeedButton1;                 // 固
    QLabel* Label14;                            // 3D画面データの保存
    QComboBox* ComboBox2;                       // the named views
    QLineEdit *Edit5, *Edit6;                   // light azimuth and altitude
    QComboBox* ComboBox1;                       // 弱, 中, 強: shown, unread
    QCheckBox *CheckBox2, *CheckBox1;           // 影を落す, 線を消す

    void FormShow() override;
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void D3BtnMouseDown(int n, Qt::MouseButton button);
    void D3BtnMouseUp(int n, Qt::MouseButton button);
    void CheckBox1Click();
    void CheckBox2Click();
    void SpeedButton1Click();
    void Label14Click();
    void ComboBox2Change();
    // Stores the view under `name` (the name dialog's OK); false while the dialog should stay.
    bool StoreView(const std::string& name);
    // Readies the active drawing's entities for Render3DMode; false when it asked for no repaint.
    bool Insenshori();
    // A new viewpoint: the hidden-line and shaded views order their faces
    // afresh, unless 固 holds them. True when the pass ran and asked for the repaint.
    bool ViewpointChanged();

protected:
    bool event(QEvent* e) override;
    void listName(const std::string& name, int index);
    bool eventFilter(QObject* watched, QEvent* e) override;
};

inline TD3DataDlg* D3DataDlg = nullptr;
inline int8_t HiddenLineFixMode = 0;   // -1: the end of a viewpoint drag leaves the hidden-line view alone

KEEP_START_VALUE(D3DataDlg, HiddenLineFixMode);
