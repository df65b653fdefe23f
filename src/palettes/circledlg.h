// The numeric circle and ellipse dialog "円・楕円数値入力", opened by a right
// press on the drawing palette's circle button: the X and Y diameters, the
// distance of a second curve inside the first and the offset from the point
// of placement. OK builds the figure into the place buffer and starts its
// placement; named sizes are kept in "En.Con" beside the program. A new
// instance at every opening, freed by its close.
#pragma once
#include <string>
#include "palettes/optionform.h"
#include "platform/programstate.h"
#include "state/keystate.h"

class QComboBox;
class QCheckBox;
class QLineEdit;

class TCircleDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TCircleDlg(QWidget* owner = nullptr);
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit5, *Edit6;   // X径, Y径, 二重線ｵﾌｾｯﾄ値, offset x, y
    QComboBox* ComboBox1;                              // 登録呼び出し
    QCheckBox* CheckBox1;                              // 角度 (not used)
    QPushButton *OKBtn, *CancelBtn, *Button2;
    void FormShow() override;
    void ComboBox1Change();
    void Button2Click();
    void OKBtnClick();
    void CancelBtnClick();
};

inline TCircleDlg* CircleDlg = nullptr;   // the latest of its instances
KEEP_START_VALUE(CircleDlg);

// The sizes of the last figure the dialog built, kept while the program runs.
inline float CircleSizeX = 0, CircleSizeY = 0, CircleDoubleOffset = 0;
KEEP_START_VALUE(CircleSizeX, CircleSizeY, CircleDoubleOffset);

// The preset file beside the program.
std::string CirclePresetFile();
