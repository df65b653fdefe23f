// The Draw menu.
#include <QAction>
#include <QMenu>
#include "window/mdichild.h"

void TMDIChild::BuildDrawMenu() {
    K136 = AddItem(AddSubmenu(DrawMenu, "K82", "建築"), "K136", "鉄骨部材");
}

void TMDIChild::ConnectMenuPictures() {}
