// 合成ｲﾝﾎﾟｰﾄ > TXT and DOC, and the text of a clipboard paste: the text
// waits in the main window's memo until a drag places its lines.
#pragma once
#include <string>

// Replaces the memo's text and makes it pending for placement.
void MakeTextPending(const std::string& utf8);
void ImportTextFile();       // TXT: a file in the system code page
void ImportWordDocument();   // DOC
