#include "palettes/tooldlg2.h"
#include "palettes/palettelayout.h"

TToolDlg2::TToolDlg2(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName("ToolDlg2");
    setWindowTitle("DrawBox");
    using T = TToolDlg2;
    // KentikuBtn and DensetuBtn share a row at lefts 1 and 64, which the
    // draw-command set swaps.
    makePaletteButtons(this, {{&T::LineBtn, "LineBtn"}, {&T::SikakuBtn, "SikakuBtn"}, {&T::EnBtn, "EnBtn"},
                              {&T::EnkoBtn, "EnkoBtn"}, {&T::JiyuBtn, "JiyuBtn"}, {&T::PolyGBtn, "PolyGBtn"},
                              {&T::KentikuBtn, "KentikuBtn"}, {&T::SunpoBtn, "SunpoBtn"}, {&T::DensetuBtn, "DensetuBtn"},
                              {&T::TextBtn, "TextBtn"}});
}
