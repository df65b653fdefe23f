/*
 * Creates the main window first, then the dialogs and palettes, handing each the main window and
 * keeping it in its own global pointer. The splash text moves on after each group.
 * DestroyProgramForms goes through the same forms in reverse, with the main window last.
 * TakeCommandLine stands apart and only fills the list of files.
 */
#include "app/startup.h"
#include <algorithm>
#include <QApplication>
#include "state/appstate.h"
#include "app/mainform.h"
#include "app/splash.h"
#include "dialogs/bunkatudlg.h"
#include "dialogs/c_paletdlg.h"
#include "dialogs/d3setteidlg.h"
#include "dialogs/gradationdlg.h"
#include "dialogs/patternbitdlg.h"
#include "dialogs/paturndlg.h"
#include "dialogs/printyousidlg.h"
#include "dialogs/tenshudlg.h"
#include "figures/zunamedlg.h"
#include "palettes/btimagedlg.h"
#include "palettes/colordlg.h"
#include "palettes/densetudlg.h"
#include "state/palette_settings.h"
#include "palettes/palettecolumn.h"
#include "palettes/tooldlg0.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "paste/ole_capture.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "tools/annotation/textdlg.h"
#include "view3d/d3datadlg.h"
#include "view3d/d3optiondlg.h"
#include "view3d/d3view.h"
#include "view3d/nitieidlg.h"
#include "view3d/tenkudlg.h"

namespace {

// MainForm is read at the call, so it must be set already; the variable receives the new form only
// once its constructor has returned.
template <typename Form> void create(Form*& variable) { variable = new Form(MainForm); }

void step(TOpenDlg* splash, const char* text) {
    if (splash) splash->SetStep(text);
}

// The four palettes start in the default column; one that keeps no size
// entries of its own counts by its size.
void stackPalettes() {
    for (int i = 1; i <= 4; ++i) {
        QWidget* p = ColumnPalette(i);
        // Only a zero entry is filled. It holds one byte, hence the cap: a height of 300 is stored
        // as 255, where the bare cast would give 44.
        if (!PaletteHeights[i]) PaletteHeights[i] = uint8_t(std::min(255, p->height()));
        if (!PaletteWidths[i]) PaletteWidths[i] = uint8_t(std::min(255, p->width()));
        p->move(DefaultColumnLeft(), DefaultColumnTop(i));
    }
}

}  // namespace

void TakeCommandLine(int argc, char** argv) {
    // Clearing first makes a second call replace the list; the loop starts at 1 to skip the
    // program's own name.
    CommandLineFiles.clear();
    for (int i = 1; i < argc; ++i) CommandLineFiles.push_back(AbsolutePath(argv[i]));
}

void CreateProgramForms(TOpenDlg* splash) {
    SetApplicationTitle("Qelvra ver1.69");
    qApp->setProperty("HelpFile", "Qelva.hlp");
    ServeOleCapture();

    MainForm = new TMainForm();
    MainForm->showMaximized();   // shows itself while it is created
    create(TenshuDlg);
    create(NitieiDlg);
    create(TenkuDlg);
    create(GradationDlg);
    // Paints now, because control does not return to the event loop between the forms.
    MainForm->repaint();
    step(splash, "Create MainForm");

    create(ToolDlg1);
    create(ToolDlg2);
    create(ToolDlg3);
    create(ColorDlg);
    create(ToolDlg0);
    // Has to follow the creation of the palettes, whose pointers are used there without a null
    // test.
    stackPalettes();
    step(splash, "Create ToolBox");

    create(TextDlg);
    create(C_PaletDlg);
    create(paturnDlg);
    create(D3SetteiDlg);
    create(D3DataDlg);
    step(splash, "Create 3D dialog");

    create(BtImageDlg);
    step(splash, "Create BitMap");

    create(ZuNameDlg);
    create(printyousiDlg);
    create(bunkatuDlg);
    create(DensetuDlg);
    create(D3optionDlg);
    create(patternbitDlg);
    step(splash, "Create MetaFile");
}

namespace {
template <typename Form> void destroy(Form*& variable) {
    // Deleting null does nothing, so a form that was never made, or a second pass, needs no test.
    delete variable;
    variable = nullptr;
}
}  // namespace

void DestroyProgramForms() {
    destroy(patternbitDlg);
    destroy(D3optionDlg);
    destroy(DensetuDlg);
    destroy(bunkatuDlg);
    destroy(printyousiDlg);
    destroy(ZuNameDlg);
    destroy(BtImageDlg);
    destroy(D3DataDlg);
    destroy(D3SetteiDlg);
    destroy(paturnDlg);
    destroy(C_PaletDlg);
    destroy(TextDlg);
    destroy(ToolDlg0);
    destroy(ColorDlg);
    destroy(ToolDlg3);
    destroy(ToolDlg2);
    destroy(ToolDlg1);
    destroy(GradationDlg);
    destroy(TenkuDlg);
    destroy(NitieiDlg);
    destroy(TenshuDlg);
    // CreateProgramForms does not assign this pointer itself, so it may still be null here.
    destroy(D3VIEW);
    destroy(MainForm);
}
