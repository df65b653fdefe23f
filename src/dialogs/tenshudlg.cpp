/*
 * Lets the user pick one of seven point kinds by radio button, each with a sample painted beside
 * it. FormShow ticks the button of PointKind and paints the samples; PointKind changes only when
 * OK is pressed. The arrays count from 0 and the kinds from 1, so each crossing between them adds
 * or takes off one.
 */
#include "dialogs/tenshudlg.h"
#include <QRadioButton>
#include <cmath>
#include <vector>
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"

using namespace optionform;

namespace {

const char* const kKinds[] = {"マーク", "円", "点", "十字", "四角", "三角", "バツ"};

// The sample of point kind 1..7, centred on (10, 10) with radius 9.
void drawSample(TCanvas& c, int kind) {
    // The offsets round to whole pixels: 9 × 0.707 = 6.36 gives d2 = 6, so the diagonals run from
    // 4 to 16. 9 × 0.866 = 7.79 gives d3 = 8, so the triangle's base runs from 2 to 18.
    const int d2 = int(std::nearbyint(9 * std::sqrt(2.0) / 2)), d3 = int(std::nearbyint(9 * std::sqrt(3.0) / 2));
    auto line = [&c](int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    auto cross = [&] {
        line(10 - d2, 10 - d2, 10 + d2, 10 + d2);
        line(10 - d2, 10 + d2, 10 + d2, 10 - d2);
    };
    switch (kind) {
    case 1:
        line(1, 10, 19, 10);
        line(10, 1, 10, 19);
        cross();
        break;
    case 2:
        // A clear brush leaves the circle open; kind 3 sets a solid black one to get a filled
        // disc.
        SetBrushStyle(c, bsClear);
        c.Ellipse(1, 1, 19, 19);
        break;
    case 3:
        c.Brush.Color = 0;
        SetBrushStyle(c, bsSolid);
        c.Ellipse(7, 7, 13, 13);
        break;
    case 4:
        line(1, 10, 19, 10);
        line(10, 1, 10, 19);
        break;
    case 5: c.Polyline(std::vector<TPoint>{{1, 1}, {19, 1}, {19, 19}, {1, 19}, {1, 1}}); break;
    case 6: c.Polyline(std::vector<TPoint>{{10, 1}, {10 + d3, 14}, {10 - d3, 14}, {10, 1}}); break;
    default: cross(); break;
    }
}

}  // namespace

TTenshuDlg::TTenshuDlg(QWidget* owner) : TOptionForm(owner, "TenshuDlg", "点種の設定", nullptr) {
    for (int k = 0; k < 7; ++k) {
        const int top = 8 + 26 * k;
        Images[k] = new TImage(this, ("Image" + std::to_string(k + 1)).c_str());
        Images[k]->setGeometry(8, top, 21, 21);
        RadioButtons[k] = new QRadioButton(QString::fromUtf8(kKinds[k]), this);
        RadioButtons[k]->setObjectName(QString::fromStdString("RadioButton" + std::to_string(k + 1)));
        RadioButtons[k]->setGeometry(36, top, 100, 21);
    }
    Button1 = Button(this, "Button1", "OK", 8, 196);
    Button2 = Button(this, "Button2", "Cancel", 92, 196);
    Finish(this, 180, 232, 0, Button1, Button2);
}

void TTenshuDlg::FormShow() {
    // A stored kind outside 1..7 falls back to 3, so the button index stays within 0..6 and some
    // button is ticked.
    const int kind = PointKind >= 1 && PointKind <= 7 ? PointKind : 3;
    RadioButtons[size_t(kind - 1)]->setChecked(true);
    for (int k = 0; k < 7; ++k) {
        TBitmap& b = Images[size_t(k)]->Picture();
        b.SetSize(21, 21);
        TCanvas& c = *Images[size_t(k)]->Canvas();
        c.Brush.Color = clWhite;
        SetBrushStyle(c, bsSolid);
        c.FillRect(TRect{0, 0, 21, 21});
        c.Pen.Color = 0;
        c.Pen.Mode = pmCopy;
        drawSample(c, k + 1);
        Images[size_t(k)]->Changed();
    }
}

void TTenshuDlg::Button1Click() {
    // Radio buttons under one parent exclude each other, so at most one is found ticked; with
    // none, PointKind keeps its value.
    for (int k = 0; k < 7; ++k)
        if (RadioButtons[size_t(k)]->isChecked()) PointKind = uint8_t(k + 1);
    close();
}

void TTenshuDlg::Button2Click() { close(); }
