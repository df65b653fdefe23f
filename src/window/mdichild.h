// The drawing window: one MDI child per drawing slot. It owns no drawing
// data; every handler works on the slot the window was made for, whatever
// its caption says.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <QWidget>
#include "state/toolcodes.h"
#include "platform/canvas.h"
#include "state/drawingwindow.h"

// The controls are declared with DrawingWindowBase.
struct ToolStart;

// The state of a page or layer, as its button in the column shows it.
enum class LayerState { Editable, DisplayOnly, Hidden };
LayerState StateOfFlags(uint8_t visible, uint8_t readOnly);   // hidden first, whatever read-only holds
inline constexpr TColor GroupColumnColour = 0xFFD7EA, LayerColumnColour = 0xBFFFF1;
inline constexpr int ColumnWidth = 88, GroupColumnHeight = 305, LayerColumnHeight = 345;

class TMDIChild : public QWidget, public DrawingWindowBase {
    Q_OBJECT
public:
    explicit TMDIChild(QWidget* parent = nullptr);
    ~TMDIChild() override;
    QWidget* Widget() override { return this; }
    void FullRepaintNow() override;   // ViewRebuild and Image1Paint
    void TakeBackColour() override;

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


    // Filled by later work; declared here so the handlers above can call them.
    void Image1Paint() override;
    void RepaintOverview() override;
    void Repaint3DView() override;
    void Gaiburead() override;                          // reads the external program's results back
    void Macrodo2() override;                           // next step of the macro being played


    // Undo and redo by generation.
    void UndoGo() override;
    void SpeedButton2Click();                  // redo
    void SpeedButton1Click() {}                // undo runs on the release
    void SpeedButton1MouseUp() { UndoGo(); }
    void undo1Click() { UndoGo(); }
    void redo1Click() { SpeedButton2Click(); }

    // Keys, seen before the focused control; key codes 16 (Shift), 33..40, 112 (F1).
    // A key the window has used comes back as 0 and does not reach the control.
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
    void FormKeyUp(int& key, Qt::KeyboardModifiers shift);
    // The partial delete's start mark "×", drawn while its end is awaited
    // (again after the view moved under it); erased, the paint box shows
    // the back image again, which never holds the mark.
    void DrawPartDeleteMark() override;
    void ErasePartDeleteMark() override;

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
    // Page box Edit6 and layer box Edit7 (layer_boxes.cpp): the left press drops
    // the column down, the right one opens the layer dialog; Enter renames.
    void Edit6MouseDown(Qt::MouseButton button) { LayerBoxMouseDown(false, button); }
    void Edit7MouseDown(Qt::MouseButton button) { LayerBoxMouseDown(true, button); }
    bool Edit6KeyDown(int key) { return LayerBoxKeyDown(false, key); }
    bool Edit7KeyDown(int key) { return LayerBoxKeyDown(true, key); }
    void LayerBoxMouseDown(bool layers, Qt::MouseButton button);
    bool LayerBoxKeyDown(bool layers, int key);
    // The page and layer columns closed as a move over the drawing closes
    // them: the box read-only, the prompt they covered back.
    void CloseLayerColumns();
    // The buttons of the columns (layer_columns.cpp): P_group<n> (layers false)
    // or P_layer<n>, n 1..16. The press reads only the shift state, the release
    // only the button.
    void LayerButtonMouseDown(bool layers, int n, TShiftState shift);
    void LayerButtonMouseUp(bool layers, int n, Qt::MouseButton button);
    void LayerButtonMouseMove(bool layers, int n);
    void P_groupMouseDown(int n, TShiftState shift) { LayerButtonMouseDown(false, n, shift); }
    void P_groupMouseUp(int n, Qt::MouseButton button) { LayerButtonMouseUp(false, n, button); }
    void P_layerMouseDown(int n, TShiftState shift) { LayerButtonMouseDown(true, n, shift); }
    void P_layerMouseUp(int n, Qt::MouseButton button) { LayerButtonMouseUp(true, n, button); }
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
    void TypedValuesToLists() override;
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

    // Band colour by window caption and file extension; false when no row matches.
    static bool BandColourFor(const std::string& caption, const std::string& path, TColor& colour);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Makes this window's drawing the current one and gives its slot; a
    // closed window gives 0 and leaves CurrentDrawing alone.
    uint8_t SelectOwnDrawing() override;
    // The window frame (the MDI sub-window when there is one) and its height.
    QWidget* Frame() override;
    int FormHeight();
    void SetColor(TColor c) override;
    static TColor ColorOf(const QWidget* w);
    static void SetColorOf(QWidget* w, TColor c);
    static TColor FontColorOf(const QWidget* w);
    static void SetFontColorOf(QWidget* w, TColor c);


    // Menu items. An item's object name is its handler's name without "Click".
    static constexpr int32_t Keep = KeepValue;   // ChooseTool: leave this value as it is
    // The tool protocol of the menu items: writes the tool mode, edit command
    // and input phase (Keep leaves one alone) and carries out the flag letters
    // p d c b f t w s r in that order (p before the tool mode is written, r at
    // the end); a prompt of nullptr leaves the status text, "" clears it.
    void ChooseTool(int32_t toolMode, int32_t editCommand, int32_t inputPhase, const char* flags,
                    const char* prompt = nullptr);
    // A menu item starts a tool from its start with letters of its own: d
    // before the start (also when it is refused), r after it.
    void StartFromMenu(const ToolStart& start, const char* letters);
    void StartFromMenu(int32_t toolMode, const char* letters);   // the tool's row
    static int GroupIndex(const QMenu* menu);
    QAction* MenuItem(const char* name) const override;   // nullptr when there is none
    static void CopyGlyph(TSpeedButton* from, TSpeedButton* to);
    // Draw menu (menu_draw.cpp).
    void LineClick();     // 直線: 一線
    void K7Click();       // 二線
    void N10Click();      // ﾎﾟﾘﾗｲﾝ
    void K107Click();     // 平行線
    void K108Click();     // 垂線
    void K83Click();      // 一線数値入力
    void K109Click();     // 二線数値入力
    void K15Click();      // 四角: 対角長方形
    void K16Click();      // 中心長方形
    void K84Click();      // 辺長方形
    void K13Click();      // 対角正方形
    void K14Click();      // 中心正方形
    void K85Click();      // 辺正方形
    void K6Click();       // 数値入力
    void K9Click();       // 円: 中心円
    void K8Click();       // 直径円
    void K10Click();      // 三点円
    void K129Click();     // 内接円
    void DaenClick();     // 中心楕円
    void K51Click();      // 内接楕円
    void K160Click();     // 球
    void K161Click();     // 半球
    void K130Click();     // 円弧: 円弧
    void K310Click();     // 3点円弧
    void K131Click();     // 扇形
    void K167Click();     // 楕円弧
    void K17Click();      // 曲線: 自由曲線
    void K18Click();      // 開ｽﾌﾟﾗｲﾝ
    void N7Click();       // 閉ｽﾌﾟﾗｲﾝ
    void K45Click();      // ｻｲﾝ曲線
    void K46Click();      // 放物線
    void N8Click();       // ﾌﾘｰﾊﾝﾄﾞ
    void K88Click();      // 多角形: 正三角形
    void K89Click();      // 正五角形
    void K90Click();      // 星形
    void K91Click();      // 正六角形
    void N6Click();       // ﾎﾟﾘｺﾞﾝ
    void K47Click();      // 設定
    void K121Click();     // 寸法: 水平寸法線
    void K119Click();     // 垂直寸法線
    void K123Click();     // 斜め寸法線
    void K145Click();     // 直径寸法
    void K146Click();     // 半径寸法
    void K144Click();     // 寸法線設定
    void K124Click();     // 距離測定
    void K125Click();     // 面積測定
    void K132Click();     // 角度測定
    void K133Click();     // 点
    void K159Click();     // 三斜計算
    void K134Click();     // 建築: 平面開口
    void K147Click();     // 断面開口
    void K135Click();     // ドア
    void K136Click();     // 鉄骨部材
    void K137Click();     // 壁
    void K138Click();     // 階段
    void K139Click();     // 建具姿
    void K140Click();     // 屋根
    void K141Click();     // スタンプ
    void K142Click();     // 引き出し線
    void K152Click();     // 日影図
    void K143Click();     // 詳細設定: the settings dialog of the current tool
    void N17Click();      // ﾃｷｽﾄ
    // Opening a menu gives its items their pictures from the glyph holder.
    void SetMenuPictures(QMenu* parent);

    // Modify menu (menu_modify.cpp). Object names: submenus 選択 K111, 削除 Delete1,
    // 移動 GoTo1, 複写 K63, 拡大・縮小 N12, 伸縮 K127, 面取 K66, 属性 K62.
    void K112Click();                          // 全選択 .. ﾋﾞｯﾄﾏｯﾌﾟ選択: the selection filter
    void K113Click();
    void K114Click();
    void K148Click();
    void K99Click();                           // 全削除
    void Delete2Click();                       // palette starters, see menu_modify.cpp
    void N11Click();
    void K69Click();
    void K72Click();
    void N14Click();
    void K67Click();
    void K68Click();
    void K100Click() { ChooseEditRow("K100"); }
    void K38Click() { ChooseEditRow("K38"); }
    void K164Click() { ChooseEditRow("K164"); }
    void K165Click() { ChooseEditRow("K165"); }
    void K166Click() { ChooseEditRow("K166"); }
    void K70Click() { ChooseEditRow("K70"); }
    void K71Click() { ChooseEditRow("K71"); }
    void K97Click() { ChooseEditRow("K97"); }
    void K126Click() { ChooseEditRow("K126"); }
    void K39Click() { ChooseEditRow("K39"); }
    void K44Click() { ChooseEditRow("K44"); }
    void K73Click() { ChooseEditRow("K73"); }
    void K74Click() { ChooseEditRow("K74"); }
    void K86Click() { ChooseEditRow("K86"); }
    void K40Click() { ChooseEditRow("K40"); }
    void K41Click() { ChooseEditRow("K41"); }
    void K75Click();                           // 複写設定 (check item)
    void K42Click() { ChooseEditRow("K42"); }
    void K128Click() { ChooseEditRow("K128"); }
    void K116Click() { ChooseEditRow("K116"); }
    void K158Click() { ChooseEditRow("K158"); }
    void K65Click() { ChooseEditRow("K65"); }
    void K78Click() { ChooseEditRow("K78"); }
    void K79Click() { ChooseEditRow("K79"); }
    void K80Click() { ChooseEditRow("K80"); }
    void K60Click();                           // 面取 › 設定
    void K81Click() { ChooseEditRow("K81"); }
    void K98Click() { ChooseEditRow("K98"); }
    void K102Click() { ChooseEditRow("K102"); }
    void K149Click() { ChooseEditRow("K149"); }
    void K12Click() { ChooseEditRow("K12"); }
    void K175Click() { ChooseEditRow("K175"); }
    // The edit-command row of a Modify item by its object name.
    void ChooseEditRow(const char* item);

    // View and 3D commands (viewcmds.cpp).
    void K76Click();                           // 拡大
    void K77Click();                           // 縮小
    void K93Click();                           // 全画面
    void K177Click();                          // 再描画
    void K151Click();                          // 線数表示
    void K3D1Click();                          // 3D切り替え
    void K92Click();                           // 視点移動
    void K118Click();                          // 視点固定
    void K162Click();                          // 作図座標の作成
    void K163Click();                          // 基本座標に戻る
    void K169Click();                          // 3D回転中心: 用紙左上
    void K170Click();                          // 用紙右上
    void K171Click();                          // 用紙左下
    void K172Click();                          // 用紙右下
    void K173Click();                          // 用紙中心
    void K174Click();                          // マウス
    // Moves the 3D rotation centre to (x, y), keeping the paper where it is in the window.
    void MoveRotationCentre(float x, float y);
    // The full repaint that ends every view command; zoom and full view also repaint the overview.
    void EndViewCommand(bool overview);
    // At the zoom of slot d's cached whole view, in 2D and while the cache is
    // fresh, shows that picture without drawing an entity: true. False when
    // the view must be drawn.
    bool ShowCachedView(uint8_t d) override;
    // The drawing coordinates of the paint box's right and bottom edges.
    void UpdateViewEdges() override;

    // Prop. menu.
    // ペンスタイル 実線 .. 二点鎖線: LineStyle 0..4; ペン太さ 線幅１ .. 線幅５: PenWidth 1..5.
    void K24Click();
    void K25Click();
    void K26Click();
    void K27Click();
    void K28Click();
    void K29Click();
    void K30Click();
    void K31Click();
    void K32Click();
    void K33Click();
    void K21Click();                           // ペン色
    void K22Click();                           // 塗りﾊﾟﾀｰﾝ
    void K23Click();                           // 塗り色
    void K11Click();                           // 背景色
    void K35Click();                           // 八ッチング
    void K36Click();                           // 塗りつぶし: the fill tool on and off
    void K37Click();                           // オプション of the fill or hatch tool

    // Other menu: snaps (the check mirrors the switch and the snap palette's button).
    void K50Click();                           // 直角
    void K52Click();                           // 端点
    void K53Click();                           // 交点
    void K54Click();                           // 中点
    void K55Click();                           // 垂線
    void K56Click();                           // 線上
    void K57Click();                           // 接点
    void K95Click();                           // グリッド
    void K110Click();                          // 直交オプション
    void K34Click();                           // ﾎﾟﾘｺﾞﾝ解除
    void K58Click();                           // ｸﾞﾙｰﾌﾟ化
    void K59Click();                           // ｸﾞﾙｰﾌﾟ解除
    void N3D2Click();                          // 3D平面入力
    void K105Click();                          // ３Ｄ平面入力 (popup of the Z label)
    void K120Click();                          // ３Ｄ画面を２次元に変換
    void K3D2Click();                          // 3Dデータ削除: lines, chains and closed figures back to Z 0
    void KJWC25D3D1Click();                    // JWC2.5Dデータを3Dデータに変換
    void N37Click();                           // 表作成
    void K96Click();                           // グリッド display
    void K101Click();                          // 十字カーソル
    void Layer2Click();
    void K122Click();                          // 環境設定
    void K104Click();                          // 原点と全体表示の変更
    void K150Click();                          // 線整理
    void K153Click();                          // 建築 command set
    void K154Click();                          // 電設 command set

    // Macro menu: run the macro named by the item's caption; record.
    void Macro1Click() { RunMacroItem(0); }
    void Macro2Click() { RunMacroItem(1); }
    void Macro3Click() { RunMacroItem(2); }
    void Macro4Click() { RunMacroItem(3); }
    void Macro5Click() { RunMacroItem(4); }
    void Macro6Click() { RunMacroItem(5); }
    void Macro7Click() { RunMacroItem(6); }
    void Macro8Click() { RunMacroItem(7); }
    void Macro9Click() { RunMacroItem(8); }
    void Macro10Click() { RunMacroItem(9); }
    void K176Click();                          // マクロの記録 / マクロの記録終了
    // A right press runs the memo's statements as they stand.
    void MacroMemoMouseDown(Qt::MouseButton button);
    // Writes the memo to MacroPath; false, and said, when it could not be written.
    bool Macrosave();
    // Where the Macro menu's files are listed from and recordings are saved.
    static std::string MacroFolder();
    QAction* K176 = nullptr;

    // Small controls of the window.
    void DrugPLEnter() override;
    void LineBtnClick();
    void CheckBox1Click();                     // 文字
    void CheckBox2Click();                     // 補助線
    void Image1DblClick();
    void OleContainer1ObjectMove(const QRect& bounds);
    void OleContainer1MouseDown();

    // Whole-view window (skydlg.cpp).
    // 全体表示: opens the whole-view window, or closes it when this window's mark is set.
    void K106Click();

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
    void BuildLayerColumns();
    void ColourLayerColumn(bool layers);   // every button's look from the drawing's flags
    void MarkCurrentButtons();             // a single-line border on the current page and layer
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
    void RunMacroItem(int k);
    void SnapItem(const char* name, uint8_t& snapSwitch, TSpeedButton* button, bool toggleSwitch);
    void PlaneInputSwitch(QAction* clicked);
    void CommandSetSwitch(QAction* clicked, int32_t commandSet);
    void ShowColourPalette(uint8_t slot, int width, int topWithBandAtTop, int topOtherwise, int left);
    void PaintDrugPL();                        // the selection panel's colours by LineSelectMode
    void SaveRecordedMacro();
    void HideMacroMemo();
    void SetUpBand();              // band popups, items and event wiring
    void LayoutBandHorizontal();   // the restored layout after the band cycle
    void UndoModifyingCommand(bool& mark);
    bool UndoCommandResults(uint8_t d, bool& mark, bool continuousCopy);
    void UndoToolFollowUps(uint8_t d, int32_t stepBefore);
    void LayoutForm();
    void LayoutBandVertical();
    void ReadTemplate(uint8_t d);
    void ColourBand(uint8_t d);
    void ApplyShortCuts();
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

    int bandAlign_ = 1;            // ObiPos: 1 top, 2 bottom, 3 left, 4 right
    QMetaObject::Connection frameConn_;
    int menus3DState_ = -1;        // Is3DView and PlaneInput3D the menus were last set for
};
