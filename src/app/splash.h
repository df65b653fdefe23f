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
    // Shows a step of start-up at once, before the next form is created.
    void SetStep(const std::string& text);
};

// Null once the splash has been released and destroyed.
inline QPointer<TOpenDlg> OpenDlg;

KEEP_START_VALUE(OpenDlg);
