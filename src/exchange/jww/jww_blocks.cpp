// JWW blocks: a definition's members are kept with the file's values; a
// reference inside a definition copies the named definition's members into
// it at once, one inside the drawing waits until every definition was read
// and then makes the members' entities at its place. Both go through the
// same transform and the same makers a record of the drawing or of a block
// goes through.
#include <cmath>
#include "exchange/jww/jww_read.h"

namespace {

constexpr double Pi = 3.14159265358979;

// The reference's transform of a point given relative to the definition's origin.
struct Transform {
    explicit Transform(const JwwReference& ref)
        : ref(ref), c(std::cos(ref.angle)), s(std::sin(ref.angle)) {}
    void at(double x, double y, double& ox, double& oy) const {
        ox = ref.x + c * ref.sx * x - s * ref.sy * y;
        oy = ref.y + s * ref.sx * x + c * ref.sy * y;
    }
    const JwwReference& ref;
    const double c, s;
};

// Copies are made as the member's own record made it: with its group,
// layer, colour and line type. The record being read gets its own back.
class AsMember {
public:
    AsMember(JwwReader& r, const TBlockEntity& m) : r_(r), shared_(r.shared), lineType_(r.lineType), colour_(r.colour) {
        r.shared.group = m.Group < 16 ? m.Group : 15;
        r.shared.layer = m.Layer;
        r.lineType = m.LineType;
        r.colour = m.Colour;
    }
    AsMember(const AsMember&) = delete;
    AsMember& operator=(const AsMember&) = delete;
    ~AsMember() {
        r_.shared = shared_;
        r_.lineType = lineType_;
        r_.colour = colour_;
    }

private:
    JwwReader& r_;
    const JwwShared shared_;
    const int32_t lineType_;
    const TColor colour_;
};

bool cutIntoChords(const TBlockEntity& m, const JwwReference& ref) {
    return m.Kind == ekEllipticalArc && ref.sx != ref.sy;
}

// The degrees an arc's chords run through and their count less one; -1 for
// none. At most one turn, whatever the angles say.
int chordSpan(const TBlockEntity& m, float& d1, float& d2) {
    d1 = float(m.Y2 * 180 / Pi);
    d2 = float((double(m.Y2) + m.Z2) * 180 / Pi);
    if (m.Z2 < 0) std::swap(d1, d2);
    if (d1 > d2) d2 += 360;
    if (!std::isfinite(d1) || !std::isfinite(d2)) return -1;
    if (d2 - d1 > 360) d2 = d1 + 360;
    return int(std::trunc(d2 - d1));
}

// The records one member makes under one reference.
int64_t recordsOf(const TBlockEntity& m, const JwwReference& ref, bool member) {
    switch (m.Kind) {
    case ekLine: case ekText: case ekPoint: return 1;
    case jwwMemberSolid: return member ? 1 : 4;
    case jwwMemberRoundSolid: return ref.sx != ref.sy ? 0 : member ? 1 : 3;
    case ekEllipticalArc: {
        if (!cutIntoChords(m, ref)) return 1;
        float d1 = 0, d2 = 0;
        return chordSpan(m, d1, d2) + 1;
    }
    default: return 0;
    }
}

// An arc under unequal scales: one chord a degree, the last one the rest.
// The scales act on the untilted ellipse, before its tilt.
void chords(JwwReader& r, const Transform& t, const TBlockEntity& m, bool member) {
    float d1 = 0, d2 = 0;
    const int n = chordSpan(m, d1, d2);
    double cx = 0, cy = 0;
    t.at(m.X1, m.Y1, cx, cy);
    const double a = m.X2, k = m.BaseOffsetX / 10000.0;
    const double tilt = JwwRound((double(m.Z1) + t.ref.angle) * 180 / Pi * 1000) / 1000.0 * Pi / 180;
    const double ct = std::cos(tilt), st = std::sin(tilt);
    auto point = [&](double deg, double& x, double& y) {
        const double gx = std::cos(deg * Pi / 180) * a * t.ref.sx, gy = std::sin(deg * Pi / 180) * a * k * t.ref.sy;
        x = cx + ct * gx - st * gy;
        y = cy + st * gx + ct * gy;
    };
    for (int i = 0; i <= n; ++i) {
        const double t0 = double(d1) + i, t1 = i == n ? double(d2) : double(d1) + i + 1;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        point(t0, x1, y1);
        point(t1, x2, y2);
        MakeJwwLine(r, member, x1, y1, x2, y2);
    }
}

// One member placed by one reference: copies into the open definition
// (member) or entities of the drawing.
void place(JwwReader& r, const Transform& t, const TBlockEntity& m, bool member) {
    const AsMember as(r, m);
    const JwwReference& ref = t.ref;
    switch (m.Kind) {
    case ekLine: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        t.at(m.X1, m.Y1, x1, y1);
        t.at(m.X2, m.Y2, x2, y2);
        return MakeJwwLine(r, member, x1, y1, x2, y2);
    }
    case ekEllipticalArc: {
        if (cutIntoChords(m, ref)) return chords(r, t, m, member);
        double cx = 0, cy = 0;
        t.at(m.X1, m.Y1, cx, cy);
        return MakeJwwArc(r, member, cx, cy, m.X2 * ref.sx, m.Y2, m.Z2, m.Z1 + ref.angle, m.BaseOffsetX / 10000.0);
    }
    case ekText: {
        JwwTextBody b;
        t.at(m.X1, m.Y1, b.x1, b.y1);
        t.at(m.X2, m.Y2, b.x2, b.y2);
        b.type = m.DrawMode;
        b.width = m.Z1 * ref.sx;
        b.height = m.Z2 * ref.sy;
        b.angle = m.Pattern / 10000.0 + ref.angle * 180 / Pi;
        b.font = m.BlockName;
        b.text = m.Text;
        b.vertical = m.PolyIndex == -1;
        return MakeJwwText(r, member, b);
    }
    case ekPoint: {
        double x = 0, y = 0;
        t.at(m.X1, m.Y1, x, y);
        return MakeJwwPoint(r, member, x, y);
    }
    case jwwMemberSolid: {
        double p[8];
        t.at(m.X1, m.Y1, p[0], p[1]);
        t.at(m.X2, m.Y2, p[2], p[3]);
        t.at(m.Z1, m.Z2, p[4], p[5]);
        t.at(m.PolyIndex / 10000.0, m.BaseOffsetX / 10000.0, p[6], p[7]);
        return MakeJwwSolid(r, member, p, m.Colour);
    }
    case jwwMemberRoundSolid: {
        // Under unequal scales a round solid would be no round one: left out.
        if (ref.sx != ref.sy) return;
        double p[8];
        t.at(m.X1, m.Y1, p[0], p[1]);
        // Equal negative scales turn it half a turn.
        const double turn = ref.angle + (ref.sx < 0 ? Pi : 0);
        p[2] = m.X2 * std::fabs(ref.sx), p[3] = m.BaseOffsetX / 10000.0, p[4] = m.Z1 + turn;
        p[5] = m.Y2, p[6] = m.Z2, p[7] = m.PolyIndex;
        return MakeJwwRoundSolid(r, member, p, m.Colour);
    }
    default: return;
    }
}

// The members a reference places, known to stay within the record limit
// before any is made. Only the members there when it began: a definition
// that places itself does not place its new copies again.
void placeAll(JwwReader& r, const JwwReference& ref, bool member) {
    const std::vector<TBlockEntity*>* members = r.blocks.find(ref.number);
    if (!members) return;
    const size_t n = members->size();
    int64_t total = 0;
    for (size_t i = 0; i < n; ++i) total += recordsOf(*(*members)[i], ref, member);
    if (!WithinRecordLimit(r.records, total)) throw JwwTooMany{};
    const Transform t(ref);
    for (size_t i = 0; i < n; ++i) {
        const TBlockEntity& m = *(*members)[i];
        const bool kept = m.Kind == ekLine || m.Kind == ekEllipticalArc || m.Kind == ekText || m.Kind == ekPoint ||
                          m.Kind == jwwMemberSolid || m.Kind == jwwMemberRoundSolid;
        if (!member && kept) ++r.shapeNo;   // a shape per member and reference
        place(r, t, m, member);
    }
}

}  // namespace

void ReadJwwBlockList(JwwReader& r) {
    r.taken();
    r.blockNumber = r.ar.u32();
    r.ar.i32();
    r.ar.i32();
    r.ar.string();   // the name; references go by number
    r.membersLeft = r.ar.count();
    r.inBlock = true;
}

void ReadJwwBlockReference(JwwReader& r) {
    JwwArchive& a = r.ar;
    JwwReference ref;
    ref.at = a.pos();
    ref.x = a.f64(), ref.y = a.f64(), ref.sx = a.f64(), ref.sy = a.f64(), ref.angle = a.f64();
    ref.number = a.u32();
    r.taken();
    r.references.push_back(ref);
    if (r.takeMember()) placeAll(r, ref, true);
}

// The drawing's references lie between the first reference's declaration
// and the first definition's, which opens the definitions at the end of the
// file; none lies there when no definition was declared. They were kept as
// the walk of the file's bytes read them, so placing them needs no second
// walk that could fall out of step with the first.
void PlaceJwwReferences(JwwReader& r) {
    const size_t from = r.classAt[jcBlockRef], to = r.classAt[jcBlockList];
    if (from == 0) return;
    for (const JwwReference& ref : r.references)
        if (from < ref.at && ref.at < to) placeAll(r, ref, false);
}
