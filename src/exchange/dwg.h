// The format table's DWG row: reading and writing through the outside
// converter named by FileContext::DwgConverter.
#pragma once
#include <cstdint>
#include <string>
#include "exchange/formats.h"

// Reads path into slot: a copy in a private folder converted to DXF, which
// the DXF reader reads under the DWG file's name. "DWGファイルを変換できません。"
// when no DXF comes of it.
FileResult ImportDwgFile(const std::string& path, uint8_t slot, const FileContext& context);
// Writes slot as DXF in a private folder, converts it and puts the DWG file
// over path; "保存できません。" and an untouched target when it fails.
FileResult ExportDwgFile(uint8_t slot, const std::string& path, const FileContext& context);

// The converter's own name from its path: "dconvert" or "dconvertcon", its
// file name compared in ASCII lower case with or without ".exe"; empty for
// a program of another name, which the exchange never runs.
std::string DwgConverterName(const std::string& path);
