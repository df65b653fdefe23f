// Subcommands of qelvra_probe; each takes the arguments after its name and
// returns the exit code.
#pragma once
#include <cstdint>
#include <string>

int ProbeUsageError();   // prints the usage, returns 2
// Opens a drawing by the reader its extension selects, as the command line does.
bool ProbeOpenDrawing(const std::string& file, uint8_t& slot);
// File > 新規作成 through its menu item; false when no window was made (the handler has said why).
bool ProbeNewDrawing();
int ProbeDump(int argc, char** argv);
int ProbeConvert(int argc, char** argv);
int ProbeRender(int argc, char** argv);
// Prints TMainForm.Keisan (or KeisanS) of each argument on a new drawing; "error" when it raises.
int ProbeKeisan(int argc, char** argv);
int ProbeKeisanS(int argc, char** argv);
