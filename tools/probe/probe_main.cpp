// qelvra_probe: drives the program's own commands from the command line for
// tests, benchmarks and fuzzing. Runs offscreen, without splash or settings.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include "app/appstate.h"
#include "app/mainform.h"
#include "app/startup.h"
#include "platform/dialogs.h"
#include "store/drawings.h"
#include "tools/probe/probe.h"
#include "window/mdichild.h"

namespace {

struct Subcommand {
    const char* name;
    const char* usage;
    int (*run)(int argc, char** argv);   // arguments after the subcommand
};

// Prints the new drawing's caption and slot.
int runNew(int, char**) {
    if (!ProbeNewDrawing()) return 1;
    TMDIChild* child = MainForm->ActiveMDIChild();
    std::cout << (child ? child->Caption() : DrawingCaption(CurrentDrawing)) << " " << int(CurrentDrawing) << "\n";
    return 0;
}

const Subcommand subcommands[] = {
    {"new", "new                 create one untitled drawing; prints its caption and slot", runNew},
    {"dump", "dump FILE           open FILE and print its drawing as text", ProbeDump},
    {"convert", "convert IN OUT [--compact]  open IN and save it as OUT", ProbeConvert},
    {"render", "render IN OUT.png [WxH]  open IN, fit the paper into a W x H paint box, write the picture", ProbeRender},
    {"keisan", "keisan EXPR...      evaluate each expression on a new drawing; \"error\" when it is no number", ProbeKeisan},
    {"keisans", "keisans EXPR...     evaluate each text expression of the macro language", ProbeKeisanS},
};

void usage() {
    std::cerr << "usage: qelvra_probe <command> [arguments]\ncommands:\n";
    for (const auto& s : subcommands) std::cerr << "  " << s.usage << "\n";
}

}  // namespace

bool ProbeNewDrawing() {
    const int before = MainForm->MDIChildCount();
    MainForm->FileNewItem->trigger();
    QApplication::processEvents();
    return MainForm->MDIChildCount() == before + 1;
}

int ProbeUsageError() {
    usage();
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        usage();
        return 2;
    }
    const Subcommand* cmd = nullptr;
    for (const auto& s : subcommands)
        if (std::strcmp(argv[1], s.name) == 0) cmd = &s;
    if (!cmd) {
        std::cerr << "qelvra_probe: unknown command: " << argv[1] << "\n";
        usage();
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the program's own messages belong on stderr, not the toolkit's notes.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << msg.toStdString() << "\n";
    });
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    SetDialogMode(DialogMode::Console);
    UseSettingsFile = false;   // first-run state: no settings read or written
    CreateProgramForms(nullptr);
    QApplication::processEvents();
    int rc = cmd->run(argc - 2, argv + 2);
    MainForm->close();
    DestroyProgramForms();
    return rc;
}
