// File > 合成ｲﾝﾎﾟｰﾄ > SIM: the coordinate records ("A01,") of a survey-point
// file into the table window, one row per point.
#include "paste/qelgrid.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "state/drawingwindow.h"
#include "state/figure_settings.h"
#include "state/mainwindow.h"

namespace {

constexpr int maxRecords = 101, maxFields = 101;

// The fields of a record: split at every comma, double quotes dropped; a
// comma that ends the line starts no further field. Fields past the 101st are
// dropped.
std::vector<std::string> fieldsOf(std::string_view line) {
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (ch == '"') continue;
        if (ch != ',') fields.back() += ch;
        else if (i + 1 == line.size() || fields.size() == size_t(maxFields)) break;
        else fields.emplace_back();
    }
    return fields;
}

}  // namespace

int FillSimTable(const std::string& text, TGridCells& cells) {
    cells.ClearCells(200, 200);
    int n = 0;
    size_t at = 0;
    while (at < text.size() && n < maxRecords) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.substr(0, 4) != "A01,") continue;
        const std::vector<std::string> fields = fieldsOf(line);
        ++n;
        cells.SetCell(0, n, std::to_string(n));
        for (size_t c = 1; c + 1 < fields.size(); ++c)
            cells.SetCell(int(c), n, fields[c + 1].empty() ? "  0" : fields[c + 1]);
    }
    cells.RowCount = n + 1;
    cells.ColCount = 5;
    cells.SetColWidth(0, 40);
    cells.SetCell(1, 0, "測定点");
    cells.SetCell(2, 0, "X座標");
    cells.SetCell(3, 0, "Y座標");
    cells.SetCell(4, 0, "標高");
    return n;
}

void ImportSimFile() {
    FileDialogOptions o;
    o.filter = "*.SIM|*.SIM";
    o.defaultExt = "SIM";
    o.filterIndex = 1;
    const FileChoice choice = ChooseFilesToOpen(o);
    if (choice.files.empty()) return;
    const std::string path = choice.files.front();
    GridSimMode = 1;
    CurrentFileName = path;
    // A window that is not open is opened first, as the table command opens it.
    MainWindow* m = TheMainWindow();
    DrawingWindowBase* owner = m ? m->ActiveDrawingWindow() : nullptr;
    TQelGrid* grid = MenuForm(QelGrid, GridWindowOpen == 0, owner ? owner->Widget() : MenuFormOwner());
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        grid->Cells().ClearCells(200, 200);
        grid->CellsChanged();
        MessageDlg(path + "\nファイルが見付かりません", mtError, mbOK);
        return;
    }
    FillSimTable(SjisToUtf8(bytes), grid->Cells());
    const int width = (grid->ClientWidth() - 65) / 4;
    for (int c = 1; c <= 4; ++c) grid->Cells().SetColWidth(c, width);
    grid->CellsChanged();
    grid->ScrollToTopLeft();
    grid->show();
    grid->raise();
    // A window already shown keeps its look unless told the mode.
    grid->ShowModeControls();
}
