// Subcommands of qelvra_probe; each takes the arguments after its name and
// returns the exit code.
#pragma once
#include <cstdint>
#include <string>

int ProbeUsageError();   // prints the usage, returns 2
// Opens a drawing by the reader its extension selects, as the command line does.
bool ProbeOpenDrawing(const std::string& file, uint8_t& slot);
int ProbeDump(int argc, char** argv);
int ProbeConvert(int argc, char** argv);
int ProbeRender(int argc, char** argv);
