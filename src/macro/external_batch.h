// The batch file of an external transformation: the check that a chosen
// file is one, before anything of it runs, and the collection of its script
// and its program lines.
#pragma once
#include <array>
#include <string>
#include <vector>

// True when a line of the file's bytes holds "#jw", "#jww" or "#be" (in
// CP932 no byte of a two-byte character is "#", so the raw bytes serve).
bool IsExternalTransformBatch(const std::string& bytes);

// What the collection pass takes from a batch file's bytes (CP932): the
// script's command texts in file order (blanks removed, a long line's
// trailing "#" comment cut off) and the command line of each program label
// 0 .. 9, all in UTF-8. A label whose number is no digit ends the pass:
// badLabel then holds that line, and what came before stays.
struct BatchScript {
    std::vector<std::string> commands;
    std::array<std::string, 10> programs;
    std::string badLabel;
};
BatchScript CollectBatchScript(const std::string& bytes);

// The palette's start of a transformation with the batch file at path: the
// script state set anew, the file checked and, when it is one, collected into
// the main window's RichEdit1 and the program lines.
void StartExternalTransform(const std::string& path);
