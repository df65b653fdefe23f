// The DWG row: DWG files read and written through the outside converter set
// as `dwgconverter`, which turns a DWG file into a DXF file beside it and
// back. Every file it is given or writes lives in a private folder of ours,
// so nothing of the user's is replaced or deleted on the way.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include "exchange/dwg.h"
#include "exchange/dxf_read.h"
#include "exchange/dxf_write.h"
#include "platform/files.h"
#include "platform/process.h"

namespace fs = std::filesystem;

namespace {

// The converter's target-format argument by its name; empty for a converter of another name.
std::string formatArgument(const std::string& converter, bool toDwg) {
    const std::string name = DwgConverterName(converter);
    if (name == "dconvert") return toDwg ? "DWG" : "DXF";
    if (name == "dconvertcon") return toDwg ? "-dwg" : "-dxf";
    return {};
}

// The private folder, removed with whatever the converter left in it.
class WorkFolder {
public:
    WorkFolder() : path_(MakePrivateTempDir()) {}
    ~WorkFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    bool ok() const { return !path_.empty(); }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Runs the converter on input (an absolute path, never read as an option)
// and gives the file it wrote beside it, or empty when there is none.
std::string convert(const FileContext& c, const std::string& input, bool toDwg) {
    const std::string format = formatArgument(c.DwgConverter, toDwg);
    if (format.empty()) return {};
    if (c.Status) c.Status("しばらく、お待ちください。");
    // A converter that fails may still leave part of a file: only a clean
    // exit with something written counts.
    const ProgramRun run = RunProgramAndWait(c.DwgConverter, {input, format});
    if (!run.Started || run.ExitCode != 0) return {};
    const std::string output = fs::path(input).replace_extension(toDwg ? ".dwg" : ".dxf").string();
    std::error_code ec;
    const bool written = fs::is_regular_file(output, ec) && fs::file_size(output, ec) > 0 && !ec;
    return written ? output : std::string();
}

// "qe" and the name without its inner blanks.
std::string workName(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    std::string out = "qe";
    for (size_t i = 0; i < name.size(); ++i)
        if (name[i] != ' ' || i == 0 || i + 1 == name.size()) out += name[i];
    return out;
}

}  // namespace

std::string DwgConverterName(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return c < 0x80 ? char(std::tolower(c)) : char(c); });
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    return name == "dconvert" || name == "dconvertcon" ? name : std::string();
}

FileResult ImportDwgFile(const std::string& path, uint8_t slot, const FileContext& context) {
    FileResult result;
    result.Message = "DWGファイルを変換できません。\n" + path;
    std::string bytes;
    WorkFolder work;
    if (!work.ok() || !ReadFileBytes(path, bytes)) return result;
    const std::string copy = work.file(workName(path));
    if (!AtomicWriteFile(copy, bytes)) return result;
    const std::string dxf = convert(context, copy, false);
    if (dxf.empty() || !ReadFileBytes(dxf, bytes)) return result;
    // The drawing is the DWG file's: messages and caption name it.
    return ReadDxfBytes(bytes, path, slot, false, context);
}

FileResult ExportDwgFile(uint8_t slot, const std::string& path, const FileContext& context) {
    FileResult result;
    result.Message = "保存できません。";
    WorkFolder work;
    if (!work.ok()) return result;
    const std::string dxf = work.file(fs::path(path).stem().string() + ".dxf");
    const FileResult written = SaveDxfFile(slot, dxf, context);
    if (!written.Ok) return written;
    const std::string dwg = convert(context, dxf, true);
    std::string bytes;
    if (dwg.empty() || !ReadFileBytes(dwg, bytes)) return result;
    if (!AtomicWriteFile(path, bytes)) {
        result.Message = SaveFailedMessage();
        return result;
    }
    result.Ok = true;
    result.Message.clear();
    result.Status = "保存しました。";
    return result;
}
