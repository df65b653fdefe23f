// Option dialogs of the edit commands that the Modify menu opens: the chamfer
// settings (kept for the whole run) and the repeat count of the copy commands
// (a new one at every call, owned by the drawing window).
#pragma once
#include "dialogs/modelessform.h"

class TkakuMenDlg : public TModelessForm {
    Q_OBJECT
public:
    explicit TkakuMenDlg(QWidget* owner);
    ~TkakuMenDlg() override;
};

class TRenzokuDlg : public TModelessForm {
    Q_OBJECT
public:
    explicit TRenzokuDlg(QWidget* owner) : TModelessForm(owner, "RenzokuDlg", "連続数", nullptr) {}
    ~TRenzokuDlg() override;
};

inline TkakuMenDlg* kakuMenDlg = nullptr;
inline TRenzokuDlg* RenzokuDlg = nullptr;

inline TkakuMenDlg::~TkakuMenDlg() { Forget(kakuMenDlg); }
inline TRenzokuDlg::~TRenzokuDlg() { Forget(RenzokuDlg); }
