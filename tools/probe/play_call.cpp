// `call Form.Handler`: a menu item runs through its action and a button
// through its click, as the user would choose them (the handler's name is the
// object's name and "Click"); other handlers are rows of the table below,
// which later work extends.
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <array>
#include <ostream>
#include "app/mainform.h"
#include "palettes/tooldlg2.h"
#include "platform/guard.h"
#include "platform/speedbutton.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"

namespace {

enum class Takes { Nothing, Button, Number };

struct HandlerRow {
    const char* form;
    const char* handler;
    Takes takes;
    // The argument is the button or the number the call names.
    void (*run)(TMDIChild* window, Qt::MouseButton button, int number);
};

const HandlerRow handlerRows[] = {
    {"TMDIChild", "FormActivate", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->FormActivate(); }},
    {"TMDIChild", "FormDeactivate", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->FormDeactivate(); }},
    {"TMDIChild", "Timer1Timer", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Timer1Timer(); }},
    {"TMDIChild", "Image1Paint", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Image1Paint(); }},
    {"TMDIChild", "Image1DblClick", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Image1DblClick(); }},
    {"TMDIChild", "ImageDraw2", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->ImageDraw2(); }},
    {"TMDIChild", "ImageErase", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->ImageErase(); }},
    {"TMDIChild", "UndoGo", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->UndoGo(); }},
    {"TMDIChild", "SpeedButton1MouseUp", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->SpeedButton1MouseUp(); }},
    {"TMDIChild", "Edit1DblClick", Takes::Nothing, [](TMDIChild* w, Qt::MouseButton, int) { w->Edit1DblClick(); }},
    {"TMDIChild", "Label5MouseDown", Takes::Button, [](TMDIChild* w, Qt::MouseButton b, int) { w->Label5MouseDown(b); }},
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
};

// Menu items known by their field rather than an object name.
struct ItemRow {
    const char* form;
    const char* handler;
    QAction* (*item)();
};

const ItemRow itemRows[] = {
    {"MainForm", "FileNewItemClick", [] { return MainForm->FileNewItem; }},
    {"MainForm", "K22Click", [] { return MainForm->K22; }},
    {"MainForm", "FileCloseItemClick", [] { return MainForm->FileCloseItem; }},
    {"MainForm", "FileSaveItemClick", [] { return MainForm->FileSaveItem; }},
    {"MainForm", "FileSaveAsItemClick", [] { return MainForm->FileSaveAsItem; }},
    {"MainForm", "PrinterSetupItemClick", [] { return MainForm->PrinterSetupItem; }},
    {"MainForm", "PrintItemClick", [] { return MainForm->PrintItem; }},
    {"MainForm", "CutItemClick", [] { return MainForm->CutItem; }},
    {"MainForm", "CopyItemClick", [] { return MainForm->CopyItem; }},
    {"MainForm", "PasteItemClick", [] { return MainForm->PasteItem; }},
};

// Runs a row as the program runs its entry points: inside the guard.
void runRow(const HandlerRow& row, TMDIChild* window, const std::string& argument) {
    Qt::MouseButton button = Qt::NoButton;
    int number = 0;
    if (row.takes == Takes::Nothing && !argument.empty()) throw PlayError(std::string(row.handler) + " takes no argument");
    if (row.takes != Takes::Nothing && argument.empty()) throw PlayError(std::string(row.handler) + " needs an argument");
    if (row.takes == Takes::Button) button = ButtonNamed(argument);
    if (row.takes == Takes::Number) number = int(WholeNumber(argument));
    if (!window && std::string(row.form) == "TMDIChild") throw PlayError("no drawing window");
    RunGuarded([&] { row.run(window, button, number); });
}

// Menu items and buttons: the object's name is the handler's without "Click".
bool chooseItem(const std::string& form, const std::string& handler, TMDIChild* window) {
    const std::string suffix = "Click";
    if (handler.size() <= suffix.size() || handler.compare(handler.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    QObject* o = nullptr;
    for (const ItemRow& row : itemRows)
        if (form == row.form && handler == row.handler) o = row.item();
    if (!o) o = ControlNamed(form + "." + handler.substr(0, handler.size() - suffix.size()), window);
    auto* action = qobject_cast<QAction*>(o);
    auto* button = qobject_cast<QAbstractButton*>(o);
    if (!action && !button) return false;
    if (action ? !action->isEnabled() : !button->isEnabled()) throw PlayError(form + "." + handler + " is disabled");
    if (action) action->trigger();
    else button->click();
    return true;
}

// A palette button's mouse events: "ChokkakuBtnMouseDown.R", "IdoBtnMouseUp.L",
// "LineBtnMouseMove.12" (the pointer's y inside the button). The event goes to
// the button as the window system sends it, so its handlers run as they would.
struct MouseHandler {
    const char* suffix;
    QEvent::Type type;
};
constexpr std::array<MouseHandler, 3> mouseHandlers = {{{"MouseDown", QEvent::MouseButtonPress},
                                                        {"MouseUp", QEvent::MouseButtonRelease},
                                                        {"MouseMove", QEvent::MouseMove}}};

bool sendMouse(const std::string& form, const std::string& handler, const std::string& argument, TMDIChild* window) {
    for (const MouseHandler& m : mouseHandlers) {
        const std::string suffix = m.suffix;
        if (handler.size() <= suffix.size() || handler.compare(handler.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        auto* button = qobject_cast<TSpeedButton*>(ControlNamed(form + "." + handler.substr(0, handler.size() - suffix.size()), window));
        if (!button) return false;
        if (argument.empty()) throw PlayError(handler + " needs an argument");
        const bool move = m.type == QEvent::MouseMove;
        const Qt::MouseButton pressed = move ? Qt::NoButton : ButtonNamed(argument);
        const QPointF at(button->width() / 2.0, move ? double(WholeNumber(argument)) : button->height() / 2.0);
        QMouseEvent event(m.type, at, button->mapToGlobal(at), pressed,
                          m.type == QEvent::MouseButtonPress ? Qt::MouseButtons(pressed) : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
        return true;
    }
    return false;
}

}  // namespace

void CallHandler(const std::string& name, TMDIChild* window) {
    const size_t dot = name.find('.');
    if (dot == std::string::npos) throw PlayError("unknown handler: " + name);
    const std::string form = name.substr(0, dot);
    std::string handler = name.substr(dot + 1), argument;
    if (const size_t second = handler.find('.'); second != std::string::npos) {
        argument = handler.substr(second + 1);
        handler.resize(second);
    }
    for (const HandlerRow& row : handlerRows)
        if (form == row.form && handler == row.handler) return runRow(row, window, argument);
    if (!FormNamed(form, window)) throw PlayError("unknown form: " + form);
    if (argument.empty() && chooseItem(form, handler, window)) return;
    if (sendMouse(form, handler, argument, window)) return;
    throw PlayError("unknown handler: " + name);
}

void ListHandlers(std::ostream& out, TMDIChild* window) {
    for (const ItemRow& row : itemRows) out << row.form << "." << row.handler << "\n";
    for (const HandlerRow& row : handlerRows)
        out << row.form << "." << row.handler << (row.takes == Takes::Button ? ".<L|R|M>" : row.takes == Takes::Number ? ".<N>" : "")
            << "\n";
    auto items = [&](QWidget* form, const std::string& formName) {
        for (QObject* o : NamedObjectsOf(form)) {
            if (qobject_cast<QAction*>(o) || qobject_cast<QAbstractButton*>(o))
                out << formName << "." << o->objectName().toStdString() << "Click\n";
            if (auto* b = qobject_cast<TSpeedButton*>(o); b && !b->isHidden())
                for (const char* e : {"MouseDown.<L|R|M>", "MouseUp.<L|R|M>", "MouseMove.<Y>"})
                    out << formName << "." << b->objectName().toStdString() << e << "\n";
        }
    };
    if (window) items(window, "TMDIChild");
    for (QWidget* f : OtherForms()) items(f, f->objectName().toStdString());
}
