// The property palette, fourth in the column: pen, brush and background
// colours through the colour palette, the pattern sample, the hatching and
// fill buttons, line type and line width; and the 8 x 8 work image from
// which the redraw builds pattern brushes.
#pragma once
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <functional>
#include "palettes/palettecolumn.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"   // TBitmap needs the complete canvas where it is built
#include "platform/panel.h"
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
    bool Circle = false;    // a circle inside the bounds instead of the rectangle
    bool Rounded = false;   // a rounded rectangle
    std::function<void(Qt::MouseButton)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    TColor pen_ = clBlack, brush_ = clWhite;
    int penWidth_ = 1, brushStyle_ = 0;
    TBitmap brushBitmap_;
};

class TColorDlg : public QWidget {
    Q_OBJECT
public:
    explicit TColorDlg(QWidget* owner = nullptr);

    TPanel* Panel1;               // title "Property"
    TPanel* Panel3;               // pen colour box
    TPanel* panel2;               // brush colour box
    TPanel* Panel5;               // background colour box
    TPanel* Panel4;               // pattern sample; a click on its border opens the fill-pattern picker
    TShape* Shape1;               // the current brush, outlined in the pen colour
    QLabel* Image1;               // the fill picture over the sample
    TSpeedButton* SpeedButton2;   // hatching
    TSpeedButton* SpeedButton1;   // fill inside a boundary
    QComboBox* ComboBox3;         // line type
    QComboBox* ComboBox4;         // line width
    TBitmap theBrushBitmap;
    PaletteDrag Drag;

    TColor Panel3Color() const { return panel3Colour_; }
    void SetPanel3Color(TColor c);
    // A colour box shows c; its text colour follows the box text rule of the swatches.
    static void SetBoxColor(TPanel* box, TColor c);

    void FormShow();
    void FormActivate();
    void FormClose();
    void Panel3Click();
    void panel2Click();
    void Panel5Click();
    void ComboBox3Change();
    void ComboBox4Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton1MouseDown(Qt::MouseButton button);
    void SpeedButton2MouseUp(Qt::MouseButton button);
    void Panel4Click();
    void Shape1MouseDown(Qt::MouseButton button);   // the pattern sample, also Image1's press
    // A picture file for fills (BMP, JPEG, EMF, WMF) becomes the current fill picture.
    void LoadFillPicture();
    void Panel1MouseDown(Qt::MouseButton button, int x, int y);
    void Panel1MouseMove(int x, int y);
    void Panel1MouseUp(Qt::MouseButton button);
    // The items "補助線" and "透明" as the current tool allows them.
    void OfferLineTypes();
    // The sample's hint says what its left click opens next.
    void Image1MouseMove();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    TColor panel3Colour_ = clBlack;
    void openColourPalette(uint8_t slot, int width, int beside, int before);
};

inline TColorDlg* ColorDlg = nullptr;
inline uint8_t SwatchOpensGradation = 0;   // the sample's next left click opens the gradation dialog

KEEP_START_VALUE(ColorDlg, SwatchOpensGradation);

// The fill or hatching tool on, or back to the tool before it: the palette's
// buttons and the menu's fill item.
void ToggleToolOfButton(bool on, int32_t tool);

// The palette's part in the requests of the floors below.
bool ColorDlgServesForms();
inline const bool ColorDlgServesFormsSet = ColorDlgServesForms();
