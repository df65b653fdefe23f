// Settings of the text tool: what the text dialog confirms and the tool and
// its preview place, kept between uses.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include "platform/faults.h"
#include "platform/programstate.h"

inline int32_t FSize = 15;                // text size, tenths of a paper millimetre
inline int32_t FWSize = 0;                // text width, 0 = as the size

inline std::string PlaceText;             // the text to place (the longest memo line)
inline uint8_t TextFontIndex = 0;         // typeface: index in the dialog's font list
inline uint8_t TextItalic = 0, TextUnderline = 0, TextStrikeOut = 0, TextBold = 0;
inline uint8_t TextAngleBaseSet = 0;      // pointed angle: the base is fixed, the pointer turns
inline float TextOffsetX = 0, TextOffsetY = 0;   // drawing millimetres from the click
inline uint8_t TextMultiLine = 0;         // the memo's lines are placed
inline uint8_t TextLineCount = 0;         // memo lines up to the first empty one
inline uint16_t TextLineGap = 0;          // between memo lines, tenths of a paper millimetre
inline float TextLinePitch = 1;           // line pitch as a factor of the height
inline uint8_t TextComboEdited = 0;       // the one-line box changed since the last confirm
inline uint8_t TextMemoMode = 0;          // the dialog shows the memo
inline uint8_t ClearEditOnNextMove = 0;   // the next move empties the band's first box
// The outline code and fill word the dialog confirmed; it writes them into
// the entity template too, but other tools write there in between.
inline uint16_t TextOutlineCode = 0;
inline int32_t TextFillWord = 0;          // negative: vertical writing
inline float RotatedOffsetX = 0, RotatedOffsetY = 0;   // the offset turned, in pixels

// What the change-attributes command takes from the dialog; its right click
// applies them and clears them.
inline uint8_t TextContentChanged = 0, TextSizeChanged = 0, TextDirectionChanged = 0, TextVerticalChanged = 0,
               TextHeightKeyed = 0, TextWidthKeyed = 0, TextFontChanged = 0, TextItalicChanged = 0,
               TextUnderlineChanged = 0, TextStrikeOutChanged = 0, TextBoldChanged = 0, TextOutlineChanged = 0;

// The preview's box: its pointer, its four corners as last drawn, and the
// measured width and height (pixels).
inline int32_t PreviewPointX = 0, PreviewPointY = 0;
inline std::array<float, 4> TextBoxX{}, TextBoxY{};
inline uint8_t TextBoxShown = 0;          // that box is on the screen

KEEP_START_VALUE(FSize, FWSize, PlaceText, TextFontIndex, TextItalic, TextUnderline, TextStrikeOut, TextBold,
                 TextAngleBaseSet, TextOffsetX, TextOffsetY, TextMultiLine, TextLineCount, TextLineGap,
                 TextLinePitch, TextComboEdited, TextMemoMode, ClearEditOnNextMove, TextOutlineCode, TextFillWord, RotatedOffsetX,
                 RotatedOffsetY, TextContentChanged, TextSizeChanged,
                 TextDirectionChanged, TextVerticalChanged, TextHeightKeyed, TextWidthKeyed, TextFontChanged,
                 TextItalicChanged, TextUnderlineChanged, TextStrikeOutChanged, TextBoldChanged, TextOutlineChanged,
                 PreviewPointX, PreviewPointY, TextBoxX, TextBoxY, TextBoxShown);

// A typed text angle, in degrees: one that is no finite number or lies beyond
// a million degrees is refused as a text that is no number is; others turn
// less than a whole turn, so that the whole degrees a text keeps always fit.
inline long double TypedTextAngle(long double degrees) {
    if (!std::isfinite(degrees) || std::fabs(degrees) > 1e6L) throw EConvertError("angle out of range");
    return std::fmod(degrees, 360.0L);
}
