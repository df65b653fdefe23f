// Options of the right-angle snap.
#pragma once
#include <cstdint>
#include "dialogs/modelessform.h"

inline uint8_t ChokkosnapDlgOpen = 0;   // set by the menu that creates it, cleared by its close

class TChokkosnapDlg : public TModelessForm {
    Q_OBJECT
public:
    explicit TChokkosnapDlg(QWidget* owner) : TModelessForm(owner, "ChokkosnapDlg", "直交ｽﾅｯﾌﾟ", &ChokkosnapDlgOpen) {}
    ~TChokkosnapDlg() override;
};

inline TChokkosnapDlg* ChokkosnapDlg = nullptr;
inline TChokkosnapDlg::~TChokkosnapDlg() { Forget(ChokkosnapDlg); }
