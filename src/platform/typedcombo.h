// An editable combo box whose text is only what the user typed: its list
// offers earlier values to choose, but never completes a typed one inline
// (600 must not become 6000), and Enter adds nothing to the list, which
// the form's own handlers keep.
#pragma once

class QComboBox;

void MakeTypedCombo(QComboBox* box);

// The width at which the box's text field shows each of its items whole, in
// the font and style this screen gives; the box's own width when that is more.
int WidthShowingItems(const QComboBox* box);
