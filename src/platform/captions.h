// Captions shown whole. The forms place their labels and buttons at the
// widths of their original layout, made for other fonts than the installed
// ones, which can be wider. As the original labels sized themselves to their
// captions, a label or button placed by hand (its parent has no layout)
// widens to its caption whenever it is shown, resized or given a new caption.
#pragma once

class QWidget;

// Installs the rule for every form of the program; once is enough.
void KeepCaptionsWhole();

// Pixels the caption of a label or button lacks at its present width; 0 when
// it shows whole or the control has no caption of one line.
int CaptionShortfall(const QWidget* control);
