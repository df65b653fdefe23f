// The File menu's lists of formats and their filters.
#include "app/filemenu.h"

#include "state/env_settings.h"
#include "platform/dialogs.h"

namespace {

std::vector<FileFormat> withConverter(std::vector<FileFormat> formats) {
    // Dwg goes last, so the other formats keep their entry numbers with or without a converter;
    // SaveDrawingBeforeClose counts on 1, 2 and 3 being Qls, Dxf and Jwc.
    if (!dwgconverter.empty()) formats.push_back(FileFormat::Dwg);
    return formats;
}

}  // namespace

std::string FilterOf(const std::vector<FileFormat>& formats) {
    std::string filter;
    // The pattern serves as both label and pattern: A and B give A|A|B|B, with no bar at either
    // end.
    for (FileFormat f : formats) filter += (filter.empty() ? "" : "|") + FormatPattern(f) + "|" + FormatPattern(f);
    return filter;
}

// Entries count from 1; 0 means the list lacks the format, such as Dwg without a converter.
int FilterEntryOf(const std::vector<FileFormat>& formats, FileFormat format) {
    for (size_t i = 0; i < formats.size(); ++i)
        if (formats[i] == format) return int(i + 1);
    return 0;
}

FileFormat FormatOfFilterEntry(const std::vector<FileFormat>& formats, int entry, FileFormat fallback) {
    // With six formats, entry 6 gives index 5, while 0 and 7 give the fallback.
    return entry >= 1 && entry <= int(formats.size()) ? formats[size_t(entry - 1)] : fallback;
}

using F = FileFormat;
std::vector<FileFormat> OpenFormats() { return withConverter({F::Qls, F::Dxf, F::Jwc, F::Jww, F::Mpp, F::Sfc}); }
std::vector<FileFormat> SaveFormats() { return withConverter({F::Qls, F::Dxf, F::Jwc, F::Jww, F::Emf, F::Sfc}); }
std::vector<FileFormat> WmfExportFormats() {
    return withConverter({F::Qls, F::Dxf, F::Jwc, F::Jww, F::Emf, F::Wmf, F::Sfc});
}

bool FormatNotAvailable(const std::string& format, const std::string& file) {
    ShowMessage(FormatNotAvailableMessage(format, file));
    return false;
}
