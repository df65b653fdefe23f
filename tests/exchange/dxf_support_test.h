// Hand-made DXF files for the reader's tests: pairs written as a file would
// hold them, and a slot fixture that reads them.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>
#include "exchange/dxf_read.h"
#include "store/dxf_layers.h"
#include "store/qls_support_test.h"

using DxfPairs = std::vector<std::pair<int, std::string>>;

// The pairs with codes right-aligned in three places, LF after every line.
inline std::string dxfText(const DxfPairs& pairs) {
    std::string out;
    for (const auto& [code, value] : pairs) {
        char c[16];
        std::snprintf(c, sizeof c, "%3d\n", code);
        out += c + value + "\n";
    }
    return out;
}

inline DxfPairs operator+(DxfPairs a, const DxfPairs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline DxfPairs dxfSection(const std::string& name, const DxfPairs& body) {
    return DxfPairs{{0, "SECTION"}, {2, name}} + body + DxfPairs{{0, "ENDSEC"}};
}

// The extents of A3 at 1/100 from (0, 0): the frame a file without a
// header of its own gets in these tests.
inline DxfPairs dxfA3Extents() {
    return DxfPairs{{9, "$EXTMIN"}, {10, "0"}, {20, "0"}, {9, "$EXTMAX"}, {10, "42000"}, {20, "29700"}};
}

// A whole file: HEADER (A3 at 1/100 when none is given), TABLES and BLOCKS
// when given, the entities, EOF.
inline std::string dxfFile(const DxfPairs& entities, const DxfPairs& tables = {}, const DxfPairs& header = {},
                           const DxfPairs& blocks = {}) {
    DxfPairs all = dxfSection("HEADER", header.empty() ? dxfA3Extents() : header);
    if (!tables.empty()) all = all + dxfSection("TABLES", tables);
    if (!blocks.empty()) all = all + dxfSection("BLOCKS", blocks);
    all = all + dxfSection("ENTITIES", entities) + DxfPairs{{0, "EOF"}};
    return dxfText(all);
}

// A file of entities alone, as many programs write them.
inline std::string dxfFileWithoutHeader(const DxfPairs& entities) {
    return dxfText(dxfSection("ENTITIES", entities) + DxfPairs{{0, "EOF"}});
}

inline DxfPairs dxfLayer(const std::string& name, const std::string& colour, const std::string& lineType = "",
                         const std::string& flags = "0") {
    DxfPairs p{{0, "LAYER"}, {2, name}, {70, flags}};
    if (!colour.empty()) p.push_back({62, colour});
    if (!lineType.empty()) p.push_back({6, lineType});
    return p;
}

// A block definition with its base point; its header names layer "0".
inline DxfPairs dxfBlock(const std::string& name, const DxfPairs& members, const std::string& baseX = "0",
                         const std::string& baseY = "0") {
    return DxfPairs{{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, baseX}, {20, baseY}, {30, "0"}, {3, name}} +
           members + DxfPairs{{0, "ENDBLK"}, {8, "0"}};
}

inline DxfPairs dxfTable(const std::string& name, const DxfPairs& entries) {
    return DxfPairs{{0, "TABLE"}, {2, name}, {70, "1"}} + entries + DxfPairs{{0, "ENDTAB"}};
}

class DxfReadTest : public QlsSlotTest {
protected:
    void SetUp() override {
        QlsSlotTest::SetUp();
        EntityTemplate = TDrawEntity{};
        d = newDrawing();
        DrawingStep[d] = 0;
        context.TextFont = 3;
    }
    // Reads text into the slot; the test fails when the read does.
    std::vector<TDrawEntity*> read(const std::string& text) {
        result = ReadDxfBytes(text, "/w/plan.dxf", d, false, context);
        EXPECT_TRUE(result.Ok) << result.Message;
        return entities(d);
    }
    // World y of a DXF y with the default frame (origin 0, 0, 1/100, A3).
    static float worldY(double y) { return float(29700 - y); }

    uint8_t d = 0;
    FileContext context;
    FileResult result;
};
