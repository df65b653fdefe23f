// Macro files: Shift_JIS text, one statement a line once normalised, the
// header "Qelvra Macro", an optional DIALOG( block, DRAW( blocks and
// "END MACRO". TMDIChild::Macrodo (DrawingWindowBase) loads one into the
// window's macro memo and starts it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class DrawingWindowBase;

inline constexpr const char* MacroHeader = "Qelvra Macro";
inline constexpr const char* MacroEnd = "END MACRO";

// The lines of a file's bytes (CP932, lines ended by CR LF or LF) as UTF-8.
std::vector<std::string> MacroFileLines(std::string_view bytes);
// The statements of those lines: blanks outside quotes and comments gone,
// one statement a line.
std::vector<std::string> NormaliseMacroLines(const std::vector<std::string>& lines);
// The index of the line "END MACRO", or the count of lines when there is none.
size_t MacroEndLine(const std::vector<std::string>& lines);

// The memo's lines, and the memo filled with lines.
std::vector<std::string> MacroMemoLines(const DrawingWindowBase& window);
void SetMacroMemoLines(DrawingWindowBase& window, const std::vector<std::string>& lines);

// The bytes of a saved macro (CP932, CR LF): the memo's lines up to the line
// "end of file", which stops the writing and is not written.
std::string MacroFileText(const std::vector<std::string>& memoLines);
// The files the Macro menu lists, by name: "*.mcr" of the program folder and,
// when that folder cannot be written, of the user's folder the recordings go to.
std::vector<std::string> MacroFileNames();
// Shows the memo at the window's right edge.
void ShowMacroMemo(DrawingWindowBase& window);
// The window laid out, as a resize lays it out, around the memo shown or
// hidden, the drawing drawn into the paint box that leaves.
void LayOutAroundMacroMemo(DrawingWindowBase& window);
