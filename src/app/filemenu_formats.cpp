// Which reader and writer serves each format of the File menu, and the entry
// points of the exchange formats that are not part of the program yet.
#include "app/filemenu.h"

#include "app/appstate.h"
#include "app/mainform.h"
#include "dialogs/env_settings.h"
#include "platform/dialogs.h"

namespace {

struct FormatName {
    FileFormat format;
    const char* upper;   // extension without the dot
    const char* lower;
};

constexpr FormatName names[] = {
    {FileFormat::Qls, "QLS", "qls"}, {FileFormat::Dxf, "DXF", "dxf"}, {FileFormat::Jwc, "JWC", "jwc"},
    {FileFormat::Jww, "JWW", "jww"}, {FileFormat::Mpp, "MPP", "mpp"}, {FileFormat::Sfc, "SFC", "sfc"},
    {FileFormat::Dwg, "DWG", "dwg"}, {FileFormat::Emf, "EMF", "emf"}, {FileFormat::Wmf, "WMF", "wmf"},
};

const FormatName& nameOf(FileFormat f) {
    for (const auto& n : names)
        if (n.format == f) return n;
    return names[0];
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<FileFormat> withConverter(std::vector<FileFormat> formats) {
    if (!dwgconverter.empty()) formats.push_back(FileFormat::Dwg);
    return formats;
}

}  // namespace

std::string FormatPattern(FileFormat format) { return std::string("*.") + nameOf(format).upper; }

std::optional<FileFormat> FormatOfExtension(const std::string& path) {
    for (const auto& n : names)
        if (endsWith(path, std::string(".") + n.upper) || endsWith(path, std::string(".") + n.lower)) return n.format;
    return std::nullopt;
}

bool HasReader(FileFormat format) { return format != FileFormat::Emf && format != FileFormat::Wmf; }

std::string FilterOf(const std::vector<FileFormat>& formats) {
    std::string filter;
    for (FileFormat f : formats) filter += (filter.empty() ? "" : "|") + FormatPattern(f) + "|" + FormatPattern(f);
    return filter;
}

int FilterEntryOf(const std::vector<FileFormat>& formats, FileFormat format) {
    for (size_t i = 0; i < formats.size(); ++i)
        if (formats[i] == format) return int(i + 1);
    return 0;
}

FileFormat FormatOfFilterEntry(const std::vector<FileFormat>& formats, int entry, FileFormat fallback) {
    return entry >= 1 && entry <= int(formats.size()) ? formats[size_t(entry - 1)] : fallback;
}

using F = FileFormat;
std::vector<FileFormat> OpenFormats() { return withConverter({F::Qls, F::Dxf, F::Jwc, F::Jww, F::Mpp, F::Sfc}); }
std::vector<FileFormat> SaveFormats() { return withConverter({F::Qls, F::Dxf, F::Jwc, F::Jww, F::Emf, F::Sfc}); }
std::vector<FileFormat> WmfExportFormats() {
    return withConverter({F::Qls, F::Dxf, F::Jwc, F::Jww, F::Emf, F::Wmf, F::Sfc});
}

bool ReadFileOfFormat(TMainForm& form, FileFormat format) {
    switch (format) {
    case F::Qls: return form.LoadDrawingFile();
    case F::Dxf: ReadingConvertedDwg = 0; return form.LoadDxfFile();
    case F::Dwg: ReadingConvertedDwg = 1; return form.ImportDwgFile();
    case F::Jwc: return form.LoadJwcFile();
    case F::Jww: return form.LoadJwwFile();
    case F::Mpp: return form.LoadMppFile();
    case F::Sfc: return form.LoadSxfFile();
    case F::Emf:
    case F::Wmf: break;
    }
    return false;
}

bool WriteFileOfFormat(TMainForm& form, FileFormat format) {
    switch (format) {
    case F::Qls: return form.SaveDrawingFile();
    case F::Dxf: return form.SaveDxfFile();
    case F::Jwc: return form.SaveJwcFile();
    case F::Jww: return form.SaveJwwFile();
    case F::Emf: MetafileEnhanced = 1; return form.SaveMetafileFile();
    case F::Wmf: MetafileEnhanced = 0; return form.SaveMetafileFile();
    case F::Sfc: return form.SaveSxfFile();
    case F::Dwg: return form.ExportDwgFile();
    case F::Mpp: break;
    }
    return false;
}

bool FormatNotAvailable(const std::string& format, const std::string& file) {
    ShowMessage(format + "形式はまだ使えません。" + (file.empty() ? "" : "\n" + file));
    return false;
}

// A format's own reader or writer takes the place of its line here.
bool TMainForm::LoadDxfFile() { return FormatNotAvailable("DXF", CurrentFileName); }
bool TMainForm::ImportDwgFile() { return FormatNotAvailable("DWG", CurrentFileName); }
bool TMainForm::LoadJwwFile() { return FormatNotAvailable("JWW", CurrentFileName); }
bool TMainForm::LoadJwcFile() { return FormatNotAvailable("JWC", CurrentFileName); }
bool TMainForm::LoadSxfFile() { return FormatNotAvailable("SFC", CurrentFileName); }
bool TMainForm::LoadMppFile() { return FormatNotAvailable("MPP", CurrentFileName); }
bool TMainForm::SaveDxfFile() { return FormatNotAvailable("DXF", CurrentFileName); }
bool TMainForm::ExportDwgFile() { return FormatNotAvailable("DWG", CurrentFileName); }
bool TMainForm::SaveJwwFile() { return FormatNotAvailable("JWW", CurrentFileName); }
bool TMainForm::SaveJwcFile() { return FormatNotAvailable("JWC", CurrentFileName); }
bool TMainForm::SaveSxfFile() { return FormatNotAvailable("SFC", CurrentFileName); }
bool TMainForm::SaveMetafileFile() { return FormatNotAvailable(MetafileEnhanced ? "EMF" : "WMF", CurrentFileName); }
