// Options of the hatching tool.
#pragma once
#include <cstdint>
#include "dialogs/modelessform.h"

inline uint8_t HatchDlgOpen = 0;   // set by the menu that creates it, cleared by its close

class THatchDlg : public TModelessForm {
    Q_OBJECT
public:
    explicit THatchDlg(QWidget* owner) : TModelessForm(owner, "HatchDlg", "Hatch", &HatchDlgOpen) {}
    ~THatchDlg() override;
};

inline THatchDlg* HatchDlg = nullptr;
inline THatchDlg::~THatchDlg() { Forget(HatchDlg); }
