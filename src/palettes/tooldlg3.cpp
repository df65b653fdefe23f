#include "palettes/tooldlg3.h"
#include "palettes/palettelayout.h"

TToolDlg3::TToolDlg3(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName("ToolDlg3");
    setWindowTitle("ModifyBox");
    using T = TToolDlg3;
    makePaletteButtons(this, {{&T::SakujoBtn, "SakujoBtn"}, {&T::TrimBtn, "TrimBtn"}, {&T::IdoBtn, "IdoBtn"},
                              {&T::FukushaBtn, "FukushaBtn"}, {&T::StretchBtn, "StretchBtn"}, {&T::ZokuseiBtn, "ZokuseiBtn"},
                              {&T::HorakuBtn, "HorakuBtn"}, {&T::MentoriBtn, "MentoriBtn"}});
}
