// The main window: the multiple-document frame with its menus, status bar,
// hidden work controls and the drawing windows inside it.
#pragma once
#include <string>
#include <vector>
#include <QMainWindow>
#include "platform/menumerge.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTextEdit;
class QTimer;
class TMDIChild;
class TStatusLine;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Events.
    void FormCreate();
    void FormShow();
    void FormPaint();
    void Timer1Timer();
    void FormResize();
    bool FormClose();      // false when a drawing window refused to close
    void FormDestroy();
    void UpdateMenuItems();
    void StatusLineDrawPanel(QPainter& canvas, const QRect& rect);   // panel 1

    // File > 新規作成 and the window it makes.
    void FileNewItemClick();
    // The own drawing format: open CurrentFileName in a new window, save the
    // current drawing to CurrentFileName.
    void LoadDrawingFile();
    bool SaveDrawingFile();
    TMDIChild* CreateMDIChild(const std::string& caption);

    // Reads a file by the reader of its extension (".QLS" or ".qls", never
    // mixed case). False when the file was skipped or its reader is missing.
    bool OpenFileByExtension(const std::string& path);

    // Settings file of the main window: read at show, written at close.
    void ReadProgramSettings();
    void WriteProgramSettings();

    // The drawing windows.
    int MDIChildCount() const;
    TMDIChild* MDIChildren(int i) const;   // in creation order
    TMDIChild* ActiveMDIChild() const;
    void TileVertical();

    // The welcome and title panels give way to the drawing windows.
    void HideWelcomePanels();

    // Controls.
    QFrame* Panel4 = nullptr;          // title panel
    QLabel* Panel4Picture = nullptr;
    QLabel* Panel4Caption = nullptr;
    QFrame* Panel1 = nullptr;          // welcome panel
    QLabel* Panel1Caption = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;    // all screen fonts
    QComboBox* ComboBox2 = nullptr;    // fonts with a vertical-writing variant
    QListWidget* FileListBox1 = nullptr;   // "*.mcr" files of the program folder
    QTextEdit* RichEdit1 = nullptr;
    QLineEdit* GaibuEdit = nullptr;
    TStatusLine* StatusLine = nullptr;
    QMdiArea* MdiArea = nullptr;
    QTimer* Timer1 = nullptr;

    // Menus.
    QMenu* File1 = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* View1 = nullptr;
    QMenu* Window1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* FileNewItem = nullptr;
    QAction* K22 = nullptr;            // 開く
    QMenu* OpenAgain = nullptr;        // 開き直す
    QAction* OpenAgainItems[10] = {};
    QAction* FileCloseItem = nullptr;
    QAction* FileSaveItem = nullptr;
    QAction* FileSaveAsItem = nullptr;
    QAction* PrinterSetupItem = nullptr;
    QAction* PrintItem = nullptr;
    QAction* K6 = nullptr;             // 連続印刷
    QAction* K3 = nullptr;             // 図形選択
    QAction* FigureRegisterItem = nullptr;   // 図形登録
    QMenu* ImportMenu = nullptr;
    QAction* DXF1 = nullptr, *JWC1 = nullptr, *JWW1 = nullptr, *MPP1 = nullptr, *DWG1 = nullptr, *SFC1 = nullptr;
    QMenu* ExportMenu = nullptr;
    QAction* DXF2 = nullptr, *JWC2 = nullptr, *JWW2 = nullptr, *MPP2 = nullptr, *EMF1 = nullptr, *WMF1 = nullptr,
           *SFC2 = nullptr, *DWG2 = nullptr, *PDF1 = nullptr, *SVG1 = nullptr, *VML1 = nullptr;
    QMenu* MergeImportMenu = nullptr;
    QAction* MergeDxfItem = nullptr, *MergeJwcItem = nullptr, *MergeTxtItem = nullptr;
    QMenu* MergeBitmapMenu = nullptr;
    QAction* KQLS1 = nullptr;
    QAction* FileExitItem = nullptr;
    QAction* CutItem = nullptr, *CopyItem = nullptr, *PasteItem = nullptr, *K5 = nullptr, *PasteSpecialItem = nullptr;
    QAction* ToolBar1 = nullptr, *ToolBox21 = nullptr, *ToolBox31 = nullptr, *ColorBox1 = nullptr, *StatusBar1 = nullptr;
    QAction* WindowCascadeItem = nullptr, *WindowTileItem = nullptr, *WindowTileHorizontalItem = nullptr,
           *WindowArrangeItem = nullptr, *WindowMinimizeItem = nullptr, *WindowRestoreItem = nullptr;

    TMenuMerger* MenuMerger = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildControls();
    void BuildMenus();
    void FillWindowList();
    void ActiveChildChanged();
    void HandleCommandLineOnce();
    std::vector<QMdiSubWindow*> childWindows() const;
    bool shown_ = false;
    std::vector<QAction*> windowListActions_;
};

inline TMainForm* MainForm = nullptr;

// Status panel 1: every subsystem's prompts and messages.
void SetStatusText(const std::string& text);
std::string StatusText();
