// The splash form shown while the program creates its forms.
#pragma once
#include <string>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include "platform/programstate.h"

class TOpenDlg : public QWidget {
    Q_OBJECT
public:
    TOpenDlg();
    QLabel* Label1;
    // Shows the splash and returns once it is on the screen and painted:
    // start-up holds the event loop from here until the splash goes.
    void ShowAtOnce();
    // Shows a step of start-up at once, before the next form is created,
    // above the main window that start-up has shown meanwhile.
    void SetStep(const std::string& text);
};

// Null once the splash has been released and destroyed.
inline QPointer<TOpenDlg> OpenDlg;

KEEP_START_VALUE(OpenDlg);
