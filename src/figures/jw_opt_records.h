// Jw_cad fittings and line-symbol data (JW_OPT*.DAT): the record lines of
// one data file after its header, each turned into tagged figure records
// with their stretch codes. Kinds 1 to 3 are fittings in plan, section and
// elevation; kind 4 the line symbols.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>
#include "store/entities.h"

inline constexpr int JwOptMaxFigures = 16;

// What the reading keeps over one folder change; the per-file part starts
// anew with each data file.
struct JwOptState {
    // Of the folder change.
    int32_t divisions = 0;                 // P of the last title read
    int32_t swings = 0;                    // swing records since the last reset
    float ax = 0, ay = 0, bx = 0, by = 0;  // the opened leaf ends of the last two swings
    std::array<std::array<float, 2>, 9> anchors{};   // round the last line-symbol text
    // Of the drawing: they size texts and line symbols, never changed here.
    float drawingScale = 100, groupScale = 1;
    uint8_t fontIndex = 0;
    // Of the data file.
    int kind = 1;
    uint8_t tag = 1;
    float scale = 1;
    int32_t levels = 10;
    int titles = 0;
    std::array<std::string, JwOptMaxFigures> titleNames;
    std::array<int32_t, JwOptMaxFigures> titleDivisions{}, titleLevels{};

    void startFile(int kind, int slot);
};

// One data file's bytes (CP932 lines): its folder name (the name line's, or
// empty when it has none) and its records. Throws EConvertError when a field
// that must be a number is none: the conversion ends there.
struct JwOptFileRead {
    std::string folderName;   // UTF-8, from a "#" first line; empty: the kind's word and letter
    bool named = false;
    std::vector<TFigureEntity> records;
};
void ReadJwOptBytes(std::string_view bytes, int kind, int slot, JwOptState& state, JwOptFileRead& read);

// One record line of the data file, appending its entities.
void ReadJwOptLine(std::string_view line, JwOptState& state, std::vector<TFigureEntity>& out);

// The line type of a Jw_cad line-type code 1 .. 9 (Jw_cad figures and
// fittings data alike); false for any other code.
bool JwLineTypeOfCode(int code, int32_t& lineType);

// The angle of a text whose base line runs from (x1, y1) to (x2, y2), in whole
// degrees, as Jw_cad figures and fittings both take it; coinciding points give 0.
int32_t JwTextAngle(double x1, double y1, double x2, double y2);
