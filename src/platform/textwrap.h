// Text broken into the lines a memo of a given width shows.
#pragma once
#include <string>
#include <vector>
#include <QFont>

// The lines a memo of the given width in pixels shows the text in: each
// paragraph broken where its words no longer fit (inside a word that is
// wider than the memo), an empty paragraph an empty line. The breaks may
// differ from a Windows memo's.
std::vector<std::string> WrapToWidth(const std::string& text, const QFont& font, int pixelWidth);
