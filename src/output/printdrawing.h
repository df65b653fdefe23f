// The print run of the print command and of batch printing: the printed
// slot's drawing as one page on the program's printer.
#pragma once
#include <string>
#include "output/print/print_job.h"

// What the run reads of the program for slot d: its scale, paper and group
// scales, the print settings (paper and origin exchanged for a turned print),
// the 3D view and the print table.
PrintInput PrintInputOf(uint8_t d);

// Prints the slot of the print command (slot 65 while a batch runs) as one
// job on the print paper; a batch names the file it read as the document. A
// failure drops the job, says "印刷できません。" with the reason and gives
// false. The drawing is left exactly as it was.
bool PrintDrawing(const std::string& document = {});
