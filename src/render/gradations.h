// Gradation fills of closed figures: parallel bands, concentric circles or a
// cone of colour, painted off-screen and copied through the figure's clip.
#pragma once
#include <array>
#include "render/gradation_steps.h"
#include "render/renderstate.h"
#include "store/entities.h"

// Of a filled figure: BrushStyle, FillColour start, Colour end, LineType
// middle, Width its place, Pattern the angle in hundredths of a degree.
GradationLook GradationLookOf(const TDrawEntity& e);

// What a gradation worked with: start, end and middle colours by byte (red,
// green, blue each) and the steps of its first and second segment.
struct GradationWork {
    std::array<uint8_t, 9> rgb{};
    std::array<float, 3> step1{}, step2{};
};

// Paints the gradation over a box bw x bh whose top-left corner lies at
// (shx, shy) on c. False, with nothing painted, for a box with no extent
// along the gradation.
bool PaintGradation(TCanvas& c, const GradationLook& g, double bw, double bh, int shx, int shy,
                    GradationWork* work = nullptr);

// Fills the figure of entity e (its closing edge) whose pixel box, without
// the back-image margin, is box = {min x, min y, max x, max y}. BrushStyle 2
// parallel, 3 circular, 4 conical; FillColour start, Colour end, LineType
// middle, Width its position in tenths (0 and 10: none), Pattern the angle in
// hundredths of a degree, DrawMode the transparency code. clip is the
// figure's region on the back image (margin included).
void DrawGradationFill(const RenderSurface& s, const TDrawEntity& e,
                       const std::array<float, 4>& box, const TRegion& clip);

// How a gradation combines with what lies below, by the transparency code:
// false for a code that draws no gradation.
bool GradationCopyMode(uint16_t drawMode, TCopyMode& rop);

// Pen and brush of one solid colour, the pen in copy mode: each band of a gradation.
void SetSolidPenAndBrush(TCanvas& c, TColor colour, int penWidth);
