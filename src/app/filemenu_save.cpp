// File > 上書き保存, 名前を付けて保存., the export commands, 閉じる and 終了.
#include <filesystem>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "state/appstate.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "state/workingview.h"
#include "state/env_settings.h"
#include "state/toolstate.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "store/drawings.h"
#include "view3d/d3datadlg.h"
#include "window/mdichild.h"
#include "state/projection3d.h"

namespace {

// Makes the active window's slot current and, when its view is sound, the
// working view its view: a save writes with the working values.
bool selectActiveDrawing(TMainForm& form) {
    TMDIChild* child = form.ActiveMDIChild();
    if (!child) return false;
    const uint8_t d = child->SelectOwnDrawing();
    if (d < 1 || d > MaxDrawings) return false;
    if (DrawingScale[d] > 0 && DrawingPaperHeight[d] > 0 && DrawingPaperWidth[d] > 0) LoadWorkingView(d);
    return true;
}

// The previous file goes to name.bak as a copy, so that a failed save still
// leaves the drawing's own file in place.
bool keepBackupCopy(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    const std::string bak = std::filesystem::path(path).replace_extension(".bak").string();
    std::string bytes;
    if (ReadFileBytes(path, bytes) && AtomicWriteFile(bak, bytes)) return true;
    ShowMessage("バックアップファイルを作成できません。\n" + bak);
    return false;
}

// The path written, empty when nothing was.
std::string saveWithDialog(TMainForm& form, const std::vector<FileFormat>& formats, FileFormat format,
                           const std::string& startFolder) {
    if (!selectActiveDrawing(form)) return {};
    FileDialogOptions o;
    o.filter = FilterOf(formats);
    o.filterIndex = FilterEntryOf(formats, format);
    o.defaultExt = FormatPattern(format).substr(2);
    o.initialDir = startFolder;
    const FileChoice choice = ChooseFileToSave(o);
    if (choice.files.empty()) return {};
    const FileFormat chosen = FormatOfFilterEntry(formats, choice.filterIndex, format);
    return WriteFileOfFormat(chosen, CurrentDrawing, choice.files.front()) ? choice.files.front() : std::string();
}

// Save As: the file holds the plain drawing, not the generated hidden-line or shaded view.
std::string saveAs(TMainForm& form) {
    if (Is3DView && (Render3DMode == 1 || Render3DMode == 2)) {
        Render3DMode = 0;
        EditCommand = ecNone;
        if (D3DataDlg) D3DataDlg->Insenshori();
    }
    return saveWithDialog(form, SaveFormats(), FileFormat::Qls, FixedStartFolder());
}

}  // namespace

bool TMainForm::SaveActiveDrawingAs(const std::string& path, FileFormat format) {
    if (!selectActiveDrawing(*this)) return false;
    return WriteFileOfFormat(format, CurrentDrawing, path);
}

void TMainForm::FileSaveItemClick() {
    TMDIChild* child = ActiveMDIChild();
    if (!child) return;
    const uint8_t d = child->SelectOwnDrawing();
    const std::string path = DrawingPath[d];
    const auto format = FormatOfExtension(path);
    using F = FileFormat;
    if (format == F::Qls) {
        if ((backup || backup2) && !keepBackupCopy(path)) return;
        WriteFileOfFormat(F::Qls, d, path);
    } else if (OverwriteForeignFiles && format == F::Dxf) {
        WriteFileOfFormat(F::Dxf, d, path);
    } else if (OverwriteForeignFiles && (format == F::Jwc || format == F::Jww || format == F::Mpp)) {
        ShowMessage("コード作成中");
    } else {
        FileSaveAsItemClick();
    }
}

void TMainForm::FileSaveAsItemClick() { saveAs(*this); }

std::string TMainForm::SaveBeforeFlattening(uint8_t d) {
    const std::string path = DrawingPath[d];
    const std::string ext = std::filesystem::path(path).extension().string();
    if (ext != ".qls" && ext != ".QLS") return saveAs(*this);
    if (DrawingScale[d] > 0 && DrawingPaperHeight[d] > 0 && DrawingPaperWidth[d] > 0) LoadWorkingView(d);
    return WriteFileOfFormat(FileFormat::Qls, d, path) ? path : std::string();
}

void TMainForm::DXF2Click() { saveWithDialog(*this, SaveFormats(), FileFormat::Dxf, {}); }
void TMainForm::JWC2Click() { saveWithDialog(*this, SaveFormats(), FileFormat::Jwc, {}); }
void TMainForm::JWW2Click() { saveWithDialog(*this, SaveFormats(), FileFormat::Jww, {}); }
void TMainForm::EMF1Click() { saveWithDialog(*this, SaveFormats(), FileFormat::Emf, {}); }
void TMainForm::WMF1Click() { saveWithDialog(*this, WmfExportFormats(), FileFormat::Wmf, {}); }
void TMainForm::SFC2Click() { saveWithDialog(*this, SaveFormats(), FileFormat::Sfc, {}); }
void TMainForm::MPP2Click() { ShowMessage("コード作成中"); }
void TMainForm::DWG2Click() { saveWithDialog(*this, SaveFormats(), FileFormat::Dwg, {}); }
void TMainForm::PDF1Click() { saveWithDialog(*this, {FileFormat::Pdf}, FileFormat::Pdf, {}); }
void TMainForm::SVG1Click() { saveWithDialog(*this, {FileFormat::Svgz}, FileFormat::Svgz, {}); }
void TMainForm::VML1Click() { saveWithDialog(*this, {FileFormat::Vml}, FileFormat::Vml, {}); }

void TMainForm::FileCloseItemClick() {
    if (QMdiSubWindow* w = MdiArea->activeSubWindow()) w->close();
}

void TMainForm::FileExitItemClick() { close(); }

// Saves drawing d (CurrentDrawing) by its extension, or through the Save As
// dialog. True only when the drawing was written.
bool TMainForm::SaveDrawingBeforeClose(uint8_t d) {
    // The writers take the working view; it may belong to another window.
    if (DrawingScale[d] > 0 && DrawingPaperHeight[d] > 0 && DrawingPaperWidth[d] > 0) LoadWorkingView(d);
    const std::string path = DrawingPath[d];
    const auto format = FormatOfExtension(path);
    using F = FileFormat;
    if (format == F::Qls || (OverwriteForeignFiles && (format == F::Dxf || format == F::Jwc)))
        return WriteFileOfFormat(*format, d, path);
    FileDialogOptions o;
    const std::vector<FileFormat> formats = SaveFormats();
    o.filter = FilterOf(formats);
    o.filterIndex = 1;
    o.defaultExt = "QLS";
    o.initialDir = FixedStartFolder();
    const FileChoice choice = ChooseFileToSave(o);
    if (choice.files.empty()) return false;
    switch (choice.filterIndex) {
    case 1: return WriteFileOfFormat(F::Qls, d, choice.files.front());
    case 2: return WriteFileOfFormat(F::Dxf, d, choice.files.front());
    case 3: return WriteFileOfFormat(F::Jwc, d, choice.files.front());
    default: return false;   // no writer of its own at close
    }
}

