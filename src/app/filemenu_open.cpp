// File > 開く, the import commands, 開き直す and the command-line files.
#include <filesystem>
#include <QAction>
#include <QMdiSubWindow>
#include "state/appstate.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "state/paste_settings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "store/drawings.h"
#include "window/mdichild.h"

namespace fs = std::filesystem;

namespace {

bool isFolder(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_directory(dir, ec);
}

std::string parentOf(const std::string& dir) {
    fs::path p = fs::path(dir).lexically_normal();
    if (!p.has_filename()) p = p.parent_path();   // "/a/b/" is "/a/b"
    return p.parent_path().string();
}

// The folder itself, else up to two of its parents; the variable follows.
bool fallBackToExistingFolder(std::string& dir) {
    for (int step = 0; step < 3; ++step) {
        if (isFolder(dir)) return true;
        if (step < 2) dir = parentOf(dir);
    }
    return false;
}

void alreadyOpen(const std::string& path) { ShowMessage(path + "は既に開かれています。"); }

// The frame of 開く and the import commands: format chooses the list entry;
// a merge of its own lists that format alone.
void openWithDialog(TMainForm& form, FileFormat format, bool rememberFolder, bool onlyFormat = false) {
    SetStatusText("");
    const auto formats = onlyFormat ? std::vector<FileFormat>{format} : OpenFormats();
    FileDialogOptions o;
    o.filter = FilterOf(formats);
    o.filterIndex = FilterEntryOf(formats, format);
    o.defaultExt = FormatPattern(format).substr(2);
    o.initialDir = OpenStartFolder();
    o.multiSelect = !MergeImport;
    const FileChoice choice = ChooseFilesToOpen(o);
    if (!choice.files.empty()) {
        const FileFormat chosen = FormatOfFilterEntry(formats, choice.filterIndex, format);
        const FileFormat first = FormatToOpen(choice.files.front(), chosen);
        if (MergeImport && FormatRow(first).Merge) {
            MergeFileOfFormat(first, choice.files.front());
        } else if (MergeImport) {
            OpenFileOfFormat(first, choice.files.front());
        } else {
            ArrangeBeforeOpen(form);
            form.OpenDrawingFiles(choice.files, chosen);
            ArrangeAfterOpen(form);
            if (rememberFolder)
                for (auto it = choice.files.rbegin(); it != choice.files.rend(); ++it)
                    if (IsOpenInDrawing(*it)) {
                        InitialDir2 = fs::path(*it).parent_path().string();
                        break;
                    }
        }
    }
    // Also on cancel: a merge import left pending would catch the next import.
    MergeImport = 0;
}

}  // namespace

namespace {
// The program folder in InitialDir, as a failed start leaves it and as the
// environment dialog shows it, fixes no folder.
bool fixesNoFolder(const std::string& dir) {
    auto bare = [](std::string d) {
        while (d.size() > 1 && d.back() == '/') d.pop_back();
        return d;
    };
    return dir.empty() || bare(dir) == bare(ProgramFolder());
}
}  // namespace

// No start folder gives the file dialogs' own: beside the drawing in front,
// the folder last used, the home folder; the program's folder is none of the
// user's.
std::string OpenStartFolder() {
    if (!fixesNoFolder(InitialDir)) {
        if (fallBackToExistingFolder(InitialDir)) return InitialDir;
    } else if (!InitialDir2.empty() && fallBackToExistingFolder(InitialDir2)) {
        return InitialDir2;
    }
    return {};
}

std::string FixedStartFolder() {
    if (fixesNoFolder(InitialDir)) return {};
    if (isFolder(InitialDir)) return InitialDir;
    InitialDir = ProgramFolder();
    return {};
}

namespace {
// A lone window normal or maximised; several tiled.
void arrangeWindows(TMainForm& form, bool maximise) {
    const int n = form.MDIChildCount();
    if (n > 1) {
        form.TileVertical();
    } else if (n == 1) {
        QWidget* frame = form.MDIChildren(0)->parentWidget();
        if (maximise) frame->showMaximized();
        else frame->showNormal();
    }
}
}  // namespace

void ArrangeBeforeOpen(TMainForm& form) { arrangeWindows(form, false); }
void ArrangeAfterOpen(TMainForm& form) { arrangeWindows(form, true); }

bool IsOpenInDrawing(const std::string& path) {
    for (int s = 1; s <= MaxDrawings; ++s)
        if (!DrawingSlotFree[s] && DrawingPath[s] == path) return true;
    return false;
}

bool TMainForm::OpenDrawingFiles(const std::vector<std::string>& files, FileFormat format) {
    bool all = true;
    for (const std::string& file : files) {
        if (MDIChildCount() >= MaxDrawings) {
            ShowMessage(TooManyDrawingsMessage);
            TileVertical();
            return false;
        }
        if (IsOpenInDrawing(file)) {
            alreadyOpen(file);
            all = false;
            continue;
        }
        all = OpenFileOfFormat(FormatToOpen(file, format), file) && all;
    }
    return all;
}

void TMainForm::K22Click() { openWithDialog(*this, FileFormat::Qls, true); }
void TMainForm::DXF1Click() { openWithDialog(*this, FileFormat::Dxf, false); }
void TMainForm::JWC1Click() { openWithDialog(*this, FileFormat::Jwc, false); }
void TMainForm::JWC3Click() {
    MergeImport = 1;
    openWithDialog(*this, FileFormat::Jwc, false, true);
}
void TMainForm::JWW1Click() { openWithDialog(*this, FileFormat::Jww, false); }
void TMainForm::MPP1Click() { openWithDialog(*this, FileFormat::Mpp, false); }
void TMainForm::SFC1Click() { openWithDialog(*this, FileFormat::Sfc, false); }
void TMainForm::DWG1Click() { openWithDialog(*this, FileFormat::Dwg, false); }

void TMainForm::OpenAgainClick(int n) {
    const std::string file = RecentFiles[n];
    if (file.empty()) {
        ArrangeAfterOpen(*this);
        return;
    }
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        ShowMessage("ファイルが見付かりません");
        return;
    }
    MergeImport = 0;
    if (IsOpenInDrawing(file)) {
        alreadyOpen(file);
        return;
    }
    if (MDIChildCount() >= MaxDrawings) {
        ShowMessage(TooManyDrawingsMessage);
        return;
    }
    ArrangeBeforeOpen(*this);
    if (auto format = FormatOfExtension(file)) OpenFileOfFormat(*format, file);   // EMF, WMF: nothing
    ArrangeAfterOpen(*this);
}

void TMainForm::SetRecentFileCaptions() {
    for (int i = 0; i < 10; ++i) {
        const std::string caption = "&" + std::to_string(i);
        OpenAgainItems[i]->setText(QString::fromStdString(RecentFiles[i].empty() ? caption : caption + " " + RecentFiles[i]));
    }
}

bool TMainForm::OpenFileByExtension(const std::string& path) {
    const auto format = FormatOfExtension(path);
    using F = FileFormat;
    if (!format || (*format != F::Jwc && *format != F::Dxf && *format != F::Mpp && *format != F::Qls &&
                    *format != F::Jww))
        return false;   // another extension, or one in mixed case: skipped
    return OpenFileOfFormat(*format, path);
}
