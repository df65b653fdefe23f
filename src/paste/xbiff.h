// The workbook reader of the table window: the records of an Excel file of
// versions 2.x to 2003 handed to its owner as events (cell texts, column
// widths, sheet names, progress). It keeps nothing after a read. Every field
// is read within its record and the stream: a record too short for its
// fields reports nothing and the loop goes on at the next record.
#pragma once
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

class TXBiff;

// The cell event, called for every cell: a small handler (a lambda of a
// pointer or two) held in place and called through one plain function with
// the values in registers, where a std::function's call would cost about as
// much as reading the cell. A handler takes the cell's text, or gives the
// string that keeps it (nullptr: not kept) and the reader lays the text
// there: a copy of each text would cost more than the rest of its cell.
class TXBiffCellEvent {
public:
    TXBiffCellEvent() = default;
    template <class F>
        requires std::is_invocable_v<const F&, TXBiff&, int32_t, int32_t, int32_t, int32_t, const std::string&, bool&>
    TXBiffCellEvent(const F& handler) {
        hold(handler);
        take_ = [](const void* held, TXBiff& x, int32_t sheetNo, int32_t row, int32_t col, int32_t rgbAttr,
                   const std::string& data, bool& cancel) {
            (*static_cast<const F*>(held))(x, sheetNo, row, col, rgbAttr, data, cancel);
        };
    }
    template <class F>
        requires std::is_invocable_r_v<std::string*, const F&, TXBiff&, int32_t, int32_t, int32_t, int32_t, bool&>
    TXBiffCellEvent(const F& handler) {
        hold(handler);
        place_ = [](const void* held, TXBiff& x, int32_t sheetNo, int32_t row, int32_t col, int32_t rgbAttr,
                    bool& cancel) -> std::string* {
            return (*static_cast<const F*>(held))(x, sheetNo, row, col, rgbAttr, cancel);
        };
    }
    explicit operator bool() const { return place_ != nullptr || take_ != nullptr; }
    // The event of one cell: lay(std::string&) writes its text, into the
    // handler's string or else into spare for the handler to take.
    template <class Lay>
    [[gnu::always_inline]] void operator()(TXBiff& x, int32_t sheetNo, int32_t row, int32_t col, int32_t rgbAttr,
                                           bool& cancel, std::string& spare, const Lay& lay) const {
        if (place_) {
            if (std::string* to = place_(held_, x, sheetNo, row, col, rgbAttr, cancel)) lay(*to);
        } else if (take_) {
            lay(spare);
            take_(held_, x, sheetNo, row, col, rgbAttr, spare, cancel);
        }
    }

private:
    template <class F>
    void hold(const F& handler) {
        static_assert(sizeof(F) <= sizeof(held_) && alignof(F) <= alignof(void*) && std::is_trivially_copyable_v<F>,
                      "a cell handler holds a pointer or two");
        ::new (static_cast<void*>(held_)) F(handler);
    }
    alignas(void*) unsigned char held_[2 * sizeof(void*)] = {};
    std::string* (*place_)(const void*, TXBiff&, int32_t, int32_t, int32_t, int32_t, bool&) = nullptr;
    void (*take_)(const void*, TXBiff&, int32_t, int32_t, int32_t, int32_t, const std::string&, bool&) = nullptr;
};

class TXBiff {
public:
    std::function<void(TXBiff&, int32_t progress)> OnProgress;
    TXBiffCellEvent OnReadCell;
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
