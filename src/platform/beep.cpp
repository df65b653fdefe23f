#include "platform/beep.h"
#include <QApplication>

void MessageBeep(unsigned) {
    ++BeepsSounded;
    if (!BeepsSilenced) QApplication::beep();
}
