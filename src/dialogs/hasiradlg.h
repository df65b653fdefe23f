// The steel member dialog "鉄骨部材": seven sections, four with typed sizes
// and three from catalogues of standard sizes, an offset from the reference
// point, and named presets in "Tekkotu.Con". Its OK reads and checks the
// sizes and holds the section's outline for the placement.
#pragma once
#include <string>
#include "dialogs/partdlgs.h"
#include "dialogs/partframe.h"
#include "platform/bitmap.h"

class QFrame;
class QListWidget;
class TImage;

class THasiraDlg : public TPartDlg {
    Q_OBJECT
public:
    explicit THasiraDlg(QWidget* owner = nullptr);
    QFrame* Panel10;
    TImage* Image1;   // the chosen section with the letters of its sizes
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
        *Label12, *Label13, *Label14, *Label15, *Label16, *Label17;
    QComboBox *ComboBox9, *ComboBox1;   // member kind; presets
    QLineEdit *Edit1, *Edit2, *Edit6, *Edit7, *Edit8;   // X, Y, T1, T2, R
    QLineEdit *Edit3, *Edit4;                           // offset x, y
    QListWidget *ListBox1, *ListBox2, *ListBox3;        // lipped channels, channels, angles
    QPushButton *OKBtn, *CancelBtn, *Button2;

    void FormShow() override;
    void ComboBox9Click();
    void ComboBox9Change();
    void ComboBox1Change();
    void Button2Click();
    void OKBtnClick();
    void CancelBtnClick();
    // The catalogue list of a kind (5 .. 7); none for the typed kinds.
    QListWidget* CatalogueList(int kind) const;
};

inline THasiraDlg* HasiraDlg = nullptr;
KEEP_START_VALUE(HasiraDlg);

std::string SteelPresetFile();
// "設定登録"'s steel branch: the dialog's sizes or catalogue row under a
// new name. False, with nothing written, when the name is taken or unfit.
bool RegisterSteelPreset(THasiraDlg& dialog, const std::string& name);

// The picture of a section (kind 1 .. 7), 118 by 118: the section in grey
// with its outline, red dimension lines and blue letters.
TBitmap SteelSectionPicture(int kind);
// The picture holder's image of a kind: 1, 2, 4, 5, 9, 10, 3.
int SteelPictureImage(int kind);
