// The 3D view data dialog; one instance kept for the whole run.
#pragma once
#include <cstdint>
#include <QDialog>
#include "platform/programstate.h"

class TD3DataDlg : public QDialog {
    Q_OBJECT
public:
    explicit TD3DataDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("D3DataDlg"); }
    // Rebuilds the generated entities of the active drawing's 3D view for Render3DMode.
    void Insenshori();
};

inline TD3DataDlg* D3DataDlg = nullptr;
inline int8_t HiddenLineFixMode = 0;   // -1: the end of a viewpoint drag leaves the hidden-line view alone

KEEP_START_VALUE(D3DataDlg, HiddenLineFixMode);
