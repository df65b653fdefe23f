// Edit boxes that take no input-method (IME) input: numeric fields where
// only half-width digits and signs belong.
#pragma once

class QWidget;

// The box takes typed keys only; a composing input method never reaches it.
void TurnOffInputMethod(QWidget* box);
