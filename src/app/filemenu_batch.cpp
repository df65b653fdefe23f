// File > QLSﾌｧｲﾙへ連続変換 and 連続印刷: the chosen files read one by one into
// the hidden slot, then written beside them in the own format or printed.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>
#include "state/appstate.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "state/paste_settings.h"
#include "state/toolstate.h"
#include "output/print_settings.h"
#include "platform/dialogs.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

// The open dialog's list of the conversion; it chooses its ninth entry.
const char* const BatchFilter =
    "*.QLS|*.QLS|*.BMP|*.BMP|*.DXF|*.DXF|*.TXT|*.TXT|*.JWC|*.JWC|*.MPP|*.MPP|*.EMF|*.EMF|"
    "全ての CADﾌｧｲﾙ|*.QLS;*.DXF;*.JWC;*.JWW;*.MPP;*.SFC|*.DXF,*.JWC,*.MPP|*.DXF;*.JWC;*.MPP|*.DWG|*.DWG";
// The open dialog's list of batch printing; it chooses its eighth entry.
const char* const BatchPrintFilter =
    "*.QLS|*.QLS|*.BMP|*.BMP|*.DXF|*.DXF|*.TXT|*.TXT|*.JWC|*.JWC|*.MPP|*.MPP|*.EMF|*.EMF|"
    "全ての CADﾌｧｲﾙ|*.QLS;*.DXF;*.JWC;*.MPP;*.EMF|*.DXF,*.JWC,*.MPP|*.DXF;*.JWC;*.MPP|*.DWG|*.DWG";

void emptyBatchSlot() {
    FreeEntityList(DrawingEntities[BatchSlot]);
    DrawingEntities[BatchSlot] = TDList::Init();
}

// While a batch runs the readers fill the hidden slot; whatever ends the run,
// later opens must read into windows again and the hidden drawing is let go.
struct BatchRun {
    BatchRun() { BatchRunning = 1; }
    ~BatchRun() {
        BatchRunning = 0;
        emptyBatchSlot();
    }
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;
};

struct BatchFiles {
    std::vector<std::string> files;
    std::vector<FileFormat> formats;   // the formats the batch reads
    bool listOthers = false;                      // other extensions are named at the end too
    // What is done with a file read into the hidden slot; false: it failed.
    std::function<bool(const std::string& file)> use;
    // Stop the run at the first file the use fails on.
    bool stopOnFailure = false;
};

// One loop for both batches: each file read into the emptied hidden slot by
// the reader of its extension. Gives the files not done, one per line.
std::string walkBatch(const BatchFiles& b, std::string& notes) {
    std::string skipped;
    BatchRun run;
    for (const std::string& file : b.files) {
        EntityTemplate = TDrawEntity{};
        EntityTemplate.Step = -1;
        emptyBatchSlot();
        const auto format = FormatOfExtension(file);
        bool known = false;
        for (FileFormat f : b.formats) known = known || (format && *format == f);
        if (!known) {
            if (b.listOthers) skipped += "\n" + file;
            continue;
        }
        std::string warning;
        if (!ReadFileIntoSlot(*format, file, BatchSlot, &warning)) {
            skipped += "\n" + file;
            continue;
        }
        if (!warning.empty()) notes += (notes.empty() ? "" : " ") + warning;
        if (!b.use(file)) {
            skipped += "\n" + file;
            if (b.stopOnFailure) break;
        }
    }
    return skipped;
}

FileDialogOptions batchDialog(const char* title, const char* filter, int filterIndex) {
    FileDialogOptions o;
    o.title = title;
    o.initialDir = FixedStartFolder();
    o.filter = filter;
    o.filterIndex = filterIndex;
    o.multiSelect = true;
    MergeImport = 0;
    return o;
}

}  // namespace

void TMainForm::KQLS1Click() {
    BatchFiles b;
    b.files = ChooseFilesToOpen(batchDialog("QLSファイルへの連続変換", BatchFilter, 9)).files;
    b.formats = {FileFormat::Dxf, FileFormat::Jwc, FileFormat::Mpp};
    b.listOthers = true;
    // A file that was not read leaves the target alone rather than overwriting it with nothing.
    b.use = [](const std::string& file) {
        return WriteFileOfFormat(FileFormat::Qls, BatchSlot,
                                 std::filesystem::path(file).replace_extension(".QLS").string());
    };
    std::string notes;
    const std::string skipped = walkBatch(b, notes);
    SetStatusText(notes);
    if (!skipped.empty()) ShowMessage("次のファイルは変換できませんでした。" + skipped);
}

void TMainForm::K6Click() {
    BatchFiles b;
    b.files = ChooseFilesToOpen(batchDialog("連続印刷", BatchPrintFilter, 8)).files;
    b.formats = {FileFormat::Qls, FileFormat::Dxf, FileFormat::Jwc, FileFormat::Mpp};
    // Each file on its own paper from its origin, turned with the drawing when
    // the print is; the scale and turn stay the print command's.
    // A PDF file chosen as the printer takes one file per drawing, named after it.
    b.use = [this](const std::string& file) {
        const bool turned = PrintRotate90 != 0;
        PrintPaperWidth = turned ? DrawingPaperHeight[BatchSlot] : DrawingPaperWidth[BatchSlot];
        PrintPaperHeight = turned ? DrawingPaperWidth[BatchSlot] : DrawingPaperHeight[BatchSlot];
        PrintOriginX = PrintOriginY = 0;
        return PrintDrawing(file);
    };
    // The printer refusing one job refuses the next: its message was shown once.
    b.stopOnFailure = true;
    std::string notes, skipped;
    if (!b.files.empty()) {
        PreviewDrawn = 0;
        FirstPointTaken = 0;
        ToolBusyFlag = 0;
        try {
            skipped = walkBatch(b, notes);
        } catch (const std::exception& e) {
            SetStatusText("");
            ShowMessage(e.what());
            return;
        }
    }
    SetStatusText("");
    if (!skipped.empty()) ShowMessage("次のファイルは印刷できませんでした。" + skipped);
}
