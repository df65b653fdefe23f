// The drawing file formats: one row each, naming the format, its extensions
// and its reader and writer. A reader fills a slot from a path, a writer
// writes a slot to a path; neither makes a window or shows a dialog, they
// return what the caller is to tell the user. The File menu, the command
// line, the batch conversion and the probe all go through this table.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include "store/qls_layout.h"

enum class FileFormat : int { Qls, Dxf, Jwc, Jww, Mpp, Sfc, Dwg, Emf, Wmf, Pdf, Svgz, Vml };

// What the program hands a reader or writer besides path and slot: the
// values it holds program-wide, which a file carries along.
struct FileContext {
    QlsReadOptions Read;      // font list and its selected entry, point mark
    QlsWriteOptions Write;    // batch, compact form, 3D view, group scales
    QlsProgramValues Values;  // print table, user colours, font list written with the drawing
    int TextFont = -1;        // the selected entry of the screen font list (-1: none); read texts take it
    int DefaultFont = -1;     // the default typeface's entry of the text-font list
    int AuxiliaryLayer = -1;  // the special layer of auxiliary lines (0..15), -1 for none
    // The written drawing's scale denominator and paper in millimetres, as
    // the working view holds them; the group scales are Write.GroupScales.
    float Scale = 100, PaperWidth = 420, PaperHeight = 297;
    bool DxfPolyline = false;   // closed figures and chains as lightweight polylines
    std::string DwgConverter;   // path of the DWG converter; empty: none set
    // Status-bar text while a long step (the DWG converter) runs.
    std::function<void(const std::string& status)> Status;
    // Status text and running totals of a long read, at most every 100 entities.
    std::function<void(const std::string& status, const std::string& caption)> Progress;
    // The print pens' dash lengths [1..17][1..3] in paper millimetres and the
    // print radius of points in tenths of a millimetre, which the vector exports draw with.
    std::array<std::array<float, 4>, QlsPrintEntries + 1> PrtSenshu{};
    int PointPrintRadius = 3;
};

// The outcome of a read or a write: ok, or what the caller tells the user.
struct FileResult {
    bool Ok = false;
    std::string Message;   // for a message box
    std::string Warning;   // for the status bar, as a warning
    std::string Status;    // for the status bar after a success
    std::string Notice;    // for a message box after a success
    QlsReadResult Read;    // what a read brought besides the slot: program-wide values, counts, current layer
    std::string Caption;   // the main window's caption after a read, where the format sets one
    bool Is3DView = false; // the drawing read has heights: the 3D view is turned on
    // A merge: the extent of the content placed from PlaceBuffer.
    float PlaceWidth = 0, PlaceHeight = 0;
};

using FileReader = FileResult (*)(const std::string& path, uint8_t slot, const FileContext& context);
using FileWriter = FileResult (*)(uint8_t slot, const std::string& path, const FileContext& context);
// Reads path into PlaceBuffer, to be placed into the active drawing slot; on
// failure PlaceBuffer is as before.
using FileMerger = FileResult (*)(const std::string& path, uint8_t slot, const FileContext& context);

struct FileFormatRow {
    FileFormat Format;
    std::string_view Name;                       // as messages name it
    std::array<std::string_view, 2> Extensions;  // without the dot; the dialogs show the first
    FileReader Read;                             // nullptr: the format is only written
    FileWriter Write;                            // nullptr: the format is only read
    FileMerger Merge;                            // nullptr: the format has no merge import
};

// The row of a format.
const FileFormatRow& FormatRow(FileFormat format);

// "*.QLS" .. as the dialogs show them.
std::string FormatPattern(FileFormat format);
// The format of a file by its extension, spelled exactly upper or exactly
// lower case (".QLS", ".qls"; ".Qls" is none).
std::optional<FileFormat> FormatOfExtension(const std::string& path);
// False for the formats that are only written (EMF, WMF).
bool HasReader(FileFormat format);
// The format a file is opened in: its own by its extension when the table
// reads that one, whatever the dialog's filter showed; else shown.
FileFormat FormatToOpen(const std::string& path, FileFormat shown);

// "DXF形式はまだ使えません。", with "\n" + file when there is one.
std::string FormatNotAvailableMessage(std::string_view format, const std::string& file = {});
