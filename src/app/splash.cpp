/*
 * Builds a small fixed-size window with a title and one changing line of text, and paints it
 * without waiting for the normal event loop. ShowAtOnce has to come first, since it waits until
 * the window is exposed; SetStep then swaps the text and paints it before returning.
 */
#include "app/splash.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <QScreen>
#include <QVBoxLayout>

TOpenDlg::TOpenDlg()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("OpenDlg");
    setFixedSize(360, 150);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(109, 114, 141));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("Qelvra ver.1.69", this);
    QFont big = title->font();
    big.setPointSize(20);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(Label1);
    // On a 1920 by 1080 screen at the origin the two centres are (959, 539) and (179, 74), so the
    // window goes to (780, 465).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TOpenDlg::ShowAtOnce() {
    show();
    // The window system maps the window in its own time; what is painted
    // before is lost. Wait for it, a second at most.
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 1000) {
        // Clicks and keys stay queued, so no input handler runs in the middle of start-up.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    raise();
    repaint();
}

void TOpenDlg::SetStep(const std::string& text) {
    Label1->setText(QString::fromStdString(text));
    raise();
    repaint();
}
