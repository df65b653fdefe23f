// The environment dialog's Layer page: choosing pages by their name boxes,
// page names, layer names, and the line type and colour picked on a layer's
// panel, each stored into every chosen page at once.
#include <QLabel>
#include <QLineEdit>
#include "dialogs/kankyodlg.h"
#include "platform/guard.h"
#include "platform/panel.h"
#include "platform/widgetcolor.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "state/workingview.h"

namespace {

// A left press steps the picture: dash-dot, dash-dot-dot, solid, dotted, dashed.
constexpr int nextLineType[6] = {0, 3, 4, 2, 5, 1};

// A right press steps the colour; the second column serves panels 9..16,
// where black and white both lead to gray and olive leads back to the
// drawing's own colour 0 (white on a black ground).
constexpr TColor programRed = 0x0000F7;
struct ColourStep {
    TColor from, upper, lower;
};
constexpr ColourStep colourSteps[] = {
    {clBlack, clWhite, clGray},      {clWhite, clGray, clGray},       {clGray, clSilver, clSilver},
    {clSilver, programRed, programRed}, {programRed, clFuchsia, clFuchsia}, {clFuchsia, clPurple, clPurple},
    {clPurple, clTeal, clTeal},      {clTeal, clBlue, clBlue},        {clBlue, clNavy, clNavy},
    {clNavy, clAqua, clAqua},        {clAqua, clYellow, clYellow},    {clYellow, clLime, clLime},
    {clLime, clGreen, clGreen},      {clGreen, clMaroon, clMaroon},   {clMaroon, clOlive, clOlive},
    {clOlive, clBlack, clBlack},
};

TColor nextColour(TColor c, int row) {
    for (const ColourStep& s : colourSteps) {
        if (s.from != c) continue;
        if (row <= 8) return s.upper;
        if (c == clOlive) return BackColour == 0 ? clWhite : clBlack;
        return s.lower;
    }
    return c;
}

size_t entryOf(int page, int row) { return size_t((page - 1) * 16 + row); }

// A chosen page's box is red; its text tells a page chosen by a press
// (yellow) from the one the showing chose (white).
void colourPageBox(QLineEdit* box, bool chosen, TColor text) {
    SetWidgetColor(box, QPalette::Base, chosen ? clRed : clWhite);
    SetWidgetColor(box, QPalette::Text, chosen ? text : clBlack);
}

}  // namespace

int LineTypeCode(const QString& caption) {
    for (int code = 1; code <= 5; ++code)
        if (caption == QString::fromUtf8(LineTypeCaption(code))) return code;
    return 0;
}

bool Tkankyodlg::PageChosen(int page) const { return WidgetColor(page_n[size_t(page)], QPalette::Base) == clRed; }

void Tkankyodlg::ChoosePage(int page, TColor font) {
    for (int k = 1; k <= 16; ++k) colourPageBox(page_n[size_t(k)], k == page, font);
}

void Tkankyodlg::ShowPageLayers(int page, bool unknownAsSolid) {
    for (int m = 1; m <= 16; ++m) {
        const size_t e = entryOf(page, m);
        Layer_n[size_t(m)]->setText(QString::fromStdString(LayerNames[e]));
        TPanel* panel = sen_n[size_t(m)];
        panel->SetFontColor(LayerColors[e]);
        const uint8_t type = LayerLineTypes[e];
        if ((type >= 1 && type <= 5) || unknownAsSolid) panel->setText(QString::fromUtf8(LineTypeCaption(type)));
        l_[size_t(m)]->setText(panel->text());
        SetWidgetColor(l_[size_t(m)], QPalette::WindowText, panel->FontColor());
    }
}

// ---------------------------------------------------------------------------
// Choosing pages

void Tkankyodlg::page_nMouseDown(int page, Qt::MouseButton button, TShiftState shift) {
    if (page < 1 || page > 16) return;
    SelectPageBox(page, shift | ButtonShift(button));
    for (int k = 1; k <= 16; ++k)
        if (k != page && PageChosen(k)) return;
    // Only with the pressed page alone: the name boxes' change handlers then
    // find its own names and store nothing into other pages.
    ShowPageLayers(page);
}

void Tkankyodlg::SelectPageBox(int page, TShiftState shift) {
    auto colour = [this](int k, bool chosen) { colourPageBox(page_n[size_t(k)], chosen, clYellow); };
    colour(page, true);
    if (shift == (ssCtrl | ssLeft)) return;
    int lowest = 0;
    if (shift == (ssShift | ssLeft))
        for (int k = 1; k < page && !lowest; ++k)
            if (PageChosen(k)) lowest = k;
    for (int k = 1; k <= 16; ++k) {
        if (k == page || k == lowest) continue;
        colour(k, lowest && k > lowest && k < page);
    }
}

// ---------------------------------------------------------------------------
// Names: stored at once, into every chosen page

void Tkankyodlg::page_nChange(int page) {
    const std::string text = page_n[size_t(page)]->text().toStdString();
    std::string& name = PageNames[size_t(page - 1)];
    if (text == name) return;
    name = text;
    SettingsChanged = 1;
}

void Tkankyodlg::Layer_nChange(int row) {
    const std::string text = Layer_n[size_t(row)]->text().toStdString();
    for (int page = 1; page <= 16; ++page) {
        if (!PageChosen(page)) continue;
        std::string& name = LayerNames[entryOf(page, row)];
        if (name == text) continue;
        name = text;
        SettingsChanged = 1;
    }
}

// ---------------------------------------------------------------------------
// Line types and colours: a press picks, the release stores

void Tkankyodlg::sen_nMouseDown(int row, Qt::MouseButton button) {
    TPanel* panel = sen_n[size_t(row)];
    QLabel* label = l_[size_t(row)];
    const int code = LineTypeCode(panel->text());
    if (button == Qt::LeftButton) {
        if (code) {
            panel->setText(QString::fromUtf8(LineTypeCaption(nextLineType[code])));
            PickedLineType = uint8_t(nextLineType[code]);
        }
        label->setText(panel->text());
    } else if (button == Qt::RightButton) {
        panel->SetFontColor(nextColour(panel->FontColor(), row));
        if (code) PickedLineType = uint8_t(code);
        SetWidgetColor(label, QPalette::WindowText, panel->FontColor());
    } else {
        pickedRow_ = 0;
        return;
    }
    pickedRow_ = row;
}

void Tkankyodlg::sen_nMouseUp(int row) {
    // PickedLineType may come from another row, or be 0 before any press.
    if (pickedRow_ != row) return;
    pickedRow_ = 0;
    const TColor c = sen_n[size_t(row)]->FontColor();
    for (int page = 1; page <= 16; ++page) {
        if (!PageChosen(page)) continue;
        const size_t e = entryOf(page, row);
        LayerColors[e] = c == clWhite ? clBlack : c;
        LayerLineTypes[e] = PickedLineType;
    }
    SettingsChanged = 1;
}

// ---------------------------------------------------------------------------

void Tkankyodlg::ConnectLayerPage() {
    for (int k = 1; k <= 16; ++k) {
        ConnectGuarded(page_n[size_t(k)], &QLineEdit::textChanged, this, [this, k](const QString&) { page_nChange(k); });
        ConnectGuarded(Layer_n[size_t(k)], &QLineEdit::textChanged, this, [this, k](const QString&) { Layer_nChange(k); });
        ConnectGuarded(sen_n[size_t(k)], &TPanel::mouseDown, this,
                       [this, k](Qt::MouseButton b, TShiftState, int, int) { sen_nMouseDown(k, b); });
        ConnectGuarded(sen_n[size_t(k)], &TPanel::mouseUp, this,
                       [this, k](Qt::MouseButton, TShiftState, int, int) { sen_nMouseUp(k); });
        page_n[size_t(k)]->installEventFilter(this);
    }
}
