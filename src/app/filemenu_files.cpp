// The File menu around the format table: what the program gives a reader or
// writer, the window a read drawing opens in, the values it brings to the
// program, the status texts and messages, and the recent-file list.
#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QComboBox>
#include "state/appstate.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/env_settings.h"
#include "exchange/exchange_settings.h"
#include "state/figure_settings.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/dialogs.h"
#include "state/toolcodes.h"
#include "store/drawings.h"
#include "state/view3d_settings.h"
#include "state/keystate.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "tools/figures/figure_place.h"
#include "output/print_settings.h"

namespace {

// The print table holds as many entries as its array has room for.
template <typename A, typename B> void copyPrintEntries(A& to, const B& from, int count) {
    for (int i = 1; i <= count && size_t(i) < to.size() && size_t(i) < from.size(); ++i) to[i] = from[i];
}

// The vertical-capable fonts of the main window's list, in list order.
std::vector<std::string> installedFonts() {
    std::vector<std::string> fonts;
    if (MainForm && MainForm->ComboBox2)
        for (int i = 0; i < MainForm->ComboBox2->count(); ++i) fonts.push_back(MainForm->ComboBox2->itemText(i).toStdString());
    return fonts;
}

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The program-wide copies a read drawing brings along: working view, layer
// tables that later new drawings copy, print table and user colours.
void applyToProgram(uint8_t d, const QlsReadResult& r) {
    PaperHeight = DrawingPaperHeight[d];
    PaperWidth = DrawingPaperWidth[d];
    ScaleDenominator = DrawingScale[d];
    GroupScale = DrawingGroupScales[d];
    if (r.HasCurrentLayer) {
        CurrentGroup = r.CurrentGroup;
        CurrentLayer = r.CurrentLayer;
    }
    copyPrintEntries(PrtThick, r.Values.PrtThick, r.PrintEntriesRead);
    copyPrintEntries(PrtColor, r.Values.PrtColor, r.PrintEntriesRead);
    if (r.HasPrintFontColor) PrintFontColor = r.Values.PrintFontColor;
    UserColours = r.Values.UserColours;
    LoadLayerTables(d);
    // Fit the paper's height into the view, or its width into a narrow view.
    float viewHeight = float(ViewHeightPixels);
    if (ViewWidthPixels < std::sqrt(2.0) * ViewHeightPixels) viewHeight = float(ViewWidthPixels / std::sqrt(2.0));
    ViewHeight = int(viewHeight);
    ViewWidth = ViewWidthPixels;
    Zoom = viewHeight > 0 ? viewHeight / DrawingPaperHeight[d] : 1.0f;
    DrawingZoom[d] = {Zoom, 0};
    ViewOriginX = ViewOriginY = 0;
}

void addRecentFile(const std::string& path) {
    if (std::find(RecentFiles.begin(), RecentFiles.end(), path) == RecentFiles.end()) {
        std::move_backward(RecentFiles.begin(), RecentFiles.end() - 1, RecentFiles.end());
        RecentFiles[0] = path;
    }
    if (MainForm) MainForm->SetRecentFileCaptions();
}

// The own format's save makes the file the drawing's file; the batch slot has no window to rename.
void noteSavedDrawing(uint8_t d, const std::string& path) {
    if (d != BatchSlot) {
        OleSavePending = 1;
        OleSavePath = path;
        if (DrawingPath[d] != path) CaptionRefreshPending = 1;
        DrawingPath[d] = path;
    }
    DrawingModified[d] = 0;
}

FileResult readWith(FileReader read, const std::string& path, uint8_t d) {
    WaitCursor wait;
    return read(path, d, ProgramFileContext(d));
}

}  // namespace

FileContext ProgramFileContext(uint8_t d) {
    const bool batch = d == BatchSlot;
    FileContext c;
    copyPrintEntries(c.Values.PrtThick, PrtThick, QlsPrintEntries);
    copyPrintEntries(c.Values.PrtColor, PrtColor, QlsPrintEntries);
    c.Values.PrintFontColor = PrintFontColor;
    copyPrintEntries(c.PrtSenshu, PrtSenshu, QlsPrintEntries);
    c.PointPrintRadius = PointPrintRadius;
    c.Values.UserColours = UserColours;
    c.Values.Fonts = installedFonts();
    c.Read.InstalledFonts = c.Values.Fonts;
    if (MainForm && MainForm->ComboBox2) c.Read.SelectedFont = MainForm->ComboBox2->currentIndex();
    c.Read.PointKind = PointKind;
    c.Write.Batch = batch;
    c.Write.Compact = SaveCompactForm;
    // The 3D view and the working group scales belong to the active window, not to the batch slot.
    c.Write.Is3DView = Is3DView && !batch;
    c.Write.D3CentreX = D3CentreX;
    c.Write.D3CentreY = D3CentreY;
    c.Write.GroupScales = batch ? DrawingGroupScales[BatchSlot] : GroupScale;
    // A batch slot not read into yet has no scale: a read then takes the working one.
    c.Scale = batch && DrawingScale[BatchSlot] > 0 ? DrawingScale[BatchSlot] : ScaleDenominator;
    c.PaperWidth = batch ? DrawingPaperWidth[BatchSlot] : PaperWidth;
    c.PaperHeight = batch ? DrawingPaperHeight[BatchSlot] : PaperHeight;
    c.DxfPolyline = DxfPolyline;
    c.DwgConverter = dwgconverter;
    c.Status = [](const std::string& status) { SetStatusText(status); };
    if (MainForm && MainForm->ComboBox1) c.TextFont = MainForm->ComboBox1->currentIndex();
    c.DefaultFont = DefaultFontIndex;
    c.AuxiliaryLayer = SpecialLayers[7];
    c.Progress = [](const std::string& status, const std::string& caption) {
        SetStatusText(status);
        if (MainForm) MainForm->setWindowTitle(QString::fromStdString(caption));
    };
    return c;
}

void ShowFileResult(const FileResult& result) {
    if (!result.Warning.empty()) {
        StatusWarning = 1;
        SetStatusText(result.Warning);
        HoldStatusText();   // a repaint after the open must not hide why nothing opened
    }
    if (!result.Message.empty()) ShowMessage(result.Message);
}

bool OpenFileOfFormat(FileFormat format, const std::string& path) {
    const FileReader read = FormatRow(format).Read;
    if (!read) return false;
    if (OpenDrawingWindowCount() >= MaxDrawings) {
        ShowMessage(TooManyDrawingsMessage);
        return false;
    }
    SetStatusText("しばらくお待ちください。");
    const uint8_t previous = CurrentDrawing, countBefore = DrawingCount;
    const bool alone = OpenDrawingWindowCount() == 0;
    const uint8_t d = TakeDrawingSlot();
    const FileResult r = readWith(read, path, d);
    if (!r.Ok) {
        GiveBackDrawingSlot(d, countBefore);
        CurrentDrawing = previous;
        SetStatusText("");
        ShowFileResult(r);
        return false;
    }
    OleLoadPending = r.Read.HasOleFrame;
    // The 3D view is the program's, not the drawing's: a drawing with heights
    // opens in it only when no other window would be shown in 3D with it.
    if (r.Is3DView && alone) Is3DView = 1;
    DrawingPath[d] = path;
    applyToProgram(d, r.Read);
    SkipTemplateOnce = 1;
    FitToPaper = 1;
    if (MainForm) {
        MainForm->HideWelcomePanels();
        MainForm->ShowPalettesInUse();
        MainForm->setWindowTitle(QString::fromStdString(r.Caption.empty() ? QlsCountCaption(r.Read) : r.Caption));
        MainForm->CreateMDIChild(DrawingCaption(d));
    }
    DrawingModified[d] = 0;
    addRecentFile(path);
    // What the read left out, said where it stays through the first repaints.
    if (!r.Warning.empty()) ShowFileResult(r);
    if (!r.Notice.empty()) ShowMessage(r.Notice);
    return true;
}

bool MergeFileOfFormat(FileFormat format, const std::string& path) {
    const FileMerger merge = FormatRow(format).Merge;
    const uint8_t d = CurrentDrawing;
    if (!merge || d < 1 || d > MaxDrawings) return false;
    SetStatusText("しばらくお待ちください。");
    const FileResult r = readWith(merge, path, d);
    SetStatusText("");
    if (!r.Ok) {
        ShowFileResult(r);
        return false;
    }
    if (!r.Notice.empty()) ShowMessage(r.Notice);
    // The content follows the pointer as a held figure until a click places it.
    HoldFigure({});
    FigureXLow = FigureYLow = 0;
    FigureXHigh = r.PlaceWidth;
    FigureYHigh = r.PlaceHeight;
    return true;
}

bool ReadFileIntoSlot(FileFormat format, const std::string& path, uint8_t d, std::string* warning) {
    const FileReader read = FormatRow(format).Read;
    if (!read) return false;
    const FileResult r = readWith(read, path, d);
    if (!r.Ok) ShowFileResult(r);
    else if (warning) *warning = r.Warning;
    return r.Ok;
}

bool WriteFileOfFormat(FileFormat format, uint8_t d, const std::string& path) {
    const FileWriter write = FormatRow(format).Write;
    if (!write) return false;
    StatusWarning = 0;
    SetStatusText("保存中です。");
    FileResult r;
    {
        WaitCursor wait;
        r = write(d, path, ProgramFileContext(d));
    }
    SetStatusText(r.Ok ? r.Status : "");
    if (!r.Ok) {
        ShowFileResult(r);
        return false;
    }
    if (!r.Notice.empty()) ShowMessage(r.Notice);
    if (format == FileFormat::Qls) noteSavedDrawing(d, path);
    // The drawing's own DXF or JWC file now holds it; an export elsewhere leaves it changed.
    else if ((format == FileFormat::Dxf || format == FileFormat::Jwc) && path == DrawingPath[d]) DrawingModified[d] = 0;
    return true;
}
