// The Enter key of an edit box goes to the form's handler for that box and
// stops there: no default button of the form takes it as well, as the
// boxes of the old platform kept it.
#pragma once
#include <functional>

class QLineEdit;

void OnEnterKey(QLineEdit* box, std::function<void()> handler);
