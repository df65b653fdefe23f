// State of external transformation programs and the macro interpreter.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/programstate.h"
#include "platform/tcolor.h"

inline int32_t ExtTransformLine = 0;
inline std::string ExtInputText;           // what the user typed for the external program
inline std::string ExtInputSeparator = ",";
inline uint8_t MacroRecording = 0;         // the drawing commands are written to the macro memo

// A macro variable: type ("R..." real, "I..." integer, others text), name, value.
struct TMacroVariable {
    std::string Type, Name, Value;
};
// The first MacroVarCount entries are in use; a later entry hides an earlier one of the same name.
inline std::vector<TMacroVariable> MacroVariables;
inline int32_t MacroVarCount = 0;
inline std::string MacroPath;             // the macro file Macrodo runs

KEEP_START_VALUE(ExtTransformLine, ExtInputText, ExtInputSeparator, MacroRecording, MacroVariables,
                 MacroVarCount, MacroPath);

// The number of the last variable named `name` among 1 .. MacroVarCount; 0 when there is none.
inline int32_t FindMacroVar(const std::string& name) {
    for (int32_t i = std::min<int32_t>(MacroVarCount, int32_t(MacroVariables.size())); i >= 1; --i)
        if (MacroVariables[size_t(i - 1)].Name == name) return i;
    return 0;
}
// A new variable with an empty value; its number. The table grows as needed.
inline int32_t AddMacroVar(const std::string& type, const std::string& name) {
    const int32_t n = std::max<int32_t>(MacroVarCount, 0) + 1;
    if (MacroVariables.size() < size_t(n)) MacroVariables.resize(size_t(n));
    MacroVariables[size_t(n - 1)] = {type, name, ""};
    MacroVarCount = n;
    return n;
}
inline TMacroVariable& MacroVar(int32_t number) { return MacroVariables[size_t(number - 1)]; }

// The variable of point n's x or y: "mousex", "mousey" for the first point,
// "mousex2", "mousey2" for the second, and so on.
inline std::string MacroPointName(char axis, int32_t n) {
    return std::string("mouse") + axis + (n > 1 ? std::to_string(n) : std::string());
}

// A macro run in progress.
inline uint8_t MacroRunFromMemo = 0;       // the next Macrodo runs the memo as it stands
inline uint8_t MacroWaitingForPoints = 0;  // the body waits for its clicked points
inline int32_t MacroPointsNeeded = 0;      // points the waiting body asks for
inline int32_t MacroPointsTaken = 0;       // points clicked so far
inline TColor MacroPenColour = 0;          // the body's pen, from the palette's at each DRAW(
inline uint8_t MacroPenStyle = 0;          // 0 solid .. 4 dash-dot-dot, 5 clear
inline int32_t MacroPenWidth = 1;
// The lines of the macro's DIALOG( block, closed by "enddialog".
inline std::vector<std::string> MacroDialogScript;
// A macro that loops for ever is stopped after this many statements.
inline int64_t MacroStatementLimit = 10'000'000;
KEEP_START_VALUE(MacroRunFromMemo, MacroWaitingForPoints, MacroPointsNeeded, MacroPointsTaken, MacroPenColour,
                 MacroPenStyle, MacroPenWidth, MacroDialogScript, MacroStatementLimit);

inline int32_t ExtTransformRanges = 0;     // the external program works on a selection
inline uint8_t ExtTransformPicked = 0;     // points picked so far for the external program
inline uint8_t ExtTransformHeaderWritten = 0;   // the exchange records' header is in the window's buffer
inline std::string ExtTransformFolder;     // the batch file's folder: the exchange file and the program run there
inline std::array<std::string, 10> ExtTransformCommands;   // [1..9]: the command line of each program label
inline uint8_t ExternalProgramRunning = 0;  // an outside program runs: nothing may change or close the drawing
KEEP_START_VALUE(ExtTransformRanges, ExtTransformPicked, ExtTransformHeaderWritten, ExtTransformFolder,
                 ExtTransformCommands, ExternalProgramRunning);
