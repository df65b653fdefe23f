// The macro's own dialog: the controls of its DIALOG( block, taken from fixed
// pools and placed by the block's layout, their values copied into the macro
// variables every 20 ms, and the buttons' and select boxes' script blocks.
// The drawing window that started the macro owns it.
#pragma once
#include <array>
#include <string>
#include <vector>
#include <QDialog>
#include "platform/programstate.h"

class DrawingWindowBase;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
struct DialogChange;
struct DialogLayout;

class TMacroDlg : public QDialog {
public:
    explicit TMacroDlg(QWidget* owner);
    // Shows the controls of the layout and binds its variables; false, and
    // said, when a number of the block is no integer.
    bool Build(const DialogLayout& layout);

    ~TMacroDlg() override;
    // Shown modeless in the middle of the screen.
    void ShowCentred();
    void FormShow();
    void FormClose();
    // A tool's cursor set over the whole program gives way over the dialog.
    void FormMouseMove();
    void MacroTimerTimer();
    void ButtonClick(int k);      // 1..10
    void ComboBoxChange(int k);   // 1..5

    std::array<QLineEdit*, 10> Edit{};
    std::array<QLabel*, 10> Label{};
    std::array<QLineEdit*, 5> outEdit{};
    std::array<QLabel*, 5> outLabel{};
    std::array<QComboBox*, 5> ComboBox{};
    std::array<QLabel*, 5> s_label{};
    std::array<QCheckBox*, 10> CheckBox{};
    std::array<QGroupBox*, 5> RadioGroup{};
    std::array<QPushButton*, 10> Button{};
    std::array<QLabel*, 10> Text{};
    QTimer* MacroTimer = nullptr;
    std::vector<std::string> Script;
    std::array<std::string, 10> ButtonBlocks;
    std::array<std::string, 5> SelectActions;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    int RadioIndex(int k) const;
    void ApplyChange(const DialogChange& c);
    bool closing_ = false;
};

// The open macro dialog, nullptr while there is none.
inline TMacroDlg* MacroDlg = nullptr;
KEEP_START_VALUE(MacroDlg);

// Closes and deletes the open macro dialog: a new macro starts with one
// table of variables.
void CloseMacroDlg();
