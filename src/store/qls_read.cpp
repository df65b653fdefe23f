// Reader of the own drawing format, all accepted versions: bytes -> slot.
// Everything is read into a staging copy first and reaches the slot only when
// the whole file was read, so a damaged file leaves no half-read drawing.
#include <algorithm>
#include <cstdlib>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <optional>
#include "store/entities.h"
#include "store/place_index.h"
#include "store/qls_bytes.h"
#include "store/qls_pictures.h"

namespace {

// Versions as numbers: 114 for "Qelvra ver1.14", 270 for "Qelvra ver2.70".
struct Version {
    int ver = 0;
    bool compact = false;

    bool hasLayerCode() const { return ver >= 240; }
    bool hasVisibility() const { return ver >= 227; }
    bool separateGroupBlock() const { return ver >= 228; }
    bool hasPrintFontColor() const { return ver >= 230; }
    bool currentRecord() const { return ver >= 226; }
    bool intCoords() const { return ver <= 228; }
    bool fillNoStored() const { return ver >= 116 && !compact; }
    bool textsTimesTen() const { return ver < 270; }
    bool clearsPlainFill() const { return ver < 260; }
    // 1.15, 1.16 and 2.25 zero what a negative flag leaves out; 1.14 keeps it.
    bool zeroesMissing() const { return ver == 115 || ver == 116 || ver == 225; }
};

constexpr std::pair<std::string_view, int> kVersions[] = {
    {"Qelvra ver1.14", 114}, {"Qelvra ver1.15", 115}, {"Qelvra ver1.16", 116}, {"Qelvra ver2.25", 225},
    {"Qelvra ver2.26", 226}, {"Qelvra ver2.27", 227}, {"Qelvra ver2.28", 228}, {"Qelvra ver2.29", 229},
    {"Qelvra ver2.30", 230}, {"Qelvra ver2.40", 240}, {"Qelvra ver2.50", 250}, {"Qelvra ver2.60", 260},
    {"Qelvra ver2.70", 270},
};
constexpr std::string_view kOldDotted[] = {
    "Qelvra ver.1.02", "Qelvra ver.1.03", "Qelvra ver.1.03B", "Qelvra ver.1.11", "Qelvra ver.1.11B", "Qelvra ver.1.12",
    "Qelvra ver.1.12B", "Qelvra ver.1.13", "Qelvra ver.1.13B", "Qelvra ver.1.14", "Qelvra ver.1.14B",
};
constexpr std::string_view kFigure[] = {"Qelvraz ver.1.03", "Qelvraz ver.1.02"};

bool parseVersion(std::string_view s, Version& v) {
    bool compact = s.size() > 2 && s.substr(s.size() - 2) == "_2";
    std::string_view base = compact ? s.substr(0, s.size() - 2) : s;
    for (auto [name, ver] : kVersions)
        if (base == name) {
            v = {ver, compact};
            return true;
        }
    return false;
}

template <size_t N> bool listed(const std::string_view (&names)[N], std::string_view s) {
    return std::find(std::begin(names), std::end(names), s) != std::end(names);
}

// Lists that free their records unless handed over to a slot.
struct OwnedList {
    TDList* list = TDList::Init();
    void (*freeList)(TDList*&);
    explicit OwnedList(void (*f)(TDList*&)) : freeList(f) {}
    ~OwnedList() {
        if (list) freeList(list);
    }
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    TDList* release() { return std::exchange(list, nullptr); }
};

// The slot's arrays as read, before they reach the slot.
struct Staging {
    float paperHeight = 0, paperWidth = 0, scale = 0;
    std::array<uint8_t, 16> groupVisible{}, groupReadOnly{};
    LayerTable<uint8_t> layerVisible{}, layerReadOnly{};
    GroupArray groupScales{};
    std::array<std::string, 16> groupNames;
    LayerTable<std::string> layerNames;
    LayerTable<uint8_t> lineTypes{};
    LayerTable<TColor> colours{};
    int32_t maxShape = 0, maxFill = 0, maxPicture = 0;
    OwnedList entities{FreeEntityList}, bitmaps{FreeBitmapItemList}, metafiles{FreeMetafileItemList};
    // The slot read into, and the index of its records made as they come;
    // it goes before the lists do.
    uint8_t slot = 0;
    std::optional<PlaceReadBuild> placeBuild;
};

// Minimum bytes of one record, for checking counts against the file.
constexpr size_t kMinOldEntity = 28, kMinEntity = 48, kMinBitmap = 44, kMinMetafile = 40;

// A new record's fields after its text, written as the words they lie in, a
// few wide stores instead of one a field: a read makes its records beyond
// the cache, where every store waits on the record's memory, and field by
// field they fill the processor's queue of stores. The words go in the
// fields' order, each field at its own bytes, little end first; the place
// stamps and the marks not given stay 0.
using FieldWords = uint32_t __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little && std::is_standard_layout_v<TDrawEntity>);
#define AT(field) offsetof(TDrawEntity, field)
static_assert(AT(Kind) == 32 && AT(Group) == 33 && AT(Layer) == 34 && AT(PlaceSlot) == 35 && AT(Colour) == 36 &&
              AT(LineType) == 40 && AT(Width) == 44 && AT(PlaceNoted) == 45 && AT(FillColour) == 48 &&
              AT(BrushStyle) == 52 && AT(WorkMark) == 56 && AT(SavedColour) == 60 && AT(Pattern) == 64 &&
              AT(DrawMode) == 68 && AT(PolyIndex) == 72 && AT(DrawState) == 76 && AT(Step) == 80 && AT(ShapeNo) == 84 &&
              AT(FillNo) == 88 && AT(X1) == 92 && AT(Y1) == 96 && AT(X2) == 100 && AT(Y2) == 104 && AT(Z1) == 108 &&
              AT(Z2) == 112 && AT(PlaceNumber) == 116 && sizeof(TDrawEntity) == 120);
#undef AT
// Kind, group, layer | colour | line type | width; fill colour | brush |
// work mark | saved colour; pattern | mode | poly index | draw state; step |
// shape | fill number | X1; Y1 | X2 | Y2 | Z1; and Z2.
[[gnu::always_inline]] inline void writeFields(TDrawEntity& e, FieldWords a, FieldWords b, FieldWords c,
                                               FieldWords d, FieldWords f, uint32_t z2) {
    auto* at = reinterpret_cast<unsigned char*>(&e) + offsetof(TDrawEntity, Kind);
    std::memcpy(at, &a, 16);
    std::memcpy(at + 16, &b, 16);
    std::memcpy(at + 32, &c, 16);
    std::memcpy(at + 48, &d, 16);
    std::memcpy(at + 64, &f, 16);
    const uint64_t last = z2;
    std::memcpy(at + 80, &last, 8);
}

// Whether a float's bits are an infinity or a NaN: or-ed over a record's
// coordinates, one test tells all of them.
constexpr bool notFinite(uint32_t bits) { return (bits & 0x7F800000) == 0x7F800000; }

class Reader {
public:
    Reader(std::string_view bytes, const QlsReadOptions& o, QlsReadResult& r) : in_(bytes), opt_(o), res_(r) {}

    void read(Staging& s) {
        res_.Version = std::string(in_.rawStr());
        if (!parseVersion(res_.Version, v_)) throw QlsFormatError("not a readable version");
        readHeader(s);
        s.entities.list->Reserve(size_t(entityCount_));
        s.placeBuild.emplace(s.slot, s.entities.list, size_t(entityCount_));
        // The version's choices are settled once, not at every field.
        if (!v_.currentRecord()) readEntities(s, [&](TDList& list) { return readOldEntity(s, list); });
        else if (v_.intCoords() && v_.compact) readEntities(s, [&](TDList& list) { return readEntity<true, true>(list); });
        else if (v_.intCoords()) readEntities(s, [&](TDList& list) { return readEntity<true, false>(list); });
        else if (v_.compact) readEntities(s, [&](TDList& list) { return readEntity<false, true>(list); });
        else readEntities(s, [&](TDList& list) { return readEntity<false, false>(list); });
        s.placeBuild->Finish();
        countKinds();
        // As the program leaves them after adding an entity, and only once the
        // whole file was read: a damaged file leaves no pointer into its records.
        if (entityCount_ > 0) {
            CurEntity = static_cast<TDrawEntity*>(s.entities.list->last->data);
            EntityTemplate = *CurEntity;
        }
        for (int32_t i = 0; i < bitmapCount_; ++i) readBitmap(s);
        for (int32_t i = 0; i < metafileCount_; ++i) readMetafile(s);
    }

private:
    QlsIn in_;
    const QlsReadOptions& opt_;
    QlsReadResult& res_;
    Version v_;
    int32_t entityCount_ = 0, bitmapCount_ = 0, metafileCount_ = 0;
    // What an old record leaves out keeps the previous record's value.
    int32_t oldPattern_ = 0, oldFillIndex_ = 0, oldE_ = 0;
    // Records read of each kind, for the caption's counts.
    std::array<int32_t, 256> kinds_{};
    // The installed font of each font number a text may give.
    std::array<uint8_t, 256> fonts_{};

    // What the counts after a record need of it, as it was made: read back
    // out of the record, each would wait on the record's stores.
    struct Made {
        uint8_t kind;
        int32_t shapeNo, fillNo;
    };

    template <typename Decode> void readEntities(Staging& s, Decode decode) {
        TDList& list = *s.entities.list;
        PlaceReadBuild& build = *s.placeBuild;
        // Kept here, not in the staging, which every byte written to a record might alias.
        int32_t maxShape = s.maxShape, maxFill = s.maxFill;
        for (int32_t i = 0, n = entityCount_; i < n; ++i) {
            const Made m = decode(list);
            ++kinds_[m.kind];
            maxShape = std::max(maxShape, m.shapeNo);
            maxFill = std::max(maxFill, m.fillNo);
            build.Added();
        }
        s.maxShape = maxShape, s.maxFill = maxFill;
    }

    void readHeader(Staging& s) {
        entityCount_ = in_.count(v_.currentRecord() ? kMinEntity : kMinOldEntity);
        bitmapCount_ = in_.count(kMinBitmap);
        metafileCount_ = in_.count(kMinMetafile);
        int32_t height = in_.i32(), width = in_.i32(), scale = in_.i32();
        if (height <= 0 || width <= 0 || scale <= 0) throw QlsFormatError("paper size or scale not positive");
        s.paperHeight = float(height);
        s.paperWidth = float(width);
        s.scale = float(scale);
        if (v_.hasLayerCode()) {
            uint8_t code = uint8_t(in_.u8() - 1);   // 0 stands for group 15, layer 15
            res_.HasCurrentLayer = true;
            res_.CurrentGroup = code / 16;
            res_.CurrentLayer = code % 16;
        }
        s.groupVisible.fill(1);
        for (auto& g : s.layerVisible) g.fill(1);
        if (v_.hasVisibility()) {
            for (int g = 0; g < 16; ++g) {
                s.groupVisible[g] = in_.u8() != 0;
                s.groupReadOnly[g] = in_.u8() != 0;
            }
            for (int g = 0; g < 16; ++g)
                for (int l = 0; l < 16; ++l) {
                    s.layerVisible[g][l] = in_.u8() != 0;
                    s.layerReadOnly[g][l] = in_.u8() != 0;
                }
        }
        QlsProgramValues& pv = res_.Values;
        if (v_.separateGroupBlock()) {
            for (float& gs : s.groupScales) gs = groupScale(in_.i32());
            for (int i = 1; i <= QlsPrintEntries; ++i) {
                pv.PrtThick[i] = in_.u8();
                pv.PrtColor[i] = in_.u32();
            }
            res_.PrintEntriesRead = QlsPrintEntries;
            if (v_.hasPrintFontColor()) {
                pv.PrintFontColor = in_.u8();
                res_.HasPrintFontColor = true;
            }
            for (std::string& name : s.groupNames) name = in_.str();
        } else {
            for (int g = 0; g < 16; ++g) {
                s.groupScales[g] = groupScale(in_.i32());
                pv.PrtThick[g + 1] = in_.u8();
                pv.PrtColor[g + 1] = in_.u32();
                s.groupNames[g] = in_.str();
            }
            res_.PrintEntriesRead = 16;
        }
        for (int g = 0; g < 16; ++g)
            for (int l = 0; l < 16; ++l) {
                s.layerNames[g][l] = in_.str();
                s.lineTypes[g][l] = in_.u8();
                s.colours[g][l] = in_.u32();
            }
        for (TColor& c : pv.UserColours) c = in_.u32();
        int fonts = in_.u8();
        pv.Fonts.resize(size_t(fonts));
        for (std::string& f : pv.Fonts) f = in_.str();
        for (size_t i = 0; i < fonts_.size(); ++i) fonts_[i] = mappedFont(uint8_t(i));
    }

    // Every view and tool divides by the group scale.
    static float groupScale(int32_t stored) {
        if (stored <= 0) throw QlsFormatError("group scale not positive");
        return float(static_cast<long double>(stored) / 10000);
    }

    // Stored in the order X1, X2, Y1, Y2.
    template <typename From> void readPlanCoords(From& in, TDrawEntity& e) {
        e.X1 = coord(in);
        e.X2 = coord(in);
        e.Y1 = coord(in);
        e.Y2 = coord(in);
    }

    template <typename From> float coord(From& in) {
        return v_.intCoords() ? float(static_cast<long double>(in.i32()) / 100) : in.f32();
    }

    // The bits of a coordinate of the versions that store them as whole
    // hundredths, or as floats whose finiteness the caller tests.
    template <bool IntCoords> static uint32_t storedCoord(uint32_t bits, bool& bad) {
        if constexpr (IntCoords) return std::bit_cast<uint32_t>(float(static_cast<long double>(int32_t(bits)) / 100));
        bad |= notFinite(bits);
        return bits;
    }

    // The fixed part of a record is checked to be there once; the record is
    // made once where it stays, each field going from the file straight into
    // it, and goes into the list before its text is read, which then frees
    // it with the rest if the text is damaged. A part's coordinates are
    // tested finite together.
    template <bool IntCoords, bool Compact> [[gnu::always_inline]] Made readEntity(TDList& list) {
        const unsigned char* head = in_.take(20);
        bool bad = false;
        const uint32_t x1 = storedCoord<IntCoords>(QlsLoadU32(head), bad);
        const uint32_t x2 = storedCoord<IntCoords>(QlsLoadU32(head + 4), bad);
        const uint32_t y1 = storedCoord<IntCoords>(QlsLoadU32(head + 8), bad);
        const uint32_t y2 = storedCoord<IntCoords>(QlsLoadU32(head + 12), bad);
        if (bad) throw QlsFormatError("non-finite number");
        const uint8_t kind = head[16];
        // The compact form leaves out a line's heights and every fill number.
        const bool heights = !Compact || kind != ekLine;
        const unsigned char* f = in_.take(28 + (heights ? 8 : 0) + (Compact ? 0 : 4));
        uint32_t z1 = 0, z2 = 0;
        if (heights) {
            z1 = storedCoord<IntCoords>(QlsLoadU32(f), bad);
            z2 = storedCoord<IntCoords>(QlsLoadU32(f + 4), bad);
            if (bad) throw QlsFormatError("non-finite number");
            f += 8;
        }
        // Then the colour, line type, width and mode, fill colour, poly
        // index, shape, the fill number and the pattern; all read before the
        // record is made, so that nothing read could be the record.
        const TColor colour = QlsLoadU32(f);
        int32_t lineType = int32_t(QlsLoadU32(f + 4));
        const uint32_t widthMode = QlsLoadU32(f + 8);
        int32_t fillColour = int32_t(QlsLoadU32(f + 12));
        const int32_t polyIndex = int32_t(QlsLoadU32(f + 16));
        const int32_t shapeNo = int32_t(QlsLoadU32(f + 20)), fillNo = Compact ? 0 : int32_t(QlsLoadU32(f + 24));
        const uint32_t pattern = QlsLoadU32(f + (Compact ? 24 : 28)), packed = QlsLoadU32(head + 16);
        convert(kind, polyIndex, lineType, fillColour);
        // No index has it yet: its marking fields have no one to tell.
        auto* e = new TDrawEntity{.Text = std::string(1, ' ')};
        // The group and layer share a byte in the file, one each in the record.
        const uint32_t kindGroupLayer = uint32_t(kind) | (packed & 0xF00) | (packed & 0xF000) << 4;
        writeFields(*e, FieldWords{kindGroupLayer, colour, uint32_t(lineType), widthMode & 0xFF},
                    // A stored colour equal to a pick mark is written back from here, as the entity's own.
                    FieldWords{uint32_t(fillColour), packed >> 16, 0, colour},
                    FieldWords{pattern, widthMode >> 12 & 0xFFFF, uint32_t(polyIndex), 0},
                    FieldWords{1, uint32_t(shapeNo), uint32_t(fillNo), x1}, FieldWords{y1, x2, y2, z1}, z2);
        list.Add(e);
        if (kind == ekText) {
            e->Text = in_.str();
            convertText(*e);
        }
        return {kind, shapeNo, fillNo};
    }

    // Old files had their own codes for the filled kinds; the other codes are kinds.
    static int32_t kindOfOld(int32_t old) {
        switch (old) {
        case 7: return ekFilledEdge;
        case 10: return ekFilledCircle;
        case 11: return ekFilledEllipse;
        case 12: return ekFilledArc;
        default: return old;
        }
    }

    TColor oldColour(int64_t index) const {
        static constexpr TColor table[16] = {0xFFFFFF, 0x000000, 0x808080, 0xC0C0C0, 0x0000F7, 0xFF00FF,
                                             0x800080, 0x808000, 0xFF0000, 0x800000, 0xFFFF00, 0x00FFFF,
                                             0x00FF00, 0x008000, 0x000080, 0x008080};
        if (index < 0 || index > 31) return 0xFFFFFF;
        return index < 16 ? table[index] : res_.Values.UserColours[size_t(index - 16)];
    }

    Made readOldEntity(const Staging& s, TDList& list) {
        TDrawEntity e;
        readPlanCoords(in_, e);
        int32_t a = in_.i32(), b = in_.i32();
        int64_t absA = std::llabs(a), absB = std::llabs(b);
        e.Kind = uint8_t(kindOfOld(int32_t(absA % 16)));
        e.Group = uint8_t(absA / 16 % 16);
        e.Layer = uint8_t(absA / 256 % 16);
        int32_t lineType = int32_t(absA / 4096 % 256);
        e.Width = uint8_t(absA / (1 << 20));
        if (!v_.compact || e.Kind != ekLine) {
            e.Z1 = coord(in_);
            e.Z2 = coord(in_);
        }
        int32_t c = in_.i32();
        e.PolyIndex = c / (1 << 20) - 255;
        e.ShapeNo = c % (1 << 20);
        if (a > 0) {
            int32_t dv = in_.i32();
            oldPattern_ = dv % (1 << 20);
            oldFillIndex_ = dv / (1 << 20);
        } else if (a < 0 && v_.zeroesMissing()) {
            oldPattern_ = 0;
        }
        if (b > 0)
            oldE_ = in_.i32();
        else if (b < 0 && v_.zeroesMissing())
            oldE_ = 0;
        if (v_.fillNoStored()) e.FillNo = in_.i32();
        if (e.Kind == ekText) e.Text = in_.str();

        bool text25 = v_.ver == 225 && e.Kind == ekText;
        e.Pattern = oldPattern_;
        e.Colour = lineType == 7 ? 0xFFFFFF : oldColour(text25 ? absB >> 24 : absB >> 20);
        if (e.Kind == ekText)
            e.FillColour = int32_t(text25 ? (absB % (1 << 24)) / 4096 : (absB % (1 << 20)) / 256);
        else if (e.Kind == ekDimension)
            e.FillColour = int32_t((absB % (1 << 20)) / 256);
        else if (e.Kind == ekFilledEdge || e.Kind == ekFilledCircle || e.Kind == ekFilledEllipse ||
                 e.Kind == ekFilledArc)
            e.FillColour = oldE_;
        else
            e.FillColour = int32_t(oldColour(oldFillIndex_));
        e.DrawMode = uint16_t(text25 ? (absB % 4096) / 16 : (absB % 256) / 16);
        e.BrushStyle = uint16_t(absB % 16);
        if (e.Kind == ekText) {
            e.PolyIndex = v_.ver == 225 ? oldE_ : 0;
            if (v_.ver != 225) e.DrawMode = 0;
        }
        if (e.Kind == ekText || e.Kind == ekDimension) {
            // Sizes of old files are in paper units: convert with this file's scale.
            long double size = static_cast<long double>(s.scale) / s.groupScales[e.Group] * lineType / 10;
            if (!std::isfinite(size) || std::fabs(size) > 1e9L) throw QlsFormatError("text size out of range");
            e.LineType = QlsRoundToInt32(size);
        } else {
            e.LineType = lineType >= 8 ? 13 : lineType;
        }
        convert(e.Kind, e.PolyIndex, e.LineType, e.FillColour);
        if (e.Kind == ekText) convertText(e);
        else e.Text = " ";
        e.Step = 1;
        e.SavedColour = e.Colour;
        const Made m{e.Kind, e.ShapeNo, e.FillNo};
        list.Add(TDrawEntity::Init(nullptr, std::move(e)));
        return m;
    }

    static int32_t timesTen(int32_t v) {
        int64_t r = int64_t(v) * 10;
        if (r < INT32_MIN || r > INT32_MAX) throw QlsFormatError("text size out of range");
        return int32_t(r);
    }

    uint8_t mappedFont(uint8_t fileIndex) const {
        const auto& table = res_.Values.Fonts;
        const auto& installed = opt_.InstalledFonts;
        if (fileIndex < table.size()) {
            auto it = std::find(installed.begin(), installed.end(), table[fileIndex]);
            if (it != installed.end()) return uint8_t(it - installed.begin());
        }
        return uint8_t(std::clamp(opt_.SelectedFont, 0, 255));
    }

    // The conversions of the post-pass, on the fields they change; a text's
    // once its string is read.
    [[gnu::always_inline]] void convert(uint8_t kind, int32_t polyIndex, int32_t& lineType, int32_t& fillColour) const {
        if (kind == ekPoint) lineType = opt_.PointKind;
        if ((kind == ekLine || kind == ekArc) && polyIndex == 0 && v_.clearsPlainFill()) fillColour = 0;
    }
    void convertText(TDrawEntity& e) const {
        e.Width = fonts_[e.Width];
        if (v_.textsTimesTen()) {
            e.LineType = timesTen(e.LineType);
            e.FillColour = timesTen(e.FillColour);
        }
    }

    void countKinds() {
        res_.Lines = kinds_[ekLine] + kinds_[ekOleFrame];
        res_.HasOleFrame = kinds_[ekOleFrame] > 0;
        res_.Circles = kinds_[ekCircle];
        res_.Arcs = kinds_[ekArc] + kinds_[ekSector];
        res_.Texts = kinds_[ekText] + kinds_[ekOldText];
        res_.Points = kinds_[ekPoint];
    }

    static uint8_t layerByte(uint8_t b) {
        if (b > 15) throw QlsFormatError("group or layer out of range");
        return b;
    }

    std::string_view pictureData() {
        int32_t n = in_.i32();
        if (n < 0) throw QlsFormatError("negative picture length");
        return in_.bytes(size_t(n));
    }

    template <typename Item> void readRect(Item& item) {
        item.PictureId = in_.i32();
        item.TileSize = in_.i32();
        item.X1 = in_.f32();
        item.Y1 = in_.f32();
        item.X2 = in_.f32();
        item.Y2 = in_.f32();
    }

    void readBitmap(Staging& s) {
        std::string_view head = in_.bytes(16);
        TBitmapItem b;
        b.Step = 1;
        b.Shape = uint8_t(head[0]);
        b.Group = layerByte(uint8_t(head[4]));
        b.Layer = layerByte(uint8_t(head[8]));
        b.TileMode = uint8_t(head[12]);
        readRect(b);
        int32_t width = in_.i32();
        if (width != -1) {
            int32_t height = in_.i32();
            if (width < 0 || height < 0) throw QlsFormatError("negative bitmap size");
            if (!QlsBitmapFromBytes(pictureData(), b.Bitmap)) throw QlsFormatError("undecodable bitmap");
        }
        s.maxPicture = std::max(s.maxPicture, b.PictureId);
        BitmapItemTemplate = b;
        CurBitmapItem = TBitmapItem::Init(nullptr, BitmapItemTemplate);
        s.bitmaps.list->Add(CurBitmapItem);
    }

    void readMetafile(Staging& s) {
        std::string_view head = in_.bytes(12);
        TMetafileItem m;
        m.Step = 1;
        m.Group = layerByte(uint8_t(head[0]));
        m.Layer = layerByte(uint8_t(head[4]));
        m.TileMode = uint8_t(head[8]);
        readRect(m);
        if (!QlsMetafileFromBytes(pictureData(), m.Metafile)) throw QlsFormatError("undecodable metafile");
        s.maxPicture = std::max(s.maxPicture, m.PictureId);
        MetafileItemTemplate = m;
        CurMetafileItem = TMetafileItem::Init(nullptr, MetafileItemTemplate);
        s.metafiles.list->Add(CurMetafileItem);
    }
};

void replaceList(TDList*& slotList, OwnedList& read) {
    if (slotList) read.freeList(slotList);
    slotList = read.release();
}

void commit(Staging& s, uint8_t d, const QlsReadResult& r) {
    DrawingPaperHeight[d] = s.paperHeight;
    DrawingPaperWidth[d] = s.paperWidth;
    DrawingScale[d] = s.scale;
    if (r.HasCurrentLayer) {
        DrawingCurrentGroup[d] = r.CurrentGroup;
        DrawingCurrentLayer[d] = r.CurrentLayer;
    }
    GroupVisible[d] = s.groupVisible;
    GroupReadOnly[d] = s.groupReadOnly;
    LayerVisible[d] = s.layerVisible;
    LayerReadOnly[d] = s.layerReadOnly;
    DrawingGroupScales[d] = s.groupScales;
    DrawingGroupNames[d] = s.groupNames;
    DrawingLayerNames[d] = s.layerNames;
    DrawingLayerLineTypes[d] = s.lineTypes;
    DrawingLayerColours[d] = s.colours;
    DrawingViewX[d] = {0, 0};
    DrawingViewY[d] = {0, 0};
    DrawingStep[d] = 1;
    DrawingShapeCounter[d] = s.maxShape;
    DrawingFillCounter[d] = s.maxFill;
    DrawingPictureCounter[d] = s.maxPicture;
    DrawingModified[d] = 0;
    replaceList(DrawingEntities[d], s.entities);
    replaceList(DrawingBitmaps[d], s.bitmaps);
    replaceList(DrawingMetafiles[d], s.metafiles);
}

}  // namespace

QlsFileKind ProbeQlsFile(std::string_view bytes) {
    QlsIn in(bytes);
    std::string_view version;
    try {
        version = in.rawStr();
    } catch (const QlsFormatError&) {
        return QlsFileKind::Foreign;
    }
    Version v;
    if (parseVersion(version, v)) return QlsFileKind::Drawing;
    if (listed(kOldDotted, version)) return QlsFileKind::OldDotted;
    if (listed(kFigure, version)) return QlsFileKind::Figure;
    return QlsFileKind::Foreign;
}

QlsReadResult ReadQlsDrawing(std::string_view bytes, uint8_t d, const QlsReadOptions& options) {
    QlsReadResult result;
    try {
        Staging staging;
        staging.slot = d;
        Reader(bytes, options, result).read(staging);
        commit(staging, d, result);
        if (staging.placeBuild) staging.placeBuild->Adopt();
        result.Ok = true;
    } catch (const QlsFormatError& e) {
        result.Problem = e.what();
    } catch (const std::bad_alloc&) {
        result.Problem = "out of memory";
    }
    return result;
}

std::string QlsCountCaption(const QlsReadResult& r) {
    return "線" + std::to_string(r.Lines) + " 円" + std::to_string(r.Circles) + " 円弧" + std::to_string(r.Arcs) +
           " 文字" + std::to_string(r.Texts) + " 点" + std::to_string(r.Points);
}
