// 合成ｲﾝﾎﾟｰﾄ > BMP,JPEG: a BMP or JPEG file becomes the pending picture.
#pragma once
#include <cstdint>

// The frame: 0 normal, 1 elliptic, 2 transparent background. A cancelled
// dialog or an unreadable file leave a pending picture as it was.
void ImportPicture(uint8_t frame);
