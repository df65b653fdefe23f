// File commands of the own drawing format: save the current drawing to
// CurrentFileName, open CurrentFileName as a new drawing window.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

// Writes slot CurrentDrawing (slot 65 during batch work) to CurrentFileName.
// False, with the message shown, when the file could not be written; the
// previous file and the drawing's modified mark then stay as they were.
bool SaveDrawingFile();
// Set by the probe's conversion to ask for the compact form.
inline uint8_t SaveCompactForm = 0;
// Opens CurrentFileName in a new drawing window. False when the file was
// refused or damaged (a message tells which); no slot stays taken then.
bool LoadDrawingFile();

KEEP_START_VALUE(SaveCompactForm);
