// 合成ｲﾝﾎﾟｰﾄ > BMP,JPEG: a BMP or JPEG file becomes the pending picture.
#pragma once
#include <cstdint>

// The frame: 0 normal, 1 elliptic, 2 transparent background. A cancelled
// dialog or an unreadable file leave a pending picture as it was.
void ImportPicture(uint8_t frame);

// The commands that change the picture before it becomes pending.
enum class PictureFilter : uint8_t { Monochrome, Rotate, Invert, BlackWhite, Lighten, Darken, Colourise };
void ImportFilteredPicture(PictureFilter filter);

// 合成ｲﾝﾎﾟｰﾄ > SusiePlug_in: a picture of any registered format, placed plain.
void ImportPictureOfAnyFormat();
