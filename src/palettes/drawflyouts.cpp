/*
 * Opens, places and closes the drawing palette's fly-outs as the pointer moves over their family
 * buttons. A table row ties each family to its open flag, its form variable, its offset from the
 * palette and its picture, and the functions work from those rows. Opening one fly-out closes the
 * others in the table; the equipment fly-out has no row and is handled on its own.
 */
#include "palettes/drawflyouts.h"
#include <QApplication>
#include "app/mainform.h"
#include "input/toolstate.h"
#include "palettes/btimagedlg.h"
#include "palettes/densetudlg.h"
#include "palettes/flyouts.h"
#include "palettes/tooldlg2.h"
#include "render/renderstate.h"
#include "window/requests.h"

namespace {

// The form is reached through a function because its variable changes at run time; a pointer
// copied into the table would keep the value from start-up.
struct FlyoutRow {
    uint8_t* open;
    QWidget* (*form)();
    QWidget* (*make)(QWidget* owner);   // nullptr: the frame makes it
    int top, left;                     // beside the palette's top left
    const char* picture;               // the parent's own
    bool repaintsMainWindow;
};

template <typename Form, Form*& variable> QWidget* formOf() { return variable; }
template <typename Form, Form*& variable> QWidget* make(QWidget* owner) { return variable = new Form(owner); }

#define ROW(Form, variable) &formOf<Form, variable>, &make<Form, variable>
// Indexed by the value of DrawFlyout, so the rows must follow that enumeration: Curve is 4 and is
// the fifth row.
const FlyoutRow kRows[] = {
    {&LineFlyoutOpen, ROW(TLineDlg, LineDlg), 15, 27, "chokusen_bmp", false},
    {&RectangleFlyoutOpen, ROW(TSikakuDlg, SikakuDlg), 15, 53, "chohokei_bmp", false},
    {&ArcFlyoutOpen, ROW(TEnkoDlg, EnkoDlg), 41, 27, "enko1_bmp", false},
    {&CircleFlyoutOpen, ROW(TEnDlg, EnDlg), 41, 53, "en1_bmp", false},
    {&CurveFlyoutOpen, ROW(TjiyuDlg, jiyuDlg), 67, 53, "jiyukyokusen_bmp", true},
    {&DimensionFlyoutOpen, ROW(TSunpoDlg, SunpoDlg), 93, 27, "sunpo1_bmp", true},
    {&PolygonFlyoutOpen, ROW(TPolyGDlg, PolyGDlg), 93, 53, "sankaku_bmp", true},
    {&ArchitectureFlyoutOpen, ROW(TKentikuDlg, KentikuDlg), 117, 27, "kaiko_bmp", true},
    // Two classes carry the 3D fly-out's name; the frame makes this one.
    {&D3FlyoutOpen, &formOf<TD3Dlg, D3Dlg>, nullptr, 67, 27, "D3_bmp", false},
};
#undef ROW

// The flag decides, not the pointer. It is cleared even when there is no form, so a stale flag
// does not block the next creation.
void closeRow(const FlyoutRow& r) {
    if (!*r.open) return;
    if (QWidget* f = r.form()) f->close();
    *r.open = 0;
}

void closeModifyFlyouts() {
    if (SelectionFlyoutOpen && sentakuDlg) sentakuDlg->close();
    if (UndoDlgOpen && UndoDlg) UndoDlg->close();
    SelectionFlyoutOpen = UndoDlgOpen = 0;
}

// A null `keep` matches no row and so closes them all.
void closeOthers(const FlyoutRow* keep, bool modifyToo) {
    for (const FlyoutRow& r : kRows)
        if (&r != keep) closeRow(r);
    if (modifyToo) closeModifyFlyouts();
}

void place(QWidget* f, int top, int left) {
    if (!ToolDlg2) return;
    f->move(ToolDlg2->x() + left, ToolDlg2->y() + top);
}

}  // namespace

void HoverOpensFlyout(DrawFlyout which, TSpeedButton* parent, int y) {
    const FlyoutRow& r = kRows[size_t(which)];
    // Just y from 4 to 21 opens; nearer the upper or lower edge the hover closes this family's own
    // fly-out.
    if (y <= 3 || y >= 22) {
        closeRow(r);
        return;
    }
    ViewRebuild = 0;
    if (ToolDlg2) ToolDlg2->repaint();
    if (r.repaintsMainWindow && MainForm) MainForm->repaint();
    SetScreenCursor(crDefault);
    // While no tool has been chosen from a fly-out, hovering presses the button itself. Afterwards
    // a button that is not already down fails the next test and opens nothing.
    if (!FlyoutChosen) parent->SetDown(true);
    if (!parent->Down() || (which == DrawFlyout::Curve && Is3DView)) return;
    ToolDisplayStale = 1;
    // A row without a maker relies on a form made elsewhere; if there is none, the steps below
    // still run but nothing is shown.
    if (!*r.open && r.make) r.make(ToolDlg2);
    if (QWidget* f = r.form()) {
        place(f, r.top, r.left);
        f->show();
    }
    PreviewOffScreen = 1;
    // Puts the family's own picture back in place of the last chosen tool's.
    parent->SetGlyph(PalettePicture(r.picture));
    closeOthers(&r, which == DrawFlyout::Architecture);
}

void CloseDrawFlyouts(bool modifyToo) { closeOthers(nullptr, modifyToo); }

void ShowEquipmentFlyout() {
    ToolDisplayStale = 1;
    // The form is not created here. If it does not exist yet, the other fly-outs are closed all
    // the same.
    if (DensetuDlg) {
        place(DensetuDlg, 117, 27);
        DensetuDlg->show();
    }
    // The architecture fly-out stays.
    closeOthers(&kRows[size_t(DrawFlyout::Architecture)], true);
}
