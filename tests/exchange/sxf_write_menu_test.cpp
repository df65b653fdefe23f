// Saving as SFC through the File menu: ｲｸｽﾎﾟｰﾄ > SFC and Save As write a
// file the checker passes and the SXF reader takes, and change nothing in
// the drawing; a folder that cannot be written and a scale of 0 say so and
// leave the target as it was.
#include <filesystem>
#include <sstream>
#include "app/mainform.h"
#include "exchange/file_menu_support_test.h"
#include "exchange/sxf/sxf_read.h"
#include "exchange/sxf_write_support_test.h"
#include "platform/sjis.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "window/mdichild.h"

namespace fs = std::filesystem;

namespace {

std::string plan() {
    return Utf8ToSjis("ISO-10303-21;\r\nDATA;\r\n"
                      "/*SXF\r\n#1 = layer_feature(\\'壁\\',1)\r\nSXF*/\r\n"
                      "/*SXF\r\n#2 = text_string_feature(1,1,1,\\'平面図\\',10.,10.,5.,30.,0.,0.,0.,1,1)\r\nSXF*/\r\n"
                      "/*SXF\r\n#3 = line_feature(1,2,1,1,0.,0.,10.,0.)\r\nSXF*/\r\n"
                      "/*SXF\r\n#4 = sfig_org_feature(\\'Drawing\\',1)\r\nSXF*/\r\n"
                      "/*SXF\r\n#5 = sfig_locate_feature(1,\\'Drawing\\',0.,0.,0.,0.01,0.01)\r\nSXF*/\r\n"
                      "ENDSEC;\r\nEND-ISO-10303-21;\r\n");
}

// Every entity's kind, generation, work mark, coordinates and text, in list order.
std::string dump(uint8_t d) {
    std::ostringstream out;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        out << int(e.Kind) << ' ' << e.Step << ' ' << e.WorkMark << ' ' << e.PolyIndex << ' ' << e.X1 << ' ' << e.Y1
            << ' ' << e.X2 << ' ' << e.Y2 << ' ' << e.Z1 << ' ' << e.Z2 << ' ' << e.Text << '\n';
    return out.str();
}

void answerSave(const std::string& path, int filterIndex) {
    DialogAnswer a;
    a.text = path;
    a.filterIndex = filterIndex;
    ScriptedAnswers::push(a);
}

class SxfSaveMenu : public FileMenuFolderTest {
protected:
    void SetUp() override {
        FileMenuFolderTest::SetUp();
        file = write("plan.sfc", plan());
        answerOpen(file);
        pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "SFC");
        d = CurrentDrawing;
        // Degenerate entities, one of them undone; an unfilled closed figure
        // and a line carrying work marks: the export leaves all as they are.
        add(ekCircle, 500, 500, 500, 700, 1);
        add(ekLine, 0, 0, 0, 0, 1);
        add(ekArc, 100, 100, 0, 0, DrawingStep[d] + 1);
        for (int32_t i = 1; i <= 3; ++i) {
            TDrawEntity& e = add(ekLine, float(i * 100), 0, float(i * 100 + 100), 0, 1);
            e.PolyIndex = i < 3 ? -i : i;
            e.BrushStyle = 2;
            e.WorkMark = 7;
        }
        add(ekLine, 0, 300, 100, 300, 1).WorkMark = -1;
        DrawingModified[d] = 1;
    }
    TDrawEntity& add(uint8_t kind, float x1, float y1, float x2, float y2, int32_t step) {
        TDrawEntity e;
        e.Kind = kind;
        e.Step = step;
        e.LineType = 1;
        e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
        TDrawEntity* p = TDrawEntity::Init(nullptr, e);
        DrawingEntities[d]->Add(p);
        return *p;
    }
    std::string file;
    uint8_t d = 0;
};

TEST_F(SxfSaveMenu, ExportsWriteAFileTheReaderTakesAndChangeNothing) {
    const std::string before = dump(d);
    const struct {
        const char* name;
        const char* menu;
        int filterIndex;
    } ways[] = {
        {"ｲｸｽﾎﾟｰﾄ > SFC", "ｲｸｽﾎﾟｰﾄ", 6},
        {"名前を付けて保存", "名前を付けて保存.", 6},
        {"ｲｸｽﾎﾟｰﾄ > WMF, switched to SFC", "ｲｸｽﾎﾟｰﾄ", 7},
    };
    int n = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string target = dir + "/copy" + std::to_string(++n) + ".sfc";
        answerSave(target, way.filterIndex);
        if (n == 1) pressMenu("&File", way.menu, "SFC");
        else if (n == 3) pressMenu("&File", way.menu, "WMF");
        else pressMenu("&File", way.menu);
        EXPECT_TRUE(shownMessages().empty());
        EXPECT_EQ(statusText(), "保存しました。");
        EXPECT_EQ(DrawingModified[d], 1);
        EXPECT_EQ(DrawingPath[d], file);
        EXPECT_EQ(dump(d), before);
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(target, bytes));
        const std::string report = CheckSfc(bytes);
        EXPECT_EQ(report.substr(0, 3), "ok\n") << report;
        // The plan's line and text, the figure's three edges and the marked line.
        EXPECT_NE(report.find("line_feature=5 "), std::string::npos) << report;
        EXPECT_NE(report.find("text 1 1 平面図"), std::string::npos) << report;
        FileContext c;
        ASSERT_TRUE(ReadSxfBytes(bytes, target, BatchSlot, c).Ok);
        EXPECT_EQ(DrawingScale[BatchSlot], 100);
        EXPECT_EQ(DrawingLayerNames[BatchSlot][0][0], "壁");
        FreeDrawingLists(BatchSlot);
    }
}

TEST_F(SxfSaveMenu, AFailedSaveSaysSoOnceAndLeavesTargetAndDrawingAlone) {
    const std::string before = dump(d);
    answerSave(dir + "/gone/plan.sfc", 6);
    ScriptedAnswers::push(mrOk);
    pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "SFC");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"保存できません。\nフォルダが見つかりません。"});
    EXPECT_FALSE(fs::exists(dir + "/gone"));

    // A scale of 0 is refused before the target is touched.
    const std::string target = write("older.sfc", "older");
    DrawingScale[d] = 0;
    ScaleDenominator = 0;
    ClearShownDialogs();
    answerSave(target, 6);
    ScriptedAnswers::push(mrYes);   // overwrite it
    ScriptedAnswers::push(mrOk);
    pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "SFC");
    EXPECT_EQ(shownMessages().back(), "保存できません。");
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(target, bytes));
    EXPECT_EQ(bytes, "older");
    EXPECT_EQ(DrawingModified[d], 1);
    EXPECT_EQ(dump(d), before);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_TRUE(entry.path().extension() == ".sfc") << entry.path() << " left beside the target";
}

}  // namespace
