// The 3D view window of 3D plane input; one instance kept for the whole run.
#pragma once
#include <QDialog>

class TD3VIEW : public QDialog {
    Q_OBJECT
public:
    explicit TD3VIEW(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("D3VIEW"); }
};

inline TD3VIEW* D3VIEW = nullptr;
