// The VML export: an HTML page of absolutely placed VML shapes in paper
// millimetres (lines, circles, texts, ellipses) outlined in black, in CP932.
#pragma once
#include <cstdint>
#include <string>
#include "exchange/formats.h"

// The page of slot d as UTF-8 text (its markup is ASCII).
std::string VmlPage(uint8_t d, const FileContext& context);

// The format row's writer: a failure leaves an existing file as it was and
// says "保存できません。".
FileResult SaveVmlFile(uint8_t d, const std::string& path, const FileContext& context);
