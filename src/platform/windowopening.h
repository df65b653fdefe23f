// A hook run before any dialog of the modal seam shows: set once by the floor
// that knows what lies under it.
#pragma once

void SetWindowOpeningHook(void (*hook)());
