// Subcommands of qelvra_probe; each takes the arguments after its name and
// returns the exit code.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

class TMDIChild;

int ProbeUsageError();   // prints the usage, returns 2
// A subcommand: the arguments after its name; the exit code.
using ProbeCommand = int (*)(int argc, char** argv);
ProbeCommand FindProbeCommand(const char* name);   // nullptr when there is none
// Opens a drawing by the reader its extension selects, as the command line does.
bool ProbeOpenDrawing(const std::string& file, uint8_t& slot);
// File > 新規作成 through its menu item; false when no window was made (the handler has said why).
bool ProbeNewDrawing();
int ProbeDump(int argc, char** argv);
// The `dump` text of slot d's live records; its numbers and escaped texts.
void DumpSlot(uint8_t d, std::ostream& os);
std::string DumpFloat(double v);
std::string DumpEscape(const std::string& s);
// "1200x800" as a paint-box size.
bool ParsePaintBoxSize(const std::string& s, int& w, int& h);
// Gives the window a w x h paint box, fits the paper into it and paints it
// once, as a newly opened drawing shows; false (said on stderr) when it cannot.
bool ShowFitted(TMDIChild* child, int w, int h);
// The window resized, as by its frame, so that its paint box gets w x h pixels.
bool SizePaintBox(TMDIChild* child, int w, int h);
int ProbeConvert(int argc, char** argv);
// Saves the active drawing as path through File > Save As, the format by its
// extension, as `convert` does; the exit code.
int ProbeSaveActiveAs(const std::string& path);
// qelvra_probe play FILE SCRIPT OUT [--size WxH] and play --list (play.cpp).
int ProbePlay(int argc, char** argv);
int ProbeRender(int argc, char** argv);
// qelvra_probe print IN OUT.pdf|- [--paper NAME] [--scale N|--fit] [--turn] [--origin X Y].
int ProbePrint(int argc, char** argv);
class TMetafile;
// The recorded calls of a page, one a line: operation, integer arguments, pen, brush, copy mode.
void ListPageRecords(const TMetafile& page, std::ostream& os);
// Prints TMainForm.Keisan (or KeisanS) of each argument on a new drawing; "error" when it raises.
int ProbeKeisan(int argc, char** argv);
int ProbeKeisanS(int argc, char** argv);
