// The whole-view window.
#include "window/mdichild.h"

void TMDIChild::ConnectOverviewCommands() {}
