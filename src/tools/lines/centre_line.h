// The step of a line of fixed direction from a fixed start (tmCentreLine),
// as the commands that hand over to it start it.
#pragma once

// The band begins at (x, y) pixels: a click before the pointer moves makes
// a line of no length there.
void StartCentreLineBand(float x, float y);
