// File association: the keys that make the desktop open files of an
// extension with a program, each given its default string. Below the class
// root only; written for this user only.
#pragma once
#include <string>
#include <vector>

struct AssociationEntry {
    std::string Key;     // below the class root, parts separated by '\'
    std::string Value;   // the key's default string
};

class AssociationStore {
public:
    virtual ~AssociationStore() = default;
    // Opens or creates each key and writes its default string: all or none.
    virtual bool Write(const std::vector<AssociationEntry>& entries) = 0;
};

// The per-user XDG places: the type's glob under $XDG_DATA_HOME/mime, its
// desktop file under $XDG_DATA_HOME/applications, the default in
// $XDG_CONFIG_HOME/mimeapps.list; the mime database refreshed after.
class XdgAssociationStore : public AssociationStore {
public:
    bool Write(const std::vector<AssociationEntry>& entries) override;
};

inline constexpr const char* AssociationClass = "CAD Data";
inline constexpr const char* AssociationMimeType = "application/x-qelvra-cad-data";
inline constexpr const char* AssociationDesktopFile = "qelvra-cad-data.desktop";

// "." and 1 to 8 ASCII letters or digits; nothing else can name a key of
// the class root's own or of another class.
bool AssociationExtensionOk(const std::string& extension);
// An existing executable file whose path holds no control character.
bool AssociationProgramOk(const std::string& program);
// The three entries that associate extension with program.
std::vector<AssociationEntry> AssociationEntries(const std::string& extension, const std::string& program);

// The store the dialog writes to; tests put a fake in its place.
AssociationStore& TheAssociationStore();
void SetAssociationStore(AssociationStore* store);   // nullptr: the XDG store again
