#include "platform/help.h"
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include "platform/files.h"

std::string HelpFileName() {
    return qApp ? qApp->property("HelpFile").toString().toStdString() : std::string();
}

bool ShowHelpContext(int context) {
    LastHelpContext = context;
    const std::string name = HelpFileName();
    if (name.empty()) return false;
    const std::string path = FindFileIgnoringCase(ProgramFolder(), name);
    if (path.empty() || !QFileInfo(QString::fromStdString(path)).isFile()) return false;
    // The system's viewer for the file; it has no notion of a context to jump to.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
