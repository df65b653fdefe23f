// A later point of a gesture as the tools that take one alike read it.
#pragma once
#include "tools/lines/tangents.h"

class TCanvas;

// The snapped point with its marker, a point typed into the band over both,
// else the release's point; the snap and the typed point are used up.
ScreenPoint SnappedOrTypedLater(TCanvas& canvas, ScreenPoint release);
