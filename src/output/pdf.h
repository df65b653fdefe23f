// The PDF export: one page the size of the drawing's paper, drawn with the
// print pens, its content deflated, the twelve objects around it. The same
// drawing always gives the same bytes (no date, no identifier).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "exchange/formats.h"

// Page units per paper millimetre, as a 32-bit value (not 72/25.4).
inline constexpr float PdfUnitsPerMm = 2.8345f;

// A value rounded to hundredths (halves to even) as the page writes it:
// "12.5", "100", "-3.07", never "-0".
void AppendPdfNumber(std::string& out, double v);
std::string PdfNumber(double v);
// A paper length in millimetres as a page length: "595.25" for 210.
std::string PdfPageLength(float mm);

// The page content of slot d, uncompressed: "1 J" and the two passes.
std::string PdfPageContent(uint8_t d, const FileContext& context);
// The whole file around a deflated page content.
std::string PdfDocument(std::string_view compressed, float paperWidth, float paperHeight);

// The format row's writer: builds the file in memory and puts it in place
// whole, or leaves an existing file as it was and says "保存できません。".
FileResult SavePdfFile(uint8_t d, const std::string& path, const FileContext& context);
