// Undo and redo held against a model: random steps of a user (drawing,
// picking, setting the copy counts, carrying out edit commands, deleting,
// replacing texts, choosing tools, undoing and redoing) on a small drawing,
// through the window's own pointer handlers, menus, palettes and dialogs.
// After every step the live drawing equals what the model says its
// generation holds: a new generation's drawing is kept, undo and redo go
// back to a kept one, and nothing else (a pick, a tool switch) changes what
// is kept but the let-go of a cut-out window's cut, which takes its
// generation back for good; and the screen equals a fresh repaint. Then the
// named click sequences that once lost entities.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSlider>
#include <QApplication>
#include <QRadioButton>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include "app/mainform.h"
#include "dialogs/c_paletdlg.h"
#include "dialogs/gradationdlg.h"
#include "dialogs/hasiradlg.h"
#include "dialogs/hatchdlg.h"
#include "dialogs/paturndlg.h"
#include "dialogs/sikakundlg.h"
#include "dialogs/layerdlg.h"
#include "render/miniature.h"
#include "palettes/colordlg.h"
#include "state/figure_settings.h"
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "palettes/editoptiondlgs.h"
#include "dialogs/bunkatudlg.h"
#include "state/palette_settings.h"
#include "state/view3d_settings.h"
#include "palettes/densetudlg.h"
#include "palettes/flyouts.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/paintbox.h"
#include "platform/radiogroup.h"
#include "platform/speedbutton.h"
#include "render/damage.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "view3d/d3datadlg.h"
#include "view3d/d3kakunin.h"
#include "window/tikandlg.h"
#include "app/mainform.h"
#include "window/undo.h"
#include "tools/probe/play.h"
#include "tools/edit/cutting.h"
#include "tools/edit/stretch.h"
#include "tools/annotation/textdlg.h"
#include "palettes/circledlg.h"
#include "tools/figures/figure_place.h"
#include "figures/figure_file.h"
#include "figures/jw_opt_convert.h"
#include "figures/jwk_read.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "dialogs/menuform.h"
#include "state/opening_settings.h"
#include "state/part_settings.h"
#include "input/preview.h"
#include "state/rectangle_settings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "state/windowvars.h"
#include "state/requests.h"
#include "support/pasted_picture.h"

namespace {

// The drawing as undo must keep it: every live record with its stored
// fields, work and pick marks left out.
struct Snapshot {
    std::vector<TDrawEntity> entities;
    std::vector<TBitmapItem> bitmaps;
    std::vector<TMetafileItem> metafiles;
};

auto fields(const TDrawEntity& e) {
    return std::tie(e.Text, e.Kind, e.Group, e.Layer, e.Colour, e.LineType, e.Width, e.FillColour, e.BrushStyle,
                    e.Pattern, e.DrawMode, e.PolyIndex, e.Step, e.ShapeNo, e.FillNo, e.X1, e.Y1, e.X2, e.Y2, e.Z1,
                    e.Z2);
}
auto fields(const TBitmapItem& b) {
    return std::tie(b.Step, b.Shape, b.Group, b.Layer, b.TileMode, b.PictureId, b.TileSize, b.X1, b.Y1, b.X2, b.Y2);
}
auto fields(const TMetafileItem& m) {
    return std::tie(m.Step, m.Shape, m.Group, m.Layer, m.TileMode, m.PictureId, m.TileSize, m.X1, m.Y1, m.X2, m.Y2);
}

// A dimension's value spot (Z1, Z2) is written back by every draw, from the
// screen's pixels of the view it was drawn in: a draw in another view gives
// the same spot but for the last bits of its floats. A move carries the spot
// along, rounded to a float where it went from, and the next draw writes it
// rounded where it is: the two agree to the rounding of a float anywhere in
// the view, well within a thousandth of its pixel. Its first draw turns a
// downward upright dimension upward, its ends swapped and its spot anew.
// A text's far corner (X2, Y2) and width (Z1) are measured anew by every
// draw too: one moved while its page was hidden (a change of origin moves
// every record) kept its corner moved, and its next draw measures it again
// from its moved start, the same but for the last bits.
bool sameRecord(const TDrawEntity& a, const TDrawEntity& b) {
    auto near = [](float u, float v) { return std::abs(u - v) <= 1e-6f * (std::abs(u) + std::abs(v) + 1); };
    if (a.Kind == ekText && b.Kind == ekText) {
        TDrawEntity c = b;
        c.X2 = a.X2, c.Y2 = a.Y2, c.Z1 = a.Z1;
        return fields(a) == fields(c) && near(a.X2, b.X2) && near(a.Y2, b.Y2) && near(a.Z1, b.Z1);
    }
    if (a.Kind != b.Kind || (a.Kind != ekDimension && a.Kind != ekTriangleAreaMark)) return fields(a) == fields(b);
    const long double pixel = (long double)ScaleDenominator / GroupScale[a.Group & 15] / Zoom;
    auto nearSpot = [&](float u, float v) { return near(u, v) || std::abs((long double)u - v) <= pixel / 1000; };
    TDrawEntity c = b;
    c.Z1 = a.Z1, c.Z2 = a.Z2;
    if (fields(a) == fields(c)) return nearSpot(a.Z1, b.Z1) && nearSpot(a.Z2, b.Z2);
    std::swap(c.X1, c.X2);
    std::swap(c.Y1, c.Y2);
    return fields(a) == fields(c);
}

std::string describe(const TDrawEntity& e) {
    std::ostringstream s;
    s.precision(9);   // coordinates that differ in their last bits show it
    s << "kind " << int(e.Kind) << " step " << e.Step << " shape " << e.ShapeNo << " colour " << e.Colour << " text '"
      << e.Text << "' (" << e.X1 << "," << e.Y1 << ")-(" << e.X2 << "," << e.Y2 << ")";
    // The rest of what the model compares, so that a difference shows.
    s << " page " << int(e.Group) << " layer " << int(e.Layer) << " line type " << e.LineType << " width " << int(e.Width)
      << " fill " << e.FillColour << " brush " << int(e.BrushStyle) << " pattern " << e.Pattern << " mode "
      << int(e.DrawMode) << " poly " << e.PolyIndex << " fill no " << e.FillNo << " z " << e.Z1 << "," << e.Z2;
    return s.str();
}

// Empty when equal; otherwise what differs first.
std::string difference(const Snapshot& want, const Snapshot& got) {
    std::ostringstream s;
    if (want.entities.size() != got.entities.size())
        s << "entities: " << got.entities.size() << " live, want " << want.entities.size() << "\n";
    for (size_t i = 0; i < std::min(want.entities.size(), got.entities.size()); ++i)
        if (!sameRecord(want.entities[i], got.entities[i])) {
            s << "entity " << i << ": " << describe(got.entities[i]) << "\n   want " << describe(want.entities[i]) << "\n";
            break;
        }
    if (s.str().empty() && want.entities.size() != got.entities.size()) return s.str();
    if (want.bitmaps.size() != got.bitmaps.size())
        s << "bitmaps: " << got.bitmaps.size() << " live, want " << want.bitmaps.size() << "\n";
    for (size_t i = 0; i < std::min(want.bitmaps.size(), got.bitmaps.size()); ++i)
        if (fields(want.bitmaps[i]) != fields(got.bitmaps[i]) || want.bitmaps[i].Bitmap.image != got.bitmaps[i].Bitmap.image) {
            const TBitmapItem &a = got.bitmaps[i], &b = want.bitmaps[i];
            s << "bitmap " << i << " differs: step " << a.Step << " shape " << int(a.Shape) << " tile " << int(a.TileMode)
              << " picture " << a.PictureId << " (" << a.X1 << "," << a.Y1 << ")-(" << a.X2 << "," << a.Y2 << ") "
              << a.Bitmap.image.width() << "x" << a.Bitmap.image.height() << "\n   want step " << b.Step << " shape "
              << int(b.Shape) << " tile " << int(b.TileMode) << " picture " << b.PictureId << " (" << b.X1 << ","
              << b.Y1 << ")-(" << b.X2 << "," << b.Y2 << ") " << b.Bitmap.image.width() << "x"
              << b.Bitmap.image.height() << "\n";
        }
    if (want.metafiles.size() != got.metafiles.size())
        s << "metafiles: " << got.metafiles.size() << " live, want " << want.metafiles.size() << "\n";
    for (size_t i = 0; i < std::min(want.metafiles.size(), got.metafiles.size()); ++i)
        if (fields(want.metafiles[i]) != fields(got.metafiles[i])) s << "metafile " << i << " differs\n";
    return s.str();
}

constexpr int Width = 600, Height = 400;

class UndoModel : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        setPlainView(Width, Height);
        RepeatCount = 1;
        ArrayCopy = ContinuousInput = ShowPendingCopies = 0;
        MoveScaleX = MoveScaleY = 1;
        RedoCount = 0;
    }

public:
    // The incremental draw gives the circular gradation of a filled ellipse a
    // whole even diameter in pixels, where a repaint takes it unrounded: the
    // rings it draws may lie a pixel off a repaint's. The screen holds when
    // it differs inside such ellipses alone; a repaint then shows them as the
    // later steps' fresh repaints do.
    bool onlyRoundGradationsDiffer() {
        if (Is3DView) return false;
        std::vector<TRect> rings;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Kind == ekFilledEllipse && e.BrushStyle == 3 && e.PolyIndex == 0)
                if (const std::optional<TRect> box = EntityScreenBox(e)) rings.push_back(*box);
        if (rings.empty()) return false;
        try {
            CheckScreenSparing(w, rings);
        } catch (const PlayError&) {
            return false;
        }
        w->FullRepaintNow();
        return true;
    }

    // Once the walk has shown a hidden-line or shaded view: the painting
    // order, fill and width that view gives face edges, and its shadow
    // lines, are the view's, not the drawing's.
    bool facesViewed = false;
    // The gestures that go by turns count within the walk: a seed's walk is
    // its own, whatever seeds ran before it in the process.
    int figureTurn = 0;
    bool vertexInsertion = false;

    Snapshot snapshot() const {
        Snapshot s;
        std::vector<TDrawEntity> faceEdges;
        // A record kept only until the next tool switch is no drawing content: no file holds it.
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntitySaved(e, d)) {
                if (facesViewed && e.Text == "kage") continue;
                if (facesViewed && e.Kind == ekLine && e.PolyIndex != 0 && e.Text != "2d" && e.Text != "hikage") {
                    TDrawEntity f = WithoutMarks(e);
                    f.FillNo = f.Pattern = f.Width = f.BrushStyle = f.DrawMode = 0;
                    faceEdges.push_back(std::move(f));
                    continue;
                }
                s.entities.push_back(WithoutMarks(e));
            }
        std::stable_sort(faceEdges.begin(), faceEdges.end(),
                         [](const TDrawEntity& a, const TDrawEntity& b) { return fields(a) < fields(b); });
        s.entities.insert(s.entities.end(), faceEdges.begin(), faceEdges.end());
        for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
            if (EntityLive(b.Step, d)) s.bitmaps.push_back(WithoutMarks(b));
        for (const TMetafileItem& m : MetafilesOf(DrawingMetafiles[d]))
            if (EntityLive(m.Step, d)) s.metafiles.push_back(m);
        return s;
    }

    // ---- the user's hands ---------------------------------------------------
    // The pointer events of the step as play-script lines, for reducing a fault (QELVRA_UNDO_MODEL_TRACE=1).
    std::string trace;
    void traced(const char* what, Qt::MouseButton b, TShiftState keys, int x, int y) {
        if (!std::getenv("QELVRA_UNDO_MODEL_TRACE")) return;
        trace += std::string("\n      ") + what + (b == Qt::NoButton ? "" : b == Qt::LeftButton ? " L" : " R") +
                 (keys.Has(ssCtrl) ? " +ctrl" : "") + (keys.Has(ssShift) ? " +shift" : "") + " px " +
                 std::to_string(x) + " " + std::to_string(y);
    }
    void moveTo(int x, int y) {
        traced("move", Qt::NoButton, {}, x, y);
        w->Image1MouseMove({}, x, y);
    }
    // A right press leaves the redo branch: a step that pressed only the right
    // button (an attribute change with nothing picked) cuts nothing.
    bool leftPressed = false;
    void press(Qt::MouseButton b, int x, int y, TShiftState keys = {}) {
        traced("press", b, keys, x, y);
        leftPressed |= b == Qt::LeftButton;
        w->Image1MouseDown(b, keys | (b == Qt::LeftButton ? ssLeft : ssRight), x, y);
    }
    void release(Qt::MouseButton b, int x, int y, TShiftState keys = {}) {
        traced("release", b, keys, x, y);
        w->Image1MouseUp(b, keys, x, y);
    }
    void click(Qt::MouseButton b, int x, int y) {
        moveTo(x, y);
        press(b, x, y);
        release(b, x, y);
    }
    void drag(Qt::MouseButton b, int x1, int y1, int x2, int y2) {
        moveTo(x1, y1);
        press(b, x1, y1);
        traced("move", Qt::NoButton, {}, (x1 + x2) / 2, (y1 + y2) / 2);
        w->Image1MouseMove(b == Qt::LeftButton ? ssLeft : ssRight, (x1 + x2) / 2, (y1 + y2) / 2);
        traced("move", Qt::NoButton, {}, x2, y2);
        w->Image1MouseMove(b == Qt::LeftButton ? ssLeft : ssRight, x2, y2);
        release(b, x2, y2);
    }
    // A drawing tool from its palette button, an edit command as its menu or
    // palette button starts it.
    void palette(int32_t toolMode) { StartTool(ToolRow(toolMode).start); }
    void command(int32_t editCommand) { StartTool(EditCommandStart(editCommand)); }
    void line(int x1, int y1, int x2, int y2) {
        palette(tmLine);
        click(Qt::LeftButton, x1, y1);
        click(Qt::LeftButton, x2, y2);
    }
    void undo() { w->UndoGo(); }
    void redo() { w->SpeedButton2Click(); }

    // A wall of two parallel lines drawn with the line tool, level or
    // upright, then the tool chosen; its picks: the reference and the first
    // face on one line, the third pick farther along on the other.
    std::array<std::pair<int, int>, 3> wallClicks{};
    void wallThen(int32_t mode) {
        const uint8_t doubled = DoubleAllFigures;
        DoubleAllFigures = 0;
        const bool upright = std::rand() % 2;
        const int along = 60 + std::rand() % (upright ? Height - 260 : Width - 260);
        const int across = 60 + std::rand() % ((upright ? Width : Height) - 120);
        const int thick = 6 + std::rand() % 20, width = 10 + std::rand() % 50;
        auto at = [upright](int a, int c) { return upright ? std::pair{c, a} : std::pair{a, c}; };
        const auto [x1, y1] = at(along, across);
        const auto [x2, y2] = at(along + 140, across);
        const auto [x3, y3] = at(along, across + thick);
        const auto [x4, y4] = at(along + 140, across + thick);
        line(x1, y1, x2, y2);
        line(x3, y3, x4, y4);
        wallClicks = {at(along + 15, across), at(along + 50, across), at(along + 50 + width, across + thick)};
        DoubleAllFigures = doubled;
        palette(mode);
    }
    // An opening of each kind into such a wall, detailed every other time
    // (a fixed sash of up to three panes).
    void openingThen(int32_t mode) {
        if (mode == tmPlanOpening) OpeningType = uint8_t(std::rand() % 7);
        else SectionOpeningType = uint8_t(std::rand() % 2);
        ShowDetail = std::rand() % 2 == 0;
        FixDivisions = uint8_t(std::rand() % 4);
        wallThen(mode);
    }

    // Hatching with the hatch dialog opened by the palette's right release or
    // the menu, a type and a pitch confirmed, then OK: settings only, so no
    // record and no generation changes and the screen is a fresh repaint.
    void hatchDialogThen(bool byPalette) {
        palette(tmHatching);
        const Snapshot before = snapshot();
        const int32_t generation = DrawingStep[d];
        if (byPalette) ColorDlg->SpeedButton2MouseUp(Qt::RightButton);
        else w->K37Click();
        ASSERT_NE(HatchDlg, nullptr);
        THatchDlg& dlg = *HatchDlg;
        dlg.ComboBox1->setCurrentIndex(std::rand() % 5);
        dlg.ComboBox1Change();
        dlg.Edit2->setText(QString::number(5 + std::rand() % 40));
        dlg.Edit2KeyDown();
        EXPECT_NO_THROW(CheckScreen(w, {})) << "hatch dialog open";
        dlg.OKBtnClick();
        EXPECT_EQ(HatchDlgOpen, 0);
        EXPECT_NO_THROW(CheckScreen(w, {})) << "hatch dialog confirmed";
        EXPECT_EQ(difference(before, snapshot()), "") << "hatch dialog";
        EXPECT_EQ(DrawingStep[d], generation) << "hatch dialog";
    }

    // The live lines (kind 1) of the drawing, in list order, that a click on
    // their middle reaches: a user clicks inside the paint box.
    std::vector<TDrawEntity*> liveLines() const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Kind == ekLine && midX(e) >= 0 && midX(e) < Width && midY(e) >= 0 &&
                midY(e) < Height)
                out.push_back(&e);
        return out;
    }
    static int midX(const TDrawEntity& e) { return int(std::lround((e.X1 + e.X2) / 2)); }
    static int midY(const TDrawEntity& e) { return int(std::lround((e.Y1 + e.Y2) / 2)); }
    void clickOn(Qt::MouseButton b, const TDrawEntity& e) { click(b, midX(e), midY(e)); }

    // The small drawing every run starts from: a rectangle, two lines, a
    // text and a picture, all of generation 1.
    void fixtureDrawing() {
        auto add = [&](uint8_t kind, float x1, float y1, float x2, float y2, int32_t shape, const char* text) {
            TDrawEntity& t = entityTemplate(kind, 1);
            t.X1 = x1, t.Y1 = y1, t.X2 = x2, t.Y2 = y2;
            t.ShapeNo = shape;
            t.Text = text;
            t.Colour = 0x0000FF;
            t.LineType = kind == ekText ? 100 : 1;
            t.FillColour = kind == ekText ? 50 : 0;
            t.Width = 1;
            t.BrushStyle = 2;
            t.DrawState = -1;
            AddEntityFromTemplate();
        };
        add(ekLine, 100, 100, 200, 100, 1, " ");
        add(ekLine, 200, 100, 200, 180, 1, " ");
        add(ekLine, 200, 180, 100, 180, 1, " ");
        add(ekLine, 100, 180, 100, 100, 1, " ");
        add(ekLine, 300, 120, 420, 160, 2, " ");
        add(ekLine, 250, 260, 380, 300, 3, " ");
        add(ekText, 450, 250, 520, 240, 4, "abc");
        add(ekText, 450, 300, 520, 290, 5, "de");
        DrawingShapeCounter[d] = 5;
        AddPastedPicture(d, 460, 60, 500, 90);
        w->ImageDraw2();
    }
};

// ---- the model test -----------------------------------------------------------


// What undo may bring back: the drawing as each generation left it.
class Model {
public:
    explicit Model(Snapshot start, int32_t step) { kept[step] = std::move(start); }
    const Snapshot& at(int32_t step) const {
        auto it = kept.upper_bound(step);
        return it == kept.begin() ? kept.begin()->second : std::prev(it)->second;
    }
    // A new generation: what lay above the old one is gone for good. A step
    // of several generations (a double line) shows its inner ones only when
    // undo or redo reaches them.
    void newGeneration(int32_t before, int32_t now, Snapshot s) {
        forgetAbove(before);
        for (int32_t g = before + 1; g < now; ++g) unseen.insert(g);
        kept[now] = std::move(s);
    }
    // A generation undone within the step that made it, never seen as done.
    void undoneUnseen(int32_t step, int32_t generation) {
        forgetAbove(step);
        if (generation > step) unseen.insert(generation);
    }
    void forgetAbove(int32_t step) {
        kept.erase(kept.upper_bound(step), kept.end());
        unseen.erase(unseen.upper_bound(step), unseen.end());
    }
    // Every record moved at once, outside undo (a change of origin): each
    // generation is kept anew the first time it is seen.
    void rebase(int32_t step, Snapshot s) {
        const int32_t newest = std::max(step, kept.empty() ? step : kept.rbegin()->first);
        for (int32_t g = 1; g <= newest; ++g) unseen.insert(g);
        kept.clear();
        unseen.erase(step);
        kept[step] = std::move(s);
    }
    // A freehand stroke in progress grows its generation with every pointer
    // move until it ends: what it holds is kept again when next seen.
    // The drawing the model started from stays kept, as what lies below.
    void reopen(int32_t step) {
        if (kept.size() > 1) kept.erase(step);
        unseen.insert(step);
    }
    // An inner generation is kept the first time it is seen.
    bool learn(int32_t step, const Snapshot& s) {
        if (!unseen.erase(step)) return false;
        kept[step] = s;
        return true;
    }

private:
    std::map<int32_t, Snapshot> kept;
    std::set<int32_t> unseen;
};

unsigned fromEnvironment(const char* name, unsigned otherwise) {
    const char* value = std::getenv(name);
    return value ? unsigned(std::strtoul(value, nullptr, 10)) : otherwise;
}

// ---- the tool table's gestures -------------------------------------------------

// How each tool of the tool table is used: how it is chosen (its row's own
// start when `choose` is empty), its left clicks (the first `onLine` of them
// on a live line), and whether a right click ends it. A tool-table row with
// no gesture here fails EveryToolOfTheTableHasAGesture, so a new tool is in
// the random walk from its first day.
struct Gesture {
    int32_t mode;
    int clicks;
    bool rightEnd = false;
    int onLine = 0;
    void (*choose)(UndoModel&) = nullptr;
    bool typed = false;   // a later click may take numbers typed into the band's X= and Y= boxes
    bool wall = false;    // the clicks pick the wall that `choose` drew (wallClicks)
    bool drags = false;   // each click is a drag down and to the right, as a paste is placed
};

void chooseByHand(int32_t mode) { StartTool({mode, ecNone, 1, "bfts", ""}); }

// A Jw_cad figure file and a door converted from Jw_cad fittings data, made once.
std::string jwFigures() {
    const std::string dir = MakePrivateTempDir();
    std::string jwk = "jwk\r\n1,0,0,0,0,0,1\r\n";
    jwk.resize(400, '\0');
    const float xy[4] = {0, 0, 2, 1};
    jwk.append(reinterpret_cast<const char*>(xy), 16);
    AtomicWriteFile(dir + "/mark.jwk", jwk + std::string("\x01\x05\x00\x00\x00\x00", 6));
    AtomicWriteFile(dir + "/JW_OPT1.DAT", Utf8ToSjis("x\r\n999\r\n  2 d\r\n1 2 0 0 0 0\r\n1 2 0 0 0 0 0 1 0 E 90 3\r\n"));
    ConvertJwOptFolder(dir);
    return dir;
}

void elevation(int32_t mode) {
    ElevationA = 3 / PreviewPixels(1);
    StartTool(ToolRow(mode).start);
}
// As the line fly-out's 中心線 starts it: with the fly-out's letters, so the
// picks of the command before are no selection of it.
void startCentreLine() { StartTool({tmEditCommand, ecCentreLine, 1, "pcbfts", "中心基準線を選んでください。"}); }

// A batch file chosen from the stretch fly-out whose program writes a line
// and a circle back; the first move runs it after the confirmation. Its
// script's next command after a run asks for a selection, so later moves run
// nothing.
void runExternalTransform(UndoModel& m) {
    static const struct Folder {
        std::string path = MakePrivateTempDir();
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } folder;
    std::ofstream(folder.path + "/t.BAT", std::ios::binary) << "@REM #jww\r\nREM #e\r\nREM #h1\r\n:EXE1\r\nprog.sh\r\n";
    // The records' y grows upward from the paper's lower edge.
    const long double up = (long double)PaperHeight * ScaleDenominator / GroupScale[CurrentGroup & 15];
    const auto y = [up](int stored) { return std::to_string(double(up - stored)); };
    std::ofstream(folder.path + "/prog.sh", std::ios::binary)
        << "#!/bin/sh\nprintf '%s\\n' 'lc6' ' 120 " + y(120) + " 260 " + y(180) + "' 'ci 200 " + y(150) +
               " 30' > JWC_TEMP.TXT\n";
    ::chmod((folder.path + "/prog.sh").c_str(), 0755);
    ScriptedAnswers::pushText(folder.path + "/t.BAT");
    ShowFlyout(Flyout::Stretch)->ButtonMouseDown(StretchDlg->StretchBtn7, Qt::LeftButton);
    ScriptedAnswers::push(mrOk);
    m.moveTo(150, 150);
    m.moveTo(151, 152);
    EXPECT_EQ(ScriptedAnswers::pending(), 0u) << "the program ran at the first move";
}

const Gesture gestures[] = {
    {tmLine, 2, false, 0, nullptr, true},
    {tmFreehand, 2},
    {tmRectangle, 2, false, 0, nullptr, true},
    {tmEllipse, 3},
    {tmBoundaryFill, 1, false, 0, [](UndoModel&) { chooseByHand(tmBoundaryFill); }},
    {tmCircleByDiameter, 2},
    {tmSquare, 2},
    {tmTriangle, 2},
    {tmCircle, 2, false, 0, nullptr, true},
    {tmTextPlacement, 2, false, 0,
     [](UndoModel&) {
         StartTool(ToolRow(tmTextPlacement).start);
         TextDlg->ComboBox1->setEditText("ab");
         TextDlg->TextBtnOKClick();
     }},
    {tmInscribedEllipse, 2},
    {tmSquareByCentre, 2},
    {tmPolyline, 3, true, 0, nullptr, true},
    {tmRectangleBySide, 3},
    {tmSquareBySide, 3},
    {tmPentagon, 2},
    {tmStar, 2},
    {tmHexagon, 2},
    {tmDoubleLine, 2},
    {tmRectangleByCentre, 2},
    {tmDoor, 3, false, 0, [](UndoModel& m) { m.wallThen(tmDoor); }, false, true},
    {tmInscribedCircle, 2},
    {tmPolygon, 3, true},
    {tmArc, 3},
    {tmThreePointCircle, 3},
    {tmSector, 3},
    {tmPoint, 1},
    {tmGuidedLine, 3, false, 1,
     [](UndoModel& t) { t.command(std::rand() % 2 ? ecParallelLine : ecPerpendicularLine); }},
    {tmHorizontalDimension, 4, true},
    {tmVerticalDimension, 4, true},
    {tmFreeCurve, 3, true},
    {tmOpenSpline, 3, true},
    // Filled with a picture at times.
    {tmClosedSpline, 3, true, 0,
     [](UndoModel&) {
         static TBitmap picture;
         StartTool(ToolRow(tmClosedSpline).start);
         FillMode = std::rand() % 3 == 0 ? 1 : 0;
         FillBitmap = &picture;
     }},
    {tmParabola, 3},
    {tmSineCurve, 3},
    {tmRegularPolygon, 2, false, 0, [](UndoModel&) { chooseByHand(tmRegularPolygon); }},
    {tmOffset, 2, false, 1, [](UndoModel& t) { t.command(ecOffsetLines); }},
    {tmThreePointArc, 3},
    {tmHatching, 3, true, 0, [](UndoModel& m) { m.hatchDialogThen(std::rand() % 2); }},
    // Windows with a frame of a few pixels.
    {tmElevationTwoPane, 2, false, 0, [](UndoModel&) { elevation(tmElevationTwoPane); }},
    {tmElevationThreePane, 2, false, 0, [](UndoModel&) { elevation(tmElevationThreePane); }},
    {tmElevationThird, 2},
    // A roof row of units a few pixels wide and its drag part; cut short
    // after two clicks, the row alone.
    {tmRoofSection, 3, false, 0,
     [](UndoModel&) {
         const float unit = 1 / PreviewPixels(1);
         RoofL1 = RoofL3 = 3 * unit, RoofL2 = RoofL4 = 2 * unit, RoofT1 = 6 * unit, RoofT2 = 0;
         StartTool(ToolRow(tmRoofSection).start);
     }},
    // A leader, then an arrow point that the right click cancels; chosen
    // from the fly-out or the menu, with a text confirmed in the dialog.
    {tmLeaderLine, 3, true, 0,
     [](UndoModel& m) {
         if (std::rand() % 2) ShowFlyout(Flyout::Architecture)->ButtonMouseDown(KentikuDlg->KentikuBtn9, Qt::LeftButton);
         else m.w->K142Click();
         TextDlg->ComboBox1->setEditText("ab");
         TextDlg->TextBtnOKClick();
     }},
    // Stamps with Ctrl and Alt at times, the series ended by a right click.
    {tmStamp, 3, true},
    // Stairs of up to 20 risers a few pixels high, one flight or two, either way.
    {tmStairs, 2, false, 0,
     [](UndoModel&) {
         const float unit = 1 / PreviewPixels(1);
         StairStepCount = uint8_t(1 + std::rand() % 20);
         StairRiser = 3 * unit, StairTread = 5 * unit, StairOverlap = unit, StairT1 = 3 * unit;
         StairsStraight = uint8_t(std::rand() % 2), ToolAuxFlag = uint8_t(std::rand() % 2);
         chooseByHand(tmStairs);
     }},
    {tmPrintAreaPick, 2, false, 0, [](UndoModel&) { chooseByHand(tmPrintAreaPick); }},
    {tmChangeOrigin, 1},
    {tmAlignedDimension, 4, true},
    {tmPlanOpening, 3, false, 0, [](UndoModel& m) { m.openingThen(tmPlanOpening); }, false, true},
    {tmSectionOpening, 3, false, 0, [](UndoModel& m) { m.openingThen(tmSectionOpening); }, false, true},
    {tmPlaceFigure, 3, false, 0,
     [](UndoModel& m) {
         // By turns a numeric circle, a library figure as its OK holds it
         // (its own look, magnified; plain, or stretched by one or two
         // further reference points), a steel section of any kind and a
         // numeric rectangle of any corner kind.
         const int turn = m.figureTurn = (m.figureTurn + 1) % 8;
         if (turn >= 6) {
             // A Jw_cad figure as its reader holds it; a converted door stretched by two clicks.
             static const std::string dir = jwFigures();
             const std::string door = dir + "/建具平面(QEL)/01_d.QLS";
             // The program takes its converted fittings away when its main
             // form closes, as it does at the end of every test.
             if (turn == 7 && !std::filesystem::exists(door)) ConvertJwOptFolder(dir);
             ZukeiFromJwk = 0;
             const bool read = turn == 6 ? LoadJwkFile(dir + "/mark.jwk") : LoadFigureFile(door);
             EXPECT_TRUE(read);
             HeldFigureRefMode = turn == 7;
             FigureHandOver h;
             h.fromJwk = ZukeiFromJwk, h.toolStepCounter = 9, h.libraryFigure = true, h.fromFittings = turn == 7;
             HoldFigure(h);
             return;
         }
         if (turn == 5) {
             TSikaku_NDlg* dlg = MenuForm(Sikaku_NDlg, true);
             dlg->ComboBox2->setCurrentIndex(std::rand() % 4 - 1);
             for (auto [box, text] : {std::pair{dlg->Edit1, "60"}, {dlg->Edit2, "80"}, {dlg->Edit3, "4"},
                                      {dlg->Edit7, "6"}, {dlg->Edit8, "5"}})
                 box->setText(text);
             dlg->OKBtnClick();
             return;
         }
         if (turn == 0) {
             TCircleDlg* dlg = MenuForm(CircleDlg, true);
             dlg->Edit1->setText("40");
             dlg->OKBtnClick();
             return;
         }
         if (turn == 4) {
             THasiraDlg* dlg = MenuForm(HasiraDlg, true);
             dlg->ComboBox9->setCurrentIndex(std::rand() % 7);
             dlg->ComboBox9Change();
             for (auto [box, text] : {std::pair{dlg->Edit1, "60"}, {dlg->Edit2, "80"}, {dlg->Edit6, "6"},
                                      {dlg->Edit7, "5"}, {dlg->Edit8, "4"}})
                 box->setText(text);
             for (QListWidget* list : {dlg->ListBox1, dlg->ListBox2, dlg->ListBox3}) list->setCurrentRow(0);
             dlg->OKBtnClick();
             return;
         }
         EmptyBuffer(PlaceBuffer);
         for (uint8_t kind : {ekLine, ekCircle, ekText, ekEllipticalArc, ekReferencePoint}) {
             TFigureEntity f;
             f.Kind = kind, f.Step = 1, f.Colour = 0xFF0000, f.LineType = 1, f.Width = 1, f.Text = "A";
             f.X1 = 10, f.Y1 = 20, f.X2 = 30, f.Y2 = kind == ekEllipticalArc ? 0.5f : 40, f.Z2 = 90;
             if (kind == ekReferencePoint) f.Colour = 0x0000FF, f.X1 = f.Y1 = 0;
             // Stretch codes: the second end with reference point 2, and 3.
             if (kind == ekLine) f.WorkMark = 1, f.SavedColour = 2, f.ShapeNo = 3;
             PlaceBuffer->Add(TFigureEntity::Init(nullptr, f));
         }
         for (int k = 2; k <= turn; ++k) {
             TFigureEntity m;
             m.Kind = ekReferencePoint, m.Step = 1, m.Colour = k == 2 ? 0xFF0000 : 0x008000;
             m.X1 = 30, m.Y1 = k == 2 ? 0 : -20;
             PlaceBuffer->Add(TFigureEntity::Init(nullptr, m));
         }
         HeldFigureRefMode = uint8_t(turn - 1);
         FigureHandOver h;
         h.scaleX = 2, h.scaleY = 1.5f, h.toolStepCounter = 9, h.libraryFigure = true;
         HoldFigure(h);
     }},
    // Walls of each kind; the third click starts the next one.
    {tmWall, 3, false, 0,
     [](UndoModel&) {
         kabe = uint8_t(std::rand() % 3);
         StartTool(ToolRow(tmWall).start);
     },
     true},
    {tmDiameterDimension, 2, false, 0},
    {tmRadiusDimension, 2, false, 0},
    {tmBezierCurve, 4, true, 0, [](UndoModel&) { chooseByHand(tmBezierCurve); }},
    {tmEllipticalArc, 5},
    {tmSphere, 2},
    {tmCentreLine, 4, false, 2,
     [](UndoModel&) { startCentreLine(); }},
    // By turns a triangle on a side and a vertex inserted into the line
    // the first click picks (the third click then picks again).
    {tmTriangleBySide, 3, false, 1,
     [](UndoModel& m) {
         m.vertexInsertion = !m.vertexInsertion;
         if (m.vertexInsertion) StartTool(EditCommandStart(ecAddVertex));
         else chooseByHand(tmTriangleBySide);
     }},
    {tmTriangleAreaTable, 3, false, 1, [](UndoModel&) { StartTool(TriangleAreaStart); }},
    {tmThreePointEllipse, 3, false, 0, [](UndoModel&) { chooseByHand(tmThreePointEllipse); }},
    {tmThreePointEllipticalArc, 5, false, 0, [](UndoModel&) { chooseByHand(tmThreePointEllipticalArc); }},
    // A macro of three statements at two clicked points: three undo steps.
    {tmMacroPoints, 2, false, 0,
     [](UndoModel& m) {
         m.w->MacroMemo->setPlainText("Qelvra Macro\nDRAW(\n:LINE(0,mousex,mousey,mousex2,mousey2,0,0);\n"
                                      ":ELLIPSE(0,mousex2,mousey2,20,1,0,360,0);\n:TEXT(mousex,mousey,0,2,2,\"m\");\n"
                                      ")\nEND MACRO");
         m.w->Macrodo2();
     }},
    {tmSkyFactorPoint, 1, false, 0, [](UndoModel&) { chooseByHand(tmSkyFactorPoint); }},
    {tmExternalTransform, 1, false, 0, runExternalTransform},
    // Edit > ｺﾋﾟｰ of the drawing and 貼り付け: the copy, one metafile, is placed by a drag.
    {tmEditCommand, 1, false, 0,
     [](UndoModel&) {
         MainForm->CopyItemClick();
         MainForm->PasteItemClick();
     },
     false, false, true},
};

class UndoModelRun : public UndoModel, public ::testing::WithParamInterface<unsigned> {
protected:
    std::mt19937 random;
    // Apart, so the 3D view at times leaves every other choice of a seed's walk as it was.
    std::mt19937 random3D;
    std::vector<std::string> log;
    bool originMoved = false;
    // Leaving 3D gives filled lines the plan's draw mode for good, outside undo.
    bool leftConverted = false;
    // The generation a batch move or copy made that the layer dialog's own
    // Undo took back within the same step: a redo brings it back.
    int32_t undoneInDialog = 0;
    QImage lastBack;   // the back image before the step, with QELVRA_UNDO_MODEL_PNG
    // Each stamp's generation: the running number before it and the one it showed.
    std::map<int32_t, std::pair<uint8_t, uint8_t>> stampNumbers, madeStamps;

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    int coordinate(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    int x() { return coordinate(60, Width - 60); }
    int y() { return coordinate(60, Height - 60); }

    // One random step of the user; its name for the log.
    std::string step() {
        static const int32_t commands[] = {ecMove,       ecCopy,          ecRotateMove,     ecRotateCopy,
                                          ecMirrorMove, ecMirrorCopy,    ecScaleFigure,    ecStretch,
                                          ecDelete,     ecTrim,          ecButtJoint,      ecSquareChamfer,
                                          ecConcaveChamfer, ecRoundChamfer, ecJoinTexts, ecPartDelete,
                                          ecLengthen,  ecEnvelope,     ecChangeAttributes, ecApplyAttributes,
                                          ecCentreLine, ecPickEntity, ecCutLine, ecDivideLine, ecTextSize,
                                          ecFaceOrder, ecExplodePolygon, ecGroup, ecUngroup, ecLineCleanUp,
                                          ecHeightsTo3D};
        const std::vector<TDrawEntity*> lines = liveLines();
        // Its own numbers, so the walk's other choices stay as they were.
        const unsigned own = random3D();
        if (own % 30 == 0) return draw3D();
        if (own % 30 == 1) return layerDialog();
        if (own % 30 == 2) return layerConversion();
        if (own % 30 == 3) return displayMode();
        if (own % 30 == 4) return deleteHeights();
        if (own % 30 == 5) return stretchOverCurve();
        switch (pick(33)) {
            case 0: {
                const int x1 = x(), y1 = y();
                line(x1, y1, x1 + coordinate(-50, 50), y1 + coordinate(-50, 50));
                return "draw a line";
            }
            case 1: {
                palette(tmDoubleLine);
                const int x1 = x(), y1 = y();
                click(Qt::LeftButton, x1, y1);
                click(Qt::LeftButton, x1 + coordinate(20, 60), y1 + coordinate(-20, 20));
                return "draw a double line";
            }
            case 2:
            case 3: {
                const int32_t c = commands[pick(int(std::size(commands)))];
                if (c == ecSquareChamfer || c == ecConcaveChamfer || c == ecRoundChamfer) {
                    // The palette's chamfer takes its kind and sides from the settings.
                    ChamferCommand = c;
                    ToolDlg3->SelectChamferTool();
                } else if (c == ecPickEntity) {
                    startArrowOrSymbol();
                } else if (c == ecCentreLine) {
                    startCentreLine();
                } else {
                    command(c);
                }
                return "choose edit command " + std::to_string(c);
            }
            case 4:
            case 5:
                if (lines.empty()) return "nothing to click";
                clickOn(Qt::LeftButton, *lines[size_t(pick(int(lines.size())))]);
                return "click-pick";
            case 6: {
                // Down-right, down-left, up-left and up-right.
                const int x1 = x(), y1 = y(), dx = coordinate(40, 200), dy = coordinate(40, 150);
                const int way = pick(4);
                // At times a fence of line-select mode instead of a window.
                if (pick(4) == 0) w->LineBtnClick();
                const int x2 = way == 0 || way == 3 ? x1 + dx : x1 - dx, y2 = way >= 2 ? y1 - dy : y1 + dy;
                drag(Qt::LeftButton, x1, y1, x2, y2);
                return "window-pick " + std::to_string(way);
            }
            case 7:
            case 8: return carryOut(lines);
            case 9:
                w->K99Click();
                return "delete all";
            case 10: return replaceTexts();
            case 11:
                palette(pick(2) ? tmLine : tmDoubleLine);
                moveTo(x(), y());
                return "choose a drawing tool";
            case 12: return copyCounts();
            case 13: undo(); return "undo";
            case 14: return drawCircle();
            case 15: return drawSquare();
            case 16: return guidedLine(lines);
            case 17: return offsetCopies(lines);
            case 18: return polyline();
            case 19: return polygon(x(), y(), false);
            case 20: return polygonHole();
            case 21: return drawArc();
            case 22: return bendLine(lines);
            case 23: return drawEllipse();
            case 24: redo(); return "redo";
            case 25: undo(); return "undo";
            case 26: return rectangleHole();
            case 27: return drawRegularFigure();
            case 28: return flatten3D();
            default: return gesture();
        }
    }

    // The layer dialog between the drawing steps: ticks, locks, the display
    // buttons, the views and a box made current show on the screen at once and
    // change no record and no generation. The flags are set back afterwards,
    // so the walk goes on over a drawing it can pick in.
    std::string layerDialog() {
        const Snapshot before = snapshot();
        const int32_t generation = DrawingStep[d];
        w->Layer2Click();
        TLayerDlg& dlg = *LayerDlg;
        std::string what = "layer dialog:";
        for (int k = pick(4) + 1; k > 0; --k) {
            const int n = pick(16) + 1;
            switch (pick(6)) {
                case 0: dlg.LCheck[size_t(n)]->click(); what += " tick"; break;
                case 1: dlg.LBoxMouseDown(n, Qt::RightButton); what += " lock"; break;
                case 2: dlg.ButtonClick(pick(5) + 1); what += " display button"; break;
                case 3: dlg.LBoxClick(n); what += " current"; break;
                case 4: dlg.SpeedButton2Click(); what += " view"; break;
                default: dlg.ListBox1->setCurrentRow(pick(16)); what += " page"; break;
            }
            EXPECT_NO_THROW(CheckScreen(w, {})) << what;
        }
        const bool hidden = PageView ? !GroupVisible[d][CurrentGroup] : !LayerVisible[d][CurrentGroup][CurrentLayer];
        if (hidden) dlg.CancelBtnClick();
        else dlg.OKBtnClick();
        w->FormActivate();
        EXPECT_NO_THROW(CheckScreen(w, {})) << what;
        EXPECT_EQ(difference(before, snapshot()), "") << what;
        EXPECT_EQ(DrawingStep[d], generation) << what;
        for (int g = 0; g < 16; ++g) {
            GroupVisible[d][size_t(g)] = 1;
            GroupReadOnly[d][size_t(g)] = 0;
            LayerVisible[d][size_t(g)].fill(1);
            LayerReadOnly[d][size_t(g)].fill(0);
        }
        GreyOtherLayers = 0;
        w->FullRepaintNow();
        return what;
    }

    // A batch conversion of the layer dialog on a layer of page 1: a line
    // type, colour or delete pass, a move or a copy by a drag, at times taken
    // back by the dialog's own Undo; each is one undoable step.
    std::string layerConversion() {
        w->Layer2Click();
        TLayerDlg& dlg = *LayerDlg;
        dlg.SpeedButton1->click();
        const int from = pick(4) + 1, to = pick(4) + 1;
        std::string what = "layer conversion:";
        switch (pick(5)) {
            case 0:
                dlg.Button[2]->click();
                dlg.ListBox2->setCurrentRow(pick(5));
                dlg.ListBox2Click();
                dlg.LBoxClick(from);
                what += " line type";
                break;
            case 1:
                BatchLineColor = pick(2) ? 0x0000F7 : 0x00FF00;
                BatchLineColorSet = 1;
                dlg.LBoxClick(from);
                what += " colour";
                break;
            case 2:
                dlg.Button[1]->click();
                dlg.LBoxClick(from);
                what += " delete";
                break;
            default:
                dlg.Button[pick(2) ? 4 : 5]->click();
                dlg.LBoxStartDrag(from);
                dlg.LBoxDragDrop(to);
                what += BatchMoveArmed ? " move" : " copy";
                EXPECT_NO_THROW(CheckScreen(w, {})) << what;
                if (pick(2) && dlg.UndoBtn->isEnabled()) {
                    undoneInDialog = DrawingStep[d];
                    dlg.UndoBtn->click();
                    what += ", undone in the dialog";
                }
                break;
        }
        EXPECT_NO_THROW(CheckScreen(w, {})) << what;
        dlg.CancelBtnClick();
        return what;
    }

    // A square or a rectangle on a side with the pointer moving between its
    // clicks, doubled at times.
    std::string drawSquare() {
        static const int32_t tools[] = {tmSquare, tmSquareByCentre, tmRectangleBySide, tmSquareBySide};
        const int32_t mode = tools[pick(int(std::size(tools)))];
        DoubleAllFigures = pick(3) == 0;
        palette(mode);
        const int x1 = x(), y1 = y();
        click(Qt::LeftButton, x1, y1);
        moveTo(x1 + 20, y1 + 15);
        click(Qt::LeftButton, x1 + coordinate(20, 60), y1 + coordinate(-20, 20));
        if (mode == tmRectangleBySide || mode == tmSquareBySide) {
            moveTo(x1 + 10, y1 + 40);
            click(Qt::LeftButton, x1 + coordinate(-40, 40), y1 + coordinate(-60, 60));
        }
        DoubleAllFigures = 0;
        return "draw with tool " + std::to_string(mode);
    }

    // A triangle, pentagon, star, hexagon or regular n-gon (at times a star
    // of its own) with the pointer moving between its clicks, doubled or
    // picture-filled at times.
    std::string drawRegularFigure() {
        static const int32_t tools[] = {tmTriangle, tmPentagon, tmStar, tmHexagon, tmRegularPolygon};
        const int32_t mode = tools[pick(int(std::size(tools)))];
        static TBitmap picture;
        DoubleAllFigures = pick(3) == 0;
        FillMode = pick(4) == 0 ? 1 : 0;
        FillBitmap = &picture;
        PolygonSides = uint8_t(coordinate(2, 18) * 2);
        PolygonStar = mode == tmRegularPolygon && pick(3) == 0;
        if (mode == tmRegularPolygon) StartTool({tmRegularPolygon, ecNone, 1, "pbfts", ""});
        else palette(mode);
        const int x1 = x(), y1 = y();
        click(Qt::LeftButton, x1, y1);
        moveTo(x1 + 20, y1 + 15);
        click(Qt::LeftButton, x1 + coordinate(-50, 50), y1 + coordinate(-50, 50));
        if (PolygonStar || StarSuspended) {
            moveTo(x1 + 10, y1 + 5);
            click(Qt::LeftButton, x1 + coordinate(-30, 30), y1 + coordinate(-30, 30));
        }
        DoubleAllFigures = FillMode = PolygonStar = StarSuspended = 0;
        FillBitmap = nullptr;
        return "draw a regular figure with tool " + std::to_string(mode);
    }

    // A parallel or perpendicular line from a picked base line: the pick,
    // the start, the band and the end.
    std::string guidedLine(const std::vector<TDrawEntity*>& lines) {
        if (lines.empty()) return "no base line";
        command(pick(2) ? ecParallelLine : ecPerpendicularLine);
        clickOn(Qt::LeftButton, *lines[size_t(pick(int(lines.size())))]);
        const int x1 = x(), y1 = y();
        click(Qt::LeftButton, x1, y1);
        moveTo(x1 + 10, y1 + 10);
        click(Qt::LeftButton, x1 + coordinate(-50, 50), y1 + coordinate(-50, 50));
        return "draw a parallel or perpendicular line";
    }

    // Offset copies of a picked line at the pointer: one, or repeated with
    // the right button before the left one ends.
    std::string offsetCopies(const std::vector<TDrawEntity*>& lines) {
        if (lines.empty()) return "nothing to offset";
        command(ecOffsetLines);
        clickOn(Qt::LeftButton, *lines[size_t(pick(int(lines.size())))]);
        const int px = x(), py = y();
        moveTo(px, py);
        moveTo(px + 3, py + 2);
        const bool repeat = pick(2) != 0;
        if (repeat) click(Qt::RightButton, px + 3, py + 2);
        click(Qt::LeftButton, px + 3, py + 2);
        return repeat ? "draw repeated offset copies" : "draw an offset copy";
    }

    // A polyline of three segments, single or double, one generation a click.
    std::string polyline() {
        DoubleAllFigures = uint8_t(pick(2));
        palette(tmPolyline);
        const int x1 = x(), y1 = y();
        click(Qt::LeftButton, x1, y1);
        click(Qt::LeftButton, x1 + coordinate(20, 60), y1 + coordinate(5, 30));
        click(Qt::LeftButton, x1 + coordinate(30, 80), y1 + coordinate(40, 70));
        click(Qt::RightButton, x1 + coordinate(-30, 0), y1 + coordinate(50, 90));
        const bool doubled = DoubleAllFigures;
        DoubleAllFigures = 0;
        return doubled ? "draw a double polyline" : "draw a polyline";
    }
    // A four-cornered polygon from (x1, y1), filled by the solid brush or outlined.
    std::string polygon(int x1, int y1, bool filled) {
        BrushPattern = filled ? 0 : uint8_t(pick(2));
        palette(tmPolygon);
        click(Qt::LeftButton, x1, y1);
        click(Qt::LeftButton, x1 + 100, y1);
        click(Qt::LeftButton, x1 + 100, y1 + 80);
        click(Qt::RightButton, x1, y1 + 80);
        return "draw a polygon";
    }
    // A filled polygon picked for the polygon cut-out, a triangle cut out of
    // it, and the right press that ends the command.
    std::string polygonHole() {
        const int x1 = coordinate(60, Width - 180), y1 = coordinate(60, Height - 160);
        polygon(x1, y1, true);
        command(ecPolygonCutOut);
        click(Qt::LeftButton, x1, y1 + 40);
        if (ToolMode != tmPolygon) return "draw a polygon, no cut-out";
        click(Qt::LeftButton, x1 + 20, y1 + 20);
        click(Qt::LeftButton, x1 + 60, y1 + 20);
        click(Qt::RightButton, x1 + 40, y1 + 60);
        click(Qt::RightButton, x1 + 150, y1 + 100);
        return "draw a polygon with a hole";
    }

    // A filled rectangle with a rectangular or a round hole cut out of it,
    // the command left chosen or ended by the right press.
    std::string rectangleHole() {
        const int x1 = coordinate(60, Width - 180), y1 = coordinate(60, Height - 160);
        BrushPattern = 0;
        palette(tmRectangle);
        click(Qt::LeftButton, x1, y1);
        moveTo(x1 + 100, y1 + 80);
        click(Qt::LeftButton, x1 + 100, y1 + 80);
        moveTo(x1 + 101, y1 + 80);
        click(Qt::LeftButton, x1 + 100, y1 + 80);
        BrushPattern = 1;
        const bool round = pick(2);
        command(round ? ecCircleCutOut : ecRectangleCutOut);
        click(Qt::LeftButton, x1, y1 + 40);
        if (ToolMode == tmEditCommand) return "draw a rectangle, no cut-out";
        if (round) {
            click(Qt::LeftButton, x1 + 50, y1 + 40);
            moveTo(x1 + 60, y1 + 40);
            click(Qt::LeftButton, x1 + 65, y1 + 40);
        } else {
            click(Qt::LeftButton, x1 + 20, y1 + 20);
            moveTo(x1 + 60, y1 + 50);
            click(Qt::LeftButton, x1 + 60, y1 + 50);
            moveTo(x1 + 61, y1 + 50);
            click(Qt::LeftButton, x1 + 60, y1 + 50);
        }
        if (pick(2)) click(Qt::RightButton, x1 + 150, y1 + 100);
        return "draw a rectangle with a hole";
    }

    // 文字の検索・置換 as its menu item opens it, the replace and the close;
    // the window's timer then repaints the view, as it soon does for the user.
    std::string replaceTexts() {
        const char* from = pick(2) ? "abc" : "xyz";
        const char* to = pick(2) ? "xyz" : "abc";
        mainForm()->K5Click();
        TikanDlg->RadioButton2->click();
        TikanDlg->Edit1->setText(from);
        TikanDlg->Edit2->setText(to);
        TikanDlg->Button1->click();
        TikanDlg->OKBtn->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w->Timer1Timer();
        return "text replace";
    }

    // In the 3D view a line, a polyline, a polygon, a rectangle, a regular figure, a figure by diameter or on a
    // side (doubled at times) or an arc, swept at times, or a sphere or hemisphere, and back.
    std::string draw3D() {
        auto number = [this](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random3D); };
        const bool was3D = Is3DView;
        if (!was3D) view3D();
        static const int32_t tools[] = {tmLine, tmPolyline, tmPolygon, tmRectangle, tmRectangleByCentre,
                                        tmArc, tmEllipticalArc, tmTriangle, tmCircle, tmSquareByCentre,
                                        tmPentagon, tmHexagon, tmCircleByDiameter, tmSquare,
                                        tmRectangleBySide, tmSquareBySide, tmSphere};
        const int32_t mode = tools[number(0, int(std::size(tools)) - 1)];
        const uint8_t sweep = SweepAfterDrawing;
        const bool swept = mode != tmSphere && number(0, 2) == 0;
        SweepAfterDrawing = swept;
        const bool rectangle = mode == tmRectangle || mode == tmRectangleByCentre;
        const bool regular = mode == tmTriangle || mode == tmCircle || mode == tmSquareByCentre ||
                             mode == tmPentagon || mode == tmHexagon || mode == tmCircleByDiameter ||
                             mode == tmSquare || mode == tmSphere;
        const bool onSide = mode == tmRectangleBySide || mode == tmSquareBySide;
        DoubleAllFigures = (rectangle || regular || onSide) && mode != tmSphere && number(0, 2) == 0;
        if (mode == tmSphere && number(0, 1)) StartTool(HemisphereStart);
        else palette(mode);
        const int x1 = number(60, Width - 120), y1 = number(60, Height - 120);
        click(Qt::LeftButton, x1, y1);
        moveTo(x1 + 20, y1 + 10);
        int xe = x1 + number(20, 60), ye = y1 + number(-20, 20);
        moveTo(xe, ye);
        click(Qt::LeftButton, xe, ye);
        if (rectangle || onSide) {
            // The turn, or the other side.
            xe = x1 + number(-30, 30), ye = y1 + number(30, 60);
            moveTo(xe, ye);
            click(Qt::LeftButton, xe, ye);
        } else if (mode == tmArc || mode == tmEllipticalArc) {
            // The elliptical arc's turn, then the start and the end, never on the centre.
            for (int k = mode == tmArc; k < 3; ++k) {
                xe = x1 + number(-60, 60), ye = y1 + number(30, 60);
                moveTo(xe, ye);
                click(Qt::LeftButton, xe, ye);
            }
        } else if (mode != tmLine && !regular) {
            xe = x1 + number(-30, 30), ye = y1 + number(30, 60);
            moveTo(xe, ye);
            click(Qt::RightButton, xe, ye);
        }
        if (swept) {
            moveTo(xe, ye - 10);
            moveTo(xe, ye - 25);
            click(Qt::LeftButton, xe, ye - 25);
        }
        SweepAfterDrawing = sweep;
        const bool doubled = DoubleAllFigures;
        DoubleAllFigures = 0;
        if (!was3D) view3D();
        return "draw with tool " + std::to_string(mode) + " in 3D" + (swept ? ", swept" : "") +
               (doubled ? ", doubled" : "");
    }

    // A display button of the 3D view data dialog in the 3D view: wire frame,
    // hidden lines or a shading run, and the window's timer repaints.
    bool viewedBefore = false;
    std::string displayMode() {
        const bool was3D = Is3DView;
        if (!was3D) view3D();
        const int button = int(random3D() % 3) + 1;
        D3DataDlg->D3BtnMouseDown(button, Qt::LeftButton);
        D3DataDlg->D3BtnMouseUp(button, Qt::LeftButton);
        w->Timer1Timer();
        facesViewed = true;
        if (!was3D) view3D();
        return std::string("display mode ") + char('0' + button - 1);
    }

    // ３Ｄ画面を２次元に変換 from the Other menu of the drawing shown in 3D, converted at once.
    std::string flatten3D() {
        if (!Is3DView) view3D();
        w->K120Click();
        D3kakunin->RadioButton2->click();
        D3kakunin->OKBtnClick();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return "3D to a flat drawing";
    }

    // Other > 3Dデータ削除: one step giving every plain line, circle and point height 0.
    std::string deleteHeights() {
        w->K3D2Click();
        return "3D data delete";
    }

    // A stretch window around a live arc's, elliptical arc's or ellipse's
    // stored pair (its radius and flag, axis and ratio, taken for a point),
    // around one of its end points or around all of it, then the carry-out.
    std::string stretchOverCurve() {
        std::vector<const TDrawEntity*> curves;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && SecondPairIsSize(e) && e.X1 > 0 && e.X1 < Width && e.Y1 > 0 && e.Y1 < Height)
                curves.push_back(&e);
        if (curves.empty()) return "no curve to stretch";
        const TDrawEntity& e = *curves[size_t(pick(int(curves.size())))];
        const int way = pick(3);
        const long double r = std::fabs((long double)e.X2) * std::max(1.0L, std::fabs((long double)e.Y2));
        long double cx = e.X2, cy = e.Y2, half = 8;
        if (way == 1) {
            const long double t = e.Z1 * 3.14159265358979L / 180;
            cx = e.X1 + e.X2 * std::cos(t), cy = e.Y1 - e.X2 * std::sin(t);
        } else if (way == 2) {
            cx = e.X1, cy = e.Y1, half = r + 10;
        }
        auto clampX = [](long double v) { return int(std::clamp<long double>(v, 1, Width - 2)); };
        auto clampY = [](long double v) { return int(std::clamp<long double>(v, 1, Height - 2)); };
        command(ecStretch);
        drag(Qt::LeftButton, clampX(cx - half), clampY(cy - half), clampX(cx + half), clampY(cy + half));
        const int bx = x(), by = y();
        click(Qt::RightButton, bx, by);
        moveTo(bx + 10, by + 10);
        click(Qt::LeftButton, bx + coordinate(-30, 30), by + coordinate(-30, 30));
        static const char* const ways[] = {"its stored pair", "an end point", "all of it"};
        return std::string("stretch a window around a curve's ") + ways[way];
    }

    // 連続数 as the coordinate box's double click opens it: one copy, a row
    // of two, or an array of two by two.
    std::string copyCounts() {
        w->Edit1DblClick();
        if (!RenzokuDlg) return "no copy counts";
        const int form = pick(3);
        if (form == 2) {
            RenzokuDlg->SpeedButton3->click();
            RenzokuDlg->Edit4->setText("2");
        }
        RenzokuDlg->Edit1->setText(form == 0 ? "1" : "2");
        RenzokuDlg->OKBtn->click();
        return form == 0 ? "one copy" : form == 1 ? "a row of two copies" : "an array of two by two";
    }

    // A circle by one of the circle tools, with the pointer moving between its clicks.
    std::string drawCircle() {
        static const int32_t tools[] = {tmCircle, tmCircleByDiameter, tmInscribedCircle, tmThreePointCircle};
        const int32_t mode = tools[pick(int(std::size(tools)))];
        palette(mode);
        const int x1 = x(), y1 = y();
        click(Qt::LeftButton, x1, y1);
        moveTo(x1 + 20, y1 + 15);
        click(Qt::LeftButton, x1 + coordinate(20, 60), y1 + coordinate(10, 50));
        if (mode == tmThreePointCircle) {
            moveTo(x1 + 10, y1 + 40);
            click(Qt::LeftButton, x1 + coordinate(-40, 40), y1 + coordinate(30, 60));
        }
        return "draw a circle with tool " + std::to_string(mode);
    }

    // An arc or a sector by centre, start and end, or an arc through three
    // points, doubled at times, with the pointer moving between its clicks.
    std::string drawArc() {
        static const int32_t tools[] = {tmArc, tmSector, tmThreePointArc};
        const int32_t mode = tools[pick(int(std::size(tools)))];
        DoubleAllFigures = pick(3) == 0;
        palette(mode);
        const int x1 = x(), y1 = y();
        click(Qt::LeftButton, x1, y1);
        moveTo(x1 + 20, y1 + 5);
        const int x2 = x1 + coordinate(20, 60), y2 = y1 + coordinate(-20, 20);
        click(Qt::LeftButton, x2, y2);
        moveTo(x2 + 2, y2 - 3);
        const int x3 = x1 + coordinate(-40, 40), y3 = y1 + coordinate(-60, 60);
        moveTo(x3, y3);
        click(Qt::LeftButton, x3, y3);
        DoubleAllFigures = 0;
        return "draw with tool " + std::to_string(mode);
    }

    // 曲線化: a picked line bent through a point the pointer comes to.
    std::string bendLine(const std::vector<TDrawEntity*>& lines) {
        if (lines.empty()) return "no line to bend";
        command(ecMakeCurved);
        clickOn(Qt::LeftButton, *lines[size_t(pick(int(lines.size())))]);
        if (ToolMode != tmThreePointArc) return "carry out no bend";
        const int px = x(), py = y();
        moveTo(px, py + 1);
        moveTo(px, py);
        click(Qt::LeftButton, px, py);
        return "carry out a bend";
    }

    // An ellipse, an elliptical arc or a half ellipse with the pointer moving
    // between its clicks, doubled at times.
    std::string drawEllipse() {
        static const int32_t tools[] = {tmEllipse, tmInscribedEllipse, tmEllipticalArc, tmThreePointEllipse,
                                        tmThreePointEllipticalArc};
        const int32_t mode = tools[pick(int(std::size(tools)))];
        DoubleAllFigures = pick(3) == 0;
        const float left = DoubleLineLeftOffset, right = DoubleLineRightOffset;
        DoubleLineLeftOffset = DoubleLineRightOffset = 5;
        if (ToolRow(mode).start.flags) palette(mode);
        else StartTool({mode, ecNone, 1, "bfts", ""});
        const int x1 = x(), y1 = y();
        click(Qt::LeftButton, x1, y1);
        const int x2 = x1 + coordinate(20, 60), y2 = y1 + coordinate(10, 50);
        moveTo(x1 + 10, y1 + 8);
        click(Qt::LeftButton, x2, y2);
        const int clicks = mode == tmEllipticalArc ? 3 : 1;
        for (int k = 0; k < clicks; ++k) {
            moveTo(x1 + coordinate(-40, 40), y1 + coordinate(-40, 40));
            click(Qt::LeftButton, x1 + coordinate(-60, 60), y1 + coordinate(-60, 60));
        }
        DoubleAllFigures = 0;
        DoubleLineLeftOffset = left, DoubleLineRightOffset = right;
        return "draw with ellipse tool " + std::to_string(mode);
    }

    // A point of the small grid around the fixture's figures, or anywhere.
    std::pair<int, int> gridPoint() {
        static const std::pair<int, int> near[] = {{100, 100}, {150, 100}, {200, 140}, {150, 180}, {100, 140},
                                                   {300, 120}, {360, 140}, {420, 160}, {250, 260}, {315, 280},
                                                   {380, 300}, {150, 140}, {340, 200}, {470, 120}};
        if (pick(3)) {
            const auto [gx, gy] = near[size_t(pick(int(std::size(near))))];
            return {gx + 10 * pick(3) - 10, gy + 10 * pick(3) - 10};
        }
        return {x(), y()};
    }

    // A random row of the gesture table, played whole or cut short (the
    // next step switches tools midway), with the settings worth varying.
    std::string gesture() {
        const Gesture& g = gestures[size_t(pick(int(std::size(gestures))))];
        DoubleAllFigures = pick(4) == 0;
        depoly = pick(4) == 0;
        BrushPattern = uint8_t(pick(3));
        WLineShowBaseLine = pick(3) == 0;
        if (std::getenv("QELVRA_UNDO_MODEL_TRACE"))
            trace += "\n      set DoubleAllFigures " + std::to_string(DoubleAllFigures) + "\n      set depoly " +
                     std::to_string(depoly) + "\n      set BrushPattern " + std::to_string(BrushPattern) +
                     "\n      set WLineShowBaseLine " + std::to_string(WLineShowBaseLine);
        // The tools that draw in 3D draw in the 3D view at times.
        const bool in3D = Tool3DArm(g.mode) && random3D() % 5 == 0;
        if (in3D) view3D();
        if (g.choose) g.choose(*this);
        else if (ToolRow(g.mode).start.flags) palette(g.mode);
        const int clicks = pick(4) == 0 ? pick(g.clicks) : g.clicks;
        const TShiftState keys = pick(8) == 0 ? TShiftState(ssCtrl) : pick(8) == 0 ? TShiftState(ssShift) : TShiftState();
        bool typedValues = false;
        for (int k = 0; k < clicks; ++k) {
            std::pair<int, int> p = gridPoint();
            if (g.wall) p = wallClicks[size_t(k)];
            if (k < g.onLine) {
                const std::vector<TDrawEntity*> lines = liveLines();
                if (!lines.empty()) {
                    const TDrawEntity& l = *lines[size_t(pick(int(lines.size())))];
                    p = {midX(l), midY(l)};
                }
            }
            if (g.drags) {
                drag(Qt::LeftButton, p.first, p.second, p.first + coordinate(20, 160), p.second + coordinate(20, 120));
                continue;
            }
            moveTo(p.first + 7, p.second + 5);
            moveTo(p.first, p.second);
            if (g.typed && k > 0 && pick(3) == 0) {
                typedValues = true;
                w->Edit1->setEditText(QString::number(coordinate(-30, 30)));
                if (pick(2)) w->Edit2->setEditText(QString::number(coordinate(-30, 30)));
            }
            const TShiftState held = g.mode == tmStamp && std::rand() % 4 == 0 ? TShiftState(ssAlt) : keys;
            const int32_t step = DrawingStep[d];
            const uint8_t number = StampCounter;
            press(Qt::LeftButton, p.first, p.second, held);
            release(Qt::LeftButton, p.first, p.second, held);
            if (g.mode == tmStamp && DrawingStep[d] > step) madeStamps[DrawingStep[d]] = {number, StampCounter};
        }
        if (clicks == g.clicks && g.rightEnd) {
            const auto [rx, ry] = gridPoint();
            click(Qt::RightButton, rx, ry);
        }
        // Numbers no click took stay with this gesture.
        if (typedValues) w->Edit1->setEditText(QString()), w->Edit2->setEditText(QString());
        DoubleAllFigures = depoly = WLineShowBaseLine = FillMode = 0;
        BrushPattern = 1;
        FillBitmap = nullptr;
        originMoved = g.mode == tmChangeOrigin && clicks > 0;
        if (in3D) view3D();
        const std::string what = "tool " + std::to_string(g.mode) + (in3D ? " in 3D" : "") +
                                 (clicks < g.clicks ? " cut short" : "") + (typedValues ? " with typed values" : "");
        // Shift with the left button is the pan gesture: no press of the tool's.
        if (keys.Has(ssShift) && !g.drags) return "pan over tool " + what;
        return clicks ? "draw gesture of " + what : "choose " + what;
    }

    // The 3D view's menu item, which turns it on and off.
    void view3D() {
        if (std::getenv("QELVRA_UNDO_MODEL_TRACE")) trace += "\n      call TMDIChild.K3D1Click";
        const bool leaving = Is3DView;
        const Snapshot before = leaving ? snapshot() : Snapshot{};
        // Leaving converts the records a redo would give back too.
        auto undone = [&] {
            std::vector<TDrawEntity> out;
            for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
                if (e.Step > DrawingStep[d]) out.push_back(WithoutMarks(e));
            return out;
        };
        const std::vector<TDrawEntity> undoneBefore = leaving ? undone() : std::vector<TDrawEntity>{};
        w->K3D1Click();
        if (leaving && (!difference(before, snapshot()).empty() ||
                        !difference({undoneBefore, {}, {}}, {undone(), {}, {}}).empty()))
            leftConverted = true;
    }

    // The arrowhead from the dimension fly-out, or a piping or electric
    // symbol of any kind from the equipment fly-out, at times in the current look.
    void startArrowOrSymbol() {
        FlyoutChosen = 0;
        const int which = pick(3);
        if (which == 0) {
            FlyoutParentHover(Flyout::Dimension, 12);
            if (SunpoDlg) SunpoDlg->ButtonMouseDown(SunpoDlg->SunpoBtn11, Qt::LeftButton);
            return;
        }
        PipeSymbolKind = uint8_t(pick(13)), ElectricSymbolKind = uint8_t(pick(14));
        DensetuSenshu = uint8_t(pick(2)), DensetuLayer = uint8_t(pick(2));
        DensetuFont = 10;
        ToolDlg2->DensetuBtnMouseMove({}, 0, 12);
        if (DensetuDlg) DensetuDlg->ButtonMouseDown(which == 1 ? DensetuDlg->DensetuBtn2 : DensetuDlg->DensetuBtn3,
                                                    Qt::LeftButton);
    }

    // The gesture that confirms and carries out the current command.
    std::string carryOut(const std::vector<TDrawEntity*>& lines) {
        if (ToolMode != tmEditCommand) return "no command to carry out";
        const int bx = x(), by = y();
        // The draw order's picks are done: the right button brings them to the front, the left sends them back.
        if (EditCommand2 == ecFaceOrderPlace) {
            // Only the left press cuts the redo branch off.
            if (pick(2)) {
                click(Qt::RightButton, bx, by);
                return "bring to the front";
            }
            click(Qt::LeftButton, bx, by);
            return "carry out a send to the back";
        }
        switch (EditCommand) {
            case ecMove:
            case ecCopy:
            case ecRotateMove:
            case ecRotateCopy:
                click(Qt::RightButton, bx, by);
                moveTo(bx + 20, by + 10);
                click(Qt::LeftButton, bx + coordinate(-40, 40), by + coordinate(-40, 40));
                return "carry out move, copy or rotate";
            case ecMirrorMove:
            case ecMirrorCopy:
                if (lines.empty()) return "no mirror line";
                clickOn(Qt::RightButton, *lines[size_t(pick(int(lines.size())))]);
                return "mirror at a line";
            case ecScaleFigure:
                click(Qt::RightButton, bx, by);
                drag(Qt::LeftButton, bx, by, bx + coordinate(-30, 30), by);
                return "scale";
            case ecStretch:
                drag(Qt::LeftButton, bx - 60, by - 60, bx + 60, by + 60);
                click(Qt::RightButton, bx, by);
                moveTo(bx + 10, by + 10);
                click(Qt::LeftButton, bx + coordinate(-30, 30), by + coordinate(-30, 30));
                return "stretch";
            case ecDelete:
                click(Qt::RightButton, bx, by);
                return "delete";
            case ecExplodePolygon:
            case ecGroup:
            case ecUngroup:
            case ecLineCleanUp:
            case ecHeightsTo3D: {
                // A window over what is near, then the right press that runs the command.
                const int32_t c = EditCommand;
                drag(Qt::LeftButton, bx - coordinate(40, 160), by - coordinate(40, 120), bx + coordinate(40, 160),
                     by + coordinate(40, 120));
                click(Qt::RightButton, bx, by);
                return "carry out command " + std::to_string(c);
            }
            case ecFaceOrder: {
                // A figure picked by one of its edges, then the press that orders it.
                if (lines.empty()) return "no figure to order";
                clickOn(Qt::LeftButton, *lines[size_t(pick(int(lines.size())))]);
                if (EditCommand2 != ecFaceOrderPlace) return "carry out no draw order";
                const bool front = pick(2);
                click(front ? Qt::RightButton : Qt::LeftButton, bx, by);
                return front ? "carry out a draw order to the front" : "carry out a draw order to the back";
            }
            case ecTrim:
            case ecButtJoint:
            case ecSquareChamfer:
            case ecConcaveChamfer:
            case ecRoundChamfer: {
                // The edge or first line, unless a trim has its edge; then the line to cut.
                if (lines.size() < 2) return "too few lines for a corner";
                if (!(EditCommand == ecButtJoint && EditCommand2 == ecTrim))
                    clickOn(Qt::LeftButton, *lines[size_t(pick(int(lines.size())))]);
                clickOn(Qt::LeftButton, *lines[size_t(pick(int(lines.size())))]);
                return "carry out a trim, join or chamfer";
            }
            case ecJoinTexts:
                click(Qt::LeftButton, 450, 245);
                click(Qt::LeftButton, 450, 295);
                return "carry out a text join";
            case ecPartDelete:
            case ecLengthen: {
                // A line picked, then the start and end of the stretch to
                // remove (at times past the line's end), or the target.
                if (lines.empty()) return "no line to cut or lengthen";
                const TDrawEntity& l = *lines[size_t(pick(int(lines.size())))];
                auto at = [&l](double f) {
                    return std::pair{int(std::lround(l.X1 + (l.X2 - l.X1) * f)), int(std::lround(l.Y1 + (l.Y2 - l.Y1) * f))};
                };
                const auto [px, py] = at(EditCommand == ecLengthen ? 0.8 : 0.5);
                const auto [sx, sy] = at(0.25);
                const auto [ex, ey] = at(pick(2) ? 0.75 : 1.3);
                click(Qt::LeftButton, px, py);
                if (EditCommand == ecLengthen) {
                    click(Qt::LeftButton, px + coordinate(-40, 40), py + coordinate(-40, 40));
                    return "carry out a lengthen";
                }
                click(Qt::LeftButton, sx, sy);
                click(Qt::LeftButton, ex, ey);
                return "carry out a partial delete";
            }
            case ecEnvelope:
                HorakuMode = uint8_t(pick(3));
                drag(Qt::LeftButton, bx - coordinate(20, 120), by - coordinate(20, 100), bx + coordinate(20, 120),
                     by + coordinate(20, 100));
                return "carry out an envelope";
            case ecChangeAttributes:
                // The palettes record the changes of the selection, the right click confirms them.
                ShowColourPaletteFor(1, 162, 0, 0);
                if (const int n = pick(32) + 1; n <= 16) C_PaletDlg->ShapeMouseDown(n);
                else C_PaletDlg->UserShapeMouseDown(n, Qt::LeftButton);
                C_PaletDlg->hide();
                ColorDlg->ComboBox3->setCurrentIndex(pick(5));
                ColorDlg->ComboBox3Change();
                ColorDlg->ComboBox4->setCurrentIndex(pick(5));
                ColorDlg->ComboBox4Change();
                // A pattern from the picker, a gradation from its dialog.
                paturnDlg->show();
                if (const int n = pick(28) + 1; n <= 20) paturnDlg->ImageMouseDown(n);
                else paturnDlg->ShapeMouseDown(n - 20);
                (pick(2) ? paturnDlg->Button1 : paturnDlg->Button2)->click();
                paturnDlg->hide();
                if (pick(2)) {
                    GradationDlg->show();
                    GradationDlg->TrackBar1->setValue(pick(11));
                    GradationDlg->RadioGroup1->SetItemIndex(pick(3));
                    GradationDlg->Edit1->setText(QString::number(pick(360)));
                    GradationDlg->SpeedButton1Click();
                }
                // The page or layer button names where the selection goes.
                if (const int target = pick(3)) {
                    ClickState = 0;
                    w->LayerButtonMouseUp(target == 2, pick(16) + 1, Qt::LeftButton);
                }
                click(Qt::RightButton, bx, by);
                return "carry out an attribute change";
            case ecApplyAttributes:
                PenWidth = pick(4) + 1;
                click(Qt::RightButton, bx, by);
                return "carry out current attributes";
            case ecPickEntity:
                // An arrowhead or a symbol on a line; the command stays for the next.
                if (lines.empty()) return "no line for an arrowhead or a symbol";
                clickOn(Qt::LeftButton, *lines[size_t(pick(int(lines.size())))]);
                return "carry out an arrowhead or a symbol";
            case ecDivideLine: {
                // Two picked elements, a count and at times the angle division.
                if (lines.size() < 2) return "too few lines for a division";
                MenuForm(bunkatuDlg, false, w);
                clickOn(Qt::LeftButton, *lines[size_t(pick(int(lines.size())))]);
                clickOn(Qt::LeftButton, *lines[size_t(pick(int(lines.size())))]);
                if (!bunkatuDlg->isVisible()) return "no division dialog";
                bunkatuDlg->Edit1->setText(QString::number(pick(4) + 2));
                bunkatuDlg->CheckBox1->setChecked(pick(2));
                bunkatuDlg->OKBtnClick();
                if (bunkatuDlg->isVisible()) bunkatuDlg->OKBtnClick();   // parallel lines: shifted
                w->Timer1Timer();   // the window's timer draws what the dialog made
                return "carry out a division";
            }
            case ecTextSize:
                click(Qt::RightButton, bx, by);
                if (!TextchangeDlg || !TextchangeDlg->isVisible()) return "no text size dialog";
                TextchangeDlg->Edit1->setText(pick(2) ? "2" : "1/2");
                TextchangeDlg->Edit2->setText(pick(2) ? "1.5" : "1");
                TextchangeDlg->OKBtnClick();
                w->Timer1Timer();
                return "carry out a text scaling";
            case ecCentreLine: {
                // Two reference lines, the start on the centre line and its end.
                if (lines.size() < 2) return "too few lines for a centre line";
                clickOn(Qt::LeftButton, *lines[size_t(pick(int(lines.size())))]);
                clickOn(Qt::LeftButton, *lines[size_t(pick(int(lines.size())))]);
                click(Qt::LeftButton, bx, by);
                moveTo(bx + 10, by + 10);
                click(Qt::LeftButton, bx + coordinate(-40, 40), by + coordinate(-40, 40));
                return "carry out a centre line";
            }
            default: return "no carry-out";
        }
    }

    // The next stamp's number after an undo or a redo from generation `before`
    // to `now`: the one before the oldest stamp undone, the one the newest
    // stamp redone showed, or as it was.
    bool stampNumbersFollow(uint8_t numberBefore, int32_t before, int32_t now) const {
        uint8_t expected = numberBefore;
        if (now < before) {
            const auto it = stampNumbers.upper_bound(now);
            if (it != stampNumbers.end() && it->first <= before) expected = it->second.first;
        } else if (now > before) {
            auto it = stampNumbers.upper_bound(now);
            if (it != stampNumbers.begin() && (--it)->first > before) expected = it->second.second;
        }
        EXPECT_EQ(int(StampCounter), int(expected));
        return StampCounter == expected;
    }

    static bool leftPress(const std::string& name) {
        // A division whose picks open no dialog has pressed the left button too.
        for (const char* p :
             {"draw ", "click-pick", "window-pick", "carry out", "scale", "stretch", "no division dialog"})
            if (name.rfind(p, 0) == 0) return true;
        return false;
    }

    std::string history() const {
        std::string s;
        for (const std::string& l : log) s += "  " + l + "\n";
        return s;
    }

    // The screen equals a fresh repaint after the step (QELVRA_UNDO_MODEL_SCREEN=0 leaves it out).
    bool screenHolds(unsigned seed, int i, const std::string& name) {
        if (!fromEnvironment("QELVRA_UNDO_MODEL_SCREEN", 1)) return true;
        try {
            CheckScreen(w, {});
        } catch (const PlayError& e) {
            if (onlyRoundGradationsDiffer()) return true;
            // QELVRA_UNDO_MODEL_PNG=PREFIX keeps the screen before and after the
            // step and a repaint's, and lists the live records, for reducing the fault.
            if (const char* png = std::getenv("QELVRA_UNDO_MODEL_PNG")) {
                lastBack.save(QString(png) + "_before.png");
                w->BackImage->Image().save(QString(png) + "_back.png");
                w->image1->Image().save(QString(png) + "_shown.png");
                ViewRebuild = 1;
                w->Image1Paint();
                w->BackImage->Image().save(QString(png) + "_fresh.png");
                std::fprintf(stderr, "current page %d layer %d, page shown %d, layer shown %d\n", CurrentGroup,
                             CurrentLayer, GroupVisible[d][CurrentGroup & 15],
                             LayerVisible[d][CurrentGroup & 15][CurrentLayer & 15]);
                int k = 0;
                for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
                    ++k;
                    if (EntityLive(e.Step, d))
                        std::fprintf(stderr, "E%d %s brush %d fill %d poly %d pattern %d width %d line type %d page %d layer %d\n", k,
                                     describe(e).c_str(), e.BrushStyle, e.FillColour, e.PolyIndex, e.Pattern, e.Width,
                                     e.LineType, e.Group, e.Layer);
                }
            }
            ADD_FAILURE() << "seed " << seed << ", step " << i << " (" << name << "): " << e.what() << "\n" << history();
            return false;
        }
        return true;
    }

    // Page and layer states, the both-buttons switch and renames write no
    // record and no generation; drawn on a stream of their own.
    bool layerInterlude(unsigned seed, int i) {
        std::mt19937 side(seed * 7919u + unsigned(i));
        auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(side); };
        const Snapshot before = snapshot();
        const int32_t generation = DrawingStep[d];
        const bool layers = roll(2) != 0;
        const int n = roll(16) + 1;
        std::string name = layers ? "layer " : "page ";
        switch (roll(3)) {
        case 0:
            w->LayerButtonMouseDown(layers, n, TShiftState(ssRight));
            w->LayerButtonMouseUp(layers, n, Qt::RightButton);
            name += "state step";
            break;
        case 1:
            w->LayerButtonMouseDown(layers, n, TShiftState(ssLeft));
            w->LayerButtonMouseDown(layers, n, TShiftState(ssLeft) | ssRight);
            w->LayerButtonMouseUp(layers, n, Qt::LeftButton);
            w->LayerButtonMouseUp(layers, n, Qt::RightButton);
            name += "both buttons";
            break;
        default: {
            w->LayerBoxMouseDown(layers, Qt::LeftButton);
            (layers ? w->Edit7 : w->Edit6)->setText(QString::number(i));
            w->LayerBoxKeyDown(layers, Qt::Key_Return);
            name += "rename";
        }
        }
        name += " " + std::to_string(n);
        log.push_back(std::to_string(i) + ": " + name);
        const std::string diff = difference(before, snapshot());
        if (!diff.empty() || DrawingStep[d] != generation) {
            ADD_FAILURE() << "seed " << seed << ", step " << i << " (" << name << "):\n" << diff << history();
            return false;
        }
        return screenHolds(seed, i, name);
    }

    // The pieces of a cut-out window's cut that no command acted on yet, as
    // the drawing holds them whatever marks and generation they take later;
    // none when no such cut made the newest generation.
    static TDrawEntity asPiece(const TDrawEntity& e) {
        TDrawEntity r = WithoutMarks(e);
        r.Step = 0;
        return r;
    }
    std::vector<TDrawEntity> pendingCutPieces() const {
        std::vector<TDrawEntity> pieces;
        const TInPlaceEdit* edit = InPlaceEditAt(d, DrawingStep[d]);
        if (!edit || edit->Undone || edit->Command != CutOutWindowEdit) return pieces;
        std::set<const TDrawEntity*> cut;
        for (const auto& s : edit->EntityStates) cut.insert(s.record);
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (e.Step == DrawingStep[d] && !cut.count(&e)) pieces.push_back(asPiece(e));
        return pieces;
    }
    // Such pieces gone for good: in no record and in no state an undo or a
    // redo could bring back.
    bool goneForGood(const std::vector<TDrawEntity>& pieces) const {
        if (pieces.empty()) return false;
        std::vector<TDrawEntity> held;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (e.Step > 0) held.push_back(asPiece(e));
        for (const TDrawEntity* e : KeptStatesOf(d).entities) held.push_back(asPiece(*e));
        return std::none_of(pieces.begin(), pieces.end(), [&](const TDrawEntity& p) {
            return std::any_of(held.begin(), held.end(), [&](const TDrawEntity& h) { return fields(h) == fields(p); });
        });
    }

    // Runs `steps` random steps from the fixture; false at the first step
    // that leaves the drawing other than the model says.
    bool run(unsigned seed, int steps) {
        random.seed(seed);
        random3D.seed(seed);
        std::srand(seed);
        log.clear();
        // A message or a question a tool shows is dismissed, as a user would.
        ScriptedAnswers::setUnscriptedHandler([](const ShownDialog&) {});
        fixtureDrawing();
        Model model(snapshot(), DrawingStep[d]);
        for (int i = 0; i < steps; ++i) {
            if (ToolMode == tmFreehand && FirstPointTaken) model.reopen(DrawingStep[d]);
            // The roof's drag part joins the generation its row opened, whatever click gives it.
            if (ToolMode == tmRoofSection && FirstPointTaken && !PreviewDrawn) model.reopen(DrawingStep[d]);
            const int32_t before = DrawingStep[d], redoBefore = RedoCount;
            const std::vector<TDrawEntity> cutPieces = pendingCutPieces();
            const uint8_t numberBefore = StampCounter;
            madeStamps.clear();
            const bool originTool = ToolMode == tmChangeOrigin;
            trace.clear();
            if (i % 5 == 4 && !layerInterlude(seed, i)) return false;
            leftPressed = false;
            if (std::getenv("QELVRA_UNDO_MODEL_PNG")) lastBack = w->BackImage->Image().copy();
            const std::string name = step();
            originMoved |= originTool && leftPress(name);
            const int32_t now = DrawingStep[d];
            log.push_back(std::to_string(i) + ": " + name + " (generation " + std::to_string(before) + " -> " +
                          std::to_string(now) + ")" + trace);
            const bool undoRedo = name == "undo" || name == "redo";
            // The first view of the faces: what the model kept was taken without it.
            const bool firstView = facesViewed && !viewedBefore;
            viewedBefore = facesViewed;
            // A cut-out window's cut let go of (another tool chosen) is taken
            // back for good: its generation goes, and what the step made next
            // comes in its place.
            const bool letGo = !undoRedo && goneForGood(cutPieces);
            const int32_t below = letGo ? before - 1 : before;
            if (letGo || (!undoRedo && now > below))
                stampNumbers.erase(stampNumbers.upper_bound(below), stampNumbers.end());
            if (!undoRedo && now > below) {
                // A stamp placed by another step: a click or a window while the stamp tool is chosen.
                if (madeStamps.empty() && StampCounter != numberBefore) madeStamps[now] = {numberBefore, StampCounter};
                // Kept also where the model is rebased below: an undo still gives their numbers back.
                stampNumbers.merge(madeStamps);
            }
            if (originMoved || leftConverted || firstView) {
                originMoved = leftConverted = false;
                model.rebase(now, snapshot());
                continue;
            }
            if (letGo) model.forgetAbove(below);
            if (!undoRedo && now > below) {
                model.newGeneration(below, now, snapshot());
                if (!screenHolds(seed, i, name)) return false;
                continue;
            }
            // A left press cuts the redo branch off, generation or not.
            const bool cut = leftPress(name) && leftPressed;
            if (cut) model.forgetAbove(now);
            if (const int32_t g = std::exchange(undoneInDialog, 0); g > now) model.undoneUnseen(now, g);
            // An edit command's own undo takes its generation back for good. An
            // undo that stepped over empty generations down to generation 1
            // took nothing back and counts no redo step: what an earlier undo
            // took stays for redo, which climbs over the empty ones.
            const bool forGood = name == "undo" && now < before && RedoCount <= redoBefore &&
                                 !(now == 1 && difference(model.at(before), snapshot()).empty());
            if (forGood) model.forgetAbove(now);
            if (cut || forGood) stampNumbers.erase(stampNumbers.upper_bound(now), stampNumbers.end());
            if (undoRedo && !stampNumbersFollow(numberBefore, before, now)) {
                ADD_FAILURE() << "seed " << seed << ", step " << i << " (" << name << "): the next stamp's number "
                              << int(StampCounter) + 1 << history();
                return false;
            }
            if (!model.learn(now, snapshot())) {
                const std::string diff = difference(model.at(now), snapshot());
                if (!diff.empty()) {
                    ADD_FAILURE() << "seed " << seed << ", step " << i << " (" << name << "):\n" << diff << history();
                    return false;
                }
            }
            if (!screenHolds(seed, i, name)) return false;
        }
        if (fromEnvironment("QELVRA_UNDO_MODEL_LOG", 0)) std::fputs(history().c_str(), stderr);
        return true;
    }
};

// A few fixed seeds in CI; QELVRA_UNDO_MODEL_SEEDS=n runs seeds 1 to n and
// QELVRA_UNDO_MODEL_STEPS=m that many steps each, for a longer run.
std::vector<unsigned> modelSeeds() {
    std::vector<unsigned> seeds;
    for (unsigned s = 1; s <= fromEnvironment("QELVRA_UNDO_MODEL_SEEDS", 4); ++s) seeds.push_back(s);
    return seeds;
}

}  // namespace

TEST_P(UndoModelRun, EveryUndoAndRedoGivesBackTheDrawingOfItsGeneration) {
    EXPECT_TRUE(run(GetParam(), int(fromEnvironment("QELVRA_UNDO_MODEL_STEPS", 250))));
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoModelRun, ::testing::ValuesIn(modelSeeds()));

TEST(UndoModelGestures, EveryToolOfTheTableHasAGesture) {
    std::set<int32_t> played;
    for (const Gesture& g : gestures) EXPECT_TRUE(played.insert(g.mode).second) << "tool " << g.mode << " twice";
    for (int32_t mode = 0; mode < ToolModeCount; ++mode) {
        const ToolTableRow& row = ToolRow(mode);
        if (row.arm || row.start.flags) EXPECT_TRUE(played.count(mode)) << "tool " << mode << " has no gesture";
    }
}

// ---- the named click sequences -------------------------------------------------

namespace {

class UndoSequences : public UndoModel {
public:
    // A rectangle (generation 2) and a line (generation 3), drawn as the user does.
    void rectangleAndLine() {
        const int32_t step = BeginDrawingOperation();
        const int32_t shape = ++DrawingShapeCounter[d];
        const float corners[5][2] = {{100, 100}, {200, 100}, {200, 180}, {100, 180}, {100, 100}};
        for (int i = 0; i < 4; ++i) {
            TDrawEntity& t = entityTemplate(ekLine, step);
            t.X1 = corners[i][0], t.Y1 = corners[i][1], t.X2 = corners[i + 1][0], t.Y2 = corners[i + 1][1];
            t.ShapeNo = shape;
            t.Colour = 0x0000FF;
            t.LineType = t.Width = 1;
            t.BrushStyle = 2;
            t.Text = " ";
            t.DrawState = -1;
            AddEntityFromTemplate();
        }
        w->ImageDraw2();
        line(300, 250, 400, 300);
    }
    int liveCount() const {
        int n = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) n += EntityLive(e.Step, d);
        return n;
    }
    // The rectangle's top side picked to bend, an undo, then the bend's third click.
    void bendAfterUndo(int x, int y) {
        command(ecMakeCurved);
        click(Qt::LeftButton, 150, 100);
        undo();
        moveTo(x, y + 10);
        click(Qt::LeftButton, x, y);
    }
    TDrawEntity* lineAt(float x1, float y1) const {
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.X1 == x1 && e.Y1 == y1) return &e;
        return nullptr;
    }
};

struct Sequence {
    const char* name;
    std::function<void(UndoSequences&)> clicks;   // after the rectangle (2) and the line (3)
    int liveAfter;                                 // live entities afterwards
    std::function<void(UndoSequences&)> check;
};

}  // namespace

namespace {

const Sequence sequences[] = {
    {"a whole-shape pick, deselected, then undo takes the line only",
     [](UndoSequences& s) {
         auto& t = s;
         t.command(ecMove);
         t.click(Qt::LeftButton, 150, 100);   // one side: the rectangle is picked whole
         t.click(Qt::LeftButton, 150, 100);   // and let go
         t.undo();
     },
     4, nullptr},
    {"a whole-shape pick, another tool, then undo takes the line only",
     [](UndoSequences& s) {
         auto& t = s;
         t.command(ecDelete);
         t.click(Qt::LeftButton, 200, 140);
         t.palette(tmLine);
         t.moveTo(50, 50);
         t.undo();
     },
     4, nullptr},
    {"move, another tool, undo brings the moved entity back",
     [](UndoSequences& s) {
         auto& t = s;
         t.command(ecMove);
         t.click(Qt::LeftButton, 350, 275);
         t.click(Qt::RightButton, 300, 250);
         t.moveTo(320, 260);
         t.click(Qt::LeftButton, 320, 200);
         t.palette(tmLine);
         t.moveTo(50, 50);
         t.undo();
     },
     5, [](UndoSequences& s) { EXPECT_NE(s.lineAt(300, 250), nullptr); }},
    {"move one, move another, undo three times brings both back",
     [](UndoSequences& s) {
         auto& t = s;
         t.command(ecMove);
         t.click(Qt::LeftButton, 350, 275);
         t.click(Qt::RightButton, 300, 250);
         t.moveTo(320, 260);
         t.click(Qt::LeftButton, 300, 330);
         t.click(Qt::LeftButton, 150, 100);
         t.click(Qt::RightButton, 100, 100);
         t.moveTo(110, 110);
         t.click(Qt::LeftButton, 120, 60);
         t.undo();
         t.undo();
         t.undo();
     },
     5,
     [](UndoSequences& s) {
         auto& t = s;
         EXPECT_NE(t.lineAt(300, 250), nullptr);
         EXPECT_NE(t.lineAt(100, 100), nullptr);
     }},
    {"division of two lines, another tool, undo and redo",
     [](UndoSequences& s) {
         auto& t = s;
         t.command(ecDivideLine);
         MenuForm(bunkatuDlg, false, t.w);
         t.click(Qt::LeftButton, 150, 100);
         t.click(Qt::LeftButton, 350, 275);
         ASSERT_TRUE(bunkatuDlg->isVisible());
         bunkatuDlg->Edit1->setText("3");
         bunkatuDlg->CheckBox1->setChecked(false);
         bunkatuDlg->OKBtnClick();
         t.palette(tmLine);
         t.moveTo(50, 50);
         t.undo();
         EXPECT_EQ(t.liveCount(), 5);
         t.redo();
     },
     7, nullptr},
    // An undo while the bend waits for its third point cancels the pick, and
    // only that: the line goes back to its own colour and the step before
    // stays. The bend's wait goes with the pick: the third click bends nothing.
    {"a line picked to bend, undo, then the bend's third click",
     [](UndoSequences& s) { s.bendAfterUndo(150, 60); },
     5,
     [](UndoSequences& s) {
         int arcs = 0;
         for (const TDrawEntity& e : EntitiesOf(DrawingEntities[s.d]))
             if (EntityLive(e.Step, s.d) && s.lineAt(300, 250) != &e) {
                 EXPECT_EQ(e.Colour, 0x0000FFu);
                 arcs += e.Kind == ekArc;
             }
         EXPECT_EQ(arcs, 0);
     }},
    {"a line picked to bend, undo, then a third click on its own line",
     [](UndoSequences& s) { s.bendAfterUndo(250, 100); },
     5,
     [](UndoSequences& s) {
         const TDrawEntity* side = s.lineAt(100, 100);
         ASSERT_NE(side, nullptr);
         EXPECT_EQ(side->Kind, ekLine);
         EXPECT_EQ(side->Colour, 0x0000FFu);
     }},
    {"a line picked for a new vertex, then undo cancels the pick only",
     [](UndoSequences& s) {
         s.command(ecAddVertex);
         s.click(Qt::LeftButton, 150, 100);
         s.undo();
     },
     5,
     [](UndoSequences& s) {
         const TDrawEntity* side = s.lineAt(100, 100);
         ASSERT_NE(side, nullptr);
         EXPECT_EQ(side->Colour, 0x0000FFu);
     }},
    // The pick lays its hatch over the face afresh: filled from its last
    // edge's points alone, the face moved its picture onto that edge.
    {"a window picks a picture-filled hexagon drawn outlined, its picture keeps its place",
     [](UndoSequences& s) {
         auto& t = s;
         static TBitmap picture;
         picture.SetSize(8, 8);
         FillMode = 1;
         FillBitmap = &picture;
         t.palette(tmHexagon);
         t.click(Qt::LeftButton, 427, 340);
         t.moveTo(447, 355);
         t.click(Qt::LeftButton, 472, 334);
         FillMode = 0;
         FillBitmap = nullptr;
         // Its edges' colour changed for the layer: the face keeps its picture and gets an outline.
         t.w->Layer2Click();
         BatchLineColor = 0x00FF00;
         BatchLineColorSet = 1;
         LayerDlg->SpeedButton1->click();
         LayerDlg->LBoxClick(MiniatureBoxOf(CurrentGroup, CurrentLayer, PageView != 0, LayerDlg->ListedPage()));
         LayerDlg->CancelBtnClick();
         const Snapshot before = t.snapshot();
         ASSERT_EQ(before.bitmaps.size(), 1u);
         // A corner between pixels: a box read back from the pixels would differ.
         ASSERT_NE(before.bitmaps[0].Y1, std::round(before.bitmaps[0].Y1));
         t.command(ecRotateMove);
         t.drag(Qt::LeftButton, 370, 285, 490, 395);
         EXPECT_NO_THROW(CheckScreen(t.w, {}));
         EXPECT_EQ(difference(before, t.snapshot()), "");
     },
     17, nullptr},
    {"delete, undo, undo takes the step before the delete",
     [](UndoSequences& s) {
         auto& t = s;
         t.command(ecDelete);
         t.click(Qt::LeftButton, 150, 100);
         t.click(Qt::RightButton, 50, 50);
         t.undo();   // the rectangle back, in its own generation
         t.undo();   // the line goes
     },
     4,
     [](UndoSequences& s) {
         const TDrawEntity* side = s.lineAt(100, 100);
         ASSERT_NE(side, nullptr);
         EXPECT_EQ(side->Step, 2);
     }},
    {"delete, undo, redo deletes again",
     [](UndoSequences& s) {
         auto& t = s;
         t.command(ecDelete);
         t.click(Qt::LeftButton, 350, 275);
         t.click(Qt::RightButton, 50, 50);
         t.palette(tmLine);
         t.moveTo(50, 50);
         t.undo();
         t.redo();
     },
     4, nullptr},
    {"partial delete, another tool, undo gives the cut side back whole",
     [](UndoSequences& s) {
         auto& t = s;
         t.command(ecPartDelete);
         t.click(Qt::LeftButton, 150, 100);
         t.click(Qt::LeftButton, 120, 100);
         t.click(Qt::LeftButton, 170, 100);
         t.palette(tmLine);
         t.moveTo(50, 50);
         t.undo();
     },
     5,
     [](UndoSequences& s) {
         const TDrawEntity* side = s.lineAt(100, 100);
         ASSERT_NE(side, nullptr);
         EXPECT_EQ(side->X2, 200);
     }},
};

class Named : public UndoSequences, public ::testing::WithParamInterface<Sequence> {};

}  // namespace

TEST_P(Named, NoEntityIsLost) {
    const Sequence& c = GetParam();
    SCOPED_TRACE(c.name);
    rectangleAndLine();
    ASSERT_EQ(DrawingStep[d], 3);
    ASSERT_EQ(liveCount(), 5);
    c.clicks(*this);
    EXPECT_EQ(liveCount(), c.liveAfter);
    if (c.check) c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Named, ::testing::ValuesIn(sequences));

// A right press confirms nothing when nothing is selected, so the carry-out
// books nothing: no generation, no lost redo step, no changed mark.
TEST_F(UndoSequences, ARightPressWithNothingSelectedBooksNothing) {
    const struct {
        const char* name;
        std::function<void(UndoSequences&)> before;
    } cases[] = {
        {"after a click on empty paper", [](UndoSequences& s) { s.click(Qt::LeftButton, 550, 50); }},
        {"after a command that had selected something",
         [](UndoSequences& s) {
             auto& t = s;
             t.command(ecMove);
             t.click(Qt::LeftButton, 150, 100);
             t.command(ecDelete);
             t.moveTo(50, 50);
         }},
    };
    rectangleAndLine();
    undo();   // one redo step to keep
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        command(ecDelete);
        moveTo(40, 40);
        c.before(*this);
        const int32_t step = DrawingStep[d], redo = RedoCount;
        DrawingModified[d] = 0;
        click(Qt::RightButton, 550, 50);
        EXPECT_EQ(DrawingStep[d], step);
        EXPECT_EQ(RedoCount, redo);
        EXPECT_EQ(DrawingModified[d], 0);
        EXPECT_EQ(liveCount(), 4);
    }
}

// The hatch dialog between drawing steps, from the palette and from the menu,
// changes settings only: the line drawn before it is still the step an undo
// takes back and a redo gives again.
TEST_F(UndoSequences, TheHatchDialogBetweenStepsChangesSettingsOnly) {
    rectangleAndLine();
    const Snapshot drawn = snapshot();
    for (bool byPalette : {true, false}) hatchDialogThen(byPalette);
    undo();
    EXPECT_EQ(DrawingStep[d], 2);
    redo();
    EXPECT_EQ(difference(drawn, snapshot()), "");
    EXPECT_NO_THROW(CheckScreen(w, {}));
}

// The incremental draw rings a circular gradation ellipse on an even
// diameter, a repaint on the unrounded one: the walk's screen check spares
// those rings, and nothing outside them.
TEST_F(UndoSequences, TheScreenCheckSparesTheRingsOfACircularGradationEllipseAlone) {
    rectangleAndLine();
    ASSERT_NO_THROW(CheckScreen(w, {}));
    FillMode = 4;
    chooseByHand(tmThreePointEllipse);
    // A diameter of 117 pixels: the incremental draw rings it on 116.
    click(Qt::LeftButton, 200, 150);
    moveTo(230, 150);
    click(Qt::LeftButton, 317, 150);
    moveTo(258, 130);
    click(Qt::LeftButton, 258, 120);
    ASSERT_THROW(CheckScreen(w, {}), PlayError);
    TCanvas& back = *w->BackImage->Canvas();
    const int x = OffsetX() + 20, y = OffsetY() + 20;   // far from the ellipse
    const TColor kept = back.Pixels(x, y);
    back.SetPixels(x, y, kept ^ 0xFFFFFF);
    EXPECT_FALSE(onlyRoundGradationsDiffer());
    back.SetPixels(x, y, kept);
    EXPECT_TRUE(onlyRoundGradationsDiffer());
    EXPECT_NO_THROW(CheckScreen(w, {}));
}

// The 3D switch tags flat entities as drawn in 2D; a filled elliptical arc of
// a closed figure keeps its turn in Text, which neither the tag nor leaving
// 3D may change, and both draws turn it alike.
TEST_F(UndoSequences, TheThreeDSwitchKeepsTextsThatHoldData) {
    TDrawEntity& arc = entityTemplate(ekFilledEllipticalArc, 1);
    arc.PolyIndex = 2;
    arc.Text = "30000";
    arc.X1 = 200, arc.Y1 = 200, arc.X2 = 80, arc.Y2 = 0.5f, arc.Z1 = 0, arc.Z2 = 180;
    TDrawEntity* edge = AddEntityFromTemplate();
    TDrawEntity& plain = entityTemplate(ekLine, 1);
    plain.Text = "heimen";
    TDrawEntity* line = AddEntityFromTemplate();
    ASSERT_NE(ToolDlg2, nullptr);
    ToolDlg2->ToggleD3Mode();
    EXPECT_EQ(edge->Text, "30000");
    EXPECT_EQ(line->Text, "2d");
    ToolDlg2->ToggleD3Mode();
    EXPECT_EQ(edge->Text, "30000");
    EXPECT_EQ(line->Text, "heimen") << "leaving 3D gives back what the tag replaced";
}

// The text tool is put in hand by its dialog's OK, after the start: the view
// the boundary fill drew without its grid and corner mark is drawn again then,
// before any pointer move.
TEST_F(UndoSequences, TheTextToolAfterTheBoundaryFillGivesTheViewItsMarksBack) {
    chooseByHand(tmBoundaryFill);
    moveTo(150, 100);
    EXPECT_NO_THROW(CheckScreen(w, {}));
    palette(tmTextPlacement);
    TextDlg->ComboBox1->setEditText("ab");
    TextDlg->TextBtnOKClick();
    ASSERT_EQ(ToolMode, tmTextPlacement);
    EXPECT_NO_THROW(CheckScreen(w, {}));
}

// Fills of each kind, hollow last: one undo takes each back whole, picture
// item and all, and the pointer moving between undo and redo keeps the redo.
TEST_F(UndoSequences, EachFillIsOneStepThatPointerMovesLeaveRedoable) {
    rectangleAndLine();
    line(130, 120, 170, 120), line(170, 120, 170, 160), line(170, 160, 130, 160), line(130, 160, 130, 120);
    chooseByHand(tmBoundaryFill);
    const struct {
        uint8_t mode, hollow;
    } fills[] = {{0, 0}, {1, 0}, {3, 0}, {0, 1}};
    for (const auto& f : fills) {
        SCOPED_TRACE(std::to_string(f.mode) + (f.hollow ? " hollow" : ""));
        FillMode = f.mode;
        PaintHollow = f.hollow;
        moveTo(115, 170);
        const Snapshot before = snapshot();
        const int32_t step = DrawingStep[d];
        click(Qt::LeftButton, 110, 110);
        ASSERT_EQ(DrawingStep[d], step + 1);
        const Snapshot after = snapshot();
        EXPECT_EQ(after.bitmaps.size(), before.bitmaps.size() + (f.mode == 1 ? 1 : 0));
        EXPECT_NO_THROW(CheckScreen(w, {}));
        undo();
        EXPECT_EQ(difference(before, snapshot()), "");
        moveTo(300, 200);
        moveTo(120, 130);
        EXPECT_NO_THROW(CheckScreen(w, {}));
        redo();
        EXPECT_EQ(difference(after, snapshot()), "");
        EXPECT_NO_THROW(CheckScreen(w, {}));
        // The next fill reads the area as drawn: gone again, the figure leaves it white.
        undo();
    }
}

// The triangle-area table's second phase sets every text in the default face:
// the view shows the texts so as soon as the base is picked.
TEST_F(UndoSequences, TheTriangleAreaBasePickShowsTheTextsInTheDefaultFace) {
    fixtureDrawing();
    StartTool(TriangleAreaStart);
    moveTo(150, 100);
    click(Qt::LeftButton, 150, 100);
    ASSERT_EQ(ToolMode, tmTriangleAreaTable);
    EXPECT_NO_THROW(CheckScreen(w, {}));
}

// Stamps with Ctrl and Alt between two lines: after each undo and each redo
// the next stamp shows the number that follows the stamps still standing.
TEST_F(UndoSequences, TheNextStampsNumberFollowsEveryUndoAndRedo) {
    line(100, 300, 200, 300);
    palette(tmStamp);
    moveTo(100, 100);
    click(Qt::LeftButton, 100, 100);   // the first click starts the series
    const TShiftState keys[] = {{}, {}, ssCtrl, ssAlt};
    int x = 100;
    for (const TShiftState k : keys) {
        moveTo(x += 40, 100);
        press(Qt::LeftButton, x, 100, k);
        release(Qt::LeftButton, x, 100, k);
    }
    ASSERT_EQ(StampCounter, 1);
    line(100, 350, 200, 350);
    // The number after each undo from the top, down to before the first line.
    const int afterUndo[] = {1, 1, 2, 1, 0, 0};
    for (const int n : afterUndo) {
        undo();
        EXPECT_EQ(StampCounter, n) << "generation " << DrawingStep[d];
    }
    const int afterRedo[] = {0, 1, 2, 1, 1, 1};
    for (const int n : afterRedo) {
        redo();
        EXPECT_EQ(StampCounter, n) << "generation " << DrawingStep[d];
    }
}
