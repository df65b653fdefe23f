/*
 * Sounds the application beep unless a flag mutes it, after raising the count.
 */
#include "platform/beep.h"
#include <QApplication>

namespace {
bool silenced = false;
}

void SilenceBeeps(bool silent) { silenced = silent; }

void MessageBeep(unsigned) {
    ++BeepsSounded;
    if (!silenced) QApplication::beep();
}
