// The user toolbox editor: the user's own palette of commands.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TMakeTool : public QDialog {
    Q_OBJECT
public:
    explicit TMakeTool(QWidget* owner = nullptr);
    ~TMakeTool() override;
    // The pop-up at the pointer has no border; the editor has a dialog's.
    void SetBorderless(bool borderless);
    bool Borderless() const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
};

inline TMakeTool* MakeTool = nullptr;

KEEP_START_VALUE(MakeTool);
