// The equipment-symbol fly-out; one instance kept for the whole run, hidden
// instead of closed, so it has no open flag.
#pragma once
#include "palettes/flyouts.h"
#include "platform/programstate.h"

class TDensetuDlg : public TFlyout {
    Q_OBJECT
public:
    explicit TDensetuDlg(QWidget* owner = nullptr) : TFlyout(owner, Flyout::Equipment) {}
};

inline TDensetuDlg* DensetuDlg = nullptr;

KEEP_START_VALUE(DensetuDlg);
