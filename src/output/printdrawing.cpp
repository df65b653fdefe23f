// Printing a drawing. The renderer for the printer is not built yet: the
// print-area pick ends here and says so plainly.
#include "output/printdrawing.h"
#include "platform/dialogs.h"

void PrintDrawingWindow(DrawingWindowBase*) { ShowMessage("印刷機能はまだ使えません。"); }
