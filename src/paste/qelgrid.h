// The table window.
#pragma once
#include <cstdint>
#include "dialogs/modelessform.h"

inline uint8_t GridWindowOpen = 0;   // set by the menu that creates it, cleared by its close
inline uint8_t GridSimMode = 0;      // 0 opened from the menu, 1 filled by the survey-point import

class TQelGrid : public TModelessForm {
    Q_OBJECT
public:
    explicit TQelGrid(QWidget* owner) : TModelessForm(owner, "QelGrid", "QelGrid", &GridWindowOpen) {}
    ~TQelGrid() override;
};

inline TQelGrid* QelGrid = nullptr;
inline TQelGrid::~TQelGrid() { Forget(QelGrid); }
