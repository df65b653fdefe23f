// `call Form.Handler`: a menu item runs through its action and a button
// through its click, as the user would choose them (the handler's name is the
// object's name and "Click"); other handlers are rows of the table below,
// which later work extends.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>
#include <array>
#include <ostream>
#include "macro/macrodlg.h"
#include "app/mainform.h"
#include "dialogs/c_paletdlg.h"
#include "dialogs/doordlg.h"
#include "dialogs/hasiradlg.h"
#include "dialogs/hatchdlg.h"
#include "dialogs/sikakundlg.h"
#include "dialogs/kabedlg.h"
#include "dialogs/kaidandlg.h"
#include "dialogs/sugatadlg.h"
#include "dialogs/yanedlg.h"
#include "dialogs/stampdlg.h"
#include "dialogs/kankyodlg.h"
#include "dialogs/layerdlg.h"
#include "figures/zukeidlg.h"
#include "figures/zunamedlg.h"
#include "platform/folderlists.h"
#include "view3d/d3datadlg.h"
#include "palettes/maketool.h"
#include "dialogs/printyousidlg.h"
#include "palettes/circledlg.h"
#include "palettes/colordlg.h"
#include "palettes/flyouts.h"
#include "palettes/tooldlg2.h"
#include "platform/guard.h"
#include "platform/panel.h"
#include "platform/speedbutton.h"
#include "tools/annotation/textdlg.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"

namespace {

// What a row's handler expects after its name. runRow reads it to decide whether an argument must
// be absent or present and how to convert it, and ListHandlers prints it as nothing, ".<L|R|M>" or
// ".<N>". A new value needs a branch in both places.
enum class Takes { Nothing, Button, Number };

// Rows reach the dialog through this so that a script naming a closed one ends in a PlayError
// instead of a null dereference. The global is tested again at each call, because the script may
// have opened or closed the dialog since the last line.
Tkankyodlg& openKankyodlg() {
    if (!kankyodlg) throw PlayError("kankyodlg is not open");
    return *kankyodlg;
}

// One callable handler, found by the exact pair of form and handler. run is a plain function
// pointer, so a row's lambda cannot capture anything: it works from its parameters and the
// program's global form pointers. All three parameters are passed every time; the ones a row has
// no use for hold Qt::NoButton or 0.
struct HandlerRow {
    const char* form;
    const char* handler;
    Takes takes;
    // The argument is the button or the number the call names.
    void (*run)(TMDIChild* window, Qt::MouseButton button, int number);
};

// Shared by the rows for Label9, Label10 and Label11, which differ only in the constant they pass:
// Thick, Medium or Thin of TPartDlg.
void kabeLabel(int which) {
    if (!KabeDlg) throw PlayError("KabeDlg is not open");
    KabeDlg->LabelClick(which);
}

// An open form's list set to item n, for its change handler.
template <class Form> Form* combo(Form* form, const char* name, QComboBox* Form::*list, int n) {
    // The test comes before the member pointer is applied, since form may be null. The name is
    // passed in because the template has no text for its own type to put into the message.
    if (!form) throw PlayError(std::string(name) + " is not open");
    (form->*list)->setCurrentIndex(n);
    // Returning the form lets a row chain its handler: combo(HatchDlg, "HatchDlg",
    // &THatchDlg::ComboBox2, n)->ComboBox2Change() sets the list and then runs the handler. The
    // direct call matters when the list already stands at n, because Qt then emits no index change
    // signal.
    return form;
}

// Serves the D3DataDlg rows as openKankyodlg serves its own: a reference when the dialog exists, a
// PlayError when it does not.
TD3DataDlg& d3DataDlg() {
    if (!D3DataDlg) throw PlayError("D3DataDlg is not open");
    return *D3DataDlg;
}

// Used by the two Shape rows of the stamp dialog, whose argument is a mouse button.
TStampDlg& stampDlg() {
    if (!StampDlg) throw PlayError("StampDlg is not open");
    return *StampDlg;
}

// Used by the macro dialog's rows. Button1Click and ComboBox1Change are fixed forms of
// ButtonClick.1 and ComboBoxChange.1, so both spellings end in the same method with the same
// number.
TMacroDlg& macroDlg() {
    if (!MacroDlg) throw PlayError("MacroDlg is not open");
    return *MacroDlg;
}

// Searched from the top by CallHandler, before any of the name families and before the controls
// themselves, so a row takes precedence over a control whose handler has the same name. The first
// match runs, which means a second row with the same form and handler would not be reached.
// ListHandlers prints the rows in this order.
const HandlerRow handlerRows[] = {
    {"MacroDlg", "Button1Click", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { macroDlg().ButtonClick(1); }},
    {"MacroDlg", "ButtonClick", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) { macroDlg().ButtonClick(n); }},
    {"MacroDlg", "ComboBox1Change", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { macroDlg().ComboBoxChange(1); }},
    {"MacroDlg", "ComboBoxChange", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) { macroDlg().ComboBoxChange(n); }},
    {"MacroDlg", "MacroTimerTimer", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { macroDlg().MacroTimerTimer(); }},
    // A hidden menu item is disabled for its action: the script runs its handler.
    // Return in the external program's option box, wherever the focus is.
    {"MainForm", "GaibuEditKeyDown", Takes::Nothing,
     [](TMDIChild*, Qt::MouseButton, int) { MainForm->GaibuEditKeyDown(Qt::Key_Return); }},
    {"MainForm", "VML1Click", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { MainForm->VML1Click(); }},
    {"MakeTool", "UserMouseMove", Takes::Number,
     [](TMDIChild*, Qt::MouseButton, int n) { if (MakeTool && n >= 1 && n <= 24) MakeTool->UserMouseMove(n); }},
    {"printyousiDlg", "FormMouseMove", Takes::Nothing,
     [](TMDIChild*, Qt::MouseButton, int) { if (printyousiDlg) printyousiDlg->FormMouseMove(); }},
    {"TMDIChild", "FormActivate", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->FormActivate(); }},
    {"TMDIChild", "FormDeactivate", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->FormDeactivate(); }},
    {"TMDIChild", "Timer1Timer", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Timer1Timer(); }},
    {"TMDIChild", "Macrodo", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Macrodo(); }},
    {"TMDIChild", "Macrodo2", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Macrodo2(); }},
    {"TMDIChild", "Image1Paint", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Image1Paint(); }},
    {"TMDIChild", "Image1DblClick", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Image1DblClick(); }},
    {"TMDIChild", "ImageDraw2", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->ImageDraw2(); }},
    {"TMDIChild", "ImageErase", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->ImageErase(); }},
    {"TMDIChild", "UndoGo", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->UndoGo(); }},
    {"TMDIChild", "SpeedButton1MouseUp", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->SpeedButton1MouseUp(); }},
    {"TMDIChild", "Edit1DblClick", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Edit1DblClick(); }},
    {"TMDIChild", "Label5MouseDown", Takes::Button, [](TMDIChild* w, Qt::MouseButton b, int) { w->Label5MouseDown(b); }},
    {"TMDIChild", "Edit6MouseDown", Takes::Button, [](TMDIChild* w, Qt::MouseButton b, int) { w->Edit6MouseDown(b); }},
    {"TMDIChild", "Edit7MouseDown", Takes::Button, [](TMDIChild* w, Qt::MouseButton b, int) { w->Edit7MouseDown(b); }},
    {"TMDIChild", "MacroMemoMouseDown", Takes::Button, [](TMDIChild* w, Qt::MouseButton b, int) { w->MacroMemoMouseDown(b); }},
    {"TMDIChild", "Label9Click", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Label9Click(); }},
    {"TMDIChild", "Panel2Click", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Panel2Click(); }},
    {"TMDIChild", "Panel2DblClick", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Panel2DblClick(); }},
    {"TMDIChild", "PaperItemClick", Takes::Number, [](TMDIChild* w, Qt::MouseButton, int n) { w->PaperItemClick(n); }},
    {"TMDIChild", "ScaleItemClick", Takes::Number, [](TMDIChild* w, Qt::MouseButton, int n) { w->ScaleItemClick(n); }},
    {"ToolDlg2", "SelectLineTool", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { ToolDlg2->SelectLineTool(); }},
    {"ToolDlg2", "SelectRectangleTool", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { ToolDlg2->SelectRectangleTool(); }},
    {"ToolDlg2", "SelectCircleTool", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { ToolDlg2->SelectCircleTool(); }},
    {"ToolDlg2", "SelectTriangleTool", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { ToolDlg2->SelectTriangleTool(); }},
    {"ToolDlg2", "SelectArcTool", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { ToolDlg2->SelectArcTool(); }},
    {"ToolDlg2", "SelectDimensionTool", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { ToolDlg2->SelectDimensionTool(); }},
    {"ToolDlg2", "SelectCurveTool", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { ToolDlg2->SelectCurveTool(); }},
    {"ToolDlg2", "SelectTextTool", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { ToolDlg2->SelectTextTool(); }},
    {"ToolDlg2", "SelectPlanOpeningTool", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { ToolDlg2->SelectPlanOpeningTool(); }},
    {"ToolDlg2", "ToggleD3Mode", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { ToolDlg2->ToggleD3Mode(); }},
    {"D3DataDlg", "Label14Click", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { d3DataDlg().Label14Click(); }},
    {"D3DataDlg", "FormActivate", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { d3DataDlg().FormActivate(); }},
    {"D3DataDlg", "ComboBox2Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         // The index is set first because the handler takes no argument: the list itself has to
         // hold the new choice by the time the handler runs. The other rows that take a list index
         // follow the same order.
         d3DataDlg().ComboBox2->setCurrentIndex(n);
         d3DataDlg().ComboBox2Change();
     }},
    {"ZuNameDlg", "OKBtnClick", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) {
         if (!ZuNameDlg) throw PlayError("ZuNameDlg is not open");
         ZuNameDlg->OKBtnClick();
     }},
    {"ZukeiDlg", "FileListBox1Click", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) {
         if (!ZukeiDlg) throw PlayError("ZukeiDlg is not open");
         ZukeiDlg->FileListBox1Click();
     }},
    // The folder of row n of the folder list taken, as a double click takes it.
    {"ZukeiDlg", "DirectoryListBox1Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         if (!ZukeiDlg) throw PlayError("ZukeiDlg is not open");
         // QListWidget::item gives null for a row outside the list, so with three folders rows 0
         // to 2 are accepted and 3 ends in the PlayError below.
         QListWidgetItem* row = ZukeiDlg->DirectoryListBox1->item(n);
         if (!row) throw PlayError("the folder list has no row " + std::to_string(n));
         // Emitting the list's own signal runs whatever is connected to it, so the folder changes
         // by the same path as a user's choice and not through a method called here.
         emit ZukeiDlg->DirectoryListBox1->itemActivated(row);
     }},
    {"CircleDlg", "ComboBox1Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         if (!CircleDlg) throw PlayError("CircleDlg is not open");
         CircleDlg->ComboBox1->setCurrentIndex(n);
         CircleDlg->ComboBox1Change();
     }},
    {"KabeDlg", "ComboBox1Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         if (!KabeDlg) throw PlayError("KabeDlg is not open");
         KabeDlg->ComboBox1->setCurrentIndex(n);
         KabeDlg->ComboBox1Change();
     }},
    {"KabeDlg", "ComboBox2Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         if (!KabeDlg) throw PlayError("KabeDlg is not open");
         KabeDlg->ComboBox2->setCurrentIndex(n);
         KabeDlg->ComboBox2Change();
     }},
    {"HasiraDlg", "ComboBox9Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         if (!HasiraDlg) throw PlayError("HasiraDlg is not open");
         HasiraDlg->ComboBox9->setCurrentIndex(n);
         // This list has two handlers. Click runs before Change, and both run after the index is
         // set, so each sees the new choice.
         HasiraDlg->ComboBox9Click();
         HasiraDlg->ComboBox9Change();
     }},
    {"HasiraDlg", "ComboBox1Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         if (!HasiraDlg) throw PlayError("HasiraDlg is not open");
         HasiraDlg->ComboBox1->setCurrentIndex(n);
         HasiraDlg->ComboBox1Change();
     }},
    {"Sikaku_NDlg", "ComboBox2Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         if (!Sikaku_NDlg) throw PlayError("Sikaku_NDlg is not open");
         Sikaku_NDlg->ComboBox2->setCurrentIndex(n);
         Sikaku_NDlg->ComboBox2Change();
     }},
    {"HatchDlg", "ComboBox1Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         if (!HatchDlg) throw PlayError("HatchDlg is not open");
         HatchDlg->ComboBox1->setCurrentIndex(n);
         HatchDlg->ComboBox1Change();
     }},
    {"HatchDlg", "ComboBox2Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         // combo does the open check and sets the index, so the row adds only the handler to run.
         combo(HatchDlg, "HatchDlg", &THatchDlg::ComboBox2, n)->ComboBox2Change();
     }},
    {"HatchDlg", "ComboBox3Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         combo(HatchDlg, "HatchDlg", &THatchDlg::ComboBox3, n)->ComboBox3Change();
     }},
    {"HatchDlg", "ComboBox4Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         combo(HatchDlg, "HatchDlg", &THatchDlg::ComboBox4, n)->ComboBox4Change();
     }},
    {"HatchDlg", "OKBtnClick", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) {
         if (!HatchDlg) throw PlayError("HatchDlg is not open");
         HatchDlg->OKBtnClick();
     }},
    {"DoorDlg", "ComboBox1Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         if (!DoorDlg) throw PlayError("DoorDlg is not open");
         DoorDlg->ComboBox1->setCurrentIndex(n);
         DoorDlg->ComboBox1Change();
     }},
    {"KaidanDlg", "ComboBox1Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         combo(KaidanDlg, "KaidanDlg", &TKaidanDlg::ComboBox1, n)->ComboBox1Change();
     }},
    {"SugataDlg", "ComboBox1Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         combo(SugataDlg, "SugataDlg", &TSugataDlg::ComboBox1, n)->ComboBox1Change();
     }},
    {"YaneDlg", "ComboBox9Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         combo(YaneDlg, "YaneDlg", &TYaneDlg::ComboBox9, n)->ComboBox9Change();
     }},
    {"YaneDlg", "ComboBox1Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         combo(YaneDlg, "YaneDlg", &TYaneDlg::ComboBox1, n)->ComboBox1Change();
     }},
    {"StampDlg", "Shape1MouseDown", Takes::Button, [](TMDIChild*, Qt::MouseButton b, int) { stampDlg().Shape1MouseDown(b); }},
    {"StampDlg", "Shape2MouseDown", Takes::Button, [](TMDIChild*, Qt::MouseButton b, int) { stampDlg().Shape2MouseDown(b); }},
    {"KabeDlg", "Label9Click", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { kabeLabel(TPartDlg::Thick); }},
    {"KabeDlg", "Label10Click", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { kabeLabel(TPartDlg::Medium); }},
    {"KabeDlg", "Label11Click", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { kabeLabel(TPartDlg::Thin); }},
    {"ColorDlg", "Panel3Click", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { ColorDlg->Panel3Click(); }},
    {"ColorDlg", "ComboBox3Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         ColorDlg->ComboBox3->setCurrentIndex(n);
         ColorDlg->ComboBox3Change();
     }},
    {"ColorDlg", "ComboBox4Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         ColorDlg->ComboBox4->setCurrentIndex(n);
         ColorDlg->ComboBox4Change();
     }},
    {"kankyodlg", "FormCreate", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { openKankyodlg().FormCreate(); }},
    {"kankyodlg", "FormShow", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { openKankyodlg().FormShow(); }},
    {"kankyodlg", "ComboBox1Change", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) {
         // The check inside openKankyodlg covers the next line too, which is why that one uses the
         // global pointer directly.
         openKankyodlg().ComboBox1->setCurrentIndex(n);
         kankyodlg->ComboBox1Change();
     }},
    {"kankyodlg", "ComboBox4Change", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { openKankyodlg().ComboBox4Change(); }},
    {"kankyodlg", "ComboBox2Change", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { openKankyodlg().ComboBox2Change(); }},
    {"kankyodlg", "ComboBox3Change", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { openKankyodlg().ComboBox3Change(); }},
    {"kankyodlg", "ComboBox7Change", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { openKankyodlg().ComboBox7Change(); }},
    {"kankyodlg", "Button6MouseDown", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { openKankyodlg().Button6MouseDown(); }},
    {"kankyodlg", "FormActivate", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { openKankyodlg().FormActivate(); }},
    {"TextDlg", "FormShow", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { TextDlg->FormShow(); }},
    {"TextDlg", "Panel1DblClick", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { TextDlg->Panel1DblClick(); }},
    {"TextDlg", "ComboBox1KeyDown", Takes::Number, [](TMDIChild*, Qt::MouseButton, int n) { TextDlg->ComboBox1KeyDown(n); }},
    {"TextDlg", "Edit1KeyDown", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { TextDlg->Edit1KeyDown(); }},
    {"TextDlg", "Edit2KeyDown", Takes::Nothing, [](TMDIChild*, Qt::MouseButton, int) { TextDlg->Edit2KeyDown(); }},
};

// The layer dialog's families of sixteen: "LBox7Click", "LBox3MouseDown.R",
// "LBox2StartDrag", "LBox5DragDrop"; and its lists' handlers. False for a handler of another name.
bool layerDlgHandler(const std::string& handler, const std::string& argument) {
    // Tested before the handler's name is looked at, so with the dialog closed any LayerDlg call
    // reports that, even one whose name is unknown.
    if (!LayerDlg) throw PlayError("LayerDlg is not open");
    TLayerDlg& dlg = *LayerDlg;
    // Gives the box number in an "LBox<n><suffix>" name, or 0 when the name does not fit. Boxes
    // count from 1, which leaves 0 free to mean no match and lets each caller test and bind the
    // number in one if.
    auto boxOf = [&](const std::string& suffix) {
        if (handler.rfind("LBox", 0) != 0 || handler.size() <= 4 + suffix.size() ||
            handler.compare(handler.size() - suffix.size(), suffix.size(), suffix) != 0)
            return 0;
        // What lies between the four letters of "LBox" and the suffix. For "LBox12StartDrag" with
        // suffix "StartDrag" that is 15 - 4 - 9 = 2 characters, "12".
        const std::string digits = handler.substr(4, handler.size() - 4 - suffix.size());
        // Digits alone, and at most two of them, may reach stoi, which would throw its own
        // exception on other text or on a number too large for an int.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 2) return 0;
        const int n = std::stoi(digits);
        // "LBox16Click" gives 16; "LBox17Click" gives 0 and is then treated like any other unknown
        // name.
        return n >= 1 && n <= 16 ? n : 0;
    };
    // The suffixes tried here do not end in one another, so a name can match at most one of them
    // and the order of the tests does not matter.
    if (const int n = boxOf("Click")) {
        if (!argument.empty()) throw PlayError(handler + " takes no argument");
        RunGuarded([&] { dlg.LBoxClick(n); });
        return true;
    }
    if (const int n = boxOf("StartDrag")) {
        RunGuarded([&] { dlg.LBoxStartDrag(n); });
        return true;
    }
    if (const int n = boxOf("DragDrop")) {
        RunGuarded([&] { dlg.LBoxDragDrop(n); });
        return true;
    }
    if (handler == "EndDrag") {
        RunGuarded([&] { dlg.LBoxEndDrag(); });
        return true;
    }
    if (handler == "ListBox2Click") {
        RunGuarded([&] { dlg.ListBox2Click(); });
        return true;
    }
    if (const int n = boxOf("MouseDown")) {
        // Read before the guard is entered, so a missing or misspelt button is raised as a script
        // error before the dialog's handler is touched.
        const Qt::MouseButton button = ButtonNamed(argument);
        RunGuarded([&] { dlg.LBoxMouseDown(n, button); });
        return true;
    }
    if (handler == "ListBox1Click") {
        RunGuarded([&] { dlg.ListBox1Click(); });
        return true;
    }
    if (handler == "ListBox1MouseDown") {
        const Qt::MouseButton button = ButtonNamed(argument);
        RunGuarded([&] { dlg.ListBox1MouseDown(button); });
        return true;
    }
    if (handler == "FormActivate") {
        RunGuarded([&] { dlg.FormActivate(); });
        return true;
    }
    // Not an error yet: CallHandler goes on to look for a menu item, button or panel of this name
    // in the form.
    return false;
}

// The ShortCut page's item and sub-command panels: "MP3Click", "SP12Click".
bool shortCutPanelClick(const std::string& handler, const std::string& argument) {
    // The two families share one parser. Only the prefix decides which limit applies and which
    // method is called.
    const bool item = handler.rfind("MP", 0) == 0, sub = handler.rfind("SP", 0) == 0;
    const std::string suffix = "Click";
    if ((!item && !sub) || handler.size() <= 2 + suffix.size() ||
        handler.compare(handler.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string digits = handler.substr(2, handler.size() - 2 - suffix.size());
    // No test for empty digits is needed before stoi, because the length check above already
    // refuses a bare "MPClick" or "SPClick".
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 2) return false;
    const int n = std::stoi(digits);
    // Items run from 1 to 15 and sub-commands from 1 to 12: "MP13Click" is accepted, while
    // "SP13Click" returns false and is looked up as an ordinary control.
    if (n < 1 || n > (item ? 15 : 12)) return false;
    if (!argument.empty()) throw PlayError(handler + " takes no argument");
    // Asked for only once the name is known to belong to this family, so a name that does not fit
    // falls through to the next lookup without requiring the dialog.
    Tkankyodlg& dlg = openKankyodlg();
    RunGuarded([&] { item ? dlg.MPClick(n) : dlg.SPClick(n); });
    return true;
}

// Runs a row as the program runs its entry points: inside the guard.
void runRow(const HandlerRow& row, TMDIChild* window, const std::string& argument) {
    // These defaults are what a handler receives for the parameters its row does not take.
    Qt::MouseButton button = Qt::NoButton;
    int number = 0;
    // Everything wrong with the call's form is raised here, outside the guard and before the
    // handler runs, so such a line has no effect on the program. An argument given to a handler
    // that takes none is refused rather than ignored.
    if (row.takes == Takes::Nothing && !argument.empty()) throw PlayError(std::string(row.handler) + " takes no argument");
    if (row.takes != Takes::Nothing && argument.empty()) throw PlayError(std::string(row.handler) + " needs an argument");
    if (row.takes == Takes::Button) button = ButtonNamed(argument);
    if (row.takes == Takes::Number) number = int(WholeNumber(argument));
    // Only the TMDIChild rows use the window pointer. The rows of other forms leave that parameter
    // unnamed, so they can run with no drawing window open.
    if (!window && std::string(row.form) == "TMDIChild") throw PlayError("no drawing window");
    RunGuarded([&] { row.run(window, button, number); });
}

// Menu items and buttons: the object's name is the handler's without "Click".
bool chooseItem(const std::string& form, const std::string& handler, TMDIChild* window) {
    // Strips the suffix to get the control's name: "ColorDlg.Button1Click" looks for
    // "ColorDlg.Button1". A handler called just "Click" would leave an empty name and is refused.
    const std::string suffix = "Click";
    if (handler.size() <= suffix.size() || handler.compare(handler.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    QObject* o = ControlNamed(form + "." + handler.substr(0, handler.size() - suffix.size()), window);
    // A submenu may be found as the QMenu itself. Its menuAction stands in for it, so menus and
    // plain items share the enabled test and the branches below.
    if (auto* menu = qobject_cast<QMenu*>(o)) o = menu->menuAction();
    auto* action = qobject_cast<QAction*>(o);
    auto* button = qobject_cast<QAbstractButton*>(o);
    // Also the way out when ControlNamed found nothing, since qobject_cast of a null pointer gives
    // null. The caller then tries the pointer handlers.
    if (!action && !button) return false;
    // Qt does nothing when a disabled action is triggered or a disabled button clicked, so without
    // this error the line would pass as if the choice had been made.
    if (action ? !action->isEnabled() : !button->isEnabled()) throw PlayError(form + "." + handler + " is disabled");
    // A submenu's item opens it: what its opening runs, runs.
    if (action && action->menu()) emit action->menu()->aboutToShow();
    else if (action) action->trigger();
    else button->click();
    return true;
}

// A button's or a panel's pointer handlers, as the pointer reaches them:
// "LineBtnMouseDown.R", "LineBtnMouseMove.12". The number of a move is the
// pointer's y over a button (what its hover reads) and its x over a panel.
enum class PointerHandler { None, Down, Move, Up };
// Splits a handler's name into its control and the kind of event: "LineBtnMouseDown" sets control
// to "LineBtn" and returns Down. When no suffix fits, or nothing stands before the suffix, the
// result is None and control keeps its old value.
PointerHandler pointerHandlerOf(const std::string& handler, std::string& control) {
    for (auto [suffix, kind] : {std::pair{"MouseDown", PointerHandler::Down}, std::pair{"MouseMove", PointerHandler::Move},
                                std::pair{"MouseUp", PointerHandler::Up}}) {
        // Made a std::string for its length and for compare; the pair holds only a character
        // pointer.
        const std::string end = suffix;
        if (handler.size() > end.size() && handler.compare(handler.size() - end.size(), end.size(), end) == 0) {
            control = handler.substr(0, handler.size() - end.size());
            return kind;
        }
    }
    return PointerHandler::None;
}

// A template because speed buttons and panels are separate classes whose mouse signals take the
// same arguments. It emits those signals directly, so the connected slots run but no Qt mouse
// event is created.
template <typename Control>
void sendPointer(Control* c, PointerHandler kind, const std::string& argument, bool numberIsY) {
    // In the control's own coordinates. It fills whatever the script does not give: one coordinate
    // of a move, both of a press or release. On a control 24 pixels square the centre is (11, 11),
    // so "MouseMove.12" arrives as (11, 12) on a button and as (12, 11) on a panel.
    const QPoint centre = c->rect().center();
    // Handled apart because a move's argument is a number, while a press or release names a
    // button. The move is sent with an empty shift state, as with nothing held.
    if (kind == PointerHandler::Move) {
        const int n = int(WholeNumber(argument));
        RunGuarded([&] { emit c->mouseMove(TShiftState(), numberIsY ? centre.x() : n, numberIsY ? n : centre.y()); });
        return;
    }
    const Qt::MouseButton button = ButtonNamed(argument);
    // The shift state of a press includes the button going down; that of a release does not,
    // because the button is up by then.
    const TShiftState held = kind == PointerHandler::Down ? ButtonShift(button) : TShiftState();
    RunGuarded([&] {
        if (kind == PointerHandler::Down) emit c->mouseDown(button, held, centre.x(), centre.y());
        else emit c->mouseUp(button, held, centre.x(), centre.y());
    });
}

// Returns false both for a name without a mouse suffix and for a control that is not a shape,
// speed button or panel, which CallHandler turns into its unknown handler error.
bool pointerHandler(const std::string& form, const std::string& handler, const std::string& argument,
                    TMDIChild* window) {
    std::string control;
    const PointerHandler kind = pointerHandlerOf(handler, control);
    if (kind == PointerHandler::None) return false;
    QObject* o = ControlNamed(form + "." + control, window);
    // Limited to the two control types that sendPointer serves, so that a missing control or one
    // of another type is still reported as an unknown handler and not as lacking an argument.
    if (argument.empty() && (qobject_cast<TSpeedButton*>(o) || qobject_cast<TPanel*>(o)))
        throw PlayError(handler + " needs an argument");
    // A shape has a single callback, for the press, and it may be unset. Without one, or for a
    // move or release, the shape fits none of the casts below and the result is false.
    if (auto* shape = qobject_cast<TShape*>(o); shape && kind == PointerHandler::Down && shape->OnMouseDown) {
        RunGuarded([&] { shape->OnMouseDown(ButtonNamed(argument)); });
        return true;
    }
    // The last argument says which coordinate a move's number stands for: y for a speed button, x
    // for a panel. ListHandlers prints <Y> and <X> to match.
    if (auto* b = qobject_cast<TSpeedButton*>(o)) sendPointer(b, kind, argument, true);
    else if (auto* p = qobject_cast<TPanel*>(o)) sendPointer(p, kind, argument, false);
    else return false;
    return true;
}

// "page_n7" with prefix "page_n" and at most 16: 7; 0 for another name.
int numberAfter(const std::string& control, const std::string& prefix, int last) {
    // True only when the text starts with prefix; rfind with position 0 looks nowhere else.
    if (control.rfind(prefix, 0) != 0) return 0;
    const std::string digits = control.substr(prefix.size());
    // The empty test is needed here because control may be exactly the prefix, and stoi throws on
    // empty text. "page_n" and "page_n123" both give 0.
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int n = std::stoi(digits);
    // "page_n16" with a last of 16 gives 16, "page_n17" gives 0. As numbers start at 1, callers
    // can use the result as a truth value.
    return n >= 1 && n <= last ? n : 0;
}

// The environment dialog's boxes and panels: "page_n5MouseDown.L" with the
// keys held, "sen_n3MouseDown.R", "l_3MouseUp.L" (the label is its panel's),
// "clBox4MouseDown.L", "clFontMouseDown.R". False for another name.
bool kankyodlgPointer(const std::string& handler, const std::string& argument, TShiftState held) {
    // Tried before the form's ordinary controls, and the only handler lookup that receives the
    // keys held. A name it does not recognise returns false before the argument is read or the
    // dialog required.
    std::string control;
    const PointerHandler kind = pointerHandlerOf(handler, control);
    if (kind != PointerHandler::Down && kind != PointerHandler::Up) return false;
    // A name cannot start with both "sen_n" and "l_", so at least one of the two numbers is 0 and
    // max picks the other. "sen_n3" and "l_3" both become row 3.
    const int page = numberAfter(control, "page_n", 16), row = std::max(numberAfter(control, "sen_n", 16), numberAfter(control, "l_", 16));
    // The colour boxes go up to 17, one more than the pages and rows.
    const int colourRow = numberAfter(control, "clBox", 17);
    const bool font = control == "clFont";
    if (!page && !row && !colourRow && !font) return false;
    // Only the rows have a release handler; for a page, a colour box or the font panel a release
    // is left to the later lookups.
    if (kind == PointerHandler::Up && !row) return false;
    // Read for a release as well, so "l_3MouseUp" without a button is an error even though
    // sen_nMouseUp is given only the row.
    const Qt::MouseButton button = ButtonNamed(argument);
    Tkankyodlg& dlg = openKankyodlg();
    RunGuarded([&] {
        // The page handler alone takes a shift state: the keys from the script's line with the
        // pressed button added, as in a real press.
        if (page) dlg.page_nMouseDown(page, button, held | ButtonShift(button));
        else if (row && kind == PointerHandler::Down) dlg.sen_nMouseDown(row, button);
        else if (row) dlg.sen_nMouseUp(row);
        else if (colourRow) dlg.clBoxMouseDown(colourRow, button);
        else dlg.clFontMouseDown(button);
    });
    return true;
}

// The fly-out of that form name; nullptr for another name.
const FlyoutFrame* flyoutNamed(const std::string& form) {
    // Walks the fly-outs by their numbers, 0 to FlyoutCount - 1, and returns the address of the
    // matching table row, so the caller does not own it.
    for (int i = 0; i < FlyoutCount; ++i)
        if (form == FlyoutRow(Flyout(i)).name) return &FlyoutRow(Flyout(i));
    return nullptr;
}

// FlyoutForm may give null, which counts as closed, the same as a form that exists but is hidden.
bool flyoutShown(Flyout which) {
    const TFlyout* f = FlyoutForm(which);
    return f && f->isVisible();
}

// A closed fly-out opens as the user opens it: the pointer over its palette
// button, inside the band that opens it.
void openFlyout(const FlyoutFrame& frame) {
    // An open fly-out is left alone, so several calls in a row can use it without running the
    // palette's hover handler again.
    if (flyoutShown(frame.which)) return;
    TSpeedButton* parent = FlyoutParentButton(frame.which);
    if (!parent) throw PlayError(std::string(frame.name) + " has no palette button");
    // Only the signal is sent; whether the fly-out opens is up to the palette's own handler. That
    // is why the result is tested afterwards, so that a call does not go on to a fly-out a user
    // could not have reached.
    RunGuarded([&] { emit parent->mouseMove(TShiftState(), parent->width() / 2, 12); });
    if (!flyoutShown(frame.which))
        throw PlayError(std::string(frame.name) + " does not open: its palette button's hover leaves it closed");
}

}  // namespace

// Takes the name apart and tries the lookups from the most specific to the most general: the
// table, the families of numbered names, then the controls of the form. The first that accepts the
// name ends the call, and running out of them is an error.
void CallHandler(const std::string& name, TMDIChild* window, TShiftState held) {
    const size_t dot = name.find('.');
    if (dot == std::string::npos) throw PlayError("unknown handler: " + name);
    const std::string form = name.substr(0, dot);
    std::string handler = name.substr(dot + 1), argument;
    // Only the second dot splits; later ones stay in the argument.
    // "QelGrid.StringGrid1MouseDown.2.5" gives the handler "StringGrid1MouseDown" and the argument
    // "2.5", column and row together.
    if (const size_t second = handler.find('.'); second != std::string::npos) {
        // Copied out before the resize on the next line cuts it off.
        argument = handler.substr(second + 1);
        handler.resize(second);
    }
    for (const HandlerRow& row : handlerRows)
        if (form == row.form && handler == row.handler) return runRow(row, window, argument);
    // The form is compared first, so layerDlgHandler's demand for an open dialog does not touch
    // calls to other forms.
    if (form == "LayerDlg" && layerDlgHandler(handler, argument)) return;
    if (form == "kankyodlg" && shortCutPanelClick(handler, argument)) return;
    if (form == "kankyodlg" && kankyodlgPointer(handler, argument, held)) return;
    if (form == "QelGrid" && QelGridHandler(handler, argument)) return;
    // Must come before the controls are looked up, because those below are meant to be used on an
    // open fly-out. A call already answered by a table row does not get here and opens nothing.
    if (const FlyoutFrame* frame = flyoutNamed(form)) openFlyout(*frame);
    // Separates a wrong form from a wrong handler in the message. "TMDIChild" stands for window,
    // so with no drawing window it too is reported here.
    if (!FormNamed(form, window)) throw PlayError("unknown form: " + form);
    // A click takes no argument, so "Button1Click.L" skips this step and ends as an unknown
    // handler.
    if (argument.empty() && chooseItem(form, handler, window)) return;
    if (pointerHandler(form, handler, argument, window)) return;
    throw PlayError("unknown handler: " + name);
}

void ListHandlers(std::ostream& out, TMDIChild* window) {
    // Written out by hand because QelGridHandler recognises these names itself: they are neither
    // table rows nor objects a form could list.
    for (const char* grid : {"StringGrid1MouseDown.<C>.<R>", "StringGrid1MouseUp.<C>.<R>", "StringGrid1MouseMove.<C>.<R>",
                             "StringGrid1DblClick.<C>.<R>", "StringGrid1KeyDown.13"})
        out << "QelGrid." << grid << "\n";
    for (const HandlerRow& row : handlerRows)
        out << row.form << "." << row.handler << (row.takes == Takes::Button ? ".<L|R|M>" : row.takes == Takes::Number ? ".<N>" : "")
            << "\n";
    // Lists what a form's named objects respond to, one line for each event with a handler
    // connected. An object can therefore give several lines, or none.
    auto items = [&](QWidget* form, const std::string& formName) {
        for (QObject* o : NamedObjectsOf(form)) {
            const std::string name = formName + "." + o->objectName().toStdString();
            auto* b = qobject_cast<TSpeedButton*>(o);
            auto* p = qobject_cast<TPanel*>(o);
            // A palette's spare buttons only keep pictures: their press does nothing.
            const bool clicks = b ? b->HandlesClick() || b->HandlesMouseDown() || b->HandlesMouseUp()
                                  : qobject_cast<QAction*>(o) || qobject_cast<QAbstractButton*>(o);
            // "Click" is the suffix chooseItem strips again, so a printed name can be passed
            // straight to `call`.
            if (clicks) out << name << "Click\n";
            // The pointer handlers a form connected.
            if ((b && b->HandlesMouseDown()) || (p && p->HandlesMouseDown())) out << name << "MouseDown.<L|R|M>\n";
            // b or p is null depending on the control's type, and the same test then picks the
            // coordinate that sendPointer will expect.
            if ((b && b->HandlesMouseMove()) || (p && p->HandlesMouseMove()))
                out << name << (b ? "MouseMove.<Y>\n" : "MouseMove.<X>\n");
            if ((b && b->HandlesMouseUp()) || (p && p->HandlesMouseUp())) out << name << "MouseUp.<L|R|M>\n";
        }
    };
    // With no drawing window its controls are left out, though the TMDIChild rows of the table
    // have been printed above.
    if (window) items(window, "TMDIChild");
    // The fly-outs closed now are listed as they are when open: a call opens them.
    std::vector<Flyout> shown;
    // Only fly-outs that were closed and did open are remembered, so one the user already had open
    // is not closed at the end.
    for (int i = 0; i < FlyoutCount; ++i)
        if (!flyoutShown(Flyout(i))) {
            // Opened directly and not by the palette's hover as in openFlyout, so a fly-out that
            // stays closed is simply not remembered instead of ending the list with an error.
            RunGuarded([&] { ShowFlyout(Flyout(i)); });
            if (flyoutShown(Flyout(i))) shown.push_back(Flyout(i));
        }
    // Has to run while the fly-outs are open, between the loop that shows them and the one that
    // closes them.
    for (QWidget* f : OtherForms()) items(f, f->objectName().toStdString());
    // Puts the fly-outs back as they were, so asking for the list does not change what the
    // script's next line finds open.
    for (Flyout f : shown) RunGuarded([&] { CloseFlyout(f); });
}
