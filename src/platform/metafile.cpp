#include "platform/metafile.h"

const TBitmap& TMetaBrush::Bitmap() const {
    static const TBitmap none;
    return pattern_ ? *pattern_ : none;
}

TMetaBrush& TMetaBrush::operator=(const TBrush& brush) {
    Color = brush.Color;
    Style = brush.Style;
    if (brush.Bitmap.Empty()) pattern_.reset();
    else pattern_ = std::make_shared<const TBitmap>(brush.Bitmap);
    return *this;
}

TMetaBrush::operator TBrush() const {
    TBrush brush;
    brush.Color = Color;
    brush.Style = Style;
    if (pattern_) brush.Bitmap = *pattern_;
    return brush;
}

void TMetaArgs::reserve(size_t n) {
    if (n <= capacity_) return;
    int* grown = new int[n];
    std::copy(begin(), end(), grown);
    delete[] heap_;
    heap_ = grown;
    capacity_ = uint32_t(n);
}

const TMetaRecord::Lettering& TMetaRecord::noLettering() {
    static const Lettering none;
    return none;
}

const TBitmap& TMetaRecord::noPicture() {
    static const TBitmap none;
    return none;
}

const QRegion& TMetaRecord::noRegion() {
    static const QRegion none;
    return none;
}

void TMetafile::Clear() {
    FileBytes.clear();
    records_.clear();
    frame_ = bounds_ = QRect();
    Width = Height = 0;
}

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile) : TCanvas(&metafile), mf_(metafile) {
    mf_.FileBytes.clear();
    mf_.records_.clear();
    mf_.bounds_ = QRect();
}

// Closing the recording: a size given beforehand is the frame; otherwise the
// frame is what was drawn, and the size follows it.
TMetafileCanvas::~TMetafileCanvas() {
    if (mf_.Width > 0 && mf_.Height > 0) {
        mf_.frame_ = QRect(0, 0, mf_.Width, mf_.Height);
    } else {
        mf_.frame_ = mf_.bounds_;
        mf_.Width = mf_.frame_.width();
        mf_.Height = mf_.frame_.height();
    }
}
