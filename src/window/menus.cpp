// The drawing window's menu bar and the tool protocol its items share.
#include <cstring>
#include <QAction>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "platform/guard.h"
#include "platform/menumerge.h"
#include "platform/paintbox.h"
#include "platform/speedbutton.h"
#include "window/mdichild.h"
#include "state/requests.h"

// The name goes on the submenu and on its action alike: MenuItem looks only for QAction objects,
// so without the second call the submenu's own entry could not be found by name.
QMenu* TMDIChild::AddSubmenu(QMenu* menu, const char* name, const char* caption) {
    QMenu* m = menu->addMenu(QString::fromUtf8(caption));
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

QAction* TMDIChild::AddItem(QMenu* menu, const char* name, const char* caption, bool checkable) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    a->setCheckable(checkable);
    return a;
}

// Searches the menu bar and then the four popups, at any depth, and returns the first action of
// that name, so a name used under two roots resolves to the earlier one. Null roots are skipped;
// an unknown name gives null, which callers must test.
QAction* TMDIChild::MenuItem(const char* name) const {
    const QString n = QString::fromLatin1(name);
    for (const QObject* root : {static_cast<const QObject*>(MainMenu1), static_cast<const QObject*>(PopupMenu1),
                                static_cast<const QObject*>(PopupMenu2), static_cast<const QObject*>(PopupMenu3),
                                static_cast<const QObject*>(PopupMenu4)})
        if (root)
            if (QAction* a = root->findChild<QAction*>(n)) return a;
    return nullptr;
}

void TMDIChild::OnItem(const char* name, void (TMDIChild::*handler)()) {
    // An item another menu file has not built is simply not connected; the
    // menu tables' tests name every item.
    QAction* a = MenuItem(name);
    if (!a) return;
    ConnectGuarded(a, &QAction::triggered, this, handler);
}

void TMDIChild::ChooseTool(int32_t toolMode, int32_t editCommand, int32_t inputPhase, const char* flags,
                           const char* prompt) {
    ApplyToolLetters(toolMode, editCommand, inputPhase, flags, prompt);
    // While ViewRebuild is set the next repaint rebuilds the back image anyway, so no extra
    // repaint is made here.
    if (flags && std::strchr(flags, 'r') && !ViewRebuild) image1->Repaint();
}

// The letters must not be null. Order matters: with "dr" the tool display is marked stale first,
// then the tool starts, and the repaint comes last, when the new tool is in place.
void TMDIChild::StartFromMenu(const ToolStart& start, const char* letters) {
    if (std::strchr(letters, 'd')) ToolDisplayStale = 1;
    StartTool(start);
    if (std::strchr(letters, 'r')) ChooseTool(Keep, Keep, Keep, "r");
}

void TMDIChild::StartFromMenu(int32_t toolMode, const char* letters) { StartFromMenu(ToolRow(toolMode).start, letters); }

void TMDIChild::CopyGlyph(TSpeedButton* from, TSpeedButton* to) {
    if (from && to) to->SetGlyph(from->Glyph());
}

void TMDIChild::BuildMenus() {
    MainMenu1 = new QMenuBar();
    MainMenu1->setObjectName("MainMenu1");
    // A helpContext of 0 means none: Macro0 gets no HelpContext property.
    auto top = [this](const char* name, const char* caption, int group, int helpContext) {
        QMenu* m = MainMenu1->addMenu(QString::fromUtf8(caption));
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        SetMenuGroupIndex(m, group);
        if (helpContext) m->menuAction()->setProperty("HelpContext", helpContext);
        return m;
    };
    DrawMenu = top("Draw1", "&Draw", 3, 28000);
    K61 = top("K61", "&Modify", 4, 30000);
    K2 = top("K2", "&Prop.", 5, 32000);
    OtherMenu = top("Other1", "&Other", 7, 34000);
    MacroMenu = top("Macro0", "M&acro", 8, 0);
    PopupMenu1 = new QMenu(this);
    PopupMenu2 = new QMenu(this);
    PopupMenu3 = new QMenu(this);
    PopupMenu4 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu2->setObjectName("PopupMenu2");
    PopupMenu3->setObjectName("PopupMenu3");
    PopupMenu4->setObjectName("PopupMenu4");

    // The builders run before the Connect calls: OnItem looks a name up once and silently skips a
    // missing one, so an item built later would stay unconnected.
    BuildDrawMenu();
    BuildModifyMenu();
    BuildPropOtherMacroMenus();
    ConnectViewCommands();
    ConnectOverviewCommands();
    ConnectMenuPictures();
}
