// What a font's own tables say about shaping: the glyphs at which a
// substitution or positioning it applies unasked can begin.
#pragma once
#include <vector>
#include <QByteArray>

// Marks in glyphs (65536 entries) every glyph that begins a lookup of the
// features of a GSUB (positions false) or GPOS (true) table that shaping
// applies without being asked to. False when the table cannot be read so:
// then any glyph may begin one. An empty table adds nothing.
bool AddShapingTriggers(const QByteArray& table, bool positions, std::vector<bool>& glyphs);
