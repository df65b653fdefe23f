// The plan opening dialog "開口（平面）": the opening kind, the panes of a
// fixed sash, the detail option with W and A, custom line colours and a
// preview of the kind; its OK stores them and chooses the plan opening tool.
#pragma once
#include "dialogs/partdlgs.h"
#include "dialogs/partframe.h"
#include "platform/canvas.h"

class TImage;
class QPushButton;

class TKaikoDlg : public TPartDlg {
    Q_OBJECT
public:
    explicit TKaikoDlg(QWidget* owner = nullptr);
    TImage* PaintBox1;   // the preview, 350 by 150
    QComboBox* ComboBox1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    QPushButton *OKBtn, *CancelBtn;

    void FormShow() override;
    void FormActivate() { KaikoDraw(); }
    void ComboBox1Change();
    void CheckBox1Click();
    void CheckBox2Click();
    void OKBtnClick();
    void CancelBtnClick();
    void KaikoDraw();   // the preview cleared and drawn afresh

protected:
    void changeEvent(QEvent* e) override;
    // The pointer over the dialog closes the architecture fly-out.
    void mouseMoveEvent(QMouseEvent* e) override;
};

inline TKaikoDlg* KaikoDlg = nullptr;
KEEP_START_VALUE(KaikoDlg);

// The pens and strokes of the opening previews.
struct PreviewPens {
    TCanvas& c;
    void pen(TColor colour, int width, TPenStyle style = psSolid) {
        c.Pen = TPen{};
        c.Pen.Color = colour, c.Pen.Width = width, c.Pen.Style = style;
    }
    void line(int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    }
    // A filled dot 4 across from its top left.
    void dot(int l, int t, TColor colour) {
        c.Pen = TPen{};
        c.Pen.Color = colour;
        c.Brush.Color = colour;
        c.Brush.Style = bsSolid;
        c.Ellipse(l, t, l + 4, t + 4);
        c.Brush.Style = bsClear;
    }
};

// The plan preview of a kind onto a canvas, the walls left out with `sashOnly`.
void DrawPlanOpeningPreview(TCanvas& c, int kind, bool sashOnly);

// What both opening dialogs' OK take first: the line colours, the detail
// option and, with it, W and A as expressions (an empty box 0). False after
// the message, with W 70 and A 75, when either is no number.
bool TakeOpeningDimensions(const TPartDlg& dialog, const QCheckBox* detail, const QLineEdit* w, const QLineEdit* a);
