// Replays a fuzz target over files and folders of inputs, as the test build
// runs it: each input once, in name order, under the sanitizers of the build.
// An input that takes longer than --max-seconds fails the run as hung; the
// limit is far above any sound run, so a busy or slow machine passes too.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    double maxSeconds = 0;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--max-seconds=", 0) == 0) {
            maxSeconds = std::atof(arg.c_str() + 14);
        } else if (fs::is_directory(arg)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(arg))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else {
            inputs.emplace_back(arg);
        }
    }
    if (inputs.empty()) {
        std::cerr << "usage: " << argv[0] << " [--max-seconds=S] FILE|FOLDER...  (no input found)\n";
        return 2;
    }
    int slow = 0;
    for (const fs::path& input : inputs) {
        std::string bytes;
        if (!ReadFileBytes(input.string(), bytes)) {
            std::cerr << input.string() << ": cannot be read\n";
            return 2;
        }
        const auto start = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (maxSeconds > 0 && seconds > maxSeconds) {
            std::cerr << input.string() << ": " << seconds << " s, more than " << maxSeconds << " s: hung\n";
            ++slow;
        }
    }
    std::cout << inputs.size() - size_t(slow) << " passed, " << slow << " failed\n";
    return slow ? 1 : 0;
}
