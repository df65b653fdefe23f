// Probe commands that open and save drawings through the File menu's open and
// Save As paths, choosing the format by extension: dump a drawing as text,
// convert it to another file.
#include <cstdio>
#include <iostream>
#include <string>
#include <QApplication>
#include "state/appstate.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "state/env_settings.h"
#include "exchange/exchange_settings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/probe/probe.h"

// Nine significant digits tell any two float values apart, so a changed coordinate always shows in
// the dump: 0.1f prints as 0.100000001, while 1200 stays 1200. A double may lose its last digits.
std::string DumpFloat(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// Tabs separate the dump's columns and a newline ends a record, so neither may appear raw in a
// text. The backslash is doubled so that a typed backslash followed by n stays distinct from a
// real line break.
std::string DumpEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

// Each record of list whose generation is live in slot d.
template <typename T, typename F> void forEachLive(TDList* list, uint8_t d, F f) {
    // The list can also hold records that are not live in the slot; EntityLive decides from the
    // record's Step, and those records are passed over.
    for (T& r : RecordsOf<T>(list))
        if (EntityLive(r.Step, d)) f(r);
}

}  // namespace

void DumpSlot(uint8_t d, std::ostream& os) {
    // The counts stand in the header line, ahead of the records, so each list is walked once to
    // count and again to print. Both walks use the same live test, which keeps the counts equal to
    // the lines that follow.
    int entities = 0, bitmaps = 0, metafiles = 0;
    forEachLive<TDrawEntity>(DrawingEntities[d], d, [&](const TDrawEntity&) { ++entities; });
    forEachLive<TBitmapItem>(DrawingBitmaps[d], d, [&](const TBitmapItem&) { ++bitmaps; });
    forEachLive<TMetafileItem>(DrawingMetafiles[d], d, [&](const TMetafileItem&) { ++metafiles; });
    os << "paper " << DumpFloat(DrawingPaperWidth[d]) << " " << DumpFloat(DrawingPaperHeight[d]) << " scale "
       << DumpFloat(DrawingScale[d]) << " step " << DrawingStep[d] << " entities " << entities << " bitmaps "
       << bitmaps << " metafiles " << metafiles << "\n";
    forEachLive<TDrawEntity>(DrawingEntities[d], d, [&](const TDrawEntity& e) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "0x%08X", unsigned(e.Colour));
        // An entity line has 19 columns: twelve attributes, six coordinates and the text. It opens
        // with the kind as a number, whereas picture lines open with a word. int() keeps
        // byte-sized fields from printing as characters.
        os << int(e.Kind) << '\t' << int(e.Group) << '\t' << int(e.Layer) << '\t' << colour << '\t'
           << e.LineType << '\t' << int(e.Width) << '\t' << e.FillColour << '\t' << e.BrushStyle << '\t'
           << e.Pattern << '\t' << e.DrawMode << '\t' << e.PolyIndex << '\t' << e.ShapeNo;
        for (float v : {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2}) os << '\t' << DumpFloat(v);
        os << '\t' << DumpEscape(e.Text) << "\n";
    });
    forEachLive<TBitmapItem>(DrawingBitmaps[d], d, [&](const TBitmapItem& b) {
        os << "bitmap\t" << int(b.Group) << '\t' << int(b.Layer) << '\t' << int(b.TileMode);
        for (float v : {b.X1, b.Y1, b.X2, b.Y2}) os << '\t' << DumpFloat(v);
        os << '\t' << b.Bitmap.Width() << "x" << b.Bitmap.Height() << "\n";
    });
    forEachLive<TMetafileItem>(DrawingMetafiles[d], d, [&](const TMetafileItem& m) {
        os << "metafile\t" << int(m.Group) << '\t' << int(m.Layer) << '\t' << int(m.TileMode);
        for (float v : {m.X1, m.Y1, m.X2, m.Y2}) os << '\t' << DumpFloat(v);
        os << "\n";
    });
}

// Sets slot only when it returns true; on failure the caller's value is untouched.
bool ProbeOpenDrawing(const std::string& file, uint8_t& slot) {
    const std::string path = AbsolutePath(file);
    const int before = MainForm->MDIChildCount();
    const auto format = FormatOfExtension(path);
    // The empty case is tested first, because *format may be read only when the extension gave a
    // format.
    if (!format || !HasReader(*format)) {
        std::cerr << "ファイルを開けません。\n" << path << "\n";
        return false;
    }
    MainForm->OpenDrawingFiles({path}, *format);   // the reader reports its own failures
    QApplication::processEvents();
    // The reader's outcome is judged by the window count: exactly one more window means the
    // drawing opened.
    if (MainForm->MDIChildCount() != before + 1) {
        // Refusals that the program shows in the status bar go to stderr here.
        if (!StatusText().empty()) std::cerr << StatusText() << "\n";
        return false;
    }
    slot = CurrentDrawing;
    return true;
}

namespace {

// The settings the probe does not read from a file: "--dxfpoly" and
// "--dwgconverter PROGRAM". True when argv[i] was one (i moves past its value).
bool settingOption(int argc, char** argv, int& i, bool& bad) {
    // The argument after --dwgconverter is taken whatever it looks like, so "--dwgconverter
    // --dxfpoly" names a program "--dxfpoly". With nothing after it, bad is set and the result is
    // still true, so that the caller does not take the option for a file name; the caller must
    // check bad after its loop.
    const std::string a = argv[i];
    if (a == "--dxfpoly") {
        // Set while arguments are parsed, hence before any drawing is opened, so the option works
        // the same before or after the file names.
        DxfPolyline = 1;
        return true;
    }
    if (a != "--dwgconverter") return false;
    if (i + 1 >= argc) bad = true;
    else dwgconverter = argv[++i];
    return true;
}

}  // namespace

int ProbeDump(int argc, char** argv) {
    std::string in;
    bool bad = false;
    for (int i = 0; i < argc; ++i) {
        if (settingOption(argc, argv, i, bad)) continue;
        // An empty name means none was given yet; a second one is an error.
        if (!in.empty()) return ProbeUsageError();
        in = argv[i];
    }
    if (bad || in.empty()) return ProbeUsageError();
    uint8_t d = 0;
    if (!ProbeOpenDrawing(in, d)) return 1;
    DumpSlot(d, std::cout);
    return 0;
}

int ProbeConvert(int argc, char** argv) {
    std::string in, out;
    bool bad = false;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (settingOption(argc, argv, i, bad)) continue;
        if (a == "--compact") SaveCompactForm = 1;
        else if (in.empty()) in = a;
        else if (out.empty()) out = a;
        else return ProbeUsageError();
    }
    // Testing out is enough: it is filled only once in has a value.
    if (bad || out.empty()) return ProbeUsageError();
    uint8_t d = 0;
    if (!ProbeOpenDrawing(in, d)) return 1;
    // Saves whichever drawing is active, which relies on the open just above having succeeded.
    return ProbeSaveActiveAs(out);
}

int ProbeSaveActiveAs(const std::string& out) {
    const std::string target = AbsolutePath(out);
    if (const auto format = FormatOfExtension(target))
        return MainForm->SaveActiveDrawingAs(target, *format) ? 0 : 1;
    std::cerr << "この形式では保存できません。\n" << out << "\n";
    return 1;
}
