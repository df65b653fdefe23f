// The environment dialog.
#pragma once
#include <cstdint>
#include "dialogs/modelessform.h"

inline uint8_t KankyoDlgOpen = 0;   // set by the menu that creates it, cleared by its close

class Tkankyodlg : public TModelessForm {
    Q_OBJECT
public:
    explicit Tkankyodlg(QWidget* owner) : TModelessForm(owner, "kankyodlg", "環境設定", &KankyoDlgOpen) {}
    ~Tkankyodlg() override;
};

inline Tkankyodlg* kankyodlg = nullptr;
inline Tkankyodlg::~Tkankyodlg() { Forget(kankyodlg); }
