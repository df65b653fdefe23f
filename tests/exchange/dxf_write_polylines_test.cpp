// The DXF writer's polyline option: closed figures and open chains as one
// POLYLINE each, its VERTEX entities and SEQEND, with a bulge for every arc
// piece; off, the same pieces as LINE and ARC entities.
#include "exchange/dxf_write_support_test.h"

namespace {

using Vertex = std::pair<std::string, std::string>;

// The (" 10", " 20") values of a polyline, with the bulge of each vertex ("" when none).
struct Vertices {
    std::vector<Vertex> points;
    std::vector<std::string> bulges;
};

Vertices verticesOf(const WrittenEntity& e) {
    Vertices v;
    for (const auto& [code, value] : e.pairs) {
        if (code == " 10") v.points.push_back({value, ""}), v.bulges.push_back("");
        else if (code == " 20" && !v.points.empty()) v.points.back().second = value;
        else if (code == " 42" && !v.bulges.empty()) v.bulges.back() = value;
    }
    return v;
}

// Each POLYLINE with the pairs of its VERTEX entities in place of its own
// point; every POLYLINE must end with SEQEND, every VERTEX lie in one and
// on its layer.
std::vector<WrittenEntity> folded(const std::vector<WrittenEntity>& entities) {
    std::vector<WrittenEntity> out;
    bool open = false;
    for (const WrittenEntity& e : entities) {
        if (e.type == "VERTEX") {
            if (!open) ADD_FAILURE() << "a VERTEX outside a POLYLINE";
            else EXPECT_EQ(e["  8"], out.back()["  8"]);
            if (open) out.back().pairs.insert(out.back().pairs.end(), e.pairs.begin(), e.pairs.end());
            continue;
        }
        if (e.type == "SEQEND") {
            EXPECT_TRUE(open) << "a SEQEND without its POLYLINE";
            open = false;
            continue;
        }
        EXPECT_FALSE(open) << e.type << " before the SEQEND";
        open = e.type == "POLYLINE";
        WrittenEntity kept{e.type, {}};
        for (const auto& pair : e.pairs)
            if (!open || (pair.first != " 10" && pair.first != " 20" && pair.first != " 30")) kept.pairs.push_back(pair);
        if (open) EXPECT_EQ(e[" 66"], "     1");
        out.push_back(std::move(kept));
    }
    EXPECT_FALSE(open) << "a POLYLINE without SEQEND";
    return out;
}

size_t vertexCount(const WrittenEntity& e) { return e.all(" 10").size(); }

class DxfPolylines : public DxfWriteTest {
protected:
    void SetUp() override {
        DxfWriteTest::SetUp();
        context.DxfPolyline = true;
    }
    // The rectangle of the corners (1000, 1000) and (3000, 2000), edges -1, -2, -3, 4.
    std::vector<TDrawEntity*> rectangle(uint8_t group = 0) {
        const float c[5][2] = {{1000, 1000}, {3000, 1000}, {3000, 2000}, {1000, 2000}, {1000, 1000}};
        std::vector<TDrawEntity*> edges;
        for (int i = 0; i < 4; ++i) {
            TDrawEntity& e = entity(ekLine, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1]);
            e.PolyIndex = i < 3 ? -(i + 1) : 4;
            e.Group = group;
            e.Colour = 0x0000F7;
            edges.push_back(&e);
        }
        return edges;
    }
    // An arc piece around (2000, 2000) of radius 1000.
    TDrawEntity& arcPiece(float from, float to, float direction) {
        return entity(ekArc, 2000, 2000, 1000, direction, from, to);
    }
    std::vector<WrittenEntity> written() { return folded(DxfWriteTest::written()); }
    void startOver() {
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
    }
};

TEST_F(DxfPolylines, ARectangleIsOneClosedPolylineOrFourLines) {
    rectangle();
    auto e = written();
    ASSERT_EQ(typesOf(e), std::vector<std::string>{"POLYLINE"});
    EXPECT_EQ(e[0]["  6"], "CONTINUOUS");
    EXPECT_EQ(e[0][" 62"], "    1");
    EXPECT_EQ(vertexCount(e[0]), 5u);
    EXPECT_EQ(e[0][" 70"], "     1");
    const std::vector<Vertex> corners{{"1000.000", "28700.000"}, {"3000.000", "28700.000"}, {"3000.000", "27700.000"},
                                      {"1000.000", "27700.000"}, {"1000.000", "28700.000"}};
    EXPECT_EQ(verticesOf(e[0]).points, corners);

    context.DxfPolyline = false;
    EXPECT_EQ(typesOf(written()), std::vector<std::string>(4, "LINE"));

    // In a group of scale 2 every X doubles, every Y is H × u − 2y.
    context.DxfPolyline = true;
    startOver();
    rectangle(1);
    context.Write.GroupScales[1] = 2;
    e = written();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(verticesOf(e[0]).points[2], (Vertex{"6000.000", "25700.000"}));
}

TEST_F(DxfPolylines, PiecesLeftOutShortenTheirPolylineOnly) {
    struct Case {
        const char* why;
        int undone;   // edge index 0..3
        std::vector<Vertex> points;
        const char* flags;
    };
    const Case cases[] = {
        {"a middle edge undone", 1,
         {{"1000.000", "28700.000"}, {"3000.000", "27700.000"}, {"1000.000", "27700.000"}, {"1000.000", "28700.000"}},
         "     1"},
        // The polyline starts at the first written edge; the outline no longer closes.
        {"the first edge undone", 0,
         {{"3000.000", "28700.000"}, {"3000.000", "27700.000"}, {"1000.000", "27700.000"}, {"1000.000", "28700.000"}},
         "     0"},
        {"the closing edge undone", 3,
         {{"1000.000", "28700.000"}, {"3000.000", "28700.000"}, {"3000.000", "27700.000"}, {"1000.000", "27700.000"}},
         "     0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        startOver();
        rectangle()[size_t(c.undone)]->Step = 7;
        // A second rectangle after it stays a whole figure of its own.
        rectangle();
        const auto e = written();
        ASSERT_EQ(typesOf(e), std::vector<std::string>(2, "POLYLINE"));
        EXPECT_EQ(vertexCount(e[0]), 4u);
        EXPECT_EQ(e[0][" 70"], c.flags);
        EXPECT_EQ(verticesOf(e[0]).points, c.points);
        EXPECT_EQ(vertexCount(e[1]), 5u);
        EXPECT_EQ(e[1][" 70"], "     1");
    }
}

TEST_F(DxfPolylines, ChainsCarryTheirArcsAsBulges) {
    struct Case {
        const char* why;
        float from, to, direction;
        Vertex start, end;
        const char* bulge;
    };
    const Case cases[] = {
        {"a quarter run forwards", 0, 90, 1, {"3000.000", "27700.000"}, {"2000.000", "28700.000"}, "0.414"},
        {"a quarter run back", 0, 90, 2, {"2000.000", "28700.000"}, {"3000.000", "27700.000"}, "-0.414"},
        {"through 0 degrees forwards", 350, 10, 1, {"2984.808", "27526.352"}, {"2984.808", "27873.648"}, "0.087"},
        {"through 0 degrees back", 350, 10, 2, {"2984.808", "27873.648"}, {"2984.808", "27526.352"}, "-0.087"},
        {"no direction runs forwards", 0, 90, 0, {"3000.000", "27700.000"}, {"2000.000", "28700.000"}, "0.414"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (bool closedFigure : {false, true}) {
            startOver();
            // A line into the arc, the arc, a line out of it.
            TDrawEntity& in = entity(ekLine, 0, 0, 10, 10);
            TDrawEntity& arc = arcPiece(c.from, c.to, c.direction);
            TDrawEntity& out = entity(ekLine, 20, 20, 30, 30);
            int32_t TDrawEntity::*number = closedFigure ? &TDrawEntity::PolyIndex : &TDrawEntity::FillColour;
            in.*number = -1, arc.*number = -2, out.*number = 3;
            const auto e = written();
            ASSERT_EQ(typesOf(e), std::vector<std::string>{"POLYLINE"});
            EXPECT_EQ(vertexCount(e[0]), 4u);
            EXPECT_EQ(e[0][" 70"], closedFigure ? "     1" : "     0");
            const Vertices v = verticesOf(e[0]);
            ASSERT_EQ(v.points.size(), 4u);
            EXPECT_EQ(v.points[1], c.start);
            EXPECT_EQ(v.bulges, (std::vector<std::string>{"", c.bulge, "", ""}));
            EXPECT_EQ(v.points[3], (Vertex{"30.000", "29670.000"}));
        }
        // An arc as the chain's last piece ends at its far end.
        startOver();
        arcPiece(c.from, c.to, c.direction).FillColour = 1;
        const auto e = written();
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(verticesOf(e[0]).points, (std::vector<Vertex>{c.start, c.end}));
    }
}

TEST_F(DxfPolylines, LooseLinesStayLinesAndThereIsNoLimitOnFigures) {
    entity(ekLine, 0, 0, 10, 10);
    arcPiece(0, 90, 1);
    for (int i = 0; i < 1100; ++i) rectangle();
    const auto e = written();
    ASSERT_EQ(e.size(), 1102u);
    EXPECT_EQ(e[0].type, "LINE");
    EXPECT_EQ(e[1].type, "ARC");
    for (size_t i = 2; i < e.size(); ++i) {
        EXPECT_EQ(e[i].type, "POLYLINE");
        EXPECT_EQ(vertexCount(e[i]), 5u);
    }
}

}  // namespace
