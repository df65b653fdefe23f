// A chain's pieces found in the list and numbered anew after a command cut
// some of them or took some out of it: a repaint draws a chain as one path
// through pieces that follow each other in the list, so each run of them
// that goes on where the one before ends must be a chain of its own.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "store/entities.h"

class DrawingWindowBase;

// The live pieces of chain piece e's chain, first to last, as a repaint
// walks them: over dead records and those outside any run.
std::vector<TDrawEntity*> ChainAround(uint8_t d, TDrawEntity& e);
// -1, -2, ... and the count on the last piece for each run of `pieces`
// (in list order) that goes on where the one before ends; a piece alone is
// 1. `keep` is called before a piece's number changes; the old steps across
// the gaps and the pieces go to the screen's damage.
void NumberChainRuns(DrawingWindowBase& w, const std::vector<TDrawEntity*>& pieces,
                     const std::function<void(TDrawEntity&)>& keep);
