// The SXF writer: a drawing slot as an SXF feature file (SFC): the header,
// the sixteen definitions, the drawing's elements, the part drawing
// "Drawing" placed at the drawing's scale, the sheet and the 256 layers.
// The file is made whole in memory and renamed over the target; the drawing
// is not changed (what the file leaves out stays in the drawing).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "exchange/formats.h"
#include "store/entities.h"

// The format table's SFC row.
FileResult SaveSxfFile(uint8_t slot, const std::string& path, const FileContext& context);
// The file's bytes (CP932, CR LF), or nothing for a scale of 0 or a scale,
// paper or group scale that is no finite number.
std::optional<std::string> WriteSxfDrawing(uint8_t slot, const FileContext& context);

// A real as the file writes it: four decimals, rounded to at most twelve
// significant digits, the rest 0 ("29680.0000", "123456789.1230", never "-0.0000").
void AppendSxfNumber(std::string& out, double v);

// The feature comments of one file: "/*SXF", the instance line, "SXF*/" and
// an empty line, the instances numbered 10, 20, 30 .. in writing order.
class SxfOut {
public:
    explicit SxfOut(std::string& out) : out_(out) {}
    void begin(std::string_view feature);
    // Plain parameters, between apostrophes.
    void plain(std::string_view v);
    void plain(int64_t v);
    void number(double v);
    // "(v0,v1,..)" as a plain parameter.
    void list(const std::vector<float>& values);
    // A text parameter, between \' pairs; CP932 bytes, made so that they
    // neither end the parameter nor close the comment early.
    void text(std::string_view sjis);
    void end();
    std::string& bytes() { return out_; }

private:
    void next();
    std::string& out_;
    uint64_t instances_ = 0;
    bool first_ = true;
};

// The SXF colour code 1..8 of a colour (1 for one outside the table) and
// the SXF line-type code of a line type.
int32_t SxfColourCode(TColor colour);
int32_t SxfLineTypeCode(int32_t lineType);

// The drawing's elements: the filled figures with their outlines, every
// other entity in list order, then the fills.
void WriteSxfElements(SxfOut& w, uint8_t slot, const FileContext& context);
