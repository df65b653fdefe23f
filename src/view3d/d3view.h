// The 3D view window of 3D plane input: one drawing in perspective beside the
// plan, with its own zoom and pan and a drag that turns the shared view
// angles. One instance is kept for the whole run; it draws only on request.
#pragma once
#include <cstdint>
#include <QWidget>
#include "platform/canvas.h"
#include "platform/programstate.h"
#include "platform/shiftstate.h"

class TPaintBox;

class TD3VIEW : public QWidget {
    Q_OBJECT
public:
    explicit TD3VIEW(QWidget* owner = nullptr);

    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormResize();
    void FormClose();
    void FormKeyDown(int key);
    void FormMouseMove();
    void D3IMAGEPaint();
    void D3IMAGEMouseDown(Qt::MouseButton button, TShiftState shift, int x, int y);
    void D3IMAGEMouseMove(TShiftState shift, int x, int y);
    void D3IMAGEMouseUp(Qt::MouseButton button, TShiftState shift, int x, int y);

    // Sets the redraw request and repaints the paint box.
    void RequestRedraw();
    TColor Color() const { return color_; }

    TPaintBox* D3IMAGE = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void fitPaper();
    void setColor(TColor c);
    // The zoom rectangle from the gesture's start to p, not-xor.
    void gestureRectangle(TCanvas& c, TPoint p);
    TColor color_ = clWhite;
};

inline TD3VIEW* D3VIEW = nullptr;

// Designed client size of the window.
inline constexpr int D3ViewClientWidth = 316, D3ViewClientHeight = 227;

inline uint8_t D3ViewLastDrawing = 0;            // drawing of the last completed paint
inline float D3ViewOriginX = 0, D3ViewOriginY = 0;   // projected point at the top-left pixel
inline float D3ViewZoom = 0;                     // pixels per paper millimetre
inline float D3ViewSavedZoom = 0, D3ViewSavedOriginX = 0, D3ViewSavedOriginY = 0;
inline uint8_t D3ViewZoomGesture = 0;
// The pan of this window; the drawing window's own pan flag changes how that
// window draws and pans, so this one is kept apart.
inline uint8_t D3ViewPanGesture = 0;
inline TPoint D3ViewGestureStart{}, D3ViewGestureLast{};
inline uint8_t D3ViewRotateDrag = 0;
inline TPoint D3ViewRotateLast{};

KEEP_START_VALUE(D3VIEW, D3ViewLastDrawing, D3ViewOriginX, D3ViewOriginY, D3ViewZoom, D3ViewSavedZoom,
                 D3ViewSavedOriginX, D3ViewSavedOriginY, D3ViewZoomGesture, D3ViewPanGesture, D3ViewGestureStart, D3ViewGestureLast,
                 D3ViewRotateDrag, D3ViewRotateLast);

// The window's projection of a drawing point, in projected drawing units:
// always perspective, with the current view angles. A raised point keeps
// the screen x of its ground point.
float d3viewx(float x, float y);
float d3viewy(float x, float y);
float d3viewyz(float x, float y, float z);

// The grid, the paper outline and the entities of drawing D3ViewDrawing on c,
// over what c already shows.
void DrawD3View(TCanvas& c);
