// The OLE stand-in: the presentation picture of a side file, and the host
// form that renders it off screen at any size.
#include <gtest/gtest.h>
#include "platform/canvas.h"
#include "platform/metafile.h"
#include "platform/metafile_write.h"
#include "platform/olecontainer.h"
#include "support/ole_side_file.h"

namespace {

std::string redSquareMetafile(bool enhanced) {
    TMetafile m;
    m.Width = m.Height = 100;
    {
        TMetafileCanvas c(m);
        c.Pen.Color = 0x0000FF;
        c.Brush.Color = 0x0000FF;
        c.Brush.Style = bsSolid;
        c.Polygon(std::vector<TPoint>{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    }
    std::string bytes;
    EXPECT_TRUE(enhanced ? SaveEmfBytes(m, bytes, 10, 10) : SaveWmfBytes(m, bytes, 10, 10));
    return enhanced ? bytes : bytes.substr(22);   // a metafile picture holds no placeable header
}

TEST(OlePicture, FormatsPlacesAndDamage) {
    const std::string dib = OleDib(2, 2, qRgb(255, 0, 0));
    struct Case {
        const char* what;
        std::string side;
        OlePicture::Kind kind;
    };
    std::string truncated = OleSideFile(OlePresentation(8, dib));
    truncated.resize(truncated.size() - 600);
    std::string bigSize = OlePresentation(8, dib);
    compound_writer::put32(bigSize, 36, 0x7FFFFFFF);
    std::string bigDevice = OlePresentation(8, dib);
    compound_writer::put32(bigDevice, 8, 0xFFFFFFF0);
    const Case cases[] = {
        {"a DIB", OleSideFile(OlePresentation(8, dib)), OlePicture::Bitmap},
        {"an enhanced metafile", OleSideFile(OlePresentation(14, redSquareMetafile(true))), OlePicture::Metafile},
        {"a metafile picture", OleSideFile(OlePresentation(3, redSquareMetafile(false))), OlePicture::Metafile},
        {"the compound file at the start", OleSideFile(OlePresentation(8, dib), 0), OlePicture::Bitmap},
        {"at 64", OleSideFile(OlePresentation(8, dib), 64), OlePicture::Bitmap},
        {"at 65: none", OleSideFile(OlePresentation(8, dib), 65), OlePicture::None},
        {"another clipboard format", OleSideFile(OlePresentation(2, dib)), OlePicture::None},
        {"a damaged DIB", OleSideFile(OlePresentation(8, "\x28\0\0\0junk")), OlePicture::None},
        {"a size past the stream", OleSideFile(bigSize), OlePicture::None},
        {"a target device past the stream", OleSideFile(bigDevice), OlePicture::None},
        {"a truncated file", truncated, OlePicture::None},
        {"no compound file", std::string(200, 'x'), OlePicture::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OlePicture p;
        EXPECT_EQ(ReadOlePicture(c.side, p), c.kind != OlePicture::None);
        EXPECT_EQ(p.kind, c.kind);
    }
}

// The print renderer's use: a client of 1600 x 3000 on any screen, placed
// above it, the container twice as large and moved to bring each quarter in.
TEST(OleForm, RendersAnySizeOffScreen) {
    TOleForm form;
    form.SetClientSize(1600, 3000);
    form.move(0, -3050);
    EXPECT_EQ(form.size(), QSize(1600, 3000));
    TOleContainer& ole = *form.OleContainerP;
    EXPECT_EQ(ole.objectName(), "OleContainerP");
    EXPECT_EQ(form.windowTitle(), "OleForm");
    // Without a picture the client is white.
    EXPECT_EQ(form.Capture().pixel(5, 5), qRgb(255, 255, 255));
    form.SetClientSize(40, 20);
    ole.Load(OleSideFile(OlePresentation(8, OleDib(2, 2, qRgb(255, 0, 0)))));
    ASSERT_TRUE(ole.HasPicture());
    // The container twice the client, at each quarter in turn: each capture is red all over.
    for (QPoint at : {QPoint(0, 0), QPoint(-40, 0), QPoint(0, -20), QPoint(-40, -20)}) {
        ole.setGeometry(at.x(), at.y(), 80, 40);
        const QImage shot = form.Capture();
        EXPECT_EQ(shot.size(), QSize(40, 20));
        EXPECT_EQ(shot.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(shot.pixel(39, 19), qRgb(255, 0, 0));
    }
    form.SetClientSize(5000, 5000);
    EXPECT_EQ(form.size(), QSize(3000, 3000));
}

}  // namespace
