// The table window's files as the user reaches them: its open button with the
// CSV or the workbook filter entry chosen, its save button.
#include <string>
#include <QTemporaryDir>
#include "platform/files.h"
#include "support/play_fixture.h"

namespace {

class TableFilesPlay : public PlayFixture {
protected:
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        EXPECT_TRUE(AtomicWriteFile(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(TableFilesPlay, OpenButtonsChooseTheReaderByFilterEntry) {
    const std::string csv = file("t.csv", "1\r\n2\r\n=SUM(A1:A2)\r\n");
    // An .xls chosen under the CSV entry is read as CSV text.
    const std::string xlsAsText = file("t.xls", "a,b\r\n");
    const std::string out = play("call TMDIChild.N37Click\n"
                                 "answer file " + csv + " 1\ncall QelGrid.SpeedButton6Click\n"
                                 "state GridWorkbookMode GridFormulas[1][3] QelGrid.StringGrid1.Cell.1.3\n"
                                 "answer file " + xlsAsText + "\ncall QelGrid.SpeedButton6Click\n"
                                 "state GridWorkbookMode QelGrid.StringGrid1.Cell.2.1\n"
                                 "answer file " + csv + " 2\ncall QelGrid.SpeedButton6Click\n"
                                 "state GridWorkbookMode\n"
                                 "answer file " + dir.filePath("saved.csv").toStdString() + "\ncall QelGrid.SpeedButton7Click\n");
    EXPECT_EQ(out, "GridWorkbookMode=0\nGridFormulas[1][3]=\"=SUM(A1:A2)\"\nQelGrid.StringGrid1.Cell.1.3=\"3\"\n"
                   "GridWorkbookMode=0\nQelGrid.StringGrid1.Cell.2.1=\"b\"\n"
                   "GridWorkbookMode=1\n");
    std::string saved;
    EXPECT_TRUE(ReadFileBytes(dir.filePath("saved.csv").toStdString(), saved));
}

}  // namespace
