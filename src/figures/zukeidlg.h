// The figure library dialog, made anew at each opening and freed when it
// closes. Its role is its caption: "図形選択" browses folders, previews the
// clicked figure file and holds it for placement on OK; "図形登録" shows the
// records that figure registration left in CopyBuffer and saves them as a
// new figure file with "新規登録".
#pragma once
#include <QDialog>
#include <string>
#include "figures/figure_preview.h"
#include "platform/programstate.h"
#include "state/forms.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class TDirectoryListBox;
class TDriveComboBox;
class TFileListBox;
class TPaintBox;

class TZukeiDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZukeiDlg(QWidget* owner = nullptr);
    ~TZukeiDlg() override;
    QFrame* Panel1;
    QSplitter* Splitter1;            // the file list over the folder list
    TFileListBox* FileListBox1;
    TDirectoryListBox* DirectoryListBox1;
    QFrame* Panel2;
    TPaintBox* PaintBox1;            // the preview
    QPlainTextEdit* Memo1;
    QFrame* Panel3;
    TDriveComboBox* DriveComboBox1;
    QPushButton* thumbBtn;
    QPushButton* Button1;            // OK
    QPushButton* Button2;            // ｷｬﾝｾﾙ
    QPushButton* Button3;            // メモ表示
    QPushButton* SpeedButton4;       // 新規登録
    QCheckBox* CheckBox1;            // 立面入力
    QLineEdit* Edit7;                // the dialog's own prompt line
    QFrame* Panel4;
    QPushButton* SpeedButton1;       // 変更の上書保存
    QPushButton* SpeedButton2;       // 変更の新規保存
    QLabel* xlabel;
    QLineEdit* Edit5;                // X倍率
    QLabel* ylabel;
    QLineEdit* Edit6;                // Y倍率

    // Layout by role, the preview fitted, the start folder, the held figure dropped.
    void FormShow();
    void FormClose();
    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    void FileListBox1Click();
    void OKBtnClick();
    void CancelBtnClick();
    void SpeedButton4Click();
    void PaintBox1Paint();
    // The preview transform; its scale is the figure's own.
    PreviewView Preview;
    bool Registering() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The figure the preview shows: the picked records or the chosen file's.
    TDList* figure() const;
    void fitPreview();
    bool closed_ = false;
};

inline TZukeiDlg* ZukeiDlg = nullptr;

KEEP_START_VALUE(ZukeiDlg);

// A new library window owned by owner in the given role, shown modelessly;
// an open one closes first.
void OpenFigureLibrary(QWidget* owner, bool registering);
void OpenFigureLibraryToRegister(QWidget* owner);
inline const bool ZukeiDlgServesForms = (Forms.openFigureLibraryToRegister = OpenFigureLibraryToRegister, true);

// Height texts give a held figure's lines their heights and add vertical
// and top edges; an elliptical arc with such a text at its centre becomes a
// prism or frustum outline. The generated lines go at the buffer's end.
void AddHeightEdges(TDList* buffer, int step);
