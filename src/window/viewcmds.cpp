// View and 3D commands of the drawing window's menus.
#include "window/mdichild.h"

void TMDIChild::ConnectViewCommands() {}
