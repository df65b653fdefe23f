/*
 * Turns the JW_OPT data files of one folder into stretchable figure files and takes them away
 * again at the end. The conversion tries four kinds by 26 slots of file names, has ReadJwOptBytes
 * turn a file into tagged records, and lets writeFigure pick out and save the records of one title
 * after another. One JwOptState runs through all the files, and startFile renews its per-file
 * part. RemoveConvertedFittings goes by the paths, stamps and folders noted during the writing.
 */
#include "figures/jw_opt_convert.h"
#include <QComboBox>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>
#include "figures/figure_file.h"
#include "figures/jw_opt_records.h"
#include "input/selectparts.h"
#include "platform/dialogs.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "state/appstate.h"
#include "state/mainwindow.h"
#include "state/figure_settings.h"
#include "state/workingview.h"
#include "store/entities.h"

namespace fs = std::filesystem;

namespace {

constexpr double Degree = 3.14159265358979323846 / 180;
constexpr const char* KindWords[] = {"建具平面", "建具断面", "建具立面", "線記号変形"};

// Slot 1 has no letter and slot 2 is B, so the names run JW_OPT1.DAT, JW_OPT1B.DAT up to
// JW_OPT1Z.DAT.
std::string letter(int slot) { return slot == 1 ? std::string() : std::string(1, char('A' + slot - 1)); }

FittingFileStamp stampOf(const std::string& path) {
    std::error_code ec;
    FittingFileStamp s;
    s.size = fs::file_size(path, ec);
    s.time = fs::last_write_time(path, ec).time_since_epoch().count();
    return s;
}

// The box starts at 0, so it takes in the origin, where the red mark lies.
struct Extents {
    float xLow = 0, yLow = 0, xHigh = 0, yHigh = 0;
    void take(double x, double y) {
        xLow = std::min(xLow, float(x)), xHigh = std::max(xHigh, float(x));
        yLow = std::min(yLow, float(y)), yHigh = std::max(yHigh, float(y));
    }
};

// A quarter turn counterclockwise, (x, y) to (y, -x): (1000, 0) goes to (0, -1000), where
// writeFigure puts a section's blue mark.
void turnSection(TFigureEntity& c) {
    auto turn = [](float& x, float& y) {
        const float ox = x;
        x = y, y = -ox;
    };
    // The swing's data stays in the data file's own coordinates, from which the stretch placement
    // rebuilds it.
    if (c.Kind != ekTriangleAreaMark) turn(c.X1, c.Y1);
    if (c.Kind == ekLine || c.Kind == ekCircle) turn(c.X2, c.Y2);
    if (c.Kind == ekCircle) {
        // Still the box of the same circle.
        if (c.Y1 > c.Y2) std::swap(c.Y1, c.Y2);
        if (c.X1 > c.X2) std::swap(c.X1, c.X2);
    }
    if (c.Kind == ekArc) c.Kind = ekEllipticalArc, c.Pattern = 0, c.Z1 += 90, c.Z2 += 90;
    if (c.Kind == ekText) c.Pattern += 90;
}

// This also changes the record: an arc whose start angle is above its end gets 360 added to the
// end, so that the middle angle falls on the arc. For 270 to 90 the middle is 360, not 180. It has
// to run before the record is put into the figure.
void widen(TFigureEntity& c, Extents& x) {
    if (c.Kind == ekLine || c.Kind == ekCircle) {
        x.take(c.X1, c.Y1);
        x.take(c.X2, c.Y2);
    }
    if (c.Kind == ekEllipse) {
        x.take(c.X1 - c.X2, c.Y1 - double(c.X2) * c.Y2);
        x.take(c.X1 + c.X2, c.Y1 + double(c.X2) * c.Y2);
    }
    if (c.Kind == ekArc || c.Kind == ekEllipse) {
        if (c.Z1 > c.Z2) c.Z2 += 360;
        for (double a : {double(c.Z1), double(c.Z2), (double(c.Z1) + c.Z2) / 2})
            x.take(c.X1 + c.X2 * std::cos(a * Degree), c.Y1 - double(c.X2) * c.Y2 * std::sin(a * Degree));
    }
}

TFigureEntity mark(TColor colour, float x, float y, int32_t blocks) {
    TFigureEntity m;
    m.Kind = ekReferencePoint;
    m.Width = 1, m.BrushStyle = 1, m.PolyIndex = 0, m.ShapeNo = 1, m.Step = 1, m.LineType = 1;
    m.Colour = colour, m.FillColour = int32_t(colour);
    m.X1 = x, m.Y1 = y;
    // A count of mid points, as the stretch settings keep it.
    m.Group = uint8_t(std::clamp(blocks, 0, 9));
    return m;
}

// Figure t of a data file, written into its folder unless a file is there.
bool writeFigure(const JwOptFileRead& read, const JwOptState& st, int kind, int slot, int t, const std::string& folder) {
    std::vector<TFigureEntity> figure;
    Extents x;
    for (const TFigureEntity& e : read.records) {
        // FillColour carries the title's number and Group the file's tag while the records are
        // sorted; the copy has both cleared.
        if (e.FillColour != t || e.Group != st.tag) continue;
        TFigureEntity c = e;
        c.Group = 0, c.FillColour = 0;
        if (kind == 2) turnSection(c);
        widen(c, x);
        figure.push_back(c);
    }
    // Three parts have two points between them, hence the parts - 1 and levels - 1 below; mark
    // clamps the -1 of a count of 0 to 0.
    const int32_t parts = st.titleDivisions[size_t(t - 1)], levels = st.titleLevels[size_t(t - 1)];
    figure.push_back(mark(0x0000FF, 0, 0, 0));
    if (kind <= 3) {
        figure.push_back(kind == 2 ? mark(0xFF0000, 0, -1000, parts - 1) : mark(0xFF0000, 1000, 0, parts - 1));
    }
    if (kind == 3) {
        figure.push_back(mark(0x008000, 1000, -1000, levels - 1));
    }
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d_", t);
    const std::string path = folder + "/" + prefix + st.titleNames[size_t(t - 1)] + ".QLS";
    std::error_code ec;
    // A file already there counts as done but is not noted here, so this call gives the cleanup no
    // claim on it.
    if (fs::exists(path, ec)) return true;
    TDList* list = TDList::Init();
    for (const TFigureEntity& r : figure) list->Add(TFigureEntity::Init(nullptr, r));
    FigureWriteFrame frame;
    frame.xLow = x.xLow, frame.yLow = x.yLow, frame.xHigh = x.xHigh, frame.yHigh = x.yHigh;
    // The figures are drawn at 1/10; the drawing's own scale stays as it is.
    frame.scale = 10;
    const bool saved = SaveFigureFile(path, list, frame);
    // The list is freed whether or not the save worked. Path and stamp are noted only after a
    // success, with the stamp taken from the finished file.
    FreeFigureList(list);
    if (!saved) return false;
    FittingFigureFiles[size_t(kind - 1)][size_t(slot - 1)][size_t(t - 1)] = path;
    FittingFigureStamps[size_t(kind - 1)][size_t(slot - 1)][size_t(t - 1)] = stampOf(path);
    return true;
}

}  // namespace

// The chosen figure, its file name and its reference-point count stay as
// they were: an OK after the change holds nothing of the conversion.
bool ConvertJwOptFolder(const std::string& folder) {
    EmptyBuffer(CopyBuffer);
    if (folder.empty() || folder.back() == '/') return false;
    JwOptState st;
    st.drawingScale = ScaleDenominator;
    st.groupScale = GroupScale[CurrentGroup & 15];
    // Texts take the face chosen in the main window's font list.
    const int face = TheMainWindow() && TheMainWindow()->ComboBox2 ? TheMainWindow()->ComboBox2->currentIndex() : DefaultFontIndex;
    st.fontIndex = uint8_t(std::max(face, 0));
    bool made = false;
    for (int kind = 1; kind <= 4; ++kind)
        for (int slot = 1; slot <= 26; ++slot) {
            const std::string name = "JW_OPT" + std::to_string(kind) + letter(slot) + ".DAT";
            std::error_code ec;
            const std::string path = folder + "/" + name;
            if (!fs::is_regular_file(path, ec)) continue;
            std::string bytes;
            if (!ReadFileBytes(path, bytes)) {
                ShowMessage(path + "を開けません");
                return made;
            }
            // The whole file is read before its folder is made, so a bad number leaves no new
            // folder for it. What earlier files produced remains, and made still reports a new
            // folder among it.
            JwOptFileRead read;
            try {
                ReadJwOptBytes(bytes, kind, slot, st, read);
            } catch (const EConvertError& e) {
                ShowMessage(e.what());
                return made;
            }
            const std::string base = read.named ? read.folderName : KindWords[kind - 1] + letter(slot);
            const std::string target = folder + "/" + base + "(QEL)";
            // Only a folder made here is noted for removal; one found already there is used as it
            // is.
            if (!fs::exists(target, ec)) {
                fs::create_directory(target, ec);
                FittingFigureFolders[size_t(kind - 1)][size_t(slot - 1)] = target;
                made = true;
            }
            for (const TFigureEntity& r : read.records) CopyBuffer->Add(TFigureEntity::Init(nullptr, r));
            for (int t = 1; t <= st.titles; ++t)
                if (!writeFigure(read, st, kind, slot, t, target)) return made;
        }
    return made;
}

void RemoveConvertedFittings() {
    std::error_code ec;
    for (size_t k = 0; k < FittingFigureFiles.size(); ++k)
        for (size_t s = 0; s < FittingFigureFiles[k].size(); ++s)
            for (size_t t = 0; t < FittingFigureFiles[k][s].size(); ++t) {
                const std::string& path = FittingFigureFiles[k][s][t];
                // A figure the user saved over the converted one is the user's.
                if (!path.empty() && fs::is_regular_file(path, ec) && stampOf(path) == FittingFigureStamps[k][s][t])
                    fs::remove(path, ec);
            }
    // Folders come after the files, since they are removed only when empty.
    for (auto& kind : FittingFigureFolders)
        for (const std::string& folder : kind)
            if (!folder.empty() && fs::is_directory(folder, ec) && fs::is_empty(folder, ec)) fs::remove(folder, ec);
}
