// Program entry: splash, the forms of the whole run, the message loop.
#include <QApplication>
#include <QTimer>
#include "app/appstate.h"
#include "app/splash.h"
#include "app/startup.h"
#include "platform/programstate.h"

int main(int argc, char** argv) {
    // Palettes and dialogs are placed at screen positions, which needs X11
    // (XWayland included) unless a platform was chosen explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    ResetProgramState();
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) CommandLineFiles.emplace_back(argv[i]);

    OpenDlg = new TOpenDlg();
    OpenDlg->show();
    OpenDlg->repaint();
    CreateProgramForms(OpenDlg);
    // Released now, destroyed once the message loop runs.
    OpenDlg->hide();
    OpenDlg->deleteLater();
    return app.exec();
}
