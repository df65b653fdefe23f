// Printing draws a drawing's OLE object as the form it is hosted on shows it.
#pragma once

// Gives the print run (a lower floor) its way to the form; the program's
// start calls it, since nothing else refers to the file that does it.
void ServeOleCapture();
