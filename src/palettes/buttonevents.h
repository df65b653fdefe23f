// The mouse events of a palette button with the mouse button and the
// pointer's y inside it: the palettes' and fly-outs' press, release and hover
// handlers hang on these.
#pragma once
#include <functional>
#include <QtCore/qnamespace.h>

class TSpeedButton;

struct ButtonHandlers {
    std::function<void(Qt::MouseButton)> down;   // press, before the button's own
    std::function<void(Qt::MouseButton)> up;
    std::function<void(int y)> move;             // also with no mouse button held
};

// Routes the button's events to the handlers for as long as the button lives.
void WatchButton(TSpeedButton* button, ButtonHandlers handlers);

// Sets the button down and the others of its group on the same form up, as a
// press of a grouped button shows it.
void PressInGroup(TSpeedButton* button);
