// The File menu's formats: filter lists, reading and writing through the
// format table (exchange/formats.h), start folders and the window
// arrangement around opening files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "exchange/formats.h"
#include "platform/programstate.h"

class TMainForm;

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

// Set by the probe's conversion to ask for the compact form of the own format.
inline uint8_t SaveCompactForm = 0;
KEEP_START_VALUE(SaveCompactForm);

// What the program gives a reader or writer of slot d: the main window's font
// list, the print table, the user colours, the point mark, the 3D view.
FileContext ProgramFileContext(uint8_t d);
// Tells the user what a reader or writer said: a message box, a status warning.
void ShowFileResult(const FileResult& result);

// Opens path in a new drawing window with the reader of format; the drawing
// brings its values to the program and joins the recent files. False when
// nothing was read (the reader's message shown); no slot stays taken then.
bool OpenFileOfFormat(FileFormat format, const std::string& path);
// Reads path into PlaceBuffer with the merge reader of format and starts its
// placement into the active drawing. False when nothing was read (the
// reader's message shown); PlaceBuffer is then as before.
bool MergeFileOfFormat(FileFormat format, const std::string& path);
// Reads path into slot d without a window (the batch work's hidden slot);
// what the reader has for the status bar after a success goes to warning.
bool ReadFileIntoSlot(FileFormat format, const std::string& path, uint8_t d, std::string* warning = nullptr);
// Writes slot d to path with the writer of format. A file of the own format
// becomes the drawing's file, which is then unchanged. False when nothing was
// written (the writer's message shown).
bool WriteFileOfFormat(FileFormat format, uint8_t d, const std::string& path);

// Tells the user that a format is not part of the program yet (naming the
// file when there is one), changes nothing and returns false.
bool FormatNotAvailable(const std::string& format, const std::string& file = {});

// Start folder of open and import: InitialDir, else InitialDir2, each with up
// to two steps to a parent that exists; empty otherwise, for the file
// dialog's own start (StartFolderFor).
std::string OpenStartFolder();
// Start folder of Save As and the batch conversion: InitialDir; empty when
// none is fixed or it is missing (which leaves InitialDir fixing none).
std::string FixedStartFolder();

// Before files are opened: one window back to normal size, several tiled.
void ArrangeBeforeOpen(TMainForm& form);
// After: one window maximised, several tiled.
void ArrangeAfterOpen(TMainForm& form);

// True when a drawing window holds path.
bool IsOpenInDrawing(const std::string& path);
