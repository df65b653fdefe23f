// The printer: one job is one recorded page, played onto the chosen printer
// (a CUPS queue or Qt's "Print to File (PDF)") when the job ends. The page
// canvas records in printer units of 0.1 mm, x to the right, y downward,
// origin at the printable area's top-left corner.
#pragma once
#include <memory>
#include <string>
#include "platform/metafile.h"
#include "platform/programstate.h"

class QPrinter;

// Device capability indexes of a printer besides the canvas's own.
inline constexpr int PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113;

// Tests and the probe: every job is a PDF file here ("-2", "-3" ... before
// the extension for the later jobs), its page the job's paper without
// margins, so printer unit (x, y) is pixel (x, y) of the page at 254 dpi.
inline std::string PrintToFilePath;
inline int PrintToFileJobs = 0;   // jobs written to it so far
KEEP_START_VALUE(PrintToFilePath, PrintToFileJobs);

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The Qt printer the set-up dialog edits.
    QPrinter& Device();

    // The printer takes a paper of widthMm x heightMm as it stands (across
    // when wider than high); a printer keeps its own margins, the file target
    // has none.
    void UsePaper(double widthMm, double heightMm);
    // Starts a job on a widthMm x heightMm page. A job that names its
    // document (a file of a batch) and goes to a PDF file chosen in the set-up
    // is written beside that file under the document's name, never over a
    // file that is there. False with the reason.
    bool BeginDoc(double widthMm, double heightMm, std::string& error, const std::string& document = {});
    bool Printing() const { return canvas_ != nullptr; }
    // The page canvas of the running job.
    TCanvas& Canvas();
    // Plays the page onto the printer and ends the job; false with the reason.
    bool EndDoc(std::string& error);
    // Drops the job: nothing reaches the printer.
    void Abort();
    // The recorded page of the last job (tests and the probe list it).
    const TMetafile& LastPage() const { return page_; }
    // The file the last job on the file target went to.
    const std::string& LastFile() const { return lastFile_; }

    // HORZSIZE, VERTSIZE (printable mm), HORZRES, VERTRES (printable pixels),
    // PHYSICALWIDTH, PHYSICALHEIGHT (paper pixels), PHYSICALOFFSETX and Y
    // (pixels from the paper's edge to the printable area), LOGPIXELSX/Y.
    int GetDeviceCaps(int index);
    // The printer's own paper in millimetres, as it stands turned.
    double PaperWidthMm();
    double PaperHeightMm();

private:
    // Qt's "Print to File (PDF)": a PDF printer with a file name.
    bool PdfFile();
    bool play(QPrinter& d, std::string& error);

    std::unique_ptr<QPrinter> device_;
    TMetafile page_;
    std::unique_ptr<TMetafileCanvas> canvas_;
    double jobWidthMm_ = 0, jobHeightMm_ = 0;
    std::string lastFile_;
    std::string fileTarget_;   // the target the job count counts for
    std::string document_;     // the running job's document, if it names one
};

// The program's printer, made on first use by Printer(); a fresh start of the
// program state (tests) makes a new one with the system's defaults.
inline TPrinter* ProgramPrinter = nullptr;
KEEP_START_WITH(ProgramPrinter, [] {
    delete ProgramPrinter;
    ProgramPrinter = nullptr;
});
TPrinter& Printer();
