// Pieces of the DXF writer's tests: a slot written through the format
// table's DXF row, and the written file split into its entities.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "exchange/dxf_write.h"
#include "store/dxf_layers.h"
#include "store/qls_support_test.h"

// One DXF entity of a written file: its type and its pairs, code lines as written.
struct WrittenEntity {
    std::string type;
    std::vector<std::pair<std::string, std::string>> pairs;
    // The first value of a code line (" 10"), "" when absent.
    std::string operator[](const std::string& code) const {
        for (const auto& [c, v] : pairs)
            if (c == code) return v;
        return {};
    }
    std::vector<std::string> all(const std::string& code) const {
        std::vector<std::string> out;
        for (const auto& [c, v] : pairs)
            if (c == code) out.push_back(v);
        return out;
    }
    double number(const std::string& code) const { return std::stod((*this)[code]); }
};

// The lines of a file that ends every line with CR LF; a line without its CR fails the test.
inline std::vector<std::string> crlfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF at byte " << pos;
            break;
        }
        lines.push_back(bytes.substr(pos, end - pos));
        EXPECT_EQ(lines.back().find('\n'), std::string::npos) << "a bare LF in line " << lines.size();
        pos = end + 2;
    }
    return lines;
}

// The entities between "ENTITIES" and its "ENDSEC".
inline std::vector<WrittenEntity> writtenEntities(const std::string& bytes) {
    const std::vector<std::string> lines = crlfLines(bytes);
    std::vector<WrittenEntity> out;
    size_t i = 0;
    while (i + 1 < lines.size() && !(lines[i] == "  2" && lines[i + 1] == "ENTITIES")) i += 2;
    for (i += 2; i + 1 < lines.size(); i += 2) {
        if (lines[i] == "  0" && lines[i + 1] == "ENDSEC") return out;
        if (lines[i] == "  0") out.push_back({lines[i + 1], {}});
        else if (!out.empty()) out.back().pairs.emplace_back(lines[i], lines[i + 1]);
        else ADD_FAILURE() << "a pair before the first entity: " << lines[i];
    }
    ADD_FAILURE() << "no ENTITIES section ends";
    return out;
}

// The texts of the message boxes shown since the last ClearShownDialogs().
inline std::vector<std::string> shownMessages() {
    std::vector<std::string> out;
    for (const ShownDialog& s : ShownDialogs())
        if (s.kind == DialogKind::Message) out.push_back(s.text);
    return out;
}

inline std::vector<std::string> typesOf(const std::vector<WrittenEntity>& entities) {
    std::vector<std::string> out;
    for (const WrittenEntity& e : entities) out.push_back(e.type);
    return out;
}

// A slot on A3 at 1/100 (QlsSlotTest's new drawing) written with the
// context a window on it would give.
class DxfWriteTest : public QlsFileTest {
protected:
    void SetUp() override {
        QlsFileTest::SetUp();
        d = newDrawing();
        DrawingDxfLayerColours[d] = {};
        // The first layer unnamed, as a new drawing has it: it goes by "0".
        DrawingLayerNames[d][0][0].clear();
        context.Scale = 100;
        context.PaperWidth = 420;
        context.PaperHeight = 297;
        context.Write.GroupScales.fill(1.0f);
    }
    TDrawEntity& entity(uint8_t kind, float x1, float y1, float x2 = 0, float y2 = 0, float z1 = 0, float z2 = 0) {
        TDrawEntity e;
        e.Kind = kind;
        e.Step = 1;
        e.LineType = 1;
        e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2, e.Z1 = z1, e.Z2 = z2;
        return add(d, e);
    }
    std::vector<WrittenEntity> written() { return writtenEntities(WriteDxfDrawing(d, context)); }

    uint8_t d = 0;
    FileContext context;
};
