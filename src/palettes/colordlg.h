// The property palette: fill and hatch buttons, line style, pen colour, and
// the 8 x 8 work image from which the redraw builds pattern brushes.
#pragma once
#include <QComboBox>
#include <QFrame>
#include <QWidget>
#include "platform/bitmap.h"
#include "platform/canvas.h"   // TBitmap needs the complete canvas where it is built
#include "platform/programstate.h"
#include "state/forms.h"
#include "platform/speedbutton.h"
#include "platform/tcolor.h"

// A rectangle swatch with a pen and a brush colour.
class TShape : public QWidget {
    Q_OBJECT
public:
    TShape(QWidget* parent, const char* name, const QRect& bounds);
    TColor PenColor() const { return pen_; }
    void SetPenColor(TColor c) { pen_ = c; update(); }
    TColor BrushColor() const { return brush_; }
    void SetBrushColor(TColor c) { brush_ = c; update(); }
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int w) { penWidth_ = w; update(); }
    // Brush style by number (0 solid, 1 clear, 2.. the hatches); a bitmap, when set, fills instead.
    int BrushStyle() const { return brushStyle_; }
    void SetBrushStyle(int style) { brushStyle_ = style; update(); }
    const TBitmap& BrushBitmap() const { return brushBitmap_; }
    void SetBrushBitmap(const TBitmap& b) { brushBitmap_ = b; update(); }
    bool Circle = false;   // a circle inside the bounds instead of the rectangle

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TColor pen_ = clBlack, brush_ = clWhite;
    int penWidth_ = 1, brushStyle_ = 0;
    TBitmap brushBitmap_;
};

class TColorDlg : public QWidget {
    Q_OBJECT
public:
    explicit TColorDlg(QWidget* owner = nullptr);

    TSpeedButton* SpeedButton1;   // fill
    TSpeedButton* SpeedButton2;   // hatching
    QComboBox* ComboBox3;         // line styles, entry = LineStyle
    TShape* Shape1;               // pen colour
    QFrame* Panel3;
    TBitmap theBrushBitmap;

    TColor Panel3Color() const { return panel3Colour_; }
    void SetPanel3Color(TColor c);

private:
    TColor panel3Colour_ = clBlack;
};

inline TColorDlg* ColorDlg = nullptr;

KEEP_START_VALUE(ColorDlg);

// The palette's part in the requests of the floors below.
bool ColorDlgServesForms();
inline const bool ColorDlgServesFormsSet = ColorDlgServesForms();
