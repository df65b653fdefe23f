// Text search and replace ("文字の検索・置換"): finds the texts of the active
// drawing equal to a string, marks them for the attribute change or replaces
// them; a replace is undone by the dialog's "Undo" or by the drawing's undo.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <QDialog>
#include "platform/programstate.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDList;
struct TDrawEntity;

class TTikanDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTikanDlg(QWidget* owner = nullptr);
    ~TTikanDlg() override;

    QRadioButton* RadioButton1;   // 検索
    QRadioButton* RadioButton2;   // 置換
    QLabel* Label1;
    QLineEdit* Edit1;             // search string
    QLabel* Label2;
    QLineEdit* Edit2;             // replacement string
    QLabel* Label3;               // result message
    QPushButton* OKBtn;           // Close
    QPushButton* CancelBtn;
    QPushButton* Button2;         // Undo
    QPushButton* Button1;         // 検索 / 置換

    void RadioButton1Click();
    void RadioButton2Click();
    void Button1Click();
    void Button2Click();
    void OKBtnClick();
    void CancelBtnClick();
    void FormShow();
    void FormActivate();
    void FormMouseMove();
    void Edit1Change();
    void Edit2Change();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;   // Esc is "Cancel"

private:
    bool searchMode() const;
    void search();
    void replace();
    void unmarkFound();
    // The texts this dialog marked, to tell its marks from other commands' picks;
    // only ever compared with records reached through the drawing's list.
    uint8_t markedSlot_ = 0;
    const TDList* markedList_ = nullptr;
    std::set<const TDrawEntity*> marked_;
};

// The open dialog; it releases itself on close.
inline TTikanDlg* TikanDlg = nullptr;

// Replaces every live text of the current drawing whose whole text equals
// `from` by `to`, as one operation of the drawing (a generation of its own,
// the drawing marked changed), remembering the texts for the undo. The count.
int ReplaceTexts(const std::string& from, const std::string& to);
// The dialog's undo: gives the texts of the last replace in drawing `slot`
// their former text back (exactly those it changed), taking its generation
// back when it is still the drawing's newest. False when nothing was undone.
bool UndoTextReplace(uint8_t slot);

KEEP_START_VALUE(TikanDlg);
