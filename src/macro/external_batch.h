// The batch file of an external transformation: the check that a chosen
// file is one, before anything of it runs.
#pragma once
#include <string>

// True when a line of the file's bytes holds "#jw", "#jww" or "#be" (in
// CP932 no byte of a two-byte character is "#", so the raw bytes serve).
bool IsExternalTransformBatch(const std::string& bytes);
