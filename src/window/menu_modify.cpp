// The Modify menu.
#include <QAction>
#include <QMenu>
#include "window/mdichild.h"

void TMDIChild::BuildModifyMenu() {
    undo1 = AddItem(K61, "undo1", "undo");
    redo1 = AddItem(K61, "redo1", "redo");
    K103 = AddItem(AddSubmenu(K61, "K62", "属性"), "K103", "塗色・ﾊﾟﾀｰﾝ取得");
    OnItem("undo1", &TMDIChild::undo1Click);
    OnItem("redo1", &TMDIChild::redo1Click);
}
