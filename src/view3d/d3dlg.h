// The 3D fly-out of the drawing palette: its viewpoint buttons carry the looks
// that the drawing palette's 3D button takes over.
#pragma once
#include <QWidget>
#include "platform/speedbutton.h"

class TD3Dlg : public QWidget {
    Q_OBJECT
public:
    explicit TD3Dlg(QWidget* owner);

    TSpeedButton* D3Btn2;   // 視点移動
    TSpeedButton* D3Btn3;   // 視点固定
};

// Puts the glyph and caption (text, font and colour) of a fly-out button on another button.
void TakeButtonLook(const TSpeedButton* from, TSpeedButton* to);
