// Fuzz target of macro files: the bytes are read and normalised as a macro
// file and its body runs with an entity sink and a fixed list of clicked
// points, the way a macro runs once its points are in. A DIALOG( block is laid
// out and each of its buttons' and select boxes' blocks runs once.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string>
#include <vector>
#include "fuzz_program.h"
#include "macro/dialog_build.h"
#include "macro/dialog_run.h"
#include "macro/macro_body.h"
#include "macro/macro_file.h"
#include "platform/faults.h"
#include "state/macro_settings.h"
#include "store/entities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    // A loop that never ends costs the fuzzer no more than a few thousand statements.
    MacroStatementLimit = 20000;
    MacroVariables.clear();
    MacroVarCount = 0;
    const std::vector<std::string> lines =
        NormaliseMacroLines(MacroFileLines(std::string_view(reinterpret_cast<const char*>(data), size)));
    std::vector<TDrawEntity> made;
    try {
        const int32_t points = std::min(CountMacroPoints(lines), 16);
        for (int32_t n = 1; n <= points; ++n) {
            MacroVar(AddMacroVar("R", MacroPointName('x', n))).Value = std::to_string(100 * n) + ".00";
            MacroVar(AddMacroVar("R", MacroPointName('y', n))).Value = std::to_string(50 * n) + ".50";
        }
        const auto dialog = std::find_if(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.find("DIALOG(") != std::string::npos; });
        if (dialog != lines.end()) {
            const DialogLayout layout = BuildDialogLayout(std::vector<std::string>(dialog, lines.end()),
                                                          [](const std::string& s) { return 6 * int(s.size()); });
            for (const DialogControl& c : layout.controls) {
                if (c.pool != DialogPool::Button && c.pool != DialogPool::Select) continue;
                const DialogBlock block = FindDialogBlock(layout.script, c.block);
                ScanButtonBlock(layout.script, block);
                RunDialogBlock(layout.script, block, [](const DialogChange&) {});
            }
        }
        RunMacroBlocks(lines, [&] {
            if (made.size() < 1000) made.push_back(EntityTemplate);
        });
    } catch (const EConvertError&) {
    } catch (const EMathError&) {
    }
    return 0;
}
