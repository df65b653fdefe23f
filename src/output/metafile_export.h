// The EMF and WMF export: the drawing recorded on a metafile canvas in
// logical units of the drawing's scale and saved the size of its paper.
#pragma once
#include <cstdint>
#include <string>
#include "exchange/formats.h"
#include "platform/metafile.h"

// Logical units per real-world millimetre (the coordinate factor V) at a
// scale denominator: 1 from 1/10 on, 10 / u below.
double MetafileUnitsPerMm(float scale);
// The brush style of an entity's brush-style field (1 solid, 2 clear, 3..8
// the hatches); any other value is clear.
TBrushStyle FigureBrushStyle(int field);
// The pen width of an entity's print thickness n (hundredths of a millimetre).
int MetafilePenWidth(int thickness, double v);

// Slot d recorded as the export writes it; the drawing is not changed.
void RecordMetafile(TMetafile& mf, uint8_t d, const FileContext& context);

// The format rows' writers: a failure keeps an existing file and says "保存できません。".
FileResult SaveEmfFile(uint8_t d, const std::string& path, const FileContext& context);
FileResult SaveWmfFile(uint8_t d, const std::string& path, const FileContext& context);
