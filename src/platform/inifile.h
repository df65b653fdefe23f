// Settings files with the semantics of the Windows INI functions: CP932 on
// disk, section and key names compared without regard to case, values read
// without surrounding blanks (and quotes), a missing file read as empty.
// Integers are decimal or hexadecimal ("$FF", "0x1F"), floats use "." in any
// locale; text that is no number gives the default. Changes reach the disk,
// atomically and only when they change the file, in UpdateFile and the destructor.
#pragma once
#include <string>
#include <vector>

// The value to write so that reading gives back value itself: inside a pair of
// double quotes where reading would take off outer blanks or enclosing quotes.
std::string ValueReadBackWhole(const std::string& value);

class TIniFile {
public:
    explicit TIniFile(const std::string& path);   // reads the file if it exists
    ~TIniFile();                                   // writes pending changes
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    double ReadFloat(const std::string& section, const std::string& key, double def) const;
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void WriteFloat(const std::string& section, const std::string& key, double value);
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    void ReadSection(const std::string& section, std::vector<std::string>& keys) const;
    void ReadSections(std::vector<std::string>& sections) const;
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);
    bool UpdateFile();        // atomic write; false when the file could not be written
    void DiscardChanges();    // pending changes dropped: the destructor writes nothing
    const std::string& FileName() const { return path_; }

private:
    struct Impl;
    Impl* impl_;
    std::string path_;
};
