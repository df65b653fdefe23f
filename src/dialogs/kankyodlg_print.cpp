// The environment dialog's print page: each display colour's print colour
// box, the colour of printed texts, and the gap and dash lengths of each row
// with a preview of the broken lines they make.
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include "calc/keisan.h"
#include "calc/keisan_faults.h"
#include "dialogs/kankyodlg.h"
#include "output/print_settings.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "platform/panel.h"
#include "platform/widgetcolor.h"
#include "render/styleline.h"
#include "state/windowvars.h"

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// The preview draws its patterns this far; the box shows the left part.
constexpr int stripWidth = 300;
// A dash or gap longer than this lies past the strip wherever it starts.
constexpr int64_t longestElement = 4096;

const char* resetText(int element) { return element == 3 ? "10.0" : "1.0"; }

}  // namespace

// ---------------------------------------------------------------------------
// Print colours

// A left or middle press steps black -> display colour -> black, and brings
// a chosen colour back to the display colour; a right press chooses a colour.
void Tkankyodlg::clBoxMouseDown(int row, Qt::MouseButton button) {
    QLineEdit* box = row == 0 ? clFont : clBox[size_t(row)];
    if (button == Qt::RightButton) {
        TColor chosen = lastColour_;
        if (!ColorDialog(chosen)) return;
        lastColour_ = chosen;
        box->clear();
        SetWidgetColor(box, QPalette::Base, chosen);
        return;
    }
    const QString text = box->text();
    if (text == u(PrintBlackText) || text.isEmpty()) {
        SetWidgetColor(box, QPalette::Base, clWhite);
        box->setText(u(PrintDisplayText));
    } else if (text == u(PrintDisplayText)) {
        box->setText(u(PrintBlackText));
    }
}

void Tkankyodlg::clFontMouseDown(Qt::MouseButton button) { clBoxMouseDown(0, button); }

// ---------------------------------------------------------------------------
// Dash lengths

int Tkankyodlg::ChosenPrintRow() const {
    for (int r = 1; r <= 17; ++r)
        if (RadioButton[size_t(r)]->isChecked()) return r;
    return 0;
}

void Tkankyodlg::RadioButtonClick(int row) {
    if (RadioButton[size_t(row)]->isChecked()) {
        const auto& lengths = PrtSenshu[size_t(row)];
        Edit4->setText(QString::fromStdString(FloatToStr(lengths[1])));
        Edit5->setText(QString::fromStdString(FloatToStr(lengths[2])));
        Edit9->setText(QString::fromStdString(FloatToStr(lengths[3])));
    }
    PaintBox1->Repaint();
}

void Tkankyodlg::DashFieldChange(int element) {
    QLineEdit* field = element == 1 ? Edit4 : element == 2 ? Edit5 : Edit9;
    int32_t& work = element == 1 ? PrintDashGap : element == 2 ? PrintShortDash : PrintLongDash;
    long double length = 0;
    try {
        length = StrToFloat(CalculateExpression(field->text().toStdString()));
    } catch (const ENoFiniteResult&) {
        return;   // a division by zero: everything stays as it was
    } catch (const EConvertError&) {
        field->setText(u(resetText(element)));   // stored through the change it makes
        return;
    } catch (const EMathError&) {
        return;
    }
    // Printing, PDF and SVG step their dashes by these lengths: 0 or less
    // (an empty field too) is kept only in the field, which OK refuses.
    if (!(length > 0)) return;
    work = int32_t(std::nearbyint(std::min<long double>(length * 2, std::numeric_limits<int32_t>::max())));
    if (const int row = ChosenPrintRow()) PrtSenshu[size_t(row)][size_t(element)] = float(length);
    PaintBox1->Repaint();
}

// ---------------------------------------------------------------------------
// The preview: one pixel per half-millimetre, in the chosen row's colour

void Tkankyodlg::PaintBox1Paint() {
    const int row = ChosenPrintRow();
    const TColor ground = row == 1 ? clBlack : clWhite;
    // Row 5's sample is pure red; row 17's colours are many, so black.
    const TColor pen = row == 1 ? clWhite : row == 5 ? clRed : row >= 2 && row <= 16 ? PrintRowDisplayColour(row) : clBlack;
    Panel17->SetColor(ground);

    previewStrip_.SetSize(stripWidth, PaintBox1->height());
    TCanvas& c = *previewStrip_.Canvas();
    c.Pen = TPen{ground, psSolid, 1, pmCopy};
    c.Brush.Style = bsSolid;
    c.Brush.Color = ground;
    c.FillRect(TRect{0, 0, stripWidth, PaintBox1->height()});
    c.Brush.Style = bsClear;
    c.Pen = TPen{pen, psSolid, 1, pmCopy};
    c.MoveTo(0, 20);
    c.LineTo(200, 20);

    const int64_t g = PrintDashGap, s = PrintShortDash, l = PrintLongDash;
    if (g > 0 && s > 0 && l > 0) {
        struct Pattern {
            int y, count;
            int64_t elements[6];   // dash, gap, dash, gap, ...
        };
        const Pattern patterns[] = {
            {40, 2, {s, g}}, {60, 2, {l, g}}, {80, 4, {l, g, s, g}}, {100, 6, {l, g, s, g, s, g}}};
        TStyleLine line;
        line.Canvas = &c;
        line.Style = 2;
        for (const Pattern& p : patterns) {
            line.DashCount = p.count;
            line.Period = 0;
            for (int k = 0; k < p.count; ++k) {
                line.Dashes[size_t(k + 1)] = int32_t(std::min(p.elements[k], longestElement));
                line.Period += line.Dashes[size_t(k + 1)];
            }
            // Two periods more than fit in 200 pixels.
            line.ResetDash(0, p.y);
            line.LineTo((200 / line.Period + 2) * line.Period, p.y);
        }
    }
    PaintBox1->Canvas()->Draw(0, 0, previewStrip_);
}

// ---------------------------------------------------------------------------

void Tkankyodlg::CreateLinePreview(QWidget* group) {
    Panel17 = new TPanel(group, "Panel17", QRect(24, 104, 202, 122));
    Panel17->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel17->SetColor(clWhite);
    PaintBox1 = new TPaintBox(Panel17, "PaintBox1");
    PaintBox1->setGeometry(2, 2, 198, 118);
}

void Tkankyodlg::ConnectPrintPage() {
    for (int r = 1; r <= 17; ++r) {
        ConnectGuarded(RadioButton[size_t(r)], &QRadioButton::clicked, this, [this, r](bool) { RadioButtonClick(r); });
        clBox[size_t(r)]->installEventFilter(this);
        clBox[size_t(r)]->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    clFont->installEventFilter(this);
    clFont->setContextMenuPolicy(Qt::PreventContextMenu);
    ConnectGuarded(Edit4, &QLineEdit::textChanged, this, [this](const QString&) { Edit4Change(); });
    ConnectGuarded(Edit5, &QLineEdit::textChanged, this, [this](const QString&) { Edit5Change(); });
    ConnectGuarded(Edit9, &QLineEdit::textChanged, this, [this](const QString&) { Edit9Change(); });
    ConnectGuarded(PaintBox1, &TPaintBox::paint, this, [this] { PaintBox1Paint(); });
    // A click on the preview draws it again.
    ConnectGuarded(PaintBox1, &TPaintBox::mouseUp, this,
                   [this](Qt::MouseButton, TShiftState, int, int) { PaintBox1->Repaint(); });
}
