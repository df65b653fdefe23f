// Timers that tick only when told. While held, the program's own timers (the
// QTimers it names, "Timer1" of each form) never fire from the event loop;
// TickHeldTimers makes each running one fire once, as its interval would.
// The script player holds them so that a script sees the same ticks on every
// machine.
#pragma once

void HoldProgramTimers(bool hold);
bool ProgramTimersHeld();
// Fires each running program timer once: the main form's first, then the
// other forms' by form name, each form's in creation order.
void TickHeldTimers();
