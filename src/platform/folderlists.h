// The browsing controls of a file pane: the mounted volumes as drives, the
// folder list (the way down from the root, then the folder's own folders)
// and the file list of one folder under a mask whose case does not matter.
// Changing a folder never changes the process's current folder.
#pragma once
#include <QComboBox>
#include <QListWidget>
#include <string>
#include <vector>

class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDriveComboBox(QWidget* parent = nullptr, const char* name = nullptr);
    // The root of the chosen volume, "/" when none is listed.
    std::string Drive() const;
    // Chooses the volume that holds path (the deepest mount point above it).
    void SetDriveOf(const std::string& path);
};

class TDirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget* parent = nullptr, const char* name = nullptr);
    const std::string& Directory() const { return directory_; }
    // Shows path when it is a folder (false otherwise) and says so by Change.
    bool SetDirectory(const std::string& path);
    // Lists the folder's folders again, without a Change.
    void Update() { fill(); }
signals:
    void Change();

private:
    void fill();
    std::string directory_ = "/";
    std::vector<std::string> rows_;   // the folder each row opens
};

// Moves list to the root of the drive chosen in drives; a drive that cannot be
// entered leaves the list as it was and says "<drive text>の準備が出来ていません。".
void MoveListToDrive(TDirectoryListBox& list, const TDriveComboBox& drives);

class TFileListBox;
// Puts the drive box, the folder list and (when given) the file list at the
// process's working folder, as a pane shows it before the user moves it.
void StartAtWorkingFolder(TDirectoryListBox& list, TDriveComboBox& drives, TFileListBox* files = nullptr);

class TFileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TFileListBox(QWidget* parent = nullptr, const char* name = nullptr);
    // Patterns separated by ';', e.g. "*.QLS;*.JWK", matched without regard to case.
    std::string Mask = "*.*";
    // Lists only files that may be run, whatever their name.
    bool ExecutablesOnly = false;
    void SetDirectory(const std::string& folder);
    const std::string& Directory() const { return directory_; }
    // Lists the folder again.
    void Update();
    // The full path of the chosen file; empty when none.
    std::string FileName() const;

private:
    std::string directory_;
};
