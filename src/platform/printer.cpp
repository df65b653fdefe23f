/*
 * Records a page into a metafile and plays it onto a Qt printer when the job ends. BeginDoc checks
 * the paper and target and opens the canvas, callers draw on Canvas, and EndDoc closes the
 * recording, settles the output file and plays it. A non-null canvas_ is what marks a running job.
 * PrintToFilePath, when set, takes precedence over a PDF file chosen in the set-up, and that over
 * a real printer.
 */
#include "platform/printer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include "platform/dialogs.h"
#include "platform/page_player.h"

namespace {

// "page.pdf", "page-2.pdf", "page-3.pdf" ...
std::string jobFile(const std::string& path, int job) {
    // Job 3 of "out/page.pdf" becomes "out/page-3.pdf"; the first job keeps the path as given.
    if (job <= 1) return path;
    const std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + "-" + std::to_string(job) + p.extension().string())).string();
}

// The document's name with ".pdf" beside the chosen file; "-2", "-3" ...
// where that name is taken.
std::string documentFile(const std::string& chosen, const std::string& document) {
    const std::filesystem::path folder = std::filesystem::path(chosen).parent_path();
    // The stem drops the document's own folder and extension: "/in/scan.bmp" with "/out/a.pdf"
    // chosen gives "/out/scan.pdf", then "/out/scan-2.pdf" if that is there.
    const std::string first = (folder / std::filesystem::path(document).stem()).string() + ".pdf";
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string name = jobFile(first, n);
        // On an error exists() returns false, so a folder that can't be examined ends the loop
        // instead of counting on for ever.
        if (!std::filesystem::exists(name, ec)) return name;
    }
}

}  // namespace

TPrinter::TPrinter() = default;
// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the full
// type to delete it.
TPrinter::~TPrinter() = default;

QPrinter& TPrinter::Device() {
    if (!device_) device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *device_;
}

bool TPrinter::PdfFile() {
    QPrinter& d = Device();
    // The format alone does not tell: Qt also falls back to PDF output when the system has no
    // printer, so a file name is required too.
    return d.outputFormat() == QPrinter::PdfFormat && !d.outputFileName().isEmpty();
}

void TPrinter::UsePaper(double widthMm, double heightMm) {
    // Written as a negated "greater than" so that NaN fails as well; infinity is caught by
    // isfinite.
    if (!(widthMm > 0 && heightMm > 0 && std::isfinite(widthMm) && std::isfinite(heightMm))) return;
    QPrinter& d = Device();
    if (!PrintToFilePath.empty()) {
        d.setOutputFormat(QPrinter::PdfFormat);
        d.setFullPage(true);
        // The size is taken as given, with wide pages still marked portrait, and ExactMatch stops
        // Qt from snapping it to a nearby standard paper.
        const QPageSize size(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        d.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        return;
    }
    // A printer knows its papers upright; a standard size keeps its name for the queue.
    const QPageSize size(QSizeF(std::min(widthMm, heightMm), std::max(widthMm, heightMm)), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    d.setPageSize(size);
    // A 297 x 210 page is thus set as 210 x 297 paper in landscape; a square page counts as
    // portrait.
    d.setPageOrientation(widthMm > heightMm ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool TPrinter::BeginDoc(double widthMm, double heightMm, std::string& error, const std::string& document) {
    // A job still running is dropped even if this call then fails one of its checks.
    if (canvas_) Abort();
    QPrinter& d = Device();
    if (!(widthMm > 0 && heightMm > 0 && std::isfinite(widthMm) && std::isfinite(heightMm))) {
        error = "用紙の大きさがありません。";
        return false;
    }
    if (PrintToFilePath.empty() && !PdfFile()) {
        // Tests and the probe print into files only, never onto a real printer.
        if (CurrentDialogMode() != DialogMode::Interactive) {
            error = "印刷先のファイルがありません。";
            return false;
        }
        if (!d.isValid()) {
            error = "プリンターがありません。";
            return false;
        }
    }
    UsePaper(widthMm, heightMm);
    jobWidthMm_ = widthMm;
    jobHeightMm_ = heightMm;
    document_ = document;
    // The page is emptied here and not when a job ends or is aborted, so LastPage can still show
    // it until the next job begins.
    page_.Clear();
    canvas_ = std::make_unique<TMetafileCanvas>(page_);
    return true;
}

TCanvas& TPrinter::Canvas() {
    if (!canvas_) throw std::logic_error("no print job is running");
    return *canvas_;
}

void TPrinter::Abort() { canvas_.reset(); }

bool TPrinter::EndDoc(std::string& error) {
    if (!canvas_) {
        error = "印刷ジョブがありません。";
        return false;
    }
    canvas_.reset();   // closes the recording
    QPrinter& d = Device();
    QString chosen;   // the set-up's file, given back after a job of a named document
    if (!PrintToFilePath.empty()) {
        // Numbering starts again for every new target.
        if (PrintToFilePath != fileTarget_) PrintToFileJobs = 0;
        fileTarget_ = PrintToFilePath;
        // Counting up before use gives the first job number 1 and so the plain name; the second
        // goes to "-2".
        lastFile_ = jobFile(PrintToFilePath, ++PrintToFileJobs);
        d.setOutputFileName(QString::fromStdString(lastFile_));
    } else if (PdfFile()) {
        lastFile_ = d.outputFileName().toStdString();
        if (!document_.empty()) {
            chosen = d.outputFileName();
            lastFile_ = documentFile(lastFile_, document_);
            d.setOutputFileName(QString::fromStdString(lastFile_));
        }
    }
    const bool played = play(d, error);
    // Restored even when playing failed; otherwise the set-up would keep the document's file name
    // in place of the one the user chose.
    if (!chosen.isEmpty()) d.setOutputFileName(chosen);
    return played;
}

bool TPrinter::play(QPrinter& d, std::string& error) {
    QPainter painter;
    if (!painter.begin(&d)) {
        error = "プリンターが印刷を受け付けません。";
        return false;
    }
    // Pictures keep their pixels: a PDF would store them as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // An inch has 254 units of 0.1 mm. At 600 dpi a unit is about 2.36 device pixels, so 2100
    // units (210 mm) cover about 4961.
    const double perUnit = d.resolution() / 254.0;
    painter.scale(perUnit, perUnit);
    const QRectF area = d.pageLayout().paintRect(QPageLayout::Millimeter);
    // Rounding up keeps a partly covered last unit: a width of 209.97 mm gives 2100 units, not
    // 2099.
    const QSize units(int(std::ceil(area.width() * 10)), int(std::ceil(area.height() * 10)));
    PlayPage(page_.Records(), units, painter);
    // Output can still fail while the painter finishes, so its result decides too.
    if (!painter.end()) {
        error = "プリンターが印刷を受け付けません。";
        return false;
    }
    return true;
}

int TPrinter::GetDeviceCaps(int index) {
    QPrinter& d = Device();
    const QPageLayout layout = d.pageLayout();
    const int dpi = d.resolution();
    // Both rectangles use the same resolution, so their difference is the margin in pixels: a 5 mm
    // left margin at 600 dpi gives an offset of about 118. On the file target, with no margins,
    // the offsets are 0.
    const QRect paint = layout.paintRectPixels(dpi), full = layout.fullRectPixels(dpi);
    const QRectF paintMm = layout.paintRect(QPageLayout::Millimeter);
    switch (index) {
    case HORZSIZE: return int(std::lround(paintMm.width()));
    case VERTSIZE: return int(std::lround(paintMm.height()));
    case HORZRES: return paint.width();
    case VERTRES: return paint.height();
    case LOGPIXELSX: case LOGPIXELSY: return dpi;
    case PHYSICALWIDTH: return full.width();
    case PHYSICALHEIGHT: return full.height();
    case PHYSICALOFFSETX: return paint.left() - full.left();
    case PHYSICALOFFSETY: return paint.top() - full.top();
    default: return 0;
    }
}

double TPrinter::PaperWidthMm() { return Device().pageLayout().fullRect(QPageLayout::Millimeter).width(); }
double TPrinter::PaperHeightMm() { return Device().pageLayout().fullRect(QPageLayout::Millimeter).height(); }

TPrinter& Printer() {
    // Kept, not a static object: the Qt printer must not be destroyed after the application.
    if (!ProgramPrinter) ProgramPrinter = new TPrinter;
    return *ProgramPrinter;
}
