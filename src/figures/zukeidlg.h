// The figure library dialog, opened by File > 図形選択 and kept once made.
// Its role is its caption: "図形選択" chooses a figure, "図形登録" shows the
// records that figure registration left in CopyBuffer (storing them as a
// library figure comes with the library's own work).
#pragma once
#include <QDialog>
#include "platform/programstate.h"
#include "state/forms.h"

#include <cstdint>


class QFrame;
class QPushButton;
class TPaintBox;

class TZukeiDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZukeiDlg(QWidget* owner = nullptr);
    ~TZukeiDlg() override;
    QPushButton* thumbBtn;
    QPushButton* SpeedButton4;   // 新規登録
    QFrame* Panel2;
    TPaintBox* PaintBox1;        // the preview
    QFrame* Panel4;
    // Layout by role and the preview fitted to the figure's extent.
    void FormShow();
    void PaintBox1Paint();
    // The preview transform: figure units to box pixels.
    float PreviewZoom = 1, PreviewOriginX = 0, PreviewOriginY = 0;

protected:
    void showEvent(QShowEvent* e) override;
};

inline TZukeiDlg* ZukeiDlg = nullptr;

KEEP_START_VALUE(ZukeiDlg);

// A new library window, owned by the given window, in the registration role.
void OpenFigureLibraryToRegister(QWidget* owner);
inline const bool ZukeiDlgServesForms = (Forms.openFigureLibraryToRegister = OpenFigureLibraryToRegister, true);
