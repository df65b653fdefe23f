// Pieces of the tests of printed pictures and fills: plain pictures, a
// two-colour metafile, pasted and fill items of the printed slot.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <QImage>
#include "exchange/print_support_test.h"

// A picture w x h of one colour.
inline QImage plainPicture(int w, int h, QRgb colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// A metafile 40 x 20 units: red left half, blue right half.
inline TMetafile halves() {
    TMetafile m;
    m.Width = 40, m.Height = 20;
    TMetafileCanvas c(m);
    c.Pen = TPen{clBlack, psClear, 1, pmCopy};
    c.Brush.Color = clRed;
    c.Rectangle(0, 0, 21, 21);
    c.Brush.Color = clBlue;
    c.Rectangle(20, 0, 41, 21);
    return m;
}

inline int channelDistance(QRgb a, TColor b) {
    return std::abs(qRed(a) - int(b & 0xFF)) + std::abs(qGreen(a) - int((b >> 8) & 0xFF)) +
           std::abs(qBlue(a) - int((b >> 16) & 0xFF));
}

class PrintFillTest : public PrintTest {
protected:
    TBitmapItem& bitmap(const QImage& picture, float x1 = 1000, float y1 = 1000, float x2 = 3000, float y2 = 2000) {
        TBitmapItem b;
        b.Step = 1;
        b.X1 = x1, b.Y1 = y1, b.X2 = x2, b.Y2 = y2;
        b.Bitmap = TBitmap(picture);
        TBitmapItem* p = TBitmapItem::Init(nullptr, b);
        DrawingBitmaps[d]->Add(p);
        return *p;
    }
    TMetafileItem& metafile(float x1 = 1000, float y1 = 1000, float x2 = 3000, float y2 = 2000) {
        TMetafileItem m;
        m.Step = 1;
        m.X1 = x1, m.Y1 = y1, m.X2 = x2, m.Y2 = y2;
        m.Metafile = halves();
        TMetafileItem* p = TMetafileItem::Init(nullptr, m);
        DrawingMetafiles[d]->Add(p);
        return *p;
    }
    void clearAll() {
        clear();
        for (TBitmapItem& b : RecordsOf<TBitmapItem>(DrawingBitmaps[d])) b.Step = -1;
        for (TMetafileItem& m : RecordsOf<TMetafileItem>(DrawingMetafiles[d])) m.Step = -1;
    }
    // The pictures of the page: at these boxes in order, each laid with copy.
    std::vector<TMetaRecord> expectPictures(const std::vector<std::vector<int>>& boxes, TCopyMode copy,
                                            const std::string& what) {
        const auto pictures = records(TMetaOp::StretchBitmap);
        EXPECT_EQ(pictures.size(), boxes.size()) << what;
        for (size_t i = 0; i < pictures.size() && i < boxes.size(); ++i) {
            EXPECT_EQ(box(pictures[i]), boxes[i]) << what;
            EXPECT_EQ(pictures[i].CopyMode, copy) << what;
        }
        return pictures;
    }
    static std::vector<int> box(const TMetaRecord& r, size_t n = 4) {
        return std::vector<int>(r.Args.begin(), r.Args.begin() + std::min(n, r.Args.size()));
    }
};
