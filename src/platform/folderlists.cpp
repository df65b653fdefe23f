/*
 * Fills three list controls from the file system and keeps the paths behind their rows. The drive
 * box is filled once, when it is built; the folder and file lists are cleared and read again on
 * each refresh. The controls are not connected to one another here: the two free functions carry a
 * path from one to the next, and a pane does the rest by listening to Change. Read errors are held
 * in error codes and shorten a list instead of throwing.
 */
#include "platform/folderlists.h"
#include <QDir>
#include <QRegularExpression>
#include <QStorageInfo>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include "platform/dialogs.h"

namespace fs = std::filesystem;

TDriveComboBox::TDriveComboBox(QWidget* parent, const char* name) : QComboBox(parent) {
    if (name) setObjectName(name);
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) roots << v.rootPath();
    roots.removeDuplicates();
    roots.sort();
    if (roots.isEmpty()) roots << "/";
    addItems(roots);
}

std::string TDriveComboBox::Drive() const { return currentIndex() < 0 ? "/" : currentText().toStdString(); }

// The longest matching root wins: with "/" and "/mnt/a" listed, "/mnt/a/x" chooses "/mnt/a". The
// slash added to both sides keeps "/mnt/ab" from matching "/mnt/a" and still lets "/mnt/a" match
// itself.
void TDriveComboBox::SetDriveOf(const std::string& path) {
    const QString p = QString::fromStdString(path);
    int best = -1, bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        QString root = itemText(i);
        if (!root.endsWith('/')) root += '/';
        const bool holds = root == "/" || (p + "/").startsWith(root);
        if (holds && root.size() > bestLength) best = i, bestLength = int(root.size());
    }
    if (best >= 0) setCurrentIndex(best);
}

TDirectoryListBox::TDirectoryListBox(QWidget* parent, const char* name) : QListWidget(parent) {
    if (name) setObjectName(name);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int row = QListWidget::row(item);
        if (row >= 0 && size_t(row) < rows_.size()) SetDirectory(rows_[size_t(row)]);
    });
    fill();
}

// On failure the folder and rows stay as they were and no Change is sent. Change comes after the
// refill, so its listeners already read the new Directory().
bool TDirectoryListBox::SetDirectory(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_directory(path, ec)) return false;
    fs::path p = fs::absolute(path, ec).lexically_normal();
    // A trailing slash would survive normalizing, so it is cut here; the root keeps its only one.
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    // When a row is activated, path refers to a string inside rows_, which fill() destroys; it
    // must not be read after that call.
    directory_ = s;
    fill();
    emit Change();
    return true;
}

// Items and rows_ grow in step, since a row number is the index into rows_. For "/usr/lib" the
// rows "/", "usr" and "lib" are indented 0, 2 and 4 spaces, and its folders 6.
void TDirectoryListBox::fill() {
    clear();
    rows_.clear();
    fs::path walked;
    int depth = 0;
    for (const fs::path& part : fs::path(directory_)) {
        walked /= part;
        std::string shown = part.string();
        if (shown.empty()) continue;
        addItem(QString(depth * 2, ' ') + QString::fromStdString(shown));
        rows_.push_back(walked.string());
        ++depth;
    }
    // The last row so far is the folder itself; its own folders are added below it.
    setCurrentRow(int(rows_.size()) - 1);
    std::vector<std::string> folders;
    std::error_code ec;
    for (fs::directory_iterator it(directory_, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // A separate code, so that an entry that cannot be examined is passed over without ending
        // the walk.
        std::error_code dirError;
        if (it->is_directory(dirError)) folders.push_back(it->path().filename().string());
    }
    std::sort(folders.begin(), folders.end());
    for (const std::string& f : folders) {
        addItem(QString(depth * 2, ' ') + QString::fromStdString(f));
        rows_.push_back((fs::path(directory_) / f).string());
    }
}

void MoveListToDrive(TDirectoryListBox& list, const TDriveComboBox& drives) {
    if (!list.SetDirectory(drives.Drive())) ShowMessage(drives.currentText().toStdString() + "の準備が出来ていません。");
}

void StartAtWorkingFolder(TDirectoryListBox& list, TDriveComboBox& drives, TFileListBox* files) {
    std::error_code ec;
    // If the working folder cannot be had, the path is empty and the list stays put; the other
    // boxes follow list.Directory(), so all agree.
    list.SetDirectory(fs::current_path(ec).string());
    drives.SetDriveOf(list.Directory());
    if (files) files->SetDirectory(list.Directory());
}

TFileListBox::TFileListBox(QWidget* parent, const char* name) : QListWidget(parent) {
    if (name) setObjectName(name);
}

void TFileListBox::SetDirectory(const std::string& folder) {
    directory_ = folder;
    Update();
}

void TFileListBox::Update() {
    clear();
    std::vector<QRegularExpression> patterns;
    // Each pattern must fit the whole name: "*.QLS" takes "a.qls" but not "a.qls.bak". A mask
    // without patterns lists nothing.
    for (const QString& m : QString::fromStdString(Mask).split(';', Qt::SkipEmptyParts))
        patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(m.trimmed()),
                              QRegularExpression::CaseInsensitiveOption);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(directory_, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        if (ExecutablesOnly && access(it->path().c_str(), X_OK) != 0) continue;
        const QString name = QString::fromStdString(it->path().filename().string());
        if (std::any_of(patterns.begin(), patterns.end(), [&](const QRegularExpression& r) { return r.match(name).hasMatch(); }))
            names.push_back(name.toStdString());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) addItem(QString::fromStdString(n));
}

std::string TFileListBox::FileName() const {
    const QListWidgetItem* item = currentItem();
    if (!item) return {};
    return (fs::path(directory_) / item->text().toStdString()).string();
}
