// The user toolbox: the user's own box of command groups, popped up at the
// pointer, and its editor, the same window with a dialog border.
#pragma once
#include <array>
#include <string>
#include <QDialog>
#include "platform/programstate.h"
#include "platform/shiftstate.h"

class QComboBox;
class QLineEdit;
class QLabel;
class QPushButton;
class TIniFile;
class TPanel;
class TShape;
class TSpeedButton;

// The layout keys of the UserTool section: a missing key or -1 keeps its
// variable, codes keep their low 16 bits, the count its low 8, an empty title keeps.
void ReadUserToolLayout(const TIniFile& ini);

class TMakeTool : public QDialog {
    Q_OBJECT
public:
    // settingsPath: the program settings file the layout is loaded from ("" loads nothing).
    explicit TMakeTool(QWidget* owner = nullptr, const std::string& settingsPath = {});
    ~TMakeTool() override;
    // The pop-up at the pointer has no border; the editor has a dialog's.
    void SetBorderless(bool borderless);
    bool Borderless() const;

    TPanel* Panel1;                          // the title
    std::array<TSpeedButton*, 25> User{};    // [1..24] the user buttons
    std::array<TSpeedButton*, 21> Group{};   // [1..20] the group buttons, by code
    QLineEdit* Edit1;                        // the title box
    QComboBox* ComboBox1;                    // the count box: item i is i + 1 rows
    QLabel* Label2;                          // shows the swatches
    QWidget* Panel19;                        // the sixteen swatches
    std::array<TShape*, 16> Swatches{};
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormCreate(const std::string& settingsPath);
    void FormShow();
    void FormActivate();
    void UserClick(int n);       // User1Click .. User24Click
    void UserMouseMove(int n);   // User1MouseMove .. User24MouseMove
    void Commander();
    void ComboBox1Change();
    void Edit1Change();
    void Label2Click();
    void SwatchMouseDown(int i, Qt::MouseButton button);
    void SwatchMouseUp();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Button n takes the face of the group button of code c.
    void takeFace(int n, int code);
    void placeTextDialog(int n);
    void show3DIndicator(int n);
};

inline TMakeTool* MakeTool = nullptr;
inline uint8_t UserToolHoverIndex = 0;

KEEP_START_VALUE(MakeTool);
KEEP_START_VALUE(UserToolHoverIndex);
