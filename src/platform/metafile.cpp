/*
 * Storage and lifetime of recorded drawing calls: argument lists move to the heap when they
 * outgrow the record, and the parts few records carry sit in a reference-counted block. Copies of
 * a record share that block; setters reach it through writable(), which first gives the record a
 * block of its own. A canvas brackets a recording: its constructor drops the old records, its
 * destructor settles frame and size.
 */
#include "platform/metafile.h"

void TMetaArgs::reserve(size_t n) {
    if (n <= capacity_) return;
    int* grown = new int[n];
    std::copy(begin(), end(), grown);
    if (onHeap()) delete[] heap_;
    // heap_ and inline_ share the same storage, so the old values must be copied out before the
    // pointer is written over them.
    heap_ = grown;
    capacity_ = uint32_t(n);
}

TMetaRecord::TMetaRecord(const TMetaRecord& other)
    : Args(other.Args), Pen(other.Pen), Brush(other.Brush), BkMode(other.BkMode), BkColor(other.BkColor),
      CopyMode(other.CopyMode), Op(other.Op), extra_(other.extra_) {
    if (extra_) extra_->refs.fetch_add(1, std::memory_order_relaxed);
}

TMetaRecord::TMetaRecord(TMetaRecord&& other) noexcept
    : Args(std::move(other.Args)), Pen(other.Pen), Brush(other.Brush), BkMode(other.BkMode), BkColor(other.BkColor),
      CopyMode(other.CopyMode), Op(other.Op), extra_(other.extra_) {
    other.extra_ = nullptr;
}

TMetaRecord& TMetaRecord::operator=(const TMetaRecord& other) {
    if (this != &other) *this = TMetaRecord(other);
    return *this;
}

TMetaRecord& TMetaRecord::operator=(TMetaRecord&& other) noexcept {
    if (this == &other) return *this;
    Args = std::move(other.Args);
    Pen = other.Pen, Brush = other.Brush, BkMode = other.BkMode, BkColor = other.BkColor;
    CopyMode = other.CopyMode, Op = other.Op;
    if (extra_) drop();
    extra_ = other.extra_;
    other.extra_ = nullptr;
    return *this;
}

void TMetaRecord::drop() {
    // fetch_sub returns the count before the subtraction, so 1 means this was the last holder.
    if (extra_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete extra_;
    extra_ = nullptr;
}

TMetaRecord::Extra& TMetaRecord::writable() {
    if (!extra_) {
        extra_ = new Extra;
    } else if (extra_->refs.load(std::memory_order_acquire) != 1) {
        // Text and rare parts are copied, the font stays shared because it is const; the old block
        // is let go only after the copying.
        Extra* own = new Extra;
        own->Text = extra_->Text;
        own->Font = extra_->Font;
        if (extra_->rare) own->rare = std::make_unique<Rare>(*extra_->rare);
        drop();
        extra_ = own;
    }
    return *extra_;
}

TMetaRecord::Rare& TMetaRecord::rare() {
    Extra& e = writable();
    if (!e.rare) e.rare = std::make_unique<Rare>();
    return *e.rare;
}

void TMetaRecord::SetBrush(const TBrush& brush) {
    Brush.Color = brush.Color;
    Brush.Style = brush.Style;
    if (!brush.Bitmap.Empty()) rare().Pattern = brush.Bitmap;
    else if (rare_() && !rare_()->Pattern.Empty()) rare().Pattern = TBitmap();
}

TBrush TMetaRecord::WholeBrush() const {
    TBrush brush;
    brush.Color = Brush.Color;
    brush.Style = Brush.Style;
    brush.Bitmap = BrushPattern();
    return brush;
}

const TMetaRecord::Rare& TMetaRecord::noRare() {
    static const Rare none;
    return none;
}

const std::string& TMetaRecord::noText() {
    static const std::string none;
    return none;
}

const TFont& TMetaRecord::noFont() {
    static const TFont none;
    return none;
}

void TMetafile::Clear() {
    FileBytes.clear();
    records_.clear();
    frame_ = bounds_ = QRect();
    Width = Height = 0;
}

// Width and Height are left alone here: the destructor takes them, when both are positive, as the
// size given beforehand.
TMetafileCanvas::TMetafileCanvas(TMetafile& metafile, TMetaSink* sink) : TCanvas(&metafile), mf_(metafile) {
    mf_.FileBytes.clear();
    mf_.records_.clear();
    mf_.bounds_ = QRect();
    mf_.sink_ = sink;
}

// Closing the recording: a size given beforehand is the frame; otherwise the
// frame is what was drawn, and the size follows it.
TMetafileCanvas::~TMetafileCanvas() {
    if (mf_.sink_) {
        // No later record follows to push the last one out, so it is handed on here.
        if (!mf_.records_.empty()) mf_.sink_->Take(mf_.records_.back());
        mf_.records_.clear();
        mf_.sink_ = nullptr;
    }
    if (mf_.Width > 0 && mf_.Height > 0) {
        mf_.frame_ = QRect(0, 0, mf_.Width, mf_.Height);
    } else {
        // QRect edges are inclusive: bounds from left 10 to right 19 give a Width of 10.
        mf_.frame_ = mf_.bounds_;
        mf_.Width = mf_.frame_.width();
        mf_.Height = mf_.frame_.height();
    }
}
