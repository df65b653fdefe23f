// The Prop., Other and Macro menus, the popup menus and the small controls.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include "window/mdichild.h"

void TMDIChild::BuildPropOtherMacroMenus() {
    K96 = AddItem(OtherMenu, "K96", "グリッド", true);
    K101 = AddItem(OtherMenu, "K101", "十字カーソル", true);
    N3D2 = AddItem(OtherMenu, "N3D2", "3D平面入力", true);
    QMenu* commandSets = AddSubmenu(OtherMenu, "K152Set", "Drawコマンド切り替え");
    K153 = AddItem(commandSets, "K153", "建築", true);
    K154 = AddItem(commandSets, "K154", "電設", true);
    for (int k = 0; k < 10; ++k)
        Macro[k] = AddItem(MacroMenu, ("Macro" + std::to_string(k + 1)).c_str(), std::to_string(k + 1).c_str());

    K105 = AddItem(PopupMenu3, "K105", "３Ｄ平面入力", true);
    // The paper, scale and 3D popups act on this window's drawing.
    for (QMenu* m : {PopupMenu1, PopupMenu2, PopupMenu3})
        connect(m, &QMenu::aboutToShow, this, &TMDIChild::FormActivate);
    Label8->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Label8, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu3->popup(Label8->mapToGlobal(p)); });
    for (QLineEdit* e : {Edit6, Edit7})
        connect(e, &QWidget::customContextMenuRequested, this,
                [this, e](const QPoint& p) { PopupMenu4->popup(e->mapToGlobal(p)); });
}
