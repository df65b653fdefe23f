// Shared pieces of the drawing-file tests: a slot fixture, an independent
// little-endian byte builder for hand-made files, and entity helpers.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "platform/dialogs.h"
#include "platform/files.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/qls_layout.h"

// Bytes of a hand-made file, built from the layout tables rather than the writer.
struct Bin {
    std::string b;
    Bin& u8(int v) {
        b.push_back(char(uint8_t(v)));
        return *this;
    }
    Bin& i32(int64_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(char(uint8_t(uint64_t(v) >> (8 * i))));
        return *this;
    }
    Bin& f32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return i32(u);
    }
    // A string given as its CP932 bytes.
    Bin& str(const std::string& sjis) {
        u8(int(sjis.size() + 1));
        b += sjis;
        return u8(0);
    }
    Bin& raw(const std::string& s) {
        b += s;
        return *this;
    }
    Bin& fill(size_t n, int v) {
        b.append(n, char(uint8_t(v)));
        return *this;
    }
};

class QlsSlotTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDrawingSlotsAtStart(); }
    void TearDown() override { ResetDrawingSlotsAtStart(); }

    // A slot as File > New leaves it, with distinct names and layer values.
    static uint8_t newDrawing() {
        uint8_t d = TakeDrawingSlot();
        DrawingPath[d] = "名称未設定" + std::to_string(d);
        DrawingEntities[d] = TDList::Init();
        DrawingBitmaps[d] = TDList::Init();
        DrawingMetafiles[d] = TDList::Init();
        DrawingStep[d] = 1;
        DrawingPaperWidth[d] = 420;
        DrawingPaperHeight[d] = 297;
        DrawingScale[d] = 100;
        DrawingGroupScales[d].fill(1.0f);
        for (int g = 0; g < 16; ++g) {
            GroupVisible[d][g] = 1;
            GroupReadOnly[d][g] = 0;
            DrawingGroupNames[d][g] = "グループ" + std::to_string(g);
            for (int l = 0; l < 16; ++l) {
                LayerVisible[d][g][l] = 1;
                LayerReadOnly[d][g][l] = 0;
                DrawingLayerNames[d][g][l] = "レイヤ" + std::to_string(g) + "-" + std::to_string(l);
                DrawingLayerLineTypes[d][g][l] = uint8_t(1 + (g + l) % 6);
                DrawingLayerColours[d][g][l] = TColor(g * 0x10000 + l * 0x100 + 7);
            }
        }
        return d;
    }

    static TDrawEntity& add(uint8_t d, const TDrawEntity& e) {
        TDrawEntity* p = TDrawEntity::Init(nullptr, e);
        DrawingEntities[d]->Add(p);
        return *p;
    }

    // A live black solid entity of the kind; the caller sets the rest.
    static TDrawEntity& addPlain(uint8_t d, uint8_t kind, float x1, float y1, float x2, float y2, float z1 = 0,
                                 float z2 = 0) {
        TDrawEntity e;
        e.Kind = kind;
        e.Step = 1;
        e.LineType = 1;
        e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2, e.Z1 = z1, e.Z2 = z2;
        return add(d, e);
    }

    template <typename T> static std::vector<T*> items(TDList* list) {
        std::vector<T*> out;
        for (T& r : RecordsOf<T>(list)) out.push_back(&r);
        return out;
    }
    static std::vector<TDrawEntity*> entities(uint8_t d) { return items<TDrawEntity>(DrawingEntities[d]); }

    static QlsReadOptions fontOptions() {
        QlsReadOptions o;
        o.InstalledFonts = {"ＭＳ ゴシック", "ＭＳ 明朝", "IPAGothic"};
        o.SelectedFont = 2;
        o.PointKind = 5;
        return o;
    }
    static QlsProgramValues programValues() {
        QlsProgramValues v;
        for (int i = 1; i <= 17; ++i) {
            v.PrtThick[i] = uint8_t(i);
            v.PrtColor[i] = TColor(0x010203 * i);
        }
        v.PrintFontColor = 3;
        for (int i = 0; i < 16; ++i) v.UserColours[i] = TColor(0x0A0B0C + i);
        v.Fonts = {"ＭＳ ゴシック", "ＭＳ 明朝", "IPAGothic"};
        return v;
    }
};

// The slot fixture with a private folder for the files a test reads and
// writes; dialogs answer only from ScriptedAnswers, and all of them are used.
class QlsFileTest : public QlsSlotTest {
protected:
    void SetUp() override {
        QlsSlotTest::SetUp();
        SetDialogMode(DialogMode::Scripted);
        ScriptedAnswers::clear();
        ClearShownDialogs();
        dir = MakePrivateTempDir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        EXPECT_EQ(ScriptedAnswers::pending(), 0u);
        std::filesystem::remove_all(dir);
        QlsSlotTest::TearDown();
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string dir;
};

// An entity with every stored field set to a distinct value.
inline TDrawEntity sampleEntity(uint8_t kind, int n) {
    TDrawEntity e;
    e.Text = kind == 4 ? "文字" + std::to_string(n) : " ";
    e.Kind = kind;
    e.Group = uint8_t(n % 16);
    e.Layer = uint8_t((n * 7) % 16);
    e.Colour = TColor(0x102030 + n);
    e.LineType = kind == 4 ? 350 + n : 1 + n % 7;
    e.Width = kind == 4 ? uint8_t(n % 3) : uint8_t(1 + n % 5);
    e.FillColour = -1 - n;
    e.BrushStyle = uint16_t(2 + n);
    e.Pattern = 12345 + n;
    e.DrawMode = uint16_t(1 + n % 9);
    e.PolyIndex = n % 2 ? -n : n;
    e.Step = 1;
    e.ShapeNo = 100 + n;
    e.FillNo = 50 + n;
    e.X1 = 1.25f + n;
    e.Y1 = -2.5f * n;
    e.X2 = 1000.125f;
    e.Y2 = 0.333f * n;
    e.Z1 = kind == 1 ? 0 : 7.5f + n;
    e.Z2 = kind == 1 ? 0 : -3.25f;
    return e;
}
