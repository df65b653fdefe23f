// The special-layer dialog "レイヤ特性": the layer of the current page that new
// texts, dimensions, hatchings, figures, pictures, fittings and auxiliary
// lines go to, or the current layer. Made at each opening, owned by the
// environment dialog.
#pragma once
#include <array>
#include "dialogs/menuform.h"
#include "platform/programstate.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class TTokubetuLayer : public TMenuForm {
    Q_OBJECT
public:
    explicit TTokubetuLayer(QWidget* owner = nullptr);
    std::array<QComboBox*, 8> ComboBox{};   // ComboBox1 .. ComboBox7
    QCheckBox* CheckBox1;                   // Qelﾌｧｲﾙに設定を登録
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick() { close(); }

protected:
    void showEvent(QShowEvent* e) override;
};

inline TTokubetuLayer* TokubetuLayer = nullptr;
KEEP_START_VALUE(TokubetuLayer);
