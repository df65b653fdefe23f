// Keys the drawing window sees before its controls: F1 picks the help topic of
// the current tool, PageUp/PageDown/Home and the arrows move the view, and the
// Shift release steps through the reference points of the placement tools.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include "state/workingview.h"
#include "store/drawings.h"
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "state/appstate.h"
#include "state/env_settings.h"
#include "state/part_settings.h"
#include "state/editstate.h"
#include "input/preview.h"
#include "state/toolstate.h"
#include "platform/cursors.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/text_settings.h"
#include "tools/annotation/textbox.h"
#include "tools/architecture/stamp.h"
#include "state/band.h"
#include "state/keystate.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/screen_marks.h"
#include "window/viewcache.h"
#include "tools/lines/skeleton.h"

namespace {

enum : int { vkShift = 16, vkPrior = 33, vkNext = 34, vkHome = 36, vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkF1 = 112 };

constexpr int kMacroHelpContext = 104000;
// Help topics per tool and per edit command: each its own topic in a block.
constexpr int kToolHelpBase = 42000, kEditHelpBase = 44000;

int toolHelpContext(int32_t mode) {
    if (mode < 1 || mode > 72) return 0;
    for (int none : {20, 26, 50, 66, 70, 71})
        if (mode == none) return 0;
    return kToolHelpBase + mode;
}

int editHelpContext(int32_t command) { return command >= 1 && command <= 58 ? kEditHelpBase + command : 0; }

bool isViewKey(int key) { return key == vkPrior || key == vkNext || (key >= vkHome && key <= vkDown); }

// Shift+Up and Shift+Down leave the view and the boxes alone.
bool shiftedVertical(int key, Qt::KeyboardModifiers shift) {
    return (key == vkUp || key == vkDown) && (shift & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

int virtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_F1: return vkF1;
    case Qt::Key_PageUp: return vkPrior;
    case Qt::Key_PageDown: return vkNext;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    case Qt::Key_Shift: return vkShift;
    default: return 0;
    }
}

void recomputeViewEdges(int w, int h) {
    const float s = ScaleDenominator / GroupScale[CurrentGroup & 15];
    ViewWorldRight = w * s / Zoom + ViewOriginX;
    ViewWorldBottom = h * s / Zoom + ViewOriginY;
}

void showZoom() {
    if (MainWindow* m = TheMainWindow())
        m->SetStatusPanel(2, FloatToStr(std::nearbyint(double(Zoom) * MmPerPixel * 100) / 100));
}

void openHelp(int context) {
    if (!ShowHelpContext(context)) SetStatusText("ヘルプファイル " + HelpFileName() + " が見つかりません。");
}

// Everything a key event carries. A control passes a key it ignores on to its
// parents as the same event, so a sighting that matches the last one in all of
// this, at a parent of where that one was seen, is that event again.
struct KeySighting {
    QEvent::Type type = QEvent::None;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat = false;
    int count = 0;
    quint64 timestamp = 0;
    quint32 scanCode = 0, nativeKey = 0, nativeModifiers = 0;
    bool spontaneous = false;

    explicit KeySighting(const QKeyEvent& k)
        : type(k.type()), key(k.key()), modifiers(k.modifiers()), text(k.text()), autoRepeat(k.isAutoRepeat()),
          count(k.count()), timestamp(k.timestamp()), scanCode(k.nativeScanCode()),
          nativeKey(k.nativeVirtualKey()), nativeModifiers(k.nativeModifiers()), spontaneous(k.spontaneous()) {}
    KeySighting() = default;
    bool operator==(const KeySighting&) const = default;
};

bool isAncestor(const QObject* ancestor, const QObject* o) {
    for (o = o ? o->parent() : nullptr; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The window previews every key of its controls: the form's handlers run
// first, and a key they have used does not reach the control.
class KeyPreview : public GuardedEventFilter {
public:
    explicit KeyPreview(TMDIChild* w) : GuardedEventFilter(w), w_(w) {}

protected:
    bool Filter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const KeySighting seen(*k);
        bool used = false;
        if (seen == last_ && isAncestor(o, lastAt_)) {
            // A release that a control passes on to its parent reaches us again: act once.
            used = e->type() == QEvent::KeyRelease;
        } else {
            int key = virtualKey(k->key());
            if (key == 0) return false;
            last_ = seen;
            lastAt_ = o;
            used = handle(key, *k);
        }
        // A used event goes no further, and the window is the last place we
        // watch: an equal event after either is another one.
        if (used || o == w_) lastAt_ = nullptr;
        return used;
    }

private:
    bool handle(int key, const QKeyEvent& k) {
        if (k.type() == QEvent::KeyPress) {
            w_->FormKeyDown(key, k.modifiers());
            return key == 0;
        }
        if (k.isAutoRepeat()) return true;   // a held key is released once, at the end
        w_->FormKeyUp(key, k.modifiers());
        return key == 0;
    }

    TMDIChild* w_;
    KeySighting last_;
    QPointer<QObject> lastAt_;
};

}  // namespace

void TMDIChild::SetUpKeys() {
    auto* preview = new KeyPreview(this);
    setFocusPolicy(Qt::ClickFocus);   // with no control active the window itself takes the keys
    installEventFilter(preview);
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->isWindow()) w->installEventFilter(preview);   // popup menus keep their own keys
}

void TMDIChild::ViewKey(int key) {
    const uint8_t d = CurrentDrawing;
    const int w = image1->width(), h = image1->height();
    const float s = ScaleDenominator;
    ViewWidth = w;
    ViewHeight = h;
    auto rebuild = [this] {
        ViewRebuild = 1;
        BackImage->ClearPicture();
        image1->Repaint();
    };
    auto shiftBack = [&] {
        BackImage->move(-BackOffsetX[d], -BackOffsetY[d]);
        recomputeViewEdges(w, h);
        image1->Invalidate();
    };
    const int step = int(std::nearbyint(w * 0.05));   // the width sets the vertical step too
    switch (key) {
    case vkPrior:
        if (Zoom * 0.5f > 0.0025f) {
            Zoom *= 0.5f;
            ViewOriginX -= 0.25f * w * s / Zoom;
            ViewOriginY -= 0.25f * h * s / Zoom;
            StoreWorkingView(d);
            rebuild();
        }
        showZoom();
        break;
    case vkNext:
        if (Zoom * 2 < 1600) {
            Zoom *= 2;
            ViewOriginX += 0.5f * w * s / Zoom;
            ViewOriginY += 0.5f * h * s / Zoom;
            StoreWorkingView(d);
            rebuild();
        } else {
            Image1Paint();
        }
        showZoom();
        break;
    case vkRight:
    case vkLeft:
    case vkDown:
    case vkUp: {
        const bool horizontal = key == vkRight || key == vkLeft;
        const int sign = key == vkRight || key == vkDown ? 1 : -1;
        (horizontal ? ViewOriginX : ViewOriginY) += sign * step * s / Zoom;
        int32_t& offset = (horizontal ? BackOffsetX : BackOffsetY)[d];
        offset += sign * step;
        // The back image still covers the paint box: move it instead of redrawing.
        const bool covered = sign > 0 ? offset < BackMargin * (horizontal ? w : h) * 2 : offset > 0;
        if (covered && !MemoryPriority) shiftBack();
        else rebuild();
        break;
    }
    case vkHome: {
        const double sqrt2 = std::sqrt(2.0L);
        const double viewHeight = w < h * sqrt2 ? w / sqrt2 : h;
        ViewHeight = int(viewHeight);
        ViewWidth = w;
        Zoom = float(viewHeight / PaperHeight);
        ViewOriginX = ViewOriginY = 0;
        const bool cacheZoom = Zoom == DrawingCacheZoom[d] && !Is3DView;
        if (cacheZoom && !CacheBitmapStale && DrawingCacheBitmap[d]) {
            CopyCachedPicture(BackImage, d, w, h);
            shiftBack();
        } else {
            if (cacheZoom) {
                CacheBitmapStale = 0;
                DropCachedPicture(d);
                FitToPaper = 1;
                CacheRebuildPending = 1;
            }
            rebuild();
        }
        showZoom();
        break;
    }
    default: break;
    }
}

void TMDIChild::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    const uint8_t d = SelectOwnDrawing();
    if (d < 1 || d > MaxDrawings) return;
    if (LoadedViewDrawing != d && DrawingScale[d] > 0 && DrawingPaperHeight[d] > 0 && DrawingPaperWidth[d] > 0)
        LoadWorkingView(d);
    if (PanGesture) return;
    SavedCursorPos = PointerScreenPos();
    if (!MacroMemo->isHidden()) {
        if (key == vkF1) {
            openHelp(kMacroHelpContext);
            key = 0;
        }
        return;
    }
    if (key == vkF1) {
        if (ToolMode != tmEditCommand)
            if (int c = toolHelpContext(ToolMode)) HelpContext = c;
        if (int c = editHelpContext(EditCommand)) HelpContext = c;
        const std::pair<uint8_t, int> overrides[] = {{Is3DView, 96},      {PointerOverInputBar, 13}, {SingleLineDlgOpen, 117},
                                                     {SikakuNDlgOpen, 124}, {CircleDlgOpen, 127},      {SunpoNDlgOpen, 140}};
        for (const auto& [flag, context] : overrides)
            if (flag) HelpContext = context;
        openHelp(HelpContext);
        key = 0;
        return;
    }
    if (!isViewKey(key)) return;
    // A repeat of a held key finds the boxes emptied: keep the texts of the first press.
    if (!ScrollKeyDown) {
        SavedEdit1Text[d - 1] = Edit1->currentText().toStdString();
        SavedEdit2Text[d - 1] = Edit2->currentText().toStdString();
    }
    // A group or layer name being typed keeps its keys.
    if (!Edit6->isReadOnly() || !Edit7->isReadOnly() || ScrollKeyDown) return;
    ScrollKeyDown = 1;
    if (!shiftedVertical(key, shift)) {
        setFocus();
        Timer1->stop();
        for (QComboBox* box : {Edit1, Edit2}) {
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
        ViewKey(key);
        key = 0;
    }
    StoreWorkingView(d);
    if (ToolMode != tmRoofSection && ToolMode != tmLeaderLine) PreviewDrawn = 0;
}

void TMDIChild::DrawPartDeleteMark() {
    if (EditCommand != ecPartDelete || !PartDeleteStartGiven) return;
    const float g = GroupScale[PickedEntityGroup & 15];
    ShowCrossMarkAt(*image1->Canvas(), RoundPixel(ScreenX(PartDeleteMarkX, g)), RoundPixel(ScreenY(PartDeleteMarkY, g)),
                    clRed);
}

// Painting the mark over in the background colour would cut a gap into the
// line under it; the refill takes the previews and the crosshair with it,
// which they learn from the refill serial.
void TMDIChild::ErasePartDeleteMark() { image1->Invalidate(); }

void TMDIChild::FormKeyUp(int& key, Qt::KeyboardModifiers shift) {
    if (!MacroMemo->isHidden()) return;
    const uint8_t d = SelectOwnDrawing();
    if (d < 1 || d > MaxDrawings) return;
    if (isViewKey(key)) {
        if (!Edit6->isReadOnly() || !Edit7->isReadOnly()) return;
        if (!shiftedVertical(key, shift)) {
            Edit1->setEditText(QString::fromStdString(SavedEdit1Text[d - 1]));
            Edit2->setEditText(QString::fromStdString(SavedEdit2Text[d - 1]));
            RestoreBoxesPending = 1;
            Timer1->start(50);
        }
        ScrollKeyDown = 0;
        if (ToolMode != tmRoofSection && ToolMode != tmLeaderLine) PreviewDrawn = 0;
        if (ToolMode != tmHorizontalDimension && ToolMode != tmVerticalDimension && ToolMode != tmAlignedDimension)
            PreviewEraseSkipOnce = 1;
        PreviewOffScreen = 1;
        CrosshairOffScreen = 1;
        DrawPartDeleteMark();
        LoadedViewDrawing = CurrentDrawing;
        if (!PanGesture) MovePointerTo(SavedCursorPos + QPoint(1, 1));
        key = 0;
    } else if (key == vkShift) {
        NoteWipedOverlay(*image1);
        ShiftReferencePoint();
        // The preview stepped is on the screen now; the crosshair stays as it was.
        if (ToolMode == tmStamp || ToolMode == tmPlaceFigure || ToolMode == tmTextPlacement) PreviewOffScreen = 0;
        NoteOverlayDrawn(*image1);
        key = 0;
    }
}

// ---------------------------------------------------------------------------
// Reference points of the placement tools

void TMDIChild::ShiftReferencePoint() {
    const QPoint p = image1->mapFromGlobal(PointerScreenPos());
    TCanvas* c = image1->Canvas();
    switch (ToolMode) {
    case tmStamp: StampShiftKeyUp(*this); break;
    case tmPlaceFigure: {
        if (ToolStepCounter >= 9) break;
        ToolStepCounter = (ToolStepCounter + 1) % 9;
        const QPointF base = FigureReferencePoint(ToolStepCounter, NumFigureWidth, NumFigureHeight);
        FigureBaseX = float(base.x());
        FigureBaseY = float(base.y());
        if (DrawFigurePreview) DrawFigurePreview(this, p.x(), p.y());
        break;
    }
    case tmTextPlacement: {
        // The box goes to the next base point about the pointer of the last move.
        ToolStepCounter = (ToolStepCounter + 1) % 9;
        PreviewEraseSkipOnce = 1;
        PreviewDrawn = 0;
        ToolAuxFlag = 1;
        if (FirstPointTaken) ShowTextBoxAt(*c, PreviewPointX, PreviewPointY);
        break;
    }
    default: break;
    }
}
