// The drawing palette: one group button per tool family, the buttons of its
// fly-outs (whose glyphs the tool starts copy onto the group buttons) and the
// tool starters, which start from the tool table as the menus do.
#pragma once
#include <QWidget>
#include "platform/programstate.h"
#include "platform/speedbutton.h"

class TToolDlg2 : public QWidget {
    Q_OBJECT
public:
    explicit TToolDlg2(QWidget* owner = nullptr);

    TSpeedButton* LineBtn;
    TSpeedButton* SikakuBtn;
    TSpeedButton* EnkoBtn;
    TSpeedButton* EnBtn;
    TSpeedButton* JiyuBtn;
    TSpeedButton* SunpoBtn;
    TSpeedButton* PolyGBtn;
    TSpeedButton* TextBtn;
    TSpeedButton* KentikuBtn;
    TSpeedButton* DensetuBtn;
    TSpeedButton* D3Btn;

    // Fly-out buttons (hidden; they carry the glyphs of the tools).
    TSpeedButton *LineBtn2, *LineBtn3, *LineBtn4, *LineBtn5;
    TSpeedButton *SikakuBtn2, *SikakuBtn3, *SikakuBtn4, *SikakuBtn5, *SikakuBtn6;
    TSpeedButton *EnBtn2, *EnBtn3, *EnBtn4, *EnBtn5, *EnBtn6, *EnBtn7, *EnBtn8, *EnBtn9;
    TSpeedButton *Enko2Btn, *Enko3Btn, *Enko4Btn;
    TSpeedButton *jiyubtn2, *JiyuBtn3, *JiyuBtn4, *JiyuBtn5, *JiyuBtn6;
    TSpeedButton *PolyGBtn2, *PolyGBtn3, *PolyGBtn4, *PolyGBtn5, *PolyGBtn6;
    TSpeedButton *SunpoBtn2, *SunpoBtn3, *SunpoBtn4, *SunpoBtn5, *SunpoBtn6, *SunpoBtn7, *SunpoBtn8, *SunpoBtn9,
        *SunpoBtn10;
    TSpeedButton *KentikuBtn2, *KentikuBtn3, *KentikuBtn4, *KentikuBtn5, *KentikuBtn6, *KentikuBtn7,
        *KentikuBtn8, *KentikuBtn9, *KentikuBtn10, *KentikuBtn11;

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
};

inline TToolDlg2* ToolDlg2 = nullptr;

KEEP_START_VALUE(ToolDlg2);
