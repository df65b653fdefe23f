// Brush, fill, transparency and hatch settings of the colour and pattern dialogs.
#pragma once
#include <cstdint>
#include "platform/bitmap.h"
#include "platform/metafile.h"
#include "platform/programstate.h"
#include "platform/tcolor.h"

#include <array>

// The colour palette's user colours 1..16 as the palette comes; the first is no colour.
inline constexpr std::array<TColor, 16> UserColourForm = {
    0x1FFFFFFF, 8421631, 33023,    8388863,  12615808, 12615680, 8454143,  8453888,
    4194432,    16744639, 8388672, 4210688,  13350348, 13350838, 13355190, 12043722};
inline std::array<TColor, 16> UserColours = UserColourForm;  // the colour palette's user colours 1..16
inline TColor BrushColour = clWhite;
inline uint8_t BrushPattern = 1;
inline int32_t FillPatternImage = 0;     // non-zero: fills take the picture of the pattern palette
inline uint8_t Toumei = 0;                // transparency choice 0..7
// The three flags a transparency code 0..7 packs: P pattern background
// opaque, B picture fill transparent, G gradation transparent.
enum class ToumeiFlag { P, B, G };
// A code as its flags (bit 0 P, 1 B, 2 G) and back.
constexpr uint8_t ToumeiFlags(uint8_t code) {
    constexpr uint8_t flags[8] = {0, 1, 2, 4, 6, 3, 5, 7};
    return code < 8 ? flags[code] : 0;
}
constexpr uint8_t ToumeiCode(uint8_t flags) {
    constexpr uint8_t codes[8] = {0, 1, 2, 5, 3, 6, 4, 7};
    return codes[flags & 7];
}
constexpr bool ToumeiHas(uint8_t code, ToumeiFlag f) { return ToumeiFlags(code) >> int(f) & 1; }
// The code with one flag set or cleared, the other two kept; a code above 7 stays.
constexpr uint8_t ToumeiWith(uint8_t code, ToumeiFlag f, bool on) {
    if (code >= 8) return code;
    const uint8_t bit = uint8_t(1 << int(f));
    return ToumeiCode(on ? ToumeiFlags(code) | bit : ToumeiFlags(code) & ~bit);
}
// The picked faces' picture that the picture-pattern dialog changes: 1 bitmap, 2 metafile.
inline uint8_t PictureFillChangeKind = 0;
inline float PatternBitmapSize = -1.0f;
inline float HatchAngle = 45.0f;
inline float HatchPitch = 3000.0f;        // 30 x the scale denominator at start
inline float HatchLinePitch = 100.0f;
inline float HatchVerticalPitch = 100.0f;
inline int32_t HatchKind = 0;
inline uint8_t HatchCross = 0;
// The hatch's source, one of them set by the hatch dialog: a built-in
// pattern, a metafile or a bitmap picture; none at start.
inline uint8_t HatchByType = 0, HatchByMetafile = 0, HatchByBitmap = 0;
inline uint8_t HatchAddDots = 0;          // the one-line pattern adds dotted lines between
inline uint8_t HatchDotPass = 0;          // 1 while the one-line pattern makes its dotted lines
inline TBitmap* FillBitmap = nullptr;     // fill pictures
inline TMetafile* FillMetafile = nullptr;
inline uint8_t ColorSlotEdited = 0;      // what a colour palette swatch sets: 1 pen, 2 brush, 4 background
// How closed figures are filled: 0 by the brush, 1 with FillBitmap, 2 with
// FillMetafile, 3 to 5 with a gradation.
inline uint8_t FillMode = 0;
// The gradation of fills 3 to 5: its colours, where the middle colour sits
// (0..10) and its angle in hundredths of a degree.
inline TColor GradationColorA = clWhite, GradationColorB = clBlack, GradationColorC = clWhite;
inline uint8_t GradationMidPosition = 5;
inline int32_t GradationAngle = 0;

KEEP_START_VALUE(UserColours, BrushColour, BrushPattern, FillPatternImage, Toumei, PatternBitmapSize, HatchAngle, HatchPitch,
                 HatchLinePitch, HatchVerticalPitch, HatchKind, HatchCross, FillBitmap, FillMetafile,
                 ColorSlotEdited, FillMode, GradationColorA, GradationColorB, GradationColorC,
                 GradationMidPosition, GradationAngle, HatchByType, HatchByMetafile, HatchByBitmap, HatchAddDots,
                 HatchDotPass, PictureFillChangeKind);
