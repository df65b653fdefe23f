// Fuzz target of the figure library's file reader: any bytes into a staged figure.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "figures/figure_file.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    FigureFileContent content;
    ReadFigureBytes(std::string_view(reinterpret_cast<const char*>(data), size), content, 0);
    return 0;
}
