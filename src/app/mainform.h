// The main window: the multiple-document frame with its menus, status bar,
// hidden work controls and the drawing windows inside it.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include <QMainWindow>
#include "platform/menumerge.h"
#include "platform/programstate.h"
#include "state/mainwindow.h"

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
class TSPI;
class TSPIs;
class TStatusLine;
enum class FileFormat : int;   // exchange/formats.h

class TMainForm : public QMainWindow, public MainWindow {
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
    TMDIChild* CreateMDIChild(const std::string& caption);

    // Reads a command-line file by the reader of its extension (".QLS" or
    // ".qls", never mixed case). False when the file was skipped or not read.
    bool OpenFileByExtension(const std::string& path);

    // The File menu.
    void K22Click();                       // 開く
    void DXF1Click(), JWC1Click(), JWW1Click(), MPP1Click(), SFC1Click(), DWG1Click();   // ｲﾝﾎﾟｰﾄ
    void JWC3Click();   // 合成ｲﾝﾎﾟｰﾄ > JWC
    void OpenAgainClick(int n);            // 開き直す > &n
    void OpenAgain0Click() { OpenAgainClick(0); }
    void OpenAgain1Click() { OpenAgainClick(1); }
    void OpenAgain2Click() { OpenAgainClick(2); }
    void OpenAgain3Click() { OpenAgainClick(3); }
    void OpenAgain4Click() { OpenAgainClick(4); }
    void OpenAgain5Click() { OpenAgainClick(5); }
    void OpenAgain6Click() { OpenAgainClick(6); }
    void OpenAgain7Click() { OpenAgainClick(7); }
    void OpenAgain8Click() { OpenAgainClick(8); }
    void OpenAgain9Click() { OpenAgainClick(9); }
    void SetRecentFileCaptions();          // "&n " + RecentFiles[n], bare "&n" when empty
    void FileCloseItemClick();
    void FileSaveItemClick() override;
    bool SaveDrawingBeforeClose(uint8_t d) override;
    void FileSaveAsItemClick();
    std::string SaveBeforeFlattening(uint8_t d) override;
    void DXF2Click(), JWC2Click(), JWW2Click(), EMF1Click(), WMF1Click(), SFC2Click(), DWG2Click();   // ｲｸｽﾎﾟｰﾄ
    void MPP2Click();   // ｲｸｽﾎﾟｰﾄ > MPP: says the format is only read
    void PDF1Click();                      // ｲｸｽﾎﾟｰﾄ > PDF
    void SVG1Click();                      // ｲｸｽﾎﾟｰﾄ > SVG
    void VML1Click();                      // ｲｸｽﾎﾟｰﾄ > VML (hidden)
    void KQLS1Click();                     // QLSﾌｧｲﾙへ連続変換
    void K6Click();                        // 連続印刷
    void N3Click();                        // ﾌﾟﾘﾝﾀｰｾｯﾄｱｯﾌﾟ
    void Print1Click();                    // 印刷: the print-paper dialog, then the print-area pick
    bool PrintDrawing(const std::string& document = {});   // the print run of the pick and of batch printing
    // 合成ｲﾝﾎﾟｰﾄ > BMP,JPEG (paste/picture_import.cpp): a picture made pending.
    void BMP3Click();                      // the submenu opens
    void K13Click(), K14Click(), K15Click();   // 通常, 背景を透明にする, 枠を楕円にする
    // モノクローム, 90°回転, 反転色, 黒白, 淡色化, 濃色化, 彩色化
    void K16Click(), K901Click(), K17Click(), K18Click(), K19Click(), K20Click(), K21Click();
    void N11Click();   // SusiePlug_in
    void TXT2Click(), DOC1Click();         // 合成ｲﾝﾎﾟｰﾄ > TXT, DOC
    void SIM1Click();                      // 合成ｲﾝﾎﾟｰﾄ > SIM: survey points into the table window
    void CutItemClick() {}                 // 切り取り does nothing
    void CopyItemClick(), PasteItemClick(), SpecialPasteClick();
    void FileExitItemClick();
    // The open frame after the dialog: each file read with the reader of its
    // own extension, else of format, refusing files already open and
    // drawings beyond the 64th. True when every file was read.
    bool OpenDrawingFiles(const std::vector<std::string>& files, FileFormat format);
    // Writes the active drawing to path with the writer of format.
    bool SaveActiveDrawingAs(const std::string& path, FileFormat format);

    // Settings file of the main window: read at show, written at close.
    void ReadProgramSettings();
    void WriteProgramSettings();

    // The expression evaluators of numeric fields and of the macro language;
    // Keisan throws EConvertError (calc/keisan.h) on a text that is no number,
    // EMathError on a function without a finite value.
    std::string Keisan(const std::string& expression);
    std::string KeisanS(const std::string& expression);

    // The drawing windows.
    int MDIChildCount() const;
    TMDIChild* MDIChildren(int i) const;   // in creation order
    TMDIChild* ActiveMDIChild() const;
    DrawingWindowBase* ActiveDrawingWindow() const override;
    std::vector<DrawingWindowBase*> DrawingWindows() const override;
    QWidget* Widget() override { return this; }
    void SetStatusPanel(int panel, const std::string& text) override;
    std::string StatusPanel(int panel) const override;
    void RepaintStatusPanel(int panel) override;
    void ShowDwgItems(bool shown) override;
    void TileVertical();

    // The welcome and title panels give way to the drawing windows.
    void HideWelcomePanels();
    // The palettes of the chosen layout, as a new or opened drawing shows
    // them: the launcher strip, or the four palettes unless they hide themselves.
    void ShowPalettesInUse();

    // The View menu: palettes, status bar, palette arrangement, user toolbox.
    void View1Click();
    void ToolBar1Click();                  // SnapBox
    void ToolBox21Click();                 // DrawBox
    void ToolBox31Click();                 // ModifyBox
    void ColorBox1Click();                 // PropertyBox
    void StatusBar1Click();
    void K8Click();                        // 画面左
    void K9Click();                        // 画面右
    void K10Click();                       // スクリーン左
    void K11Click();                       // スクリーン右
    void KToolBox2Click();                 // ToolBoxの合体（縦）
    void KToolBox3Click();                 // ToolBoxの合体（横）
    void KToolBox4Click();                 // Auto ToolBox
    void oolBox1Click();                   // ToolBoxの一体化
    void K12Click();                       // ユーザーToolBoxの作成
    // The four palettes one below the other at the screen's left edge.
    void RestackPalettesAtScreenLeft();
    void ShowFourPalettes(bool show);      // the four palettes with their View ticks
    // One of the four palettes at a screen position, the other three hidden
    // (nullptr hides all four).
    void ShowOnlyPalette(QWidget* palette, int left, int top) override;
    // The user toolbox pops up without a border at a screen position, sized
    // for its rows of buttons.
    void PopUpUserToolbox(int left, int top) override;
    void CreateUserToolbox();   // when none exists

    // The Window menu.
    void WindowCascadeItemClick();
    void WindowTileItemClick();
    void WindowTileHorizontalItemClick();
    void WindowArrangeItemClick();
    void WindowMinimizeItemClick();
    void WindowRestoreItemClick();
    // Side by side in bands of rows (vertical), or one above the other in
    // bands of columns; minimised windows keep their place.
    void TileWindows(bool vertical);
    // The Help menu.
    void HelpContentsItemClick();          // 目次
    void HelpSearchItemClick();            // ｷｰﾜｰﾄﾞで検索
    void HelpHowToUseItemClick();          // ﾍﾙﾌﾟの使い方
    void HelpAboutItemClick();             // ﾊﾞｰｼﾞｮﾝ情報
    // Small entries: 図形選択, 文字の検索・置換, pointer release over the frame,
    // Enter in the external programs' input box.
    void K3Click();
    void K4Click();   // 図形登録: pick, then right-click the base point
    void K5Click();
    void FormMouseUp();
    void GaibuEditKeyDown(int key);

    // Controls.
    QFrame* Panel4 = nullptr;          // title panel
    QLabel* Panel4Picture = nullptr;
    QLabel* Panel4Caption = nullptr;
    QFrame* Panel1 = nullptr;          // welcome panel
    QLabel* Panel1Caption = nullptr;
    QLabel* Label1 = nullptr;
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
    QAction* SIM1 = nullptr;
    QAction* MergeDxfItem = nullptr, *MergeJwcItem = nullptr, *MergeTxtItem = nullptr, *MergeDocItem = nullptr;
    QMenu* MergeBitmapMenu = nullptr;
    QAction* K13 = nullptr, *K14 = nullptr, *K15 = nullptr;
    QAction *K16 = nullptr, *K901 = nullptr, *K17 = nullptr, *K18 = nullptr, *K19 = nullptr, *K20 = nullptr,
            *K21 = nullptr, *N11 = nullptr;
    QAction* KQLS1 = nullptr;
    QAction* FileExitItem = nullptr;
    QAction* CutItem = nullptr, *CopyItem = nullptr, *PasteItem = nullptr, *K5 = nullptr, *PasteSpecialItem = nullptr;
    QAction* ToolBar1 = nullptr, *ToolBox21 = nullptr, *ToolBox31 = nullptr, *ColorBox1 = nullptr, *StatusBar1 = nullptr;
    QAction* WindowCascadeItem = nullptr, *WindowTileItem = nullptr, *WindowTileHorizontalItem = nullptr,
           *WindowArrangeItem = nullptr, *WindowMinimizeItem = nullptr, *WindowRestoreItem = nullptr;
    QAction* K8 = nullptr, *K9 = nullptr, *K10 = nullptr, *K11 = nullptr;   // ToolBoxの整列
    QAction* KToolBox2 = nullptr, *KToolBox3 = nullptr, *KToolBox4 = nullptr, *oolBox1 = nullptr, *K12 = nullptr;
    QAction* HelpContentsItem = nullptr, *HelpSearchItem = nullptr, *HelpHowToUseItem = nullptr,
           *HelpAboutItem = nullptr;

    TMenuMerger* MenuMerger = nullptr;
    // The picture-import plug-ins, found before the window shows and
    // released with it.
    std::unique_ptr<TSPIs> SPIs1;
    void SPIs1Search(TSPI& spi, bool& accept);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void startPlugins();
    void BuildControls();
    void BuildMenus();
    void ConnectFileMenu();
    void ConnectViewWindowHelpMenus();
    void ArrangePalettes(int baseTop, int left, int propertyLeftFitting, int propertyLeftBeside, int besideTopBase);
    void FillWindowList();
    void ActiveChildChanged();
    void HandleCommandLineOnce();
    std::vector<QMdiSubWindow*> childWindows() const;
    bool shown_ = false;
    std::vector<QAction*> windowListActions_;
};

inline TMainForm* MainForm = nullptr;

KEEP_START_VALUE(MainForm);
