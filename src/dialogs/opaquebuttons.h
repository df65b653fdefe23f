// The pair "不透明" / "透明" that the picture-pattern and gradation dialogs
// share: two buttons of one group, one always down.
#pragma once
#include <utility>

class QWidget;
class TSpeedButton;

// Button1 "不透明" at (left, top), down; Button2 "透明" below it.
std::pair<TSpeedButton*, TSpeedButton*> OpaqueClearButtons(QWidget* parent, int left, int top, int group);
// Presses the one the flag names.
void PressOpaqueOrClear(TSpeedButton* opaque, TSpeedButton* clear, bool transparent);
