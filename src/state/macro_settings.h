// State of external transformation programs and the macro interpreter.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/programstate.h"

inline int32_t ExtTransformLine = 0;
inline std::string ExtInputText;           // what the user typed for the external program
inline std::string ExtInputSeparator = ",";
inline uint8_t MacroRecording = 0;         // the drawing commands are written to the macro memo      // > 0 while an external program's input is pending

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

inline int32_t ExtTransformRanges = 0;     // the external program works on a selection
inline uint8_t ExtTransformPicked = 0;     // points picked so far for the external program
KEEP_START_VALUE(ExtTransformRanges, ExtTransformPicked);
