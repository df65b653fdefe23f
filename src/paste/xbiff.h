// The workbook reader of the table window: the records of an Excel file of
// versions 2.x to 2003 handed to its owner as events (cell texts, column
// widths, sheet names, progress). It keeps nothing after a read. Every field
// is read within its record and the stream: a record too short for its
// fields reports nothing and the loop goes on at the next record.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TXBiff {
public:
    std::function<void(TXBiff&, int32_t progress)> OnProgress;
    std::function<void(TXBiff&, int32_t sheetNo, int32_t row, int32_t col, int32_t rgbAttr, const std::string& data,
                       bool& cancel)>
        OnReadCell;
    std::function<void(TXBiff&, int32_t sheetNo, int32_t col, int32_t width)> OnReadColW;
    std::function<void(TXBiff&, const std::string& sheetName)> OnReadSheetName;

    // Reads a file: the "Workbook" stream of a compound file, else its "Book"
    // stream, else the whole file. Empty on success, else the message.
    std::string Read(const std::string& path);
    // The same on the file's bytes.
    std::string ReadBytes(std::string_view file);
    // A workbook stream of the given format class (2 plain, 4 "Book", 5 "Workbook").
    std::string ReadStream(std::string_view stream, int formatClass);

    int32_t Progress = 0;
};

// The text of an RK number.
std::string DecodeRK(uint32_t rk);
