// Options of the fill tool.
#pragma once
#include <cstdint>
#include "dialogs/modelessform.h"

inline uint8_t PaintDlgOpen = 0;   // set by the menu that creates it, cleared by its close

class TPaintDlg : public TModelessForm {
    Q_OBJECT
public:
    explicit TPaintDlg(QWidget* owner) : TModelessForm(owner, "PaintDlg", "Paint 設定", &PaintDlgOpen) {}
    ~TPaintDlg() override;
};

inline TPaintDlg* PaintDlg = nullptr;
inline TPaintDlg::~TPaintDlg() { Forget(PaintDlg); }
