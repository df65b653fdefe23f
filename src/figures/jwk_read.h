// Jw_cad figure files (JWK): a text header on the second line, then records
// of lines, arcs, points and texts from byte 400, then the texts' strings.
// The figure is staged and becomes the held figure only when the file was
// read whole; a refused file leaves nothing of itself behind.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "store/entities.h"

inline constexpr const char* JwkHeaderRefusal = "このファイルは jwkファイルではありません。";
inline constexpr const char* JwkRecordRefusal = "このファイルは 設定ファイルではありません。";

struct JwkContent {
    std::vector<TFigureEntity> records;   // the figure, its red reference point last
    float baseX = 0, baseY = 0, scale = 1;
    float xLow = 0, yLow = 0, xHigh = 0, yHigh = 0;
    uint16_t shapeCount = 0;
};

// Reads a JWK file's bytes at the drawing's scale denominator; the refusal to
// show, or nullptr when the whole figure was read. Texts take fontIndex.
const char* ReadJwkBytes(std::string_view bytes, float drawingScale, uint8_t fontIndex, JwkContent& content);

// The text dialog's typeface, which a Jw_cad figure's texts take.
uint8_t JwkTextFontIndex();

// Reads path into PlaceBuffer with its extents, base point, FigureScale and
// ZukeiShapeCount; ZukeiFromJwk is set. A refused file shows its message and
// leaves PlaceBuffer and CurrentFileName empty.
bool LoadJwkFile(const std::string& path);
