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
};

inline TD3Dlg* D3Dlg = nullptr;

// The two viewpoint buttons, made on any form: the 3D menu lends their looks
// without opening the fly-out.
TSpeedButton* MakeViewpointMoveButton(QWidget* form);
TSpeedButton* MakeViewpointFixButton(QWidget* form);

// Puts the glyph and caption (text, font and colour) of a fly-out button on another button.
void TakeButtonLook(const TSpeedButton* from, TSpeedButton* to);

KEEP_START_VALUE(D3Dlg);
