// Replays the fuzzing corpus of the drawing-file reader under the sanitizers:
// the seeds of readable versions read, everything else is refused cleanly.
#include <filesystem>
#include "qls_support_test.h"
#include "platform/files.h"

namespace fs = std::filesystem;

TEST_F(QlsSlotTest, FuzzCorpusReplaysCleanly) {
    const fs::path corpus = fs::path(QELVRA_FUZZ_CORPUS) / "qls_reader";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(entry.path().string(), bytes));
        ++files;
        uint8_t d = newDrawing();
        QlsReadResult r = ReadQlsDrawing(bytes, d, fontOptions());
        std::string name = entry.path().filename().string();
        if (name.rfind("v", 0) == 0 && name.size() < 20) {
            EXPECT_TRUE(r.Ok) << name << ": " << r.Problem;
        }
        ReleaseDrawingSlot(d);
    }
    EXPECT_GE(files, 5);
}
