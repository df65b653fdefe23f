// File > QLSﾌｧｲﾙへ連続変換: DXF, JWC and MPP files read one by one into the
// hidden slot and written beside them in the own format.
#include <filesystem>
#include "state/appstate.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "state/paste_settings.h"
#include "platform/dialogs.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

// The open dialog's own list; the batch chooses its ninth entry.
const char* const BatchFilter =
    "*.QLS|*.QLS|*.BMP|*.BMP|*.DXF|*.DXF|*.TXT|*.TXT|*.JWC|*.JWC|*.MPP|*.MPP|*.EMF|*.EMF|"
    "全ての CADﾌｧｲﾙ|*.QLS;*.DXF;*.JWC;*.JWW;*.MPP;*.SFC|*.DXF,*.JWC,*.MPP|*.DXF;*.JWC;*.MPP|*.DWG|*.DWG";

void emptyBatchSlot() {
    FreeEntityList(DrawingEntities[BatchSlot]);
    DrawingEntities[BatchSlot] = TDList::Init();
}

// One file: read into the hidden slot, written as name.QLS. A file that was
// not read leaves the target alone rather than overwriting it with nothing.
bool convertOne(const std::string& file, std::string& notes) {
    EntityTemplate = TDrawEntity{};
    EntityTemplate.Step = -1;
    emptyBatchSlot();
    BatchRunning = 1;
    const auto format = FormatOfExtension(file);
    using F = FileFormat;
    if (!format || (*format != F::Dxf && *format != F::Jwc && *format != F::Mpp)) return false;
    std::string warning;
    if (!ReadFileIntoSlot(*format, file, BatchSlot, &warning)) return false;
    if (!warning.empty()) notes += (notes.empty() ? "" : " ") + warning;
    return WriteFileOfFormat(F::Qls, BatchSlot, std::filesystem::path(file).replace_extension(".QLS").string());
}

}  // namespace

void TMainForm::KQLS1Click() {
    FileDialogOptions o;
    o.title = "QLSファイルへの連続変換";
    o.initialDir = FixedStartFolder();
    o.filter = BatchFilter;
    o.filterIndex = 9;
    o.multiSelect = true;
    MergeImport = 0;
    const FileChoice choice = ChooseFilesToOpen(o);
    std::string skipped, notes;
    for (const std::string& file : choice.files)
        if (!convertOne(file, notes)) skipped += "\n" + file;
    BatchRunning = 0;
    emptyBatchSlot();
    SetStatusText(notes);
    if (!skipped.empty()) ShowMessage("次のファイルは変換できませんでした。" + skipped);
}
