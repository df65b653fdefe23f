// The text dialog of the text tool; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class QComboBox;

class TTextDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTextDlg(QWidget* owner = nullptr);
    // Refills the font list from the main window's each time the dialog shows.
    void FormShow();

    QComboBox* ComboBox1 = nullptr;   // its font's face: the dimension eraser's scratch font
    QComboBox* ComboBox3 = nullptr;   // fonts; the whole-view repaint reads its items

protected:
    void showEvent(QShowEvent* e) override;
};

inline TTextDlg* TextDlg = nullptr;

KEEP_START_VALUE(TextDlg);
