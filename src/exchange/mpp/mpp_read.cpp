// The MPP reader: the columns, the record starts and text slots, then one
// entity a record on a landscape paper as wide as the lines reach.
#include "exchange/mpp/mpp_read.h"

#include <cmath>
#include "exchange/jww/archive.h"
#include "exchange/mpp/jis.h"
#include "exchange/read_drawing.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

// Whether a word of column c belongs to the record of the slot before, by that record's kind.
bool extends(int c, int kindBefore) {
    // A text keeps its angle in the next slot's column 5, a circle its start and end angles in the
    // next slot's columns 6 and 7.
    switch (c) {
    case 5: return kindBefore == MppSingleByteText || kindBefore == MppDoubleByteText;
    case 6: return kindBefore == MppCircle || kindBefore == MppSingleByteText || kindBefore == MppDoubleByteText;
    case 7: return kindBefore == MppCircle;
    default: return false;
    }
}

// The character slots of the text at slot i: the most whose last one starts
// no record and which the count needs; one for a short count; none else.
int characterSlots(const MppSlots& s, int64_t i) {
    const int count = s.at(6, i);
    // With a count of 14, m = 3 is the first to pass 14 > 12, and slot i + 4 must start no record.
    // If it does, m = 2 is tried with slot i + 3, and if that fails too the text has no
    // characters. Slots past the end have kind 0 and stop nothing.
    for (int m = s.kind(i) == MppSingleByteText ? 7 : 6; m >= 2; --m)
        if (count > 6 * (m - 1) && s.kind(i + 1 + m) == 0) return m;
    return count <= 6 ? 1 : 0;
}

TColor colourOfCode(int code) {
    static constexpr TColor colours[] = {0xFF0000, 0x0000F7, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x00FFFF, 0x000000};
    // A code outside 1 to 7 gets the colour of code 6.
    return code >= 1 && code <= 7 ? colours[code - 1] : 0x00FFFF;
}

int32_t lineTypeOfCode(int code) {
    static constexpr int32_t types[] = {1, 1, 3, 4, 4, 2, 2, 5, 5, 3};
    return code >= 0 && code <= 9 ? types[code] : 1;
}

// The state of one read. paper() has to run before the record methods, because they shift by the
// minX and y0 it sets. The file and the context are held by reference and must outlive the reader.
// Copying is barred because two destructors would free one list.
struct Reader {
    Reader(const MppSlots& file, const FileContext& c) : s(file), context(c) {}
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    // After the handover out is nullptr; when an exception ends the read earlier, the records made
    // so far are freed here.
    ~Reader() { FreeEntityList(out); }

    const MppSlots& s;
    const FileContext& context;
    long double minX = 0, maxX = 0, y0 = 0;
    float paperWidth = 0, paperHeight = 0;
    int lines = 0, circles = 0, texts = 0, progress = 0;
    int32_t shapeNo = 0;
    // Fields a record does not set carry what the record before left.
    TDrawEntity tpl;
    TDList* out = TDList::Init();

    std::string caption() const {
        return "線 " + std::to_string(lines) + "  円 " + std::to_string(circles) + "  文字 " + std::to_string(texts);
    }
    void showProgress() const {
        if (context.Progress) context.Progress("しばらくお待ちください。", caption());
    }
    // Lines and texts share one step counter, so 60 lines and 40 texts make one report. Circles
    // report one by one and leave it alone.
    void countLineOrText(int& counter) {
        ++counter;
        if (++progress == 100) {
            progress = 0;
            showProgress();
        }
    }
    void paper();
    void line(int64_t i);
    void circle(int64_t i);
    void text(int64_t i);
};

// The lines' extent, from x = 0 of the file unless slot 1 is a line itself.
void Reader::paper() {
    if (s.kind(1) == MppLine) minX = maxX = s.at(4, 1);
    auto reach = [&](long double v) {
        if (v <= minX) minX = v;
        if (v >= maxX) maxX = v;
    };
    const int64_t n = int64_t(s.count());
    for (int64_t p = 1; p <= n; ++p)
        if (s.kind(p) == MppLine) reach(s.at(4, p));
    // Where the record before owns the column 6 word, the line's own slot reads 0, which is no
    // coordinate to widen the paper by.
    for (int64_t p = 1; p <= n; ++p)
        if (s.kind(p) == MppLine && !extends(6, s.kind(p - 1))) reach(s.at(6, p));
    minX = float(minX), maxX = float(maxX);
    const long double u = context.Scale;
    paperWidth = float((maxX - minX) / u);
    // Lines from x = -10000 to 32000 at scale 100 give a paper 420 wide and 296.98 high.
    paperHeight = float(paperWidth / std::sqrt(2.0L));
    // No extent leaves nothing for the window to fit.
    if (!(paperWidth > 0) || !std::isfinite(paperWidth) || !(paperHeight > 0)) paperWidth = 420, paperHeight = 297;
    // Set after the fallback, so that it fits the paper really used. It is in file units, and a
    // record's y of 0 lands at this height.
    y0 = paperHeight * u;
}

void Reader::line(int64_t i) {
    countLineOrText(lines);
    const int16_t attribute = s.at(3, i);
    tpl.Kind = ekLine;
    // The high part is the colour and the low part the line type: 0x0302 gives colour code 3 and
    // line type code 2. A negative word leaves a colour code of 0 or less and a type code of 0 or
    // less, which both tables answer with a default.
    tpl.Colour = colourOfCode(attribute / 256);
    tpl.LineType = lineTypeOfCode(attribute % 256);
    tpl.Width = 1;
    tpl.FillColour = 0;
    tpl.Text.clear();
    tpl.X1 = float(s.at(4, i) - minX), tpl.Y1 = float(y0 + s.at(5, i));
    tpl.X2 = float(s.at(6, i) - minX), tpl.Y2 = float(y0 + s.at(7, i));
    tpl.Z1 = tpl.Z2 = 0;
}

void Reader::circle(int64_t i) {
    ++circles;
    const int16_t attribute = s.at(3, i);
    tpl.Colour = colourOfCode(attribute / 256);
    tpl.LineType = lineTypeOfCode(attribute % 256);
    tpl.Width = 1;
    tpl.FillColour = 0;
    tpl.Text.clear();
    const long double cx = s.at(4, i) - minX, cy = y0 + s.at(5, i), r = s.at(6, i);
    // The angles are hundredths of a degree and must be read unsigned: 36000 does not fit an
    // int16_t and would come out as -29536.
    const long double start = uint16_t(s.extensionOf(6, i)) / 100.0L, end = uint16_t(s.extensionOf(7, i)) / 100.0L;
    if (end - start == 360) {
        tpl.Kind = ekCircle;
        tpl.BrushStyle = 2;
        // A full circle is kept as the corners of its box, so centre (100, 200) and radius 50 give
        // (50, 150) and (150, 250). An arc keeps its centre, the radius in X2 and the angles in Z1
        // and Z2.
        tpl.X1 = float(cx - r), tpl.Y1 = float(cy - r), tpl.X2 = float(cx + r), tpl.Y2 = float(cy + r);
        tpl.Z1 = tpl.Z2 = 0;
    } else {
        tpl.Kind = ekArc;
        tpl.X1 = float(cx), tpl.Y1 = float(cy), tpl.X2 = float(r);
        tpl.Z1 = float(start), tpl.Z2 = float(end);
    }
    showProgress();
}

void Reader::text(int64_t i) {
    countLineOrText(texts);
    const std::string bytes = MppTextBytes(s, i);
    // The size stands in the record's second slot, not in the one that starts it.
    const long double size = s.at(3, i + 1);
    tpl.Kind = ekText;
    tpl.Colour = colourOfCode(s.at(3, i) / 256);
    // For a text this field holds ten times the size, Width the font's index and Pattern the angle
    // in whole degrees.
    tpl.LineType = int32_t(size * 10);
    const int font = context.Read.SelectedFont;
    tpl.Width = uint8_t(font < 0 || font > 255 ? 255 : font);
    tpl.Pattern = int32_t(std::nearbyint(uint16_t(s.extensionOf(5, i)) / 100.0L));
    // The text stops at the first zero byte; a zero word gives one in both kinds of text.
    tpl.Text = SjisToUtf8(std::string_view(bytes).substr(0, bytes.find('\0')));
    tpl.X1 = float(s.at(4, i) - minX), tpl.Y1 = float(y0 + s.at(5, i));
    // The end counts every byte the text's slots hold, padding too.
    tpl.X2 = float(tpl.X1 + bytes.size() * size * 10 / 2), tpl.Y2 = float(tpl.Y1 - size * 10);
    tpl.Z1 = tpl.Z2 = 0;
}

FileResult refused() {
    FileResult result;
    result.Message = MppNotMppMessage;
    return result;
}

}  // namespace

std::optional<MppSlots> ReadMppSlots(std::string_view bytes) {
    if (bytes.size() < MppHeaderSize) return std::nullopt;
    JwwArchive a(bytes);
    a.seek(MppHeaderSize);
    MppSlots s;
    try {
        // The -1 is stored as well, so count() includes the terminator. Without one the loop runs
        // on until the archive throws JwwCut.
        for (int16_t w = 0; w != -1;) s.column[1].push_back(w = a.i16());
        const size_t n = s.count();
        // Six columns are still to come, 12 bytes a slot. Checking this first keeps a short file
        // from having the columns allocated for it.
        if (a.left() / 12 < n) return std::nullopt;
        s.kinds.reserve(n);
        for (int16_t word : s.column[1]) {
            // The high byte is the kind; a negative word, the terminator among them, starts
            // nothing. The kinds must be complete before columns 5 to 7 are read, since extends()
            // asks for them.
            const int k = word < 0 ? 0 : word >> 8;
            const bool start = k == MppLine || k == MppCircle || k == MppSingleByteText || k == MppDoubleByteText;
            s.kinds.push_back(uint8_t(start ? k : 0));
        }
        for (int c = 2; c <= 4; ++c) {
            s.column[size_t(c)].resize(n);
            for (int16_t& w : s.column[size_t(c)]) w = a.i16();
        }
        for (int c = 5; c <= 7; ++c) {
            s.column[size_t(c)].assign(n, 0);
            s.extension[size_t(c)].assign(n, 0);
            for (size_t p = 1; p <= n; ++p) {
                const int16_t w = a.i16();
                // For a circle at slot 4, the column 6 word of slot 5 goes to index 3, where
                // extensionOf(6, 4) finds it. Slot 1 never gets here, as slot 0 has kind 0, so p -
                // 2 stays in range.
                if (extends(c, s.kind(int64_t(p) - 1))) s.extension[size_t(c)][p - 2] = w;
                else s.column[size_t(c)][p - 1] = w;
            }
        }
    } catch (const JwwCut&) {
        return std::nullopt;
    }
    return s;
}

std::string MppTextBytes(const MppSlots& s, int64_t slot) {
    const bool doubleByte = s.kind(slot) == MppDoubleByteText;
    const int m = characterSlots(s, slot);
    std::string out;
    for (int k = 0; k < m; ++k)
        for (int c = 2; c <= 7; ++c) {
            // Characters run across columns 2 to 7 of a slot, then on to the next slot, starting
            // two after the record's first. Slots past the end read as 0.
            const int16_t w = s.at(c, slot + 2 + k);
            if (doubleByte) out += JIS(w);
            else out += char(uint8_t(w));
        }
    return out;
}

FileResult ReadMppBytes(std::string_view bytes, uint8_t slot, const FileContext& context) {
    const std::optional<MppSlots> file = ReadMppSlots(bytes);
    if (!file) return refused();
    Reader r(*file, context);
    r.paper();
    r.tpl.Step = 1;
    const int64_t n = int64_t(file->count());
    // A text's character slots are not jumped over; they pass as slots of kind 0.
    for (int64_t i = 1; i < n; ++i) {
        const int kind = file->kind(i);
        if (kind == 0) continue;
        const int16_t word = file->at(1, i);
        // The word 0x0213 is a line in group 1 with layer nibble 3, which becomes layer 2.
        r.tpl.Group = uint8_t(word >> 4 & 15);
        // A layer nibble of 0 names no layer; the first one takes it.
        r.tpl.Layer = uint8_t(std::max((word & 15) - 1, 0));
        r.tpl.ShapeNo = ++r.shapeNo;
        if (kind == MppLine) r.line(i);
        else if (kind == MppCircle) r.circle(i);
        else r.text(i);
        r.out->Add(TDrawEntity::Init(nullptr, r.tpl));
    }
    FileResult result;
    result.Caption = r.caption();
    r.showProgress();
    ReadDrawing v;
    v.scale = context.Scale;
    v.paperWidth = r.paperWidth;
    v.paperHeight = r.paperHeight;
    // ReadDrawing starts these at 0, which would leave the groups and layers hidden.
    v.groupScales.fill(1);
    v.groupShown.fill(1);
    for (auto& group : v.layerShown) group.fill(1);
    // The file names no layer or group: the slot keeps the names it has.
    v.layerNames = DrawingLayerNames[slot];
    v.groupNames = DrawingGroupNames[slot];
    v.shapeCounter = r.shapeNo;
    HandOverReadDrawing(slot, r.out, v);
    result.Ok = true;
    result.Read.Ok = true;
    result.Read.Values = context.Values;   // an MPP file carries none of the program's values
    result.Read.Lines = r.lines;
    result.Read.Circles = r.circles;
    result.Read.Texts = r.texts;
    return result;
}

FileResult ReadMppFile(const std::string& path, uint8_t slot, const FileContext& context) {
    std::string bytes;
    // A file that cannot be read gives the same message as one that is no MPP file.
    if (!ReadFileBytes(path, bytes)) return refused();
    return ReadMppBytes(bytes, slot, context);
}
