// The 3D view window of 3D plane input; one instance kept for the whole run.
#pragma once
#include <QCloseEvent>
#include <QDialog>
#include "state/toolstate.h"
#include "platform/programstate.h"

class TD3VIEW : public QDialog {
    Q_OBJECT
public:
    explicit TD3VIEW(QWidget* owner = nullptr) : QDialog(owner) {
        setObjectName("D3VIEW");
        setWindowTitle(QStringLiteral("3D表示"));
        setModal(false);
    }

protected:
    // Closing the window ends 3D plane input.
    void closeEvent(QCloseEvent* e) override {
        PlaneInput3D = 0;
        QDialog::closeEvent(e);
    }
};

inline TD3VIEW* D3VIEW = nullptr;

KEEP_START_VALUE(D3VIEW);
