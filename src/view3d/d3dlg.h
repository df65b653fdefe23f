// The 3D fly-out of the drawing palette: its viewpoint buttons carry the looks
// that the drawing palette's 3D button takes over.
#pragma once
#include "palettes/flyouts.h"
#include "platform/programstate.h"
#include "platform/speedbutton.h"

class TD3Dlg : public TFlyout {
    Q_OBJECT
public:
    explicit TD3Dlg(QWidget* owner = nullptr);

    TSpeedButton* D3Btn2;   // 視点移動
    TSpeedButton* D3Btn3;   // 視点固定
    TSpeedButton* D3Btn4;   // スウィープ
    TSpeedButton* D3Btn5;   // 回転体
    TSpeedButton* D3Btn6;   // ３Ｄ合成
    TSpeedButton* D3Btn7;   // 作図座標の作成
    TSpeedButton* D3Btn8;   // 基本座標に戻る

    void D3Btn2MouseDown(Qt::MouseButton button);
    void D3Btn3MouseDown(Qt::MouseButton button);
    void D3Btn4MouseDown(Qt::MouseButton button);   // D3Btn5 does the same
    void D3Btn6MouseDown(Qt::MouseButton button);
    void D3Btn7MouseDown(Qt::MouseButton button);
    void D3Btn8MouseDown(Qt::MouseButton button);

private:
    // After a button: the user toolbox goes, and a left press hides an automatic palette.
    void closingSteps(Qt::MouseButton button, bool toolbox);
};

inline TD3Dlg* D3Dlg = nullptr;

// The two viewpoint buttons, made on any form: the 3D menu lends their looks
// without opening the fly-out.
TSpeedButton* MakeViewpointMoveButton(QWidget* form);
TSpeedButton* MakeViewpointFixButton(QWidget* form);

// Puts the glyph and caption (text, font and colour) of a fly-out button on another button.
void TakeButtonLook(const TSpeedButton* from, TSpeedButton* to);

KEEP_START_VALUE(D3Dlg);
