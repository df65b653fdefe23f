/*
 * Finds a drawing format's row by format or by file extension, and supplies the read and write
 * functions of the QLS row, which wrap the store's own functions; the other rows point straight at
 * functions defined elsewhere. Every lookup is a linear search over one constant table, so there
 * is no state to set up and no order of calls to keep. A null function pointer in a row means the
 * format lacks that direction, and callers have to test it before calling. Outcomes travel back in
 * a FileResult, with Ok left false on each early return.
 */
#include "exchange/formats.h"

#include "exchange/dwg.h"
#include "exchange/dxf_read.h"
#include "exchange/dxf_write.h"
#include "exchange/jwc/jwc_read.h"
#include "exchange/jwc/jwc_write.h"
#include "exchange/jww/jww_read.h"
#include "exchange/jww/jww_write.h"
#include "exchange/mpp/mpp_read.h"
#include "exchange/sxf/sxf_read.h"
#include "exchange/sxf/sxf_write.h"
#include "output/metafile_export.h"
#include "output/pdf.h"
#include "output/svg.h"
#include "output/vml.h"
#include "platform/files.h"
#include "state/drawingwindow.h"
#include "store/drawings.h"

namespace {

// The own format: the whole file is read first, its first bytes say whether
// it is a drawing at all, and only a drawing read to its end reaches the slot.
FileResult readQls(const std::string& path, uint8_t slot, const FileContext& context) {
    // Ok starts as false, so the early returns below only have to fill in a text: Message where a
    // box is wanted, Warning where the status bar is enough.
    FileResult result;
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        result.Message = "ファイルを開けません。\n" + path;
        return result;
    }
    switch (ProbeQlsFile(bytes)) {
    case QlsFileKind::Figure:
        result.Warning = "図形ファイルです。図形選択で読み込んでください。";
        return result;
    case QlsFileKind::Foreign:
        result.Warning = "Qelvraファイルではありません。";
        return result;
    case QlsFileKind::OldDotted:
        result.Message = "このバージョンのファイルは読み込めません。";
        return result;
    case QlsFileKind::Drawing:
        break;
    }
    // The whole read result is kept even when the read failed; Ok merely mirrors its flag, so
    // callers must look at Ok before using the values in Read.
    result.Read = ReadQlsDrawing(bytes, slot, context.Read);
    result.Ok = result.Read.Ok;
    if (!result.Ok) result.Message = "このファイルは設定ファイルではありません。";
    return result;
}

// The scales the file keeps only as the nearest it holds, one line each.
std::string changedScales(uint8_t d, const FileContext& context) {
    std::string lines;
    const std::string scale = DrawingWindowBase::ScaleCaption(DrawingScale[d], 1);
    // Captions are compared, not the numbers, so a rounding too small to change what the user sees
    // is not reported.
    const std::string stored = DrawingWindowBase::ScaleCaption(float(QlsStoredPaperOrScale(DrawingScale[d])), 1);
    if (scale != stored) lines = "縮尺 " + scale + " はQLSファイルに書けないため、" + stored + " で保存しました。";
    for (int g = 0; g < 16; ++g) {
        // The stored group scale counts in ten-thousandths: a stored 5000 is the factor 0.5. This
        // scale hides the caption string of the same name above.
        const float scale = context.Write.GroupScales[g], kept = QlsStoredGroupScale(scale) / 10000.0f;
        const std::string was = DrawingWindowBase::ScaleCaption(context.Scale, scale);
        const std::string now = DrawingWindowBase::ScaleCaption(context.Scale, kept);
        if (was == now) continue;
        // The line break goes in only when a line is already there, so the text never starts with
        // an empty line. Groups count from 0 here but from 1 in the message: g = 0 is ページ1.
        lines += (lines.empty() ? "" : "\n") + std::string("ページ") + std::to_string(g + 1) + "の縮尺 " + was +
                 " はQLSファイルに書けないため、" + now + " で保存しました。";
    }
    return lines;
}

FileResult writeQls(uint8_t slot, const std::string& path, const FileContext& context) {
    FileResult result;
    // The order matters: the slot's range is checked before it indexes DrawingEntities, and an
    // empty slot stops the chain before the save is tried. Slot 0 is refused.
    result.Ok = slot >= 1 && slot <= BatchSlot && DrawingEntities[slot] &&
                SaveQlsFile(path, slot, context.Write, context.Values);
    if (!result.Ok) result.Message = SaveFailedMessage();
    else result.Notice = changedScales(slot, context);
    return result;
}

using F = FileFormat;
// In the order of FileFormat.
constexpr FileFormatRow rows[] = {
    {F::Qls, "QLS", {"QLS", "qls"}, readQls, writeQls, nullptr},
    {F::Dxf, "DXF", {"DXF", "dxf"}, ReadDxfFile, SaveDxfFile, MergeDxfFile},
    {F::Jwc, "JWC", {"JWC", "jwc"}, ReadJwcFile, SaveJwcFile, MergeJwcFile},
    {F::Jww, "JWW", {"JWW", "jww"}, ReadJwwFile, SaveJwwFile, nullptr},
    {F::Mpp, "MPP", {"MPP", "mpp"}, ReadMppFile, nullptr, nullptr},
    {F::Sfc, "SFC", {"SFC", "sfc"}, ReadSxfFile, SaveSxfFile, nullptr},
    {F::Dwg, "DWG", {"DWG", "dwg"}, ImportDwgFile, ExportDwgFile, nullptr},
    {F::Emf, "EMF", {"EMF", "emf"}, nullptr, SaveEmfFile, nullptr},
    {F::Wmf, "WMF", {"WMF", "wmf"}, nullptr, SaveWmfFile, nullptr},
    {F::Pdf, "PDF", {"PDF", "pdf"}, nullptr, SavePdfFile, nullptr},
    {F::Svgz, "SVG", {"svgz", "SVGZ"}, nullptr, SaveSvgzFile, nullptr},
    {F::Vml, "VML", {"HTM", "htm"}, nullptr, SaveVmlFile, nullptr},
};

// Matches on the Format field rather than indexing by the enum's value, so a shifted row could not
// return the wrong format. A value without a row falls back to the first one, QLS.
const FileFormatRow& rowOf(FileFormat format) {
    for (const FileFormatRow& row : rows)
        if (row.Format == format) return row;
    return rows[0];
}

// The size test must come first: for a path shorter than the tail the unsigned subtraction would
// wrap round to a huge offset. "dxf" against ".dxf" is 3 < 4, hence false.
bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

const FileFormatRow& FormatRow(FileFormat format) { return rowOf(format); }

std::string FormatPattern(FileFormat format) { return "*." + std::string(rowOf(format).Extensions[0]); }

// The dot is part of the comparison, so "planQLS" has no format, and only the very end counts:
// "a.qls.bak" has none either.
std::optional<FileFormat> FormatOfExtension(const std::string& path) {
    for (const FileFormatRow& row : rows)
        for (std::string_view ext : row.Extensions)
            if (endsWith(path, "." + std::string(ext))) return row.Format;
    return std::nullopt;
}

bool HasReader(FileFormat format) { return rowOf(format).Read != nullptr; }

// "a.pdf" has a row but no reader, so it is opened as shown; "a.dxf" is opened as DXF even if
// shown says JWC. The optional is tested before it is dereferenced.
FileFormat FormatToOpen(const std::string& path, FileFormat shown) {
    const auto own = FormatOfExtension(path);
    return own && HasReader(*own) ? *own : shown;
}

std::string FormatNotAvailableMessage(std::string_view format, const std::string& file) {
    return std::string(format) + "形式はまだ使えません。" + (file.empty() ? "" : "\n" + file);
}
