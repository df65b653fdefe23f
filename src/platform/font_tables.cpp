#include "platform/font_tables.h"
#include <cctype>
#include <cstddef>
#include <cstdint>

namespace {

// Big-endian fields of a font table; any field beyond its end spoils the read.
struct TableReader {
    const QByteArray& t;
    bool ok = true;
    size_t marked = 0;   // a table that marks more glyphs than this is not read
    bool mark(std::vector<bool>& glyphs, uint32_t g) {
        if (++marked > (size_t(1) << 22)) ok = false;
        else glyphs[g] = true;
        return ok;
    }
    uint32_t u16(size_t at) {
        if (at + 2 > size_t(t.size())) {
            ok = false;
            return 0;
        }
        return uint32_t(uchar(t[qsizetype(at)])) << 8 | uchar(t[qsizetype(at + 1)]);
    }
    uint32_t u32(size_t at) { return u16(at) << 16 | u16(at + 2); }
};

void addCoverage(TableReader& r, size_t at, std::vector<bool>& glyphs) {
    const uint32_t format = r.u16(at), count = r.u16(at + 2);
    for (uint32_t i = 0; r.ok && i < count; ++i) {
        if (format == 1) {
            r.mark(glyphs, r.u16(at + 4 + 2 * i));
        } else if (format == 2) {
            const uint32_t first = r.u16(at + 4 + 6 * i), last = r.u16(at + 6 + 6 * i);
            for (uint32_t g = first; g <= last && r.mark(glyphs, g); ++g) {}
        } else {
            r.ok = false;
        }
    }
}

// A ligature forms only where all its glyphs come together: its second glyph
// absent, it does not form, so the second glyphs are marked (the first only
// of a ligature of one glyph, which replaces it alone).
void addLigatures(TableReader& r, size_t at, std::vector<bool>& glyphs) {
    bool single = false;
    for (uint32_t i = 0, n = r.u16(at + 4); r.ok && i < n; ++i) {
        const size_t set = at + r.u16(at + 6 + 2 * i);
        for (uint32_t j = 0, m = r.u16(set); r.ok && j < m; ++j) {
            const size_t ligature = set + r.u16(set + 2 + 2 * j);
            if (r.u16(ligature + 2) < 2) single = true;
            else r.mark(glyphs, r.u16(ligature + 4));
        }
    }
    if (single) addCoverage(r, at + r.u16(at + 2), glyphs);
}

// The glyphs at which a subtable of a lookup can begin to act.
void addSubtable(TableReader& r, size_t at, uint32_t type, bool positions, std::vector<bool>& glyphs, bool inExtension) {
    const uint32_t extension = positions ? 9 : 7, context = positions ? 7 : 5, chained = positions ? 8 : 6;
    const uint32_t format = r.u16(at);
    if (type == extension) {
        if (inExtension || format != 1) r.ok = false;
        else addSubtable(r, at + r.u32(at + 4), r.u16(at + 2), positions, glyphs, true);
    } else if ((type == context || type == chained) && format == 3) {
        const size_t input = type == context ? at + 2 : at + 4 + 2 * size_t(r.u16(at + 2));
        if (r.u16(input) > 0) addCoverage(r, at + r.u16(type == context ? at + 6 : input + 2), glyphs);
    } else if (!positions && type == 4 && format == 1) {
        addLigatures(r, at, glyphs);
    } else if (positions && type >= 4 && type <= 6) {   // marks: the mark and what it sits on
        addCoverage(r, at + r.u16(at + 2), glyphs);
        addCoverage(r, at + r.u16(at + 4), glyphs);
    } else if (type >= 1 && type <= 8) {
        addCoverage(r, at + r.u16(at + 2), glyphs);
    } else {
        r.ok = false;
    }
}

// Features shaping applies only when asked for, or only to vertical text.
bool askedOnly(const QByteArray& tag) {
    static const char* const tags[] = {
        "aalt", "salt", "swsh", "cswh", "titl", "case", "dlig", "hlig", "smcp", "c2sc", "pcap", "c2pc", "unic",
        "onum", "lnum", "pnum", "tnum", "zero", "sups", "subs", "sinf", "ordn", "hist", "ornm", "nalt", "jp78",
        "jp83", "jp90", "jp04", "nlck", "trad", "smpl", "expt", "hojo", "fwid", "hwid", "pwid", "qwid", "twid",
        "halt", "palt", "ruby", "ital", "ssty", "dtls", "flac", "vert", "vrt2", "vkna", "vrtr", "vkrn", "vpal",
        "vhal", "valt"};
    for (const char* t : tags)
        if (tag == t) return true;
    return (tag.startsWith("ss") || tag.startsWith("cv")) && tag.size() == 4 && std::isdigit(uchar(tag[2])) &&
           std::isdigit(uchar(tag[3]));
}

}  // namespace

bool AddShapingTriggers(const QByteArray& table, bool positions, std::vector<bool>& glyphs) {
    if (table.isEmpty()) return true;
    if (glyphs.size() < 65536) return false;
    TableReader r{table};
    if (r.u16(0) != 1) return false;
    if (r.u16(2) >= 1 && r.u32(10) != 0) return false;   // feature variations swap lookups in
    const size_t features = r.u16(6), lookups = r.u16(8);
    std::vector<bool> used(r.u16(lookups), false);
    for (uint32_t i = 0, n = r.u16(features); r.ok && i < n; ++i) {
        const size_t record = features + 2 + 6 * size_t(i);
        if (askedOnly(table.mid(qsizetype(record), 4))) continue;
        const size_t feature = features + r.u16(record + 4);
        for (uint32_t j = 0, m = r.u16(feature + 2); r.ok && j < m; ++j) {
            const uint32_t index = r.u16(feature + 4 + 2 * j);
            if (index < used.size()) used[index] = true;
        }
    }
    for (size_t i = 0; r.ok && i < used.size(); ++i) {
        if (!used[i]) continue;
        const size_t lookup = lookups + r.u16(lookups + 2 + 2 * i);
        const uint32_t type = r.u16(lookup);
        for (uint32_t j = 0, m = r.u16(lookup + 4); r.ok && j < m; ++j)
            addSubtable(r, lookup + r.u16(lookup + 6 + 2 * j), type, positions, glyphs, false);
    }
    return r.ok;
}

