// The page and layer columns that drop down from the band's boxes: sixteen
// buttons each, whose colours are the states of the pages or layers.
#include <QFrame>
#include <QCheckBox>
#include <array>
#include "input/attribute_changes.h"
#include "platform/guard.h"
#include "platform/panel.h"
#include "palettes/colordlg.h"
#include "platform/sjis.h"
#include "render/renderstate.h"
#include "state/requests.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "window/mdichild.h"

namespace {
// What a button's colours say; the handlers read states back from them.
struct StateLook {
    // The font colour alone identifies a state in stateShown, so the three rows need three
    // different ones.
    TColor font;
    bool editableGround;   // the column's own colour, else white
    uint8_t visible, readOnly;
};
// Indexed by int(LayerState), and stateShown returns the row number as a state, so the rows must
// keep the order of that enum.
constexpr StateLook Looks[] = {
    {clBlack, true, 1, 0},     // editable
    {clRed, false, 1, 1},      // display-only
    {clSilver, false, 0, 0},   // hidden
};

// What differs between the page and the layer column, so that one set of handlers serves both. The
// references and pointers lead into the live state, and writing through a const Column changes it.
// A handler builds its own at each event, because the targets depend on the current drawing and
// page.
struct Column {
    TPanel** buttons;
    TColor ground;
    uint8_t& current;
    uint8_t& drawingCurrent;
    uint8_t& clicked;
    int attrSlot;
    const char* attrName;
    uint8_t* visible;    // 16 in a row
    uint8_t* readOnly;
    bool layers;
};

Column columnOf(TMDIChild& w, bool layers) {
    const uint8_t d = uint8_t(CurrentDrawing);
    // Layer flags are kept per page: the same button stands for another layer once CurrentGroup
    // changes. The mask keeps the page index within 0 to 15.
    if (layers)
        return {w.P_layer, LayerColumnColour, CurrentLayer, DrawingCurrentLayer[d], ClickedLayerPanel, 1, "レイヤ",
                LayerVisible[d][CurrentGroup & 15].data(), LayerReadOnly[d][CurrentGroup & 15].data(), true};
    return {w.P_group, GroupColumnColour, CurrentGroup, DrawingCurrentGroup[d], ClickedGroupPanel, 0, "ページ",
            GroupVisible[d].data(), GroupReadOnly[d].data(), false};
}

// Changes colours only; the flags stay as they are.
void paintState(const Column& c, int k, LayerState s) {
    const StateLook& look = Looks[int(s)];
    c.buttons[k]->SetFontColor(look.font);
    c.buttons[k]->SetColor(look.editableGround ? c.ground : clWhite);
}

// Writes the look and the two flags together, so they never part.
void setState(const Column& c, int k, LayerState s) {
    paintState(c, k, s);
    const StateLook& look = Looks[int(s)];
    c.visible[k] = look.visible;
    c.readOnly[k] = look.readOnly;
}

// Read from the font colour; a colour outside the three is none of them.
int stateShown(const TPanel* b) {
    // The ground is no help here, since display-only and hidden are both white.
    for (int s = 0; s < 3; ++s)
        if (Looks[s].font == b->FontColor()) return s;
    return -1;
}

void markModified() { DrawingModified[uint8_t(CurrentDrawing)] = 1; }
}  // namespace

// Hidden wins over read-only: flags 0 and 1 give Hidden, not DisplayOnly.
LayerState StateOfFlags(uint8_t visible, uint8_t readOnly) {
    if (!visible) return LayerState::Hidden;
    return readOnly ? LayerState::DisplayOnly : LayerState::Editable;
}

// Must run before anything opens a column or touches its buttons. Both columns start hidden, and
// LayerBoxMouseDown places, colours and shows them.
void TMDIChild::BuildLayerColumns() {
    const std::pair<QFrame**, TPanel**> columns[] = {{&Panel4, P_group}, {&Panel3, P_layer}};
    for (auto [panel, buttons] : columns) {
        const bool layers = buttons == P_layer;
        *panel = new QFrame(this);
        (*panel)->setObjectName(layers ? "Panel3" : "Panel4");
        (*panel)->setGeometry(0, 25, ColumnWidth, layers ? LayerColumnHeight : GroupColumnHeight);
        auto* ground = new TShape(*panel, layers ? "Shape7" : "Shape6", (*panel)->rect());
        ground->SetBrushColor(layers ? LayerColumnColour : GroupColumnColour);
        ground->SetPenColor(ground->BrushColor());
        for (int n = 1; n <= 16; ++n) {
            const std::string name = (layers ? "P_layer" : "P_group") + std::to_string(n);
            // Buttons are numbered from 1 but stored from 0. At 19 pixels a row, button 16 starts
            // at 1 + 19 * 15 = 286 and ends just above the first check box at 305.
            TPanel* b = buttons[n - 1] = new TPanel(*panel, name.c_str(), QRect(1, 1 + 19 * (n - 1), 86, 18));
            b->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            b->setFrameStyle(QFrame::Panel | QFrame::Raised);
            b->SetFontColor(clBlack);
            b->SetColor(layers ? LayerColumnColour : GroupColumnColour);
            // The handlers outlive the loop, so layers and n are captured by value.
            ConnectGuarded(b, &TPanel::mouseDown, this,
                           [this, layers, n](Qt::MouseButton, TShiftState s, int, int) { LayerButtonMouseDown(layers, n, s); });
            ConnectGuarded(b, &TPanel::mouseUp, this,
                           [this, layers, n](Qt::MouseButton bt, TShiftState, int, int) { LayerButtonMouseUp(layers, n, bt); });
            ConnectGuarded(b, &TPanel::mouseMove, this,
                           [this, layers, n](TShiftState, int, int) { LayerButtonMouseMove(layers, n); });
        }
        (*panel)->hide();
    }
    // Only the layer column has the check boxes, and the loop above must have created Panel3
    // first.
    CheckBox2 = new QCheckBox(QStringLiteral("補助線"), Panel3);
    CheckBox2->setObjectName("CheckBox2");
    CheckBox2->setGeometry(1, 305, 86, 18);
    CheckBox1 = new QCheckBox(QStringLiteral("文字"), Panel3);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(1, 325, 86, 18);
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
}

// Brings the colours in line with the stored flags. It has to run before the buttons are used,
// because the mouse handlers take the states from the colours.
void TMDIChild::ColourLayerColumn(bool layers) {
    const Column c = columnOf(*this, layers);
    for (int k = 0; k < 16; ++k) paintState(c, k, StateOfFlags(c.visible[k], c.readOnly[k]));
}

void TMDIChild::MarkCurrentButtons() {
    for (int k = 0; k < 16; ++k) {
        P_group[k]->setFrameStyle(k == CurrentGroup ? QFrame::Box | QFrame::Plain : QFrame::Panel | QFrame::Raised);
        P_layer[k]->setFrameStyle(k == CurrentLayer ? QFrame::Box | QFrame::Plain : QFrame::Panel | QFrame::Raised);
    }
}

// Acts only when left and right are down together with nothing else in the shift state. ClickState
// then stays 1 until the next press, so the releases of both buttons neither choose nor change a
// state.
void TMDIChild::LayerButtonMouseDown(bool layers, int n, TShiftState shift) {
    ClickState = 0;
    if (shift != (TShiftState(ssLeft) | ssRight)) return;
    ClickState = 1;
    const Column c = columnOf(*this, layers);
    const int g = n - 1;
    // The pressed button is left out, and the other fifteen step together. From all editable, the
    // first double press hides them, the second makes them display-only and the third editable
    // again. A mixture counts as neither case and is hidden.
    bool allHidden = true, allDisplayOnly = true;
    for (int k = 0; k < 16; ++k) {
        if (k == g) continue;
        const int s = stateShown(c.buttons[k]);
        allHidden = allHidden && s == int(LayerState::Hidden);
        allDisplayOnly = allDisplayOnly && s == int(LayerState::DisplayOnly);
    }
    const LayerState others = allHidden        ? LayerState::DisplayOnly
                              : allDisplayOnly ? LayerState::Editable
                                               : LayerState::Hidden;
    for (int k = 0; k < 16; ++k) setState(c, k, k == g ? LayerState::Editable : others);
    // The pressed one was just made editable, so the current page or layer is never left hidden or
    // locked here. The working value and the drawing's own are set together.
    c.current = c.drawingCurrent = uint8_t(g);
    markModified();
    CacheBitmapStale = 1;
    ViewRebuild = 1;
    Image1Paint();
}

// The left button chooses and the right one steps a single state, both only if the press was not a
// double one.
void TMDIChild::LayerButtonMouseUp(bool layers, int n, Qt::MouseButton button) {
    const Column c = columnOf(*this, layers);
    const int g = n - 1;
    TPanel* b = c.buttons[g];
    bool chosen = false;   // a layer made current or the target of the attribute change
    if (ClickState == 0 && button == Qt::LeftButton) {
        if (EditCommand == ecChangeAttributes) {
            // The first function is true for entities not already on page or layer g, which counts
            // from 0; the second stores the button number, which counts from 1. Button 5 compares
            // with 4 and stores 5.
            chosen = MarkPendingChange(c.attrSlot, c.attrName,
                                       [&](const TDrawEntity& e) { return (c.layers ? e.Layer : e.Group) != g; },
                                       [&](TDrawEntity&) { c.clicked = uint8_t(n); });
            // The prompt now lists the change: it stays when the column closes.
            if (chosen) SavedStatusText = StatusText();
        } else if (b->Color() == c.ground) {
            // The column's ground colour marks an editable button, so a hidden or display-only one
            // cannot be made current.
            chosen = true;
            c.current = c.drawingCurrent = uint8_t(g);
            LayerPenSyncPending = 1;
            // Pale display greys every layer but the current one.
            if (layers && GreyOtherLayers) {
                ViewRebuild = 1;
                Image1Paint();
            }
        }
    } else if (ClickState == 0 && button == Qt::RightButton) {
        // Read once before any change, since setState alters the colour it comes from. The steps
        // run hidden, display-only, editable, hidden, but the current one stops at editable.
        const int s = stateShown(b);
        if (s == int(LayerState::Hidden)) setState(c, g, LayerState::DisplayOnly);
        else if (s == int(LayerState::DisplayOnly)) setState(c, g, LayerState::Editable);
        else if (s == int(LayerState::Editable) && c.current != g) setState(c, g, LayerState::Hidden);
        // An unknown colour (-1) or the current one already editable changed nothing, so the
        // drawing is not marked.
        if (s >= 0 && !(s == int(LayerState::Editable) && c.current == g)) markModified();
        // The whole-paper view must not keep the states before.
        CacheBitmapStale = 1;
        ViewRebuild = 1;
        Image1Paint();
    }
    FormPaint();
    // A choice closes its column; states changed by the right button leave it
    // open for the next.
    if (chosen) CloseLayerColumns();
}

// Names too long for the button can be read whole in its hint.
void TMDIChild::LayerButtonMouseMove(bool layers, int n) {
    TPanel* b = (layers ? P_layer : P_group)[n - 1];
    const QString caption = b->text();
    // A length of 14 gets no hint, 15 does. The empty string also removes the hint left by an
    // earlier, longer name.
    b->setToolTip(SjisLength(caption.toStdString()) >= 15 ? caption : QString());
}
