// The layer dialog of the active drawing.
#pragma once
#include <cstdint>
#include "dialogs/modelessform.h"

inline uint8_t LayerDlgOpen = 0;   // set by the menu that creates it, cleared by its close

class TLayerDlg : public TModelessForm {
    Q_OBJECT
public:
    explicit TLayerDlg(QWidget* owner) : TModelessForm(owner, "LayerDlg", "Layer", &LayerDlgOpen) {}
    ~TLayerDlg() override;
};

inline TLayerDlg* LayerDlg = nullptr;
inline TLayerDlg::~TLayerDlg() { Forget(LayerDlg); }
