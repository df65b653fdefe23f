// The exchange file of an external transformation, both ways: the records
// written for the selected entities, and the entities made from the records
// the outside program leaves. Pure: the caller gives the view and takes the
// entities.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "store/entities.h"

// What the records depend on of the drawing: y in the file is heightUp minus
// the stored y (heightUp = paper height x scale / current group's scale);
// unitsPerMm = scale / current group's scale.
struct ExchangeView {
    long double heightUp = 0;
    long double unitsPerMm = 1;
};

// The colour and line-type numbers of the file, both ways. Reading gives
// false where the number leaves the current value as it is.
int ExchangeColourNumber(TColor colour);
bool ExchangeColourOf(long number, TColor& colour);
int ExchangeLineTypeNumber(int32_t lineType);
bool ExchangeLineTypeOf(long number, int32_t& lineType);

// "lt1", "lc2" and then the records of the entities in order: a line's or a
// curve's colour and line type only where they change; no pen, dimensions
// and other kinds not written. The entities are selected ones: their own
// colour is the saved one.
std::vector<std::string> ExchangeEntityRecords(const std::vector<const TDrawEntity*>& entities,
                                               const ExchangeView& view);

// The records read back. Lines are in CP932; every entity comes with its
// fields but its generation and shape number, which the caller gives.
struct ExchangeReadResult {
    std::vector<TDrawEntity> entities;   // made from the lines before a stop
    bool notRun = false;                 // "hq": the program left the file as written
    std::string errorLine;               // the line that could not be read (UTF-8)
    bool failed = false;
    std::string prompt;                  // the last "he" text
};
ExchangeReadResult ReadExchangeRecords(const std::string& bytes, const ExchangeView& view, int fontIndex);
