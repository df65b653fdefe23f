// The application's help file, opened at a context number.
#pragma once
#include <string>
#include "platform/programstate.h"

// Opens the help file named by the application (its "HelpFile" property) in
// the program's folder at `context`. False, with nothing opened, when no help
// file is installed; the caller tells the user.
bool ShowHelpContext(int context);
// The help file's name ("" when the application names none).
std::string HelpFileName();
// The context of the last request, whether or not a file was there.
inline int LastHelpContext = 0;

KEEP_START_VALUE(LastHelpContext);
