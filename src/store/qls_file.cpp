// The save and open commands of the own drawing format around the format core.
#include "store/qls_file.h"

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QComboBox>
#include "app/appstate.h"
#include "app/drawings.h"
#include "app/mainform.h"
#include "dialogs/colour_settings.h"
#include "input/toolstate.h"
#include "palettes/palette_settings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "store/qls_layout.h"
#include "view3d/view3d_settings.h"
#include "window/requests.h"
#include "window/windowvars.h"

namespace {

// The print table holds as many entries as its array has room for.
template <typename A, typename B> void copyPrintEntries(A& to, const B& from, int count) {
    // Entries count from 1, so element 0 is never copied. With count 16 the loop stops at entry 16
    // and a 17th in the target keeps its old value.
    for (int i = 1; i <= count && size_t(i) < to.size() && size_t(i) < from.size(); ++i) to[i] = from[i];
}

// The vertical-capable fonts of the main window's list, in list order.
std::vector<std::string> installedFonts() {
    // Stays empty while there is no main window. A load then finds no font by name, and each text
    // gets the selected entry, 0 by default.
    std::vector<std::string> fonts;
    if (MainForm && MainForm->ComboBox2)
        for (int i = 0; i < MainForm->ComboBox2->count(); ++i) fonts.push_back(MainForm->ComboBox2->itemText(i).toStdString());
    return fonts;
}

QlsProgramValues programValues() {
    QlsProgramValues v;
    copyPrintEntries(v.PrtThick, PrtThick, QlsPrintEntries);
    copyPrintEntries(v.PrtColor, PrtColor, QlsPrintEntries);
    v.PrintFontColor = PrintFontColor;
    v.UserColours = UserColours;
    v.Fonts = installedFonts();
    return v;
}

// Bound to a scope, so the cursor is put back on every way out, exceptions included, and before a
// message box opens.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The program-wide copies a read drawing brings along: working view, layer
// tables that later new drawings copy, print table and user colours.
void applyToProgram(uint8_t d, const QlsReadResult& r) {
    // The slot's arrays are the source here, so this may run only after a successful read has
    // filled them.
    PaperHeight = DrawingPaperHeight[d];
    PaperWidth = DrawingPaperWidth[d];
    ScaleDenominator = DrawingScale[d];
    GroupScale = DrawingGroupScales[d];
    // Files before version 2.40 hold no current layer; the program's own choice then stays.
    if (r.HasCurrentLayer) {
        CurrentGroup = r.CurrentGroup;
        CurrentLayer = r.CurrentLayer;
    }
    copyPrintEntries(PrtThick, r.Values.PrtThick, r.PrintEntriesRead);
    copyPrintEntries(PrtColor, r.Values.PrtColor, r.PrintEntriesRead);
    if (r.HasPrintFontColor) PrintFontColor = r.Values.PrintFontColor;
    UserColours = r.Values.UserColours;
    for (int g = 0; g < 16; ++g) {
        PageNames[g] = DrawingGroupNames[d][g];
        for (int l = 0; l < 16; ++l) {
            // The program's tables are flat and count from 1: group 2, layer 3 lands in entry 2 *
            // 16 + 3 + 1 = 36, and the last one is 256.
            LayerNames[g * 16 + l + 1] = DrawingLayerNames[d][g][l];
            LayerLineTypes[g * 16 + l + 1] = DrawingLayerLineTypes[d][g][l];
            LayerColors[g * 16 + l + 1] = DrawingLayerColours[d][g][l];
        }
    }
    // Fit the paper's height into the view, or its width into a narrow view.
    float viewHeight = float(ViewHeightPixels);
    // A view 1000 wide and 800 high is narrower than 1.414 * 800 = 1131, so the height used
    // becomes 1000 / 1.414 = 707.
    if (ViewWidthPixels < std::sqrt(2.0) * ViewHeightPixels) viewHeight = float(ViewWidthPixels / std::sqrt(2.0));
    ViewHeight = int(viewHeight);
    ViewWidth = ViewWidthPixels;
    // Pixels per paper unit, taken from the height before it is cut to a whole number. The reader
    // refuses paper heights of 0 or less, so the division holds; a view without height gets 1.
    Zoom = viewHeight > 0 ? viewHeight / DrawingPaperHeight[d] : 1.0f;
    DrawingZoom[d] = {Zoom, 0};
    ViewOriginX = ViewOriginY = 0;
}

void addRecentFile(const std::string& path) {
    // A path already listed keeps its place. A new one moves the others down by one, and the last
    // drops out.
    if (std::find(RecentFiles.begin(), RecentFiles.end(), path) == RecentFiles.end()) {
        std::move_backward(RecentFiles.begin(), RecentFiles.end() - 1, RecentFiles.end());
        RecentFiles[0] = path;
    }
    if (MainForm) MainForm->SetRecentFileCaptions();
}

void warn(const std::string& text) {
    StatusWarning = 1;
    SetStatusText(text);
}

}  // namespace

bool SaveDrawingFile() {
    StatusWarning = 0;
    SetStatusText("保存中です。");
    const uint8_t d = BatchRunning ? BatchSlot : CurrentDrawing;
    QlsWriteOptions o;
    o.Batch = BatchRunning;
    o.Compact = SaveCompactForm;
    // The 3D view and the working group scales belong to the active window, not to the batch slot.
    o.Is3DView = Is3DView && !BatchRunning;
    o.D3CentreX = D3CentreX;
    o.D3CentreY = D3CentreY;
    o.GroupScales = BatchRunning ? DrawingGroupScales[BatchSlot] : GroupScale;
    bool ok = false;
    // A slot without an entity list counts as a failed save and ends in the same message as a
    // write error.
    if (d >= 1 && d <= BatchSlot && DrawingEntities[d]) {
        WaitCursor wait;
        ok = SaveQlsFile(CurrentFileName, d, o, programValues());
    }
    SetStatusText("");
    if (!ok) {
        ShowMessage("保存できません。");
        return false;
    }
    if (!BatchRunning) {
        OleSavePending = 1;
        OleSavePath = CurrentFileName;
        // After a save ahead of the 2D conversion, the drawing takes the converted name, not the
        // one just written. The request holds for one save.
        if (SaveBeforeConvert2D) {
            SaveBeforeConvert2D = 0;
            DrawingPath[CurrentDrawing] = ConvertedFileName;
            CaptionRefreshPending = 1;
        } else {
            // Compared before the assignment below, which would make both names equal and lose the
            // caption refresh.
            if (DrawingPath[CurrentDrawing] != CurrentFileName) CaptionRefreshPending = 1;
            DrawingPath[CurrentDrawing] = CurrentFileName;
        }
    }
    DrawingModified[d] = 0;
    return true;
}

bool LoadDrawingFile() {
    std::string bytes;
    if (!ReadFileBytes(CurrentFileName, bytes)) {
        ShowMessage("ファイルを開けません。\n" + CurrentFileName);
        return false;
    }
    // Told from the version string alone, before a slot is taken, so these refusals have nothing
    // to undo.
    switch (ProbeQlsFile(bytes)) {
    case QlsFileKind::Figure:
        warn("図形ファイルです。図形選択で読み込んでください。");
        return false;
    case QlsFileKind::Foreign:
        warn("Qelvraファイルではありません。");
        return false;
    case QlsFileKind::OldDotted:
        ShowMessage("このバージョンのファイルは読み込めません。");
        return false;
    case QlsFileKind::Drawing:
        break;
    }
    if (OpenDrawingWindowCount() >= MaxDrawings) {
        ShowMessage(TooManyDrawingsMessage);
        return false;
    }
    SetStatusText("しばらくお待ちください。");
    if (MainForm) MainForm->HideWelcomePanels();

    QlsReadOptions options;
    options.PointKind = PointKind;
    options.InstalledFonts = installedFonts();
    // The reader gives this entry to texts whose font is not installed, and raises -1, no
    // selection, to 0.
    if (MainForm && MainForm->ComboBox2) options.SelectedFont = MainForm->ComboBox2->currentIndex();
    const uint8_t previous = CurrentDrawing;
    const uint8_t d = TakeDrawingSlot();
    QlsReadResult r;
    {
        WaitCursor wait;
        r = ReadQlsDrawing(bytes, d, options);
    }
    // HasOleFrame is set before the pictures are read, so a file damaged in a picture can carry it
    // too; Ok has to be tested as well.
    OleLoadPending = r.Ok && r.HasOleFrame;
    if (!r.Ok) {
        // The reader left the slot as it was, so giving it back and restoring the earlier current
        // drawing is enough.
        ReleaseDrawingSlot(d);
        CurrentDrawing = previous;
        SetStatusText("");
        ShowMessage("このファイルは設定ファイルではありません。");
        return false;
    }
    DrawingPath[d] = CurrentFileName;
    applyToProgram(d, r);
    SkipTemplateOnce = 1;
    FitToPaper = 1;
    if (MainForm) {
        MainForm->setWindowTitle(QString::fromStdString(QlsCountCaption(r)));
        MainForm->CreateMDIChild(DrawingCaption(d));
    }
    DrawingModified[d] = 0;
    addRecentFile(CurrentFileName);
    return true;
}
