// Every writer and export of the format table refuses a file the user may
// not write, says why, and leaves the file as it was.
#include <sys/stat.h>
#include <fstream>
#include "exchange/formats.h"
#include "store/qls_support_test.h"
#include "support/ordinary_user.h"

namespace {

using F = FileFormat;

TEST_F(QlsFileTest, EveryWriterRefusesAFileTheUserMayNotWrite) {
    const uint8_t d = newDrawing();
    addPlain(d, ekLine, 0, 0, 100, 50);
    addPlain(d, ekCircle, 50, 50, 20, 0);
    FileContext context;
    context.DefaultFont = 0;
    // The converter of DWG is an outside program: its output reaches the same save.
    for (F format : {F::Qls, F::Dxf, F::Jwc, F::Jww, F::Sfc, F::Emf, F::Wmf, F::Pdf, F::Svgz, F::Vml}) {
        const FileFormatRow& row = FormatRow(format);
        SCOPED_TRACE(std::string(row.Name));
        const std::string file = path("plan." + std::string(row.Extensions[0]));
        std::ofstream(file, std::ios::binary) << "the user's file";
        ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
        FileResult r;
        RunAsOrdinaryUser({dir}, [&] { r = row.Write(d, file, context); });
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Message, "保存できません。\n書き込みが禁止されています。");
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(file, bytes));
        EXPECT_EQ(bytes, "the user's file");
    }
}

}  // namespace
