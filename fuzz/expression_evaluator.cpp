// Fuzz target of the expression evaluators of numeric fields and macros. The
// first line of the input is the expression; each further line "Type Name
// Value" is a macro variable it may use.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include "calc/keisan.h"
#include "fuzz_program.h"
#include "state/macro_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string expression, line;
    std::getline(lines, expression);
    MacroVariables.clear();
    while (std::getline(lines, line) && MacroVariables.size() < 16) {
        std::istringstream fields(line);
        TMacroVariable v;
        fields >> v.Type >> v.Name;
        std::getline(fields >> std::ws, v.Value);
        MacroVariables.push_back(v);
    }
    MacroVarCount = int32_t(MacroVariables.size());
    for (auto evaluate : {CalculateExpression, JoinTextExpression}) {
        try {
            evaluate(expression);
        } catch (const EConvertError&) {
        } catch (const EMathError&) {
        }
    }
    return 0;
}
