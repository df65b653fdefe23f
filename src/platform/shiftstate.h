// The pointer handlers' Shift: the keys and buttons held during a pointer
// event, as one set. The handlers compare it as an exact set: {ssLeft, ssRight}
// is both buttons and nothing else.
#pragma once
#include <cstdint>
#include <string>
#include <QtCore/qnamespace.h>

enum TShiftFlag : uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};

class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(TShiftFlag flag) : bits_(flag) {}
    constexpr bool Has(TShiftFlag flag) const { return (bits_ & flag) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TShiftState operator|(TShiftState other) const { return fromBits(bits_ | other.bits_); }
    constexpr TShiftState& operator|=(TShiftState other) { return *this = *this | other; }
    constexpr TShiftState Without(TShiftState other) const { return fromBits(bits_ & ~other.bits_); }
    constexpr bool operator==(const TShiftState&) const = default;
    constexpr uint8_t Bits() const { return bits_; }
    // "{shift, left}": for messages and test output.
    std::string Text() const;

private:
    static constexpr TShiftState fromBits(int bits) {
        TShiftState s;
        s.bits_ = uint8_t(bits);
        return s;
    }
    uint8_t bits_ = 0;
};

constexpr TShiftState operator|(TShiftFlag a, TShiftFlag b) { return TShiftState(a) | TShiftState(b); }

// The set of a pointer event: the keys held and the buttons held after the
// event (so a press includes its button and a release leaves it out).
TShiftState ShiftStateOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons);
// The flag of one button; an empty set for any other button.
TShiftState ButtonShift(Qt::MouseButton button);
