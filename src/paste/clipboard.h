// Edit > ｺﾋﾟｰ, 貼り付け and 特別貼り付け: the active drawing to the clipboard,
// the clipboard's text or picture into a pending holder that the next drag places.
#pragma once
#include <cstdint>
#include <string>

class TMetafile;

// Drawing d as the copy records it: every live, visible vector entity in
// black at 25 units per paper millimetre, PaperWidth x PaperHeight of them.
// The drawing is only read.
void RecordDrawingCopy(uint8_t d, TMetafile& picture);
// The copy of drawing d as EMF bytes: the recorded copy's records, written
// as they are drawn.
bool CopyDrawingAsEmf(uint8_t d, std::string& emf);
// The recorded copy as a PNG of W x H pixels on white.
bool CopyAsPng(const TMetafile& picture, std::string& png);
// ｺﾋﾟｰ: the active drawing onto the clipboard under the two types only.
void CopyMetafile();

// The edit command that places what a paste holds pending, shown at once.
void ArmPastePlacement();
// 貼り付け: the first type found decides; nothing on the clipboard changes nothing.
void PasteFromClipboard();
// 特別貼り付け: arms the placement; its release makes the frame entity.
void ArmSpecialPaste();
