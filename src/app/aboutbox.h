// The About box: the program's picture with its version and date, and "OK".
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);
    ~TAboutBox() override;

    QLabel* ProgramIcon = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;   // any key releases the box
};

// The About form while it is shown.
inline TAboutBox* AboutBox = nullptr;

KEEP_START_VALUE(AboutBox);
