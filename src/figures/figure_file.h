// Library figure files: "Qelvraz ver.1.02" to "1.04" and the early drawing
// files read as figures. Bytes come in and a staged figure goes out; the held
// figure changes only when the whole file was read, so a damaged file leaves
// nothing of itself behind.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "store/entities.h"

// What one read gives: the records in file order and the figure's frame.
struct FigureFileContent {
    std::vector<TFigureEntity> records;
    float xLow = 0, yLow = 0, xHigh = 0, yHigh = 0;
    float scale = 0;                 // the figure's own scale denominator
    bool hasBase = false;            // a red reference point was read
    float baseX = 0, baseY = 0;
    int32_t count = 0;               // records the header announced
};

// The message of every refused figure file.
inline constexpr const char* FigureFileRefusal = "このファイルは設定ファイルではありません。";

// Reads a figure file's bytes; false when the file is no figure or is cut,
// and content is then unspecified. Texts take fontIndex as their face.
bool ReadFigureBytes(std::string_view bytes, FigureFileContent& content, uint8_t fontIndex);

// Reads path into PlaceBuffer, the figure's extents, base point, own scale
// (FigureFileScale) and WorkMarkCounter. A file that cannot be read whole
// shows the refusal and leaves PlaceBuffer and CurrentFileName empty.
bool LoadFigureFile(const std::string& path);

// How the writer takes the buffer: the frame, the scale written and, for a
// figure read from a Jw_cad file in the choosing role, its own scale that
// the coordinates are brought back from.
struct FigureWriteFrame {
    float xLow = 0, yLow = 0, xHigh = 0, yHigh = 0;
    long double scale = 100;
    bool fromJwk = false;
    long double jwkScale = 1;
    bool shading = false;            // a shaded 3D view writes no fill patterns
};

// Fills of the buffer's faces that a figure file cannot hold: the writer
// keeps a gradation as a solid fill of its start colour and a picture fill
// as no fill.
struct DroppedFills {
    bool gradation = false, picture = false;
};
DroppedFills FillsDroppedOnWriting(const TDList* buffer);

// The file's bytes for the figure in buffer; the buffer is not changed.
std::string FigureFileBytes(const TDList* buffer, const FigureWriteFrame& frame);
// Writes the file beside and over path; "保存できません。" and false on failure.
bool SaveFigureFile(const std::string& path, const TDList* buffer, const FigureWriteFrame& frame);
