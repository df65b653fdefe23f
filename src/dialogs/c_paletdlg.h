// The colour palette: sixteen system colours, sixteen user colours and the
// brightness bar; one instance kept for the whole run. A pick goes to
// whoever opened the palette last: a label of a part dialog, or the receiver
// in ColorSlotEdited.
#pragma once
#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include "platform/programstate.h"
#include "platform/tcolor.h"

class QLabel;
class QScrollBar;
class TIniFile;
class TShape;

inline TColor BatchLineColor = 0;       // the layer dialog's batch line colour
inline uint8_t BatchLineColorSet = 0;   // armed when the palette closes for it
inline std::array<uint8_t, 17> SwatchBaseRed{}, SwatchBaseGreen{}, SwatchBaseBlue{};
inline int32_t SystemSwatchShift = 0;   // the brightness bar's step, -7 .. 7
KEEP_START_VALUE(BatchLineColor, BatchLineColorSet, SwatchBaseRed, SwatchBaseGreen, SwatchBaseBlue, SystemSwatchShift);

// The swatch of user colour i (0..15), the settings file's key Color<i+1>.
int UserSwatchShape(int i);
// A component c of a system colour at brightness step k (-7 .. 7): k eighths
// of the way to white, or to black for k below 0; halves to even.
uint8_t ShiftedComponent(uint8_t c, int k);
// The user colours of the settings file's section Color; -1 or a missing
// key gives the form colour.
void ReadUserColours(const TIniFile& ini);
void WriteUserColours(TIniFile& ini);

class TC_PaletDlg : public QDialog {
    Q_OBJECT
public:
    explicit TC_PaletDlg(QWidget* owner = nullptr);

    std::array<TShape*, 33> Shape{};   // Shape[1] .. Shape[32]
    QScrollBar* ScrollBar1;
    QLabel* Label1;
    // A part dialog's label that asked for a colour; none: the receiver is
    // ColorSlotEdited. Held weakly: the dialog may close before the pick.
    QPointer<QLabel> LabelTarget;

    void FormShow();
    void FormDeactivate();
    void FormClose();
    void ScrollBar1Change();   // brightness: the system swatches shifted from their base colours
    void ShapeMouseDown(int n);   // a press on system swatch n (1..16), any button
    // A press on user swatch n (17..32): the right button redefines it.
    void UserShapeMouseDown(int n, Qt::MouseButton button);
    void ShowUserColours();   // the swatches take UserColours
    void PickColour(TColor c, int swatch);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
};

inline TC_PaletDlg* C_PaletDlg = nullptr;

KEEP_START_VALUE(C_PaletDlg);

// An opener: the receiver slot, the width (162 both grids, 80 or 85 the
// system colours only), the screen place; the palette is shown.
void ShowColourPaletteFor(uint8_t slot, int width, int left, int top);
// A part dialog's label opener: picks colour the label's text. The palette
// is modal meanwhile, so that it takes picks over a modal part dialog.
void ShowColourPaletteForLabel(QLabel* label, int left, int top);
