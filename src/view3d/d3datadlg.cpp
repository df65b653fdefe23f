// The 3D view data dialog.
#include "view3d/d3datadlg.h"

// Hidden-line and shaded views are not drawn yet: the wireframe view has no
// generated entities to rebuild.
void TD3DataDlg::Insenshori() {}
