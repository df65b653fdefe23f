// The drawing window: one MDI child per drawing slot. It owns no drawing
// data; every handler finds its slot by the window caption.
#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <QWidget>
#include "platform/tcolor.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTextEdit;
class QTimer;
class TImage;
class TPaintBox;
class TShape;
class TSpeedButton;
class TStyleLine;

class TMDIChild : public QWidget {
    Q_OBJECT
public:
    explicit TMDIChild(QWidget* parent = nullptr);
    ~TMDIChild() override;

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormPaint();
    void FormResize();
    void FormDeactivate();
    void Timer1Timer();
    // Before the close: asks to save a changed drawing; false keeps the window.
    bool FormCloseQuery();
    // Close: gives the slot back and frees the drawing's records.
    void FormClose();
    // Window-creation parameters: width := main window width div 5, height 20.
    void CreateParams();
    static std::string AllocPChar(const std::string& text);

    // Filled by later work; declared here so the handlers above can call them.
    void Image1Paint();
    void RepaintOverview();
    void Repaint3DView();
    void Gaiburead();                          // reads the external program's results back
    void Macrodo2();                           // next step of the macro being played

    // Incremental draw of the entities marked new, and erase of those marked
    // for erasing or picked.
    void ImageDraw2();
    void ImageErase();

    // Undo and redo by generation.
    void UndoGo();
    void SpeedButton2Click();                  // redo
    void SpeedButton1Click() {}                // undo runs on the release
    void SpeedButton1MouseUp() { UndoGo(); }
    void undo1Click() { UndoGo(); }
    void redo1Click() { SpeedButton2Click(); }

    // Keys, seen before the focused control; key codes 16 (Shift), 33..40, 112 (F1).
    // A key the window has used comes back as 0 and does not reach the control.
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
    void FormKeyUp(int& key, Qt::KeyboardModifiers shift);
    int HelpContext = 0;                       // help topic of F1

    // Coordinate band. The change handlers take the list entry chosen, -1 when typed.
    void Edit1Change(int chosen = -1);
    void Edit2Change(int chosen = -1);
    void Edit3Change();
    // Key handlers run before the key acts; true when they consumed it.
    bool Edit1KeyDown(int key, Qt::KeyboardModifiers shift);
    bool Edit2KeyDown(int key, Qt::KeyboardModifiers shift);
    bool Edit3KeyDown(int key, Qt::KeyboardModifiers shift);
    void Edit1DblClick();
    void Label5MouseDown(Qt::MouseButton button);
    void Label9Click();
    void Label9MouseMove();
    void EditMouseMove();                      // Edit1/2/3/6/7MouseMove
    void Panel2Click();
    void Panel2DblClick();
    void Panel2MouseDown(const QPoint& screenPos);
    void Panel2MouseMove(const QPoint& screenPos);
    void Panel2MouseUp();
    void label1Click();
    void label2Click();
    void PopupMenu1Popup() { FormActivate(); }
    void PopupMenu2Popup() { FormActivate(); }
    void PopupMenu3Popup() { FormActivate(); }
    // The press in the drawing moves pending typed values into the value lists.
    void TypedValuesToLists();
    // Paper items A0横..A5横 (0..5) and A0縦..A5縦 (6..11).
    void PaperItemClick(int item);
    void A01Click() { PaperItemClick(0); }
    void A11Click() { PaperItemClick(1); }
    void A21Click() { PaperItemClick(2); }
    void A31Click() { PaperItemClick(3); }
    void A41Click() { PaperItemClick(4); }
    void A51Click() { PaperItemClick(5); }
    void KA01Click() { PaperItemClick(6); }
    void KA11Click() { PaperItemClick(7); }
    void KA21Click() { PaperItemClick(8); }
    void KA31Click() { PaperItemClick(9); }
    void KA41Click() { PaperItemClick(10); }
    void KA51Click() { PaperItemClick(11); }
    void K94Click();                           // はがき横
    void K168Click();                          // はがき縦
    // Scale items 1/1 .. 1/500 by denominator.
    void ScaleItemClick(int denominator);
    void N111Click() { ScaleItemClick(1); }
    void N121Click() { ScaleItemClick(2); }
    void N131Click() { ScaleItemClick(3); }
    void N151Click() { ScaleItemClick(5); }
    void N1101Click() { ScaleItemClick(10); }
    void N1201Click() { ScaleItemClick(20); }
    void N1301Click() { ScaleItemClick(30); }
    void N1401Click() { ScaleItemClick(50); }
    void N11001Click() { ScaleItemClick(100); }
    void N12001Click() { ScaleItemClick(200); }
    void N13001Click() { ScaleItemClick(300); }
    void N15001Click() { ScaleItemClick(500); }
    void N21Click();                           // ﾕｰｻﾞｰ scale
    void N22Click();                           // ﾕｰｻﾞｰ paper

    // Paper button caption for a paper size in mm ("A3横", .., "ﾕｰｻﾞｰ").
    static std::string PaperCaption(float width, float height);
    // Scale button caption for a scale denominator and a group factor ("1/50", "2").
    static std::string ScaleCaption(float scale, float groupFactor);
    // Band colour by window caption and file extension; false when no row matches.
    static bool BandColourFor(const std::string& caption, const std::string& path, TColor& colour);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The window frame (the MDI sub-window when there is one) and its height.
    QWidget* Frame();
    int FormHeight();
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    static TColor ColorOf(const QWidget* w);
    static void SetColorOf(QWidget* w, TColor c);
    static TColor FontColorOf(const QWidget* w);
    static void SetFontColorOf(QWidget* w, TColor c);

    // Coordinate band.
    QFrame* Panel2 = nullptr;
    TShape* Shape5 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* Edit1 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* Edit2 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* label1 = nullptr;
    QPushButton* label2 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label7 = nullptr;

    // Drawing area.
    QFrame* BackPL = nullptr;
    TImage* BackImage = nullptr;     // the background cache image
    TPaintBox* image1 = nullptr;     // drawing surface: pointer, paint and drag handlers
    QLabel* Label15 = nullptr;

    // Group and layer buttons.
    QFrame* Panel4 = nullptr;
    QPushButton* P_group[16] = {};   // P_group1..P_group16
    QFrame* Panel3 = nullptr;
    QPushButton* P_layer[16] = {};   // P_layer1..P_layer16
    QCheckBox* CheckBox1 = nullptr;  // 文字
    QCheckBox* CheckBox2 = nullptr;  // 補助線

    QTextEdit* MacroMemo = nullptr;
    QFrame* DrugPL = nullptr;
    QPushButton* LineBtn = nullptr;
    QWidget* OleContainer1 = nullptr;
    QTimer* Timer1 = nullptr;
    std::unique_ptr<TStyleLine> StyleLine;   // dashed-line painter of the renderers

    // Menus, merged into the main window's menu bar by their group index
    // (MenuGroupIndex of platform/menumerge.h).
    static int GroupIndex(const QMenu* menu);
    QMenuBar* MainMenu1 = nullptr;
    QMenu* DrawMenu = nullptr;     // "&Draw", group 3
    QMenu* K61 = nullptr;          // "&Modify", group 4
    QMenu* K2 = nullptr;           // "&Prop.", group 5
    QMenu* OtherMenu = nullptr;    // "&Other", group 7
    QMenu* MacroMenu = nullptr;    // "M&acro", group 8
    QAction* K101 = nullptr;       // 十字カーソル
    QAction* K96 = nullptr;        // グリッド
    QAction* K136 = nullptr;       // 鉄骨部材
    QAction* K103 = nullptr;       // 塗色・ﾊﾟﾀｰﾝ取得
    QAction* K153 = nullptr;       // 建築
    QAction* K154 = nullptr;       // 電設
    QAction* N3D2 = nullptr;       // 3D平面入力
    QAction* Macro[10] = {};       // Macro1..Macro10
    QMenu* PopupMenu1 = nullptr;   // paper sizes
    QMenu* PopupMenu2 = nullptr;   // scales
    QMenu* PopupMenu3 = nullptr;   // 3D plane input
    QAction* K105 = nullptr;       // ３Ｄ平面入力
    QMenu* PopupMenu4 = nullptr;   // layer display
    QAction* undo1 = nullptr;
    QAction* redo1 = nullptr;

    // Menu items. An item's object name is its handler's name without "Click".
    static constexpr int32_t Keep = INT32_MIN;   // ChooseTool: leave this value as it is
    // The tool protocol of the menu items: writes the tool mode, edit command
    // and input phase (Keep leaves one alone) and carries out the flag letters
    // p d c b f t w s r in that order (p before the tool mode is written, r at
    // the end); a prompt of nullptr leaves the status text, "" clears it.
    void ChooseTool(int32_t toolMode, int32_t editCommand, int32_t inputPhase, const char* flags,
                    const char* prompt = nullptr);
    QAction* MenuItem(const char* name) const;   // nullptr when there is none
    static void CopyGlyph(TSpeedButton* from, TSpeedButton* to);
#include "window/mdichild_draw.inc"
#include "window/mdichild_modify.inc"
#include "window/mdichild_other.inc"
#include "window/mdichild_overview.inc"

    // The menu item of a shortcut slot (menu k 2..5, item n, sub-item i), or
    // nullptr when the slot has no item or the item is not built.
    QAction* ShortCutItem(int k, int n, int i) const;

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void BuildControls();
    void BuildMenus();
    void BuildDrawMenu();
    void BuildModifyMenu();
    void BuildPropOtherMacroMenus();
    void ConnectViewCommands();
    void ConnectOverviewCommands();
    void ConnectMenuPictures();
    static QMenu* AddSubmenu(QMenu* menu, const char* name, const char* caption);
    static QAction* AddItem(QMenu* menu, const char* name, const char* caption, bool checkable = false);
    void OnItem(const char* name, void (TMDIChild::*handler)());
    void SetUpBand();              // band popups, items and event wiring
    void FullRepaintNow();         // ViewRebuild and Image1Paint
    void LayoutBandHorizontal();   // the restored layout after the band cycle
    void UndoModifyingCommand(bool& mark);
    bool UndoCommandResults(uint8_t d, bool& mark, bool continuousCopy);
    void UndoToolFollowUps(uint8_t d, int32_t stepBefore);
    void LayoutForm();
    void LayoutBandVertical();
    void ReadTemplate(uint8_t d);
    void ColourBand(uint8_t d);
    void ApplyShortCuts();
    uint8_t SlotByCaption();
    void SetUpKeys();              // the window previews its controls' keys
    void ViewKey(int key);         // PageUp, PageDown, Home and the arrows move the view
    void ShiftReferencePoint();    // the next reference point of the placement tools
    // Timer duties (timer.cpp).
    bool TimerOleFrame(uint8_t d);
    bool TimerOleSideFile(uint8_t d);
    void TimerMenus3D();
    void TimerDrawCancel();
    void TimerRefit(uint8_t d);
    void TimerCaption(uint8_t d);
    bool OleSaveObject(const std::string& path);
    bool OleLoadObject(const std::string& path);

    TColor color_ = clSilver;
    int bandAlign_ = 1;            // ObiPos: 1 top, 2 bottom, 3 left, 4 right
    QMetaObject::Connection frameConn_;
    int menus3DState_ = -1;        // Is3DView and PlaneInput3D the menus were last set for
};
