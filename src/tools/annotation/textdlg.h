// The text dialog: a borderless teal form that stays on top, in which the
// user types a text (one line, or a memo of several) and chooses its size,
// direction, typeface, style, offset and outline; 確定 arms the text tool
// with them. While attributes are changed (edit command 23) it shows the
// picked texts' attributes and marks what the user changes. One instance is
// kept for the whole run.
#pragma once
#include <QWidget>
#include "platform/programstate.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TPanel;

class TTextDlg : public QWidget {
    Q_OBJECT
public:
    explicit TTextDlg(QWidget* owner = nullptr);

    // Refreshes the controls from the program's state (and, while attributes
    // are changed, from the picked texts); changes no drawing and raises no
    // change flag, so it may run at any time.
    void FormShow();
    void FormActivate();
    void FormClose();
    void Panel1DblClick();

    void TextBtnOKClick();
    void TextBtnCancelClick();
    void Button2Click();
    void Button1Click();
    void ComboBox1Change();
    void ComboBox1KeyDown(int key);
    void ComboBox2Change();
    void ComboBox3Change();
    void Edit1Change();
    void Edit2Change();
    void Edit1KeyDown();
    void Edit2KeyDown();
    void RadioButtonClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void CheckBox6Click();

    QPushButton *Button2 = nullptr, *TextBtnCancel = nullptr, *TextBtnOK = nullptr, *Button1 = nullptr;
    QComboBox* ComboBox1 = nullptr;   // the one-line text; its list: the texts placed so far, sorted
    QPlainTextEdit* Memo1 = nullptr;  // the memo's lines
    QLabel *Label13 = nullptr, *Label14 = nullptr;
    QComboBox* ComboBox5 = nullptr;   // 行間
    TPanel* Panel1 = nullptr;
    QLabel *Label1 = nullptr, *Label7 = nullptr;
    QComboBox* ComboBox2 = nullptr;   // sizes
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;   // 縦書き
    QLabel *Label2 = nullptr, *Label8 = nullptr, *Label3 = nullptr, *Label9 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;   // 高さ, 幅
    QComboBox* ComboBox3 = nullptr;   // typefaces: a copy of the main window's font list
    QCheckBox *CheckBox3 = nullptr, *CheckBox4 = nullptr, *CheckBox5 = nullptr, *CheckBox6 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr;
    QLineEdit *Edit4 = nullptr, *Edit5 = nullptr;   // ofX, ofY
    QCheckBox* CheckBox2 = nullptr;   // 外形線と内部色の分離

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    void layOut();                 // one-line or memo layout at the compact height
    void toggleExpanded();
    void sizeBoxesFromList();
    bool confirmSize();            // false: the confirmation stops
    bool confirmOffsets();
    bool confirmText();
    void refuseEmptyText();
    void takeOutline();
    void loadPickedText();
    void addToHistory(const QString& text);
    bool compact() const;
};

inline TTextDlg* TextDlg = nullptr;
// The text dialog below the main window's menu, `left` pixels in, 55 high.
void PlaceTextDlg(int left);

// The typeface chosen in the dialog's list (TextFontIndex before the dialog exists).
uint8_t ChosenTypeface();

// The text tool's prompt while it waits for a text to be confirmed.
inline constexpr const char* TextRequestPrompt = "文字を入力し、「確定」または「閉じる」ボタンを押してください。";

KEEP_START_VALUE(TextDlg);
