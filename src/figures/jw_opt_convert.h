// Jw_cad fittings and line-symbol data turned into figures: entering a folder
// in the choosing role turns each JW_OPT data file there into a "(QEL)"
// folder of stretchable figure files, which live until the program ends.
#pragma once
#include <string>

// Converts the data files of folder; true when a "(QEL)" folder was made,
// so the folder list needs its refresh. A field that is no number, a data file
// that cannot be read or a figure that cannot be written ends it with its message.
bool ConvertJwOptFolder(const std::string& folder);

// At the end of the run: the figure files the conversion wrote that nobody
// changed since, then its folders that are left empty.
void RemoveConvertedFittings();
