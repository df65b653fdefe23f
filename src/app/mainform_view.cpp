// The main window's View, Window and Help menus, the palette arrangements and
// the small entries of the File and Edit menus that open other forms.
#include <algorithm>
#include <cmath>
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QMouseEvent>
#include "app/aboutbox.h"
#include "state/appstate.h"
#include "app/mainform.h"
#include "app/settings.h"
#include "app/statusline.h"
#include "figures/zukeidlg.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "palettes/colordlg.h"
#include "palettes/maketool.h"
#include "state/palette_settings.h"
#include "palettes/palettecolumn.h"
#include "palettes/tooldlg0.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/screen.h"
#include "state/band.h"
#include "state/requests.h"
#include "window/tikandlg.h"


namespace {

// Heights of the palettes as they stand; a closed one counts 0 so that the
// others close up. The byte-wide table must not wrap a tall palette to a
// small height.
void updatePaletteHeights() {
    for (int i = 1; i <= 4; ++i) {
        QWidget* p = ColumnPalette(i);
        PaletteHeights[i] = p && !p->isHidden() ? uint8_t(std::min(255, p->frameGeometry().height())) : 0;
    }
}

void place(QWidget* p, int left, int top) {
    if (p) p->move(left, top);
}

void showHelp(int context) {
    if (!ShowHelpContext(context)) SetStatusText("ヘルプファイル " + HelpFileName() + " が見つかりません。");
}

}  // namespace

// ---- Palettes -------------------------------------------------------------

// The three palettes one below the other from baseTop at left; the property
// palette below them, or beside them where the screen is too low for it.
void TMainForm::ArrangePalettes(int baseTop, int left, int propertyLeftFitting, int propertyLeftBeside,
                                int besideTopBase) {
    updatePaletteHeights();
    const auto& h = PaletteHeights;
    place(ToolDlg1, left, baseTop);
    place(ToolDlg2, left, baseTop + h[1]);
    place(ToolDlg3, left, baseTop + h[1] + h[2]);
    const int y = baseTop + h[1] + h[2] + h[3];
    if (ScreenHeightInUse() < y + h[4]) {
        const int drawingTop = ToolDlg2 ? ToolDlg2->y() : baseTop + h[1];
        place(ColorDlg, propertyLeftBeside, besideTopBase + drawingTop + 106);
    } else {
        place(ColorDlg, propertyLeftFitting, y);
    }
}

void TMainForm::RestackPalettesAtScreenLeft() { ArrangePalettes(63, 0, 0, 54, 0); }

void TMainForm::K8Click() {
    const QRect f = frameGeometry();
    ArrangePalettes(f.top() + 72, f.left() + 4, f.left() + 2, f.left() + 58, f.top());
    ToolLeft = 1;
}

void TMainForm::K9Click() {
    const QRect f = frameGeometry();
    const int right = f.left() + f.width();
    ArrangePalettes(f.top() + 72, right - 57, right - 57, right - 113, f.top());
    ToolLeft = 0;
}

void TMainForm::K10Click() { ArrangePalettes(68, 0, 0, 54, 0); }

void TMainForm::K11Click() {
    const int w = ScreenWidthInUse();
    ArrangePalettes(68, w - 53, w - 53, w - 109, 0);
}

void TMainForm::View1Click() {
    KToolBox2->setChecked(ToolBox);
    KToolBox3->setChecked(ToolBox2);
    KToolBox4->setChecked(ToolBox3);
}

namespace {
// Shows or hides one palette with its View tick; the palettes left restack.
void togglePalette(TMainForm* form, QWidget* p, QAction* item) {
    if (p) {
        const bool show = p->isHidden();
        p->setVisible(show);
        item->setChecked(show);
    }
    form->RestackPalettesAtScreenLeft();
}
}  // namespace

void TMainForm::ToolBar1Click() { togglePalette(this, ToolDlg1, ToolBar1); }
void TMainForm::ToolBox21Click() { togglePalette(this, ToolDlg2, ToolBox21); }
void TMainForm::ToolBox31Click() { togglePalette(this, ToolDlg3, ToolBox31); }
void TMainForm::ColorBox1Click() { togglePalette(this, ColorDlg, ColorBox1); }

void TMainForm::ShowFourPalettes(bool show) {
    QAction* items[5] = {nullptr, ToolBar1, ToolBox21, ToolBox31, ColorBox1};
    for (int i = 1; i <= 4; ++i) {
        if (QWidget* p = ColumnPalette(i)) p->setVisible(show);
        items[i]->setChecked(show);
    }
    updatePaletteHeights();
}

void TMainForm::ShowOnlyPalette(QWidget* palette, int left, int top) {
    for (int i = 1; i <= 4; ++i)
        if (QWidget* p = ColumnPalette(i); p && p != palette) p->hide();
    if (!palette) return;
    palette->move(left, top);
    palette->show();
}

// A new window loads the layout the settings file holds.
void TMainForm::CreateUserToolbox() {
    if (!MakeTool) MakeTool = new TMakeTool(this, UseSettingsFile ? ProgramSettingsFilePath() : std::string());
}

void TMainForm::PopUpUserToolbox(int left, int top) {
    CreateUserToolbox();
    MakeTool->SetBorderless(true);
    MakeTool->move(left, top);
    MakeTool->setFixedSize(53, UserToolCount * 25 + 19);
    UserToolLive = 1;
    MakeTool->show();
}

void TMainForm::StatusBar1Click() {
    const bool show = StatusLine->isHidden();
    StatusLine->setVisible(show);
    StatusBar1->setChecked(show);
}

namespace {
// Joining the palettes one way ends the other two layouts.
void joinPalettes(TMainForm* f, uint8_t& flag, QAction* item, uint8_t& other, QAction* otherItem) {
    if (flag) {
        flag = 0;
        item->setChecked(false);
        return;
    }
    flag = 1;
    item->setChecked(true);
    other = 0;
    otherItem->setChecked(false);
    ToolBox3 = 0;
    f->KToolBox4->setChecked(false);
    f->ShowFourPalettes(true);
}
}  // namespace

void TMainForm::KToolBox2Click() { joinPalettes(this, ToolBox, KToolBox2, ToolBox2, KToolBox3); }

void TMainForm::KToolBox3Click() { joinPalettes(this, ToolBox2, KToolBox3, ToolBox, KToolBox2); }

void TMainForm::KToolBox4Click() {
    if (ToolBox3) {
        ToolBox3 = 0;
        KToolBox4->setChecked(false);
        return;
    }
    ToolBox3 = 1;
    KToolBox4->setChecked(true);
    UseToolBox4 = ToolBox = ToolBox2 = 0;
    for (QAction* a : {oolBox1, KToolBox2, KToolBox3}) a->setChecked(false);
    ShowFourPalettes(false);
}

// The launcher strip in place of the four palettes, or back. The flag, not the
// tick, tells the state: a menu trigger has flipped the tick already.
void TMainForm::oolBox1Click() {
    if (UseToolBox4) {
        UseToolBox4 = 0;
        if (ToolDlg0) ToolDlg0->hide();
        oolBox1->setChecked(false);
        ShowFourPalettes(true);
        return;
    }
    UseToolBox4 = 1;
    ShowFourPalettes(false);
    if (ToolDlg0) ToolDlg0->show();
    oolBox1->setChecked(true);
    KToolBox4->setChecked(false);
    ToolBox3 = 0;
}

void TMainForm::K12Click() {
    UserToolEnable = 1;
    CreateUserToolbox();
    UserToolLive = UserToolCommandActive = 0;
    MakeTool->SetBorderless(false);
    MakeTool->setFixedSize(562, 365);
    MakeTool->show();
}

// ---- Window menu ----------------------------------------------------------

// Stairs of one title bar each, as many as a third of the area's height
// holds, then from the top left again; every window takes the area less the
// stairs, so it stays a usable size (Qt's own cascade sizes by the tiny
// size hint of a drawing window).
void TMainForm::WindowCascadeItemClick() {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : childWindows())
        if (!w->isMinimized()) windows.push_back(w);
    if (windows.empty()) return;
    QMdiSubWindow* active = MdiArea->activeSubWindow();
    const QRect area = MdiArea->viewport()->rect();
    const QStyle* style = windows.front()->style();
    const int step = std::max(1, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front()) +
                                     style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, windows.front()));
    const int stairs = std::max(0, area.height() / (3 * step));
    const QSize size(std::max(area.width() - stairs * step, area.width() / 2),
                     std::max(area.height() - stairs * step, area.height() / 2));
    for (size_t i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* w = windows[i];
        if (w->isMaximized()) w->showNormal();
        const int at = step * int(i % size_t(stairs + 1));
        w->setGeometry(QRect(QPoint(at, at), size));
        w->raise();
    }
    if (active && !active->isMinimized()) MdiArea->setActiveSubWindow(active);
}

void TMainForm::WindowTileItemClick() { TileVertical(); }

void TMainForm::WindowTileHorizontalItemClick() { TileWindows(false); }

// Bands across the tiling direction, the earlier bands taking the remainder
// so that every window is placed.
void TMainForm::TileWindows(bool vertical) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : childWindows())
        if (!w->isMinimized()) windows.push_back(w);
    const int n = int(windows.size());
    if (n == 0) return;
    const int bands = std::max(1, int(std::sqrt(double(n))));
    const QRect area = MdiArea->viewport()->rect();
    const int across = vertical ? area.height() : area.width();
    const int along = vertical ? area.width() : area.height();
    int index = 0;
    for (int b = 0; b < bands; ++b) {
        const int count = n / bands + (b < n % bands ? 1 : 0);
        const int b0 = across * b / bands, b1 = across * (b + 1) / bands;
        for (int i = 0; i < count; ++i, ++index) {
            QMdiSubWindow* w = windows[index];
            if (w->isMaximized()) w->showNormal();
            const int a0 = along * i / count, a1 = along * (i + 1) / count;
            if (vertical) w->setGeometry(a0, b0, a1 - a0, b1 - b0);
            else w->setGeometry(b0, a0, b1 - b0, a1 - a0);
        }
    }
}

// The minimised windows in rows from the bottom left of the frame.
void TMainForm::WindowArrangeItemClick() {
    const QRect area = MdiArea->viewport()->rect();
    int x = 0, y = area.height();
    for (QMdiSubWindow* w : childWindows()) {
        if (!w->isMinimized()) continue;
        const QSize s = w->size();
        if (x > 0 && x + s.width() > area.width()) {
            x = 0;
            y -= s.height();
        }
        if (x == 0 && y == area.height()) y -= s.height();
        w->move(x, y);
        x += s.width();
    }
}

void TMainForm::WindowMinimizeItemClick() {
    auto windows = childWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->showMinimized();
}

void TMainForm::WindowRestoreItemClick() {
    for (QMdiSubWindow* w : childWindows()) w->showNormal();
}

// ---- Help menu ------------------------------------------------------------

void TMainForm::HelpContentsItemClick() { showHelp(0); }
void TMainForm::HelpSearchItemClick() { showHelp(0); }
void TMainForm::HelpHowToUseItemClick() { showHelp(0); }

void TMainForm::HelpAboutItemClick() {
    auto* box = new TAboutBox(this);
    AboutBox = box;
    ShowModal(box);
    delete box;
}

// ---- Small entries --------------------------------------------------------

void TMainForm::K3Click() {
    OpenFigureLibrary(this, false);
    ToolMode = tmEditCommand;
    EditCommand = ecNone;
    ToolBusyFlag = FirstPointTaken = TypedSizePending = 0;
    ToolSwitched = 1;
}

void TMainForm::K4Click() {
    PrevToolMode = ToolMode;
    ToolMode = tmEditCommand;
    EditCommand = ecRegisterFigure;
}

void TMainForm::K5Click() {
    ToolBusyFlag = FirstPointTaken = 0;
    if (!TikanDlg) TikanDlg = new TTikanDlg(this);
    const QRect f = frameGeometry();
    TikanDlg->move(f.left() + 53, f.top() + 68);
    TikanDlg->show();
    TikanDlg->raise();
}

void TMainForm::FormMouseUp() {
    const QRect f = frameGeometry();
    place(ToolDlg1, f.left() + 4, f.top() + 67);
}

void TMainForm::mouseReleaseEvent(QMouseEvent* e) {
    QMainWindow::mouseReleaseEvent(e);
    RunGuarded([this] { FormMouseUp(); });
}

void TMainForm::GaibuEditKeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    const std::string text = GaibuEdit->text().toStdString();
    if (!text.empty()) ExtInputText += ExtInputSeparator + text;
    ExtTransformPending = 1;
}
