// The whole-view window: the whole paper of one drawing, reduced to fit its
// paint area; a rectangle dragged in it sets what the drawing window shows.
#pragma once
#include <cstdint>
#include <QPointer>
#include <QWidget>
#include "platform/canvas.h"
#include "platform/programstate.h"
#include "platform/shiftstate.h"

class TMDIChild;
class TPaintBox;

class TSkyDlg : public QWidget {
    Q_OBJECT
public:
    // Owned by the drawing window that opens it and destroyed with it.
    explicit TSkyDlg(TMDIChild* owner);
    ~TSkyDlg() override;

    void FormCreate();
    void FormShow();
    void FormResize();
    void FormActivate();
    void FormClose();
    void FormMouseMove();
    void PaintBox1Paint();
    void PaintBox1MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y);
    void PaintBox1MouseMove(TShiftState shift, int x, int y);
    void PaintBox1MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y);

    TColor Color() const { return color_; }
    void SetColor(TColor c);
    TMDIChild* Owner() const;
    // Hands the window to another drawing window (one overview for all of them).
    void SetOwner(TMDIChild* owner);

    TPaintBox* PaintBox1 = nullptr;
    QWidget* OleContainerS = nullptr;    // hidden; follows the OLE frame of the drawing

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // Pen of the view frame and the rubber rectangle, not-xor.
    void SetFramePen(TCanvas& c, bool colour);
    void DrawFrame(TCanvas& c, int l, int t, int r, int b);
    TColor color_ = clWhite;
};

// Designed place and outer size of the window.
inline constexpr int SkyDlgLeft = 562, SkyDlgTop = 338, SkyDlgWidth = 463, SkyDlgHeight = 302;
inline constexpr int SkyDlgMaxTrack = 6400;

// The one instance; null once it is gone, so nothing paints through a stale window.
inline QPointer<TSkyDlg> SkyDlg;
inline uint8_t OverviewPaintedDrawing = 0;   // drawing of the last completed repaint
inline float OverviewFitScale = 0;           // paint-area pixels per paper millimetre
inline uint8_t OverviewDragActive = 0;
inline TPoint OverviewLastPoint{};
inline TRect OverviewViewRect{};             // what is on screen in not-xor
// The font record the overview fills for texts and dimension values.
inline TLogFont OutputLogFont;

// Repaints the overview's picture while the window is open.
void RepaintSkyDlg();
// Opens the overview for a drawing window, or hands the open one over to it.
void ShowSkyDlg(TMDIChild* owner);

// Fit scale of a paint area: by its height when it is at least as high as
// wide, else by its width, against the working view's paper.
float OverviewFit(int width, int height);
// The pictures and entities of drawing `slot` on c at the fit scale f (a
// paint area of width x height); oleFrame, when given, is placed on the
// drawing's OLE frame.
void DrawOverview(TCanvas& c, uint8_t slot, float f, int width, int height, QWidget* oleFrame);

KEEP_START_VALUE(SkyDlg, OverviewPaintedDrawing, OverviewFitScale, OverviewDragActive, OverviewLastPoint,
                 OverviewViewRect, OutputLogFont);
