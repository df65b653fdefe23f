// The File menu's formats: filter lists, the reader or writer of each format,
// start folders and the window arrangement around opening files.
#pragma once
#include <optional>
#include <string>
#include <vector>

class TMainForm;

enum class FileFormat : int { Qls, Dxf, Jwc, Jww, Mpp, Sfc, Dwg, Emf, Wmf };

// "*.QLS" .. as the dialogs show them.
std::string FormatPattern(FileFormat format);
// The format of a file by its extension, spelled exactly upper or exactly
// lower case (".QLS", ".qls"; ".Qls" is none).
std::optional<FileFormat> FormatOfExtension(const std::string& path);
// False for the formats that are only written (EMF, WMF).
bool HasReader(FileFormat format);
// "Desc|pattern|..." of the formats, in order.
std::string FilterOf(const std::vector<FileFormat>& formats);
// Entry of format in a filter list, from 1; 0 when absent.
int FilterEntryOf(const std::vector<FileFormat>& formats, FileFormat format);
// The format of entry `entry` (from 1) of a filter list; fallback when there is none.
FileFormat FormatOfFilterEntry(const std::vector<FileFormat>& formats, int entry, FileFormat fallback);

// The open list; the save list; the list of the WMF export. The DWG entry
// comes last when the converter is set.
std::vector<FileFormat> OpenFormats();
std::vector<FileFormat> SaveFormats();
std::vector<FileFormat> WmfExportFormats();

// Reads or writes CurrentFileName with the reader or writer of format;
// false when nothing was read or written.
bool ReadFileOfFormat(TMainForm& form, FileFormat format);
bool WriteFileOfFormat(TMainForm& form, FileFormat format);

// Tells the user that a format is not part of the program yet (naming the
// file when there is one), changes nothing and returns false.
bool FormatNotAvailable(const std::string& format, const std::string& file = {});

// Start folder of open and import: InitialDir, else InitialDir2, each with up
// to two steps to a parent that exists; the program folder otherwise.
std::string OpenStartFolder();
// Start folder of Save As and the batch conversion: InitialDir, or the
// program folder when that folder is missing.
std::string FixedStartFolder();

// Before files are opened: one window back to normal size, several tiled.
void ArrangeBeforeOpen(TMainForm& form);
// After: one window maximised, several tiled.
void ArrangeAfterOpen(TMainForm& form);

// True when a drawing window holds path.
bool IsOpenInDrawing(const std::string& path);
