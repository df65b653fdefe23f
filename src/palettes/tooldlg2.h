// The drawing palette "Draw": ten buttons in two columns under the title
// band, the buttons beyond its width that carry the glyphs of the tool
// variants, the tool starters shared with the menus and the user toolbox,
// the 3D switch and the text button.
#pragma once
#include <QWidget>
#include "palettes/palettecolumn.h"
#include "platform/panel.h"
#include "platform/programstate.h"
#include "state/forms.h"
#include "platform/shiftstate.h"
#include "platform/speedbutton.h"

class TShape;

class TToolDlg2 : public QWidget {
    Q_OBJECT
public:
    explicit TToolDlg2(QWidget* owner = nullptr);

    TPanel* Panel1;          // title band: folds and drags the palette
    TShape* Shape11;
    TSpeedButton* LineBtn;
    TSpeedButton* SikakuBtn;
    TSpeedButton* EnkoBtn;
    TSpeedButton* EnBtn;
    TSpeedButton* JiyuBtn;
    TSpeedButton* SunpoBtn;
    TSpeedButton* PolyGBtn;
    TSpeedButton* TextBtn;
    TSpeedButton* KentikuBtn;
    TSpeedButton* DensetuBtn;   // beyond the width; the command sets swap it with KentikuBtn
    TSpeedButton* D3Btn;        // its caption colour holds the 3D mode

    // Beyond the width, never seen: the glyphs of the tool variants.
    TSpeedButton *LineBtn2, *LineBtn3, *LineBtn4, *LineBtn5, *LineBtn6;
    TSpeedButton *SikakuBtn2, *SikakuBtn3, *SikakuBtn4, *SikakuBtn5, *SikakuBtn6;
    TSpeedButton *EnBtn2, *EnBtn3, *EnBtn4, *EnBtn5, *EnBtn6, *EnBtn7, *EnBtn8, *EnBtn9;
    TSpeedButton *Enko2Btn, *Enko3Btn, *Enko4Btn;
    TSpeedButton *jiyubtn2, *JiyuBtn3, *JiyuBtn4, *JiyuBtn5, *JiyuBtn6, *JiyuBtn7;
    TSpeedButton *PolyGBtn2, *PolyGBtn3, *PolyGBtn4, *PolyGBtn5, *PolyGBtn6, *PolyGBtn7;
    TSpeedButton *SunpoBtn2, *SunpoBtn3, *SunpoBtn4, *SunpoBtn5, *SunpoBtn6, *SunpoBtn7, *SunpoBtn8, *SunpoBtn9,
        *SunpoBtn10, *SunpoBtn11;
    TSpeedButton *KentikuBtn2, *KentikuBtn3, *KentikuBtn4, *KentikuBtn5, *KentikuBtn6, *KentikuBtn7,
        *KentikuBtn8, *KentikuBtn9, *KentikuBtn10, *KentikuBtn11, *KentikuBtn12;

    PaletteDrag Drag;   // FrameShape, DragStart, DragPos

    // Tool starters.
    void SelectLineTool();
    void SelectRectangleTool();
    void SelectCircleTool();
    void SelectTriangleTool();
    void SelectArcTool();
    void SelectDimensionTool();
    void SelectCurveTool();
    void SelectTextTool();
    void SelectPlanOpeningTool();
    // Plan view <-> 3D view of the active drawing.
    void ToggleD3Mode();
    // The 3D switch as it stands in the plan, up, for a routine that leaves 3D by itself.
    void Show2DSwitch();
    // The flat entities of drawing d take back the texts that entering 3D tagged them over.
    static void GiveBackTaggedTexts(uint8_t d);

    // Form handlers.
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormActivate();
    void FormMouseMove(TShiftState Shift, int X, int Y);
    void Panel1MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void Panel1MouseMove(TShiftState Shift, int X, int Y);
    void Panel1MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);

    // Button handlers: the hover opens the fly-out, the press starts the tool
    // (the right button opens its options), the release hides the automatic palette.
    void LineBtnMouseMove(TShiftState Shift, int X, int Y);
    void LineBtnMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void LineBtnMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void SikakuBtnMouseMove(TShiftState Shift, int X, int Y);
    void SikakuBtnMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void SikakuBtnMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void EnkoBtnMouseMove(TShiftState Shift, int X, int Y);
    void EnkoBtnMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void EnkoBtnMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void EnBtnMouseMove(TShiftState Shift, int X, int Y);
    void EnBtnMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void EnBtnMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void JiyuBtnMouseMove(TShiftState Shift, int X, int Y);
    void JiyuBtnMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void JiyuBtnMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void SunpoBtnMouseMove(TShiftState Shift, int X, int Y);
    void SunpoBtnMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void SunpoBtnMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void PolyGBtnMouseMove(TShiftState Shift, int X, int Y);
    void PolyGBtnMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void PolyGBtnMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void KentikuBtnMouseMove(TShiftState Shift, int X, int Y);
    void KentikuBtnMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void KentikuBtnMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void DensetuBtnMouseMove(TShiftState Shift, int X, int Y);
    void DensetuBtnMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void DensetuBtnClick();
    void D3BtnMouseMove(TShiftState Shift, int X, int Y);
    void D3BtnMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void TextBtnMouseMove(TShiftState Shift, int X, int Y);
    void TextBtnMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void autoHide(Qt::MouseButton button);
    void enter3D(uint8_t d);
    void leave3D(uint8_t d);
};

inline TToolDlg2* ToolDlg2 = nullptr;

KEEP_START_VALUE(ToolDlg2);

inline const bool ToolDlg2ServesForms = (Forms.hideDrawPalette = [] {
    if (ToolDlg2) ToolDlg2->hide();
}, true);
