// The program as it is linked, run as its own process: what only its start
// registers (no static object of a file nothing else refers to, which the
// linker leaves out of the program though a test's own link keeps it).
#include <sstream>
#include <string>
#include <QImage>
#include <QTemporaryDir>
#include "platform/files.h"
#include "support/ole_side_file.h"
#include "support/probe_run.h"

namespace {

// Plays script against a new drawing and saves it as out.
ProbeRun playSaved(const QTemporaryDir& dir, const std::string& script, const QString& out) {
    const std::string path = dir.filePath("script.txt").toStdString();
    EXPECT_TRUE(AtomicWriteFile(path, script));
    return runProbe({"play", "new", QString::fromStdString(path), out});
}

}  // namespace

// 合成ｲﾝﾎﾟｰﾄ > SusiePlug_in opens GIF and PNG through the plug-in picture
// class, and the pictures land in the drawing.
TEST(LinkedProgram, SusiePlugInOpensGifAndPng) {
    QTemporaryDir dir;
    const std::string data = std::string(QELVRA_TEST_DATA) + "/pictures/three_by_two.";
    std::string script;
    for (const std::string& ext : {"gif", "png"})
        script += "answer file " + data + ext + "\ncall MainForm.N11Click\nstate BitmapPending\n" +
                  "drag L 2000 2000 6000 5000\ncheck screen\n";
    const QString out = dir.filePath("out.qls");
    const ProbeRun played = playSaved(dir, script, out);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, "BitmapPending=1\nBitmapPending=1\n") << played.err;
    const ProbeRun dumped = runProbe({"dump", out});
    EXPECT_EQ(dumped.exitCode, 0) << dumped.err;
    std::istringstream lines(dumped.out);
    int pictures = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("bitmap\t", 0) == 0 && line.ends_with("\t3x2")) ++pictures;
    EXPECT_EQ(pictures, 2) << dumped.out;
}

// Printing reaches the OLE host for an OLE frame's picture.
TEST(LinkedProgram, PrintingDrawsAnOleFramesPicture) {
    QTemporaryDir dir;
    const QString out = dir.filePath("plan.qls");
    const ProbeRun played = playSaved(dir, "gen\nadd Kind=3 X1=1000 Y1=1000 X2=3000 Y2=3000 Text=\" \"\n", out);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    ASSERT_TRUE(AtomicWriteFile(dir.filePath("plan.ola").toStdString(),
                                OleSideFile(OlePresentation(8, OleDib(4, 4, qRgb(0, 0, 255))))));
    const ProbeRun listed = runProbe({"print", out, "-", "--paper", "A3横", "--scale", "1"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find("StretchBitmap"), std::string::npos) << listed.out;
}
