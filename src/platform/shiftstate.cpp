/*
 * Builds the flag set of a pointer event from Qt's modifiers and buttons, and prints a set as
 * text.
 */
#include "platform/shiftstate.h"
#include <utility>

std::string TShiftState::Text() const {
    static constexpr std::pair<TShiftFlag, const char*> names[] = {
        {ssShift, "shift"}, {ssAlt, "alt"},       {ssCtrl, "ctrl"},     {ssLeft, "left"},
        {ssRight, "right"}, {ssMiddle, "middle"}, {ssDouble, "double"},
    };
    std::string text = "{";
    for (const auto& [flag, name] : names)
        if (Has(flag)) {
            // The opening brace already counts as one character, so a comma goes only before the
            // second and later names: bits 20 give "{ctrl, right}".
            if (text.size() > 1) text += ", ";
            text += name;
        }
    return text + "}";
}

TShiftState ButtonShift(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return ssLeft;
        case Qt::RightButton: return ssRight;
        case Qt::MiddleButton: return ssMiddle;
        default: return {};
    }
}

// ssDouble is not set here, as neither argument tells of a double click.
TShiftState ShiftStateOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons) {
    TShiftState s;
    if (keys & Qt::ShiftModifier) s |= ssShift;
    if (keys & Qt::AltModifier) s |= ssAlt;
    if (keys & Qt::ControlModifier) s |= ssCtrl;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (buttons & b) s |= ButtonShift(b);
    return s;
}
