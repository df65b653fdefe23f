// The main window's controls and the Qt events that run its handlers.
#include "app/mainform.h"
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStatusTipEvent>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include "app/settings.h"
#include "app/statusline.h"
#include "platform/dialogs.h"
#include "platform/windowopening.h"
#include "state/overlays.h"
#include "platform/guard.h"
#include "platform/tcolor.h"
#include "calc/keisan.h"
#include "state/shortcuts.h"
#include "paste/spi.h"
#include "window/mdichild.h"

namespace {

constexpr TColor FrameColour = 9269613;   // 0x8D726D

QFrame* makePanel(QWidget* parent, const char* name, QColor colour) {
    // The parent owns the panel. Without autoFillBackground a plain child frame would not paint
    // the Window colour set below.
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, colour);
    panel->setPalette(pal);
    return panel;
}

// The 32 x 32 picture of the title panel: a drafting square on a sheet.
QPixmap titlePicture() {
    QPixmap pm(32, 32);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QPen(toQColor(FrameColour), 2));
    p.drawRect(3, 3, 26, 26);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(8, 24, 24, 8);
    p.drawLine(8, 24, 24, 24);
    p.drawLine(24, 24, 24, 8);
    return pm;
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    // The floors below reach the main window through this hook only.
    MainWindowHook = []() -> MainWindow* { return MainForm; };
    // Nothing opens over a drawing with a preview left on it.
    SetWindowOpeningHook(TakeOverlaysOffScreen);
    // MainForm is read at each call, not captured, so a shortcut change that arrives before it is
    // set or after the destructor clears it does nothing.
    ApplyMainWindowShortCut = [](int m, int i, int s) {
        if (MainForm) ApplyMainShortCut(*MainForm, m, i, s);
    };
    setObjectName("MainForm");
    setWindowTitle(QString::fromStdString(ApplicationTitle()));
    setProperty("HelpContext", 4000);
    // The order matters: the menus and FormCreate come after the controls, so they find
    // StatusLine, MdiArea and the panels already made.
    BuildControls();
    BuildMenus();
    FormCreate();
}

TMainForm::~TMainForm() {
    // Runs while the child widgets still exist; Qt deletes them only in the base class destructor,
    // after this body.
    FormDestroy();
    SPIs1.reset();
    delete MenuMerger;
    // Cleared only when it points here, so destroying another instance leaves the global pointer
    // alone.
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel4 = makePanel(client, "Panel4", Qt::white);
    Panel4->setFixedHeight(50);
    auto* titleLayout = new QHBoxLayout(Panel4);
    // Margins of 9 above and below in a height of 50 leave 32, just the height of the picture.
    titleLayout->setContentsMargins(9, 9, 9, 9);
    Panel4Picture = new QLabel(Panel4);
    Panel4Picture->setPixmap(titlePicture());
    Panel4Picture->setFixedSize(32, 32);
    Panel4Caption = new QLabel("   Qelvra ver.1.69", Panel4);
    QFont titleFont = Panel4Caption->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    Panel4Caption->setFont(titleFont);
    titleLayout->addWidget(Panel4Picture);
    titleLayout->addWidget(Panel4Caption, 1);

    Panel1 = makePanel(client, "Panel1", toQColor(FrameColour));
    // Panel1 is a plain QFrame, so its paint and resize events reach this class through
    // eventFilter. The caption is in no layout and gets its size there.
    Panel1->installEventFilter(this);
    Panel1Caption = new QLabel("Welcome to Qelvra", Panel1);
    QFont welcome = Panel1Caption->font();
    welcome.setPointSize(28);
    welcome.setBold(true);
    Panel1Caption->setFont(welcome);
    QPalette white = Panel1Caption->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Panel1Caption->setPalette(white);
    Panel1Caption->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel("ver.1.69", Panel1);
    Label1->setObjectName("Label1");
    Label1->setPalette(white);
    Label1->hide();

    MdiArea = new QMdiArea(client);
    MdiArea->setObjectName("MdiArea");
    MdiArea->setBackground(toQColor(FrameColour));
    MdiArea->hide();   // the welcome panel fills the client area until the first drawing
    // Qt also sends this signal with a null window when no drawing window is active; the handler
    // takes no argument and has to look up the active window itself.
    ConnectGuarded(MdiArea, &QMdiArea::subWindowActivated, this, [this] { ActiveChildChanged(); });

    layout->addWidget(Panel4);
    // Panel1 and MdiArea have the same stretch, but a hidden widget takes no room in the layout,
    // so whichever is visible gets all the height left by the title panel and status line.
    layout->addWidget(Panel1, 1);
    layout->addWidget(MdiArea, 1);

    ComboBox1 = new QComboBox(client);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->hide();
    ComboBox2 = new QComboBox(client);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->hide();
    FileListBox1 = new QListWidget(client);
    FileListBox1->setObjectName("FileListBox1");
    FileListBox1->hide();
    RichEdit1 = new QTextEdit(client);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->hide();

    StatusLine = new TStatusLine(this);
    // The positions in this list are the panel numbers used by SetStatusPanel, StatusPanel and
    // RepaintStatusPanel: 0 takes menu hints, 1 is painted by StatusLineDrawPanel.
    StatusLine->Panels = {{"", 200, Qt::AlignRight, false}, {"", 600, Qt::AlignLeft, true}, {"", 50, Qt::AlignLeft, false}};
    StatusLine->OnDrawPanel = [this](QPainter& p, int panel, const QRect& r) {
        if (panel == 1) StatusLineDrawPanel(p, r);
    };
    GaibuEdit = new QLineEdit(StatusLine);   // moved into panel 1 when shown
    GaibuEdit->setObjectName("GaibuEdit");
    GaibuEdit->hide();
    layout->addWidget(StatusLine);

    setCentralWidget(client);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // One millisecond, repeating until stopped. The timer is only prepared here and does not run
    // until it is started.
    Timer1->setInterval(1);
    ConnectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

bool TMainForm::event(QEvent* e) {
    // The hint of the item under the pointer goes to status panel 0.
    if (e->type() == QEvent::StatusTip) {
        RunGuarded([&] { StatusLine->SetText(0, static_cast<QStatusTipEvent*>(e)->tip().toStdString()); });
        // Returning true ends the handling here, so QMainWindow does not process the tip as well.
        // Qt sends an empty tip when the pointer leaves an item, which clears the panel.
        return true;
    }
    return QMainWindow::event(e);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
    // A filter sees the event before the panel does, so FormPaint runs ahead of the panel's own
    // painting. The event is still passed on below.
    if (watched == Panel1 && e->type() == QEvent::Paint) RunGuarded([this] { FormPaint(); });
    if (watched == Panel1 && e->type() == QEvent::Resize)
        Panel1Caption->setGeometry(0, 0, Panel1->width(), Panel1->height());
    return QMainWindow::eventFilter(watched, e);
}

void TMainForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!shown_) {
        // Set before FormShow, so a show event raised from inside it cannot start it a second
        // time. Later shows, as after hiding the window, skip it too.
        shown_ = true;
        RunGuarded([this] { FormShow(); });
    }
}

void TMainForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    RunGuarded([this] { FormResize(); });
}

void TMainForm::closeEvent(QCloseEvent* e) {
    // FileExitItemClick calls close() and so also ends up here; a false result from FormClose
    // ignores the event and the window stays open.
    if (RunGuarded(false, [this] { return FormClose(); }))
        e->accept();
    else
        e->ignore();
}

void TMainForm::SetStatusPanel(int panel, const std::string& text) {
    // Does nothing before BuildControls has made the status line, or for a number outside the
    // panel list; with three panels, 0 to 2 are valid.
    if (StatusLine && panel >= 0 && panel < int(StatusLine->Panels.size())) StatusLine->SetText(panel, text);
}

void TMainForm::ShowDwgItems(bool shown) {
    // Switches the import and the export entry together. The null test covers calls made before
    // the menus are built.
    for (QAction* item : {DWG1, DWG2})
        if (item && item->isVisible() != shown) item->setVisible(shown);
}

void TMainForm::RepaintStatusPanel(int panel) {
    // repaint draws before it returns, where update would wait for the event loop, so the panel
    // changes even during a long run.
    if (StatusLine && panel >= 0 && panel < int(StatusLine->Panels.size())) StatusLine->repaint(StatusLine->PanelRect(panel));
}

std::string TMainForm::StatusPanel(int panel) const {
    return StatusLine && panel >= 0 && panel < int(StatusLine->Panels.size()) ? StatusLine->Text(panel) : std::string();
}

// Nothing is caught here: errors thrown for a bad expression pass straight to the caller, which
// must handle them.
std::string TMainForm::Keisan(const std::string& expression) { return CalculateExpression(expression); }
std::string TMainForm::KeisanS(const std::string& expression) { return JoinTextExpression(expression); }
