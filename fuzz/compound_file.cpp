// Fuzz target of the compound-file reader through its users: the Word
// document's text and an OLE side file's presentation picture.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "fuzz_program.h"
#include "platform/compound_file.h"
#include "platform/olecontainer.h"
#include "platform/word_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CompoundFile cf;
    if (cf.Open(bytes)) {
        std::string stream, storage;
        std::string_view view;
        for (const std::string& name : cf.StreamNames()) {
            const bool read = cf.ReadStream(name, stream);
            if (read && stream.size() > size) __builtin_trap();   // never more than the file
            // Read in place or joined, a stream has the bytes its copy has.
            if (cf.StreamView(name, view, storage) != read || (read && view != stream)) __builtin_trap();
        }
    }
    std::vector<std::string> lines;
    std::string error;
    DocTextFromBytes(bytes, lines, error);
    OlePicture picture;
    ReadOlePicture(bytes, picture);
    return 0;
}
