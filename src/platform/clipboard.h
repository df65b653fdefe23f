// The system clipboard as bytes under MIME types. The program offers its own
// copy as EMF bytes under its own type and the same picture as a PNG; a paste
// asks for the types it knows, first found wins.
#pragma once
#include <string>
#include <vector>

inline constexpr const char* OwnMetafileMime = "application/x-qelvra-emf";

// Replaces the clipboard's content with these types and their bytes.
void ClipboardPut(const std::vector<std::pair<std::string, std::string>>& formats);
// The bytes under a type; false when the clipboard does not offer it.
bool ClipboardGet(const std::string& mime, std::string& bytes);
std::vector<std::string> ClipboardTypes();
void ClipboardClear();
