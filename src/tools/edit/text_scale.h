// Text sizes in bulk: every live selected text and dimension of the current
// drawing scaled by a width and a height factor, as one undoable step.
#pragma once

// False, with no size changed and no generation made, when no text or
// dimension is selected or both factors are 1 (the texts are then only
// unselected). A size that no whole number holds abandons the step
// before any record changes (EMathError).
bool ScaleSelectedTexts(long double widthFactor, long double heightFactor);
