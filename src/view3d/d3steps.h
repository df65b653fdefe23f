// What the 3D fly-out's buttons and the 3D menu items share: moving and
// fixing the viewpoint, the work-plane pick, the way back to the base
// coordinates. The drawing palette's 3D button takes the look of the step.
#pragma once
#include <cstdint>

// 視点移動: the pointer drags the viewpoint; the palette button shows the move glyph.
void ViewpointMoveStep3D();
// 視点固定: back to the tool before the viewpoint move; the closed figures of
// slot d (0: none) get the 3D faces' brush and draw mode, those tagged "2d"
// kept when skipFlat.
void FixViewpointStep3D(uint8_t d, bool skipFlat);
// 作図座標の作成: the work-plane pick in the parallel view. With longPrompt
// the prompt says so when the view had to switch.
void WorkPlaneStep3D(bool longPrompt);
// 基本座標に戻る: no work plane; its marker lines in slot d (0: none) are deleted.
void BaseCoordinatesStep3D(uint8_t d);
