// The SVGZ export: the drawing on its paper in millimetres, drawn with the
// print pens, as one UTF-16 document in one gzip member. The same drawing
// always gives the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include "exchange/formats.h"

// The document of slot d as UTF-8 text, every line ended by CR.
std::string SvgDocument(uint8_t d, const FileContext& context);
// The document as the file holds it before compression: UTF-16LE after the
// byte-order mark.
std::string SvgUtf16(const std::string& utf8);

// The format row's writer: "保存しました。" after a complete file; a failure
// leaves an existing file as it was and says "保存できません。".
FileResult SaveSvgzFile(uint8_t d, const std::string& path, const FileContext& context);
