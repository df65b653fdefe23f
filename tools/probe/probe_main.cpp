// qelvra_probe: drives the program's own commands from the command line for
// tests, benchmarks and fuzzing. Runs offscreen, without splash or settings.
#include <iostream>
#include <QApplication>
#include "state/appstate.h"
#include "app/mainform.h"
#include "app/startup.h"
#include "platform/beep.h"
#include "platform/dialogs.h"
#include "tools/probe/probe.h"

int main(int argc, char** argv) {
    if (argc < 2) return ProbeUsageError();
    const ProbeCommand cmd = FindProbeCommand(argv[1]);
    if (!cmd) {
        std::cerr << "qelvra_probe: unknown command: " << argv[1] << "\n";
        return ProbeUsageError();
    }
    // Offscreen, unless a test of the clipboard between programs asks for a real display.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QELVRA_PROBE_PLATFORM", "offscreen").toUtf8());
    // Only the program's own messages belong on stderr, not the toolkit's notes.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << msg.toStdString() << "\n";
    });
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    SetDialogMode(DialogMode::Console);
    SilenceBeeps(true);
    UseSettingsFile = false;   // first-run state: no settings read or written
    CreateProgramForms(nullptr);
    QApplication::processEvents();
    int rc = cmd(argc - 2, argv + 2);
    MainForm->close();
    DestroyProgramForms();
    return rc;
}
