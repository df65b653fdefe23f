// The move, copy and stretch fly-outs of the modify palette: their buttons
// and the edit commands they start.
#include "input/toolstate.h"
#include "palettes/flyouts.h"

namespace {

using B = FlyoutButton;
constexpr int32_t E = tmEditCommand;

void offsetLinesAfresh() { FirstPointTaken = 0; }

const FlyoutButton kMoveButtons[] = {
    {"IdoBtn2", "回転移動", "kaitenido_bmp", E, ecRotateMove, nullptr, B::RowEnd},
    {"IdoBtn3", "反転移動", "hantenido_bmp", E, ecMirrorMove},
    {"IdoBtn4", "画面移動", "gamenido_bmp", E, ecPanView},
    {"IdoBtn5", "他図面に移動", "zumenido_bmp", E, ecMoveToDrawing},
    {"IdoBtn6", "Z軸移動", "zido_bmp", E, ecMoveAlongZ},
    {"IdoBtn7", "面図形前後移動", "zengoido_bmp", E, ecFaceOrder, nullptr, B::RowEnd},
};

const FlyoutButton kCopyButtons[] = {
    {"FukushaBtn2", "回転複写", "kaitencopy_bmp", E, ecRotateCopy, nullptr, B::RowEnd},
    {"FukushaBtn3", "反転複写", "hantencopy_bmp", E, ecMirrorCopy},
    {"FukushaBtn4", "分割線", "bunkatu_bmp", E, ecDivideLine},
    {"FukushaBtn5", "他図面にコピー", "zumencopy_bmp", E, ecCopyToDrawing},
    {"FukushaBtn6", "Z軸コピー", "zcopy_bmp", E, ecCopyAlongZ, nullptr, B::RowEnd},
};

const FlyoutButton kStretchButtons[] = {
    {"StretchBtn2", "複線化", "fukusen_bmp", E, ecOffsetLines, nullptr, 0, offsetLinesAfresh},
    {"StretchBtn3", "線伸縮", "sinshuku_bmp", E, ecLengthen},
    {"StretchBtn4", "図伸縮", "zusinshuku_bmp", E, ecScaleFigure},
    {"StretchBtn5", "曲線化", "kyokusenka_bmp", E, ecMakeCurved},
    {"StretchBtn6", "頂点追加", "chotentuika_bmp", E, ecAddVertex},
};

}  // namespace

TIdoDlg::TIdoDlg(QWidget* owner) : TFlyout(owner, Flyout::Move) {
    AddButtons(kMoveButtons, {&IdoBtn2, &IdoBtn3, &IdoBtn4, &IdoBtn5, &IdoBtn6, &IdoBtn7});
}

TFukushaDlg::TFukushaDlg(QWidget* owner) : TFlyout(owner, Flyout::Copy) {
    AddButtons(kCopyButtons, {&FukushaBtn2, &FukushaBtn3, &FukushaBtn4, &FukushaBtn5, &FukushaBtn6});
}

TStretchDlg::TStretchDlg(QWidget* owner) : TFlyout(owner, Flyout::Stretch) {
    AddButtons(kStretchButtons, {&StretchBtn2, &StretchBtn3, &StretchBtn4, &StretchBtn5, &StretchBtn6});
}
