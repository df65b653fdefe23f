// Program entry: splash, the forms of the whole run, the message loop.
#include <QApplication>
#include <QTimer>
#include "app/splash.h"
#include "app/startup.h"
#include "platform/captions.h"
#include "platform/programstate.h"
#include "platform/toolkit_language.h"
#include "store/record_pool.h"

int main(int argc, char** argv) {
    KeepFreedMemory();
    // Palettes and dialogs are placed at screen positions, which needs X11
    // (XWayland included) unless a platform was chosen explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    ResetProgramState();
    QApplication app(argc, argv);
    KeepCaptionsWhole();
    SpeakJapaneseInToolkitDialogs();
    TakeCommandLine(argc, argv);

    OpenDlg = new TOpenDlg();
    OpenDlg->ShowAtOnce();
    CreateProgramForms(OpenDlg);
    // Released now, destroyed once the message loop runs.
    OpenDlg->hide();
    OpenDlg->deleteLater();
    return app.exec();
}
