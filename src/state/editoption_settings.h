// Settings of the edit commands' option dialogs that the commands read.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

inline uint8_t ContinuousInput = 0;         // 連続入力: a copy repeats from its last place
KEEP_START_VALUE(ContinuousInput);

// The repeat count's array mode with its columns and rows (ヨコ, タテ), and
// the move magnification's "文字も縮尺する" for the move and for the copy.
inline uint8_t ArrayCopy = 0;
inline uint8_t ArrayCountX = 1, ArrayCountY = 1;
inline uint8_t ScaleTextOnMove = 0, ScaleTextOnCopy = 0;
// The envelope takes 0 the lines of the set colour, 1 solid lines only, 2 every straight line.
inline uint8_t HorakuMode = 0;
KEEP_START_VALUE(ArrayCopy, ArrayCountX, ArrayCountY, ScaleTextOnMove, ScaleTextOnCopy, HorakuMode);
