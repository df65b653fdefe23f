// What the floors below the drawing window see of it: its controls, the
// handlers those floors implement themselves (the pointer, the incremental
// draw, the transfer drag, macros) and the few services of the window they
// call back. TMDIChild is the one drawing window there is.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <QtCore/qnamespace.h>
#include "platform/shiftstate.h"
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
class QWidget;
class TImage;
class TPaintBox;
class TShape;
class TPanel;
class TSpeedButton;
class TStyleLine;

class DrawingWindowBase {
public:
    DrawingWindowBase() = default;
    DrawingWindowBase(const DrawingWindowBase&) = delete;
    DrawingWindowBase& operator=(const DrawingWindowBase&) = delete;
    virtual ~DrawingWindowBase();

    // The window as a widget, for parents, pointers that notice its end and
    // the geometry.
    virtual QWidget* Widget() = 0;

    // The press in the drawing (pointer/press.cpp): Shift is the exact set of
    // keys and buttons held, the pressed button included.
    void Image1MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    // The pointer move over the drawing (pointer/move.cpp), button held or not.
    void Image1MouseMove(TShiftState Shift, int X, int Y);
    // The release over the drawing (pointer/release.cpp): Shift is the set of
    // keys and buttons still held, the released button left out.
    void Image1MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    // The transfer of a selection by a drag (paste/transfer.cpp): the drag
    // leaves this window, lands on it at a client pixel, and ends here.
    void Image1StartDrag();
    void Image1DragDrop(int X, int Y);
    void Image1EndDrag();
    int32_t PanPressX = 0, PanPressY = 0;         // the press that started the pan
    int32_t PanImageLeft = 0, PanImageTop = 0;    // where BackImage lay then

    // Incremental draw of the entities marked new, and erase of those marked
    // for erasing or picked (render/incremental.cpp).
    void ImageDraw2();
    void ImageErase();
    void Macrodo();                            // runs the macro file MacroPath

    // The window's own services.
    virtual void Image1Paint() = 0;
    virtual void RepaintOverview() = 0;
    virtual void Repaint3DView() = 0;
    virtual void Gaiburead() = 0;              // reads the external program's results back
    virtual void Macrodo2() = 0;               // next step of the macro being played
    // The partial delete's start mark "×", drawn while its end is awaited.
    virtual void DrawPartDeleteMark() = 0;
    virtual void ErasePartDeleteMark() = 0;
    // At the zoom of slot d's cached whole view, in 2D and while the cache is
    // fresh, shows that picture without drawing an entity: true. False when
    // the view must be drawn.
    virtual bool ShowCachedView(uint8_t d) = 0;
    // The drawing coordinates of the paint box's right and bottom edges.
    virtual void UpdateViewEdges() = 0;
    virtual QAction* MenuItem(const char* name) const = 0;   // nullptr when there is none
    // The window frame (the MDI sub-window when there is one).
    virtual QWidget* Frame() = 0;
    // Makes this window's drawing the current one and gives its slot; a
    // closed window gives 0 and leaves CurrentDrawing alone.
    virtual uint8_t SelectOwnDrawing() = 0;
    virtual void DrugPLEnter() = 0;
    // The press in the drawing moves pending typed values into the value lists.
    virtual void TypedValuesToLists() = 0;
    virtual void SetColor(TColor c) = 0;
    virtual void FullRepaintNow() = 0;         // ViewRebuild and Image1Paint
    // The window shows BackColour at once, its drawing repainted in its own
    // view; the drawing in front stays the current one.
    virtual void TakeBackColour() = 0;
    virtual void UndoGo() = 0;                 // the drawing's undo, as its menu item runs it

    static std::string AllocPChar(const std::string& text);
    // Paper button caption for a paper size in mm ("A3横", .., "ﾕｰｻﾞｰ").
    static std::string PaperCaption(float width, float height);
    // Scale button caption for a scale denominator and a group factor ("1/50", "2").
    static std::string ScaleCaption(float scale, float groupFactor);
    // That caption for slot d's scale and its current group's.
    static std::string ScaleCaption(uint8_t d);
    // Moves the entities of slot d that follow the rotation centre by (dx, dy) in paper units.
    static void ShiftByRotationCentre(uint8_t d, float dx, float dy);

    // The slot this window shows: CurrentDrawing when the window was made, 0 once it has closed.
    uint8_t Slot() const { return slot_; }
    TColor Color() const { return color_; }
    int HelpContext = 0;                       // help topic of F1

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
    TPanel* P_group[16] = {};        // P_group1..P_group16
    QFrame* Panel3 = nullptr;
    TPanel* P_layer[16] = {};        // P_layer1..P_layer16
    QCheckBox* CheckBox1 = nullptr;  // 文字
    QCheckBox* CheckBox2 = nullptr;  // 補助線

    QTextEdit* MacroMemo = nullptr;
    // The exchange file's lines of an external transformation until they are
    // written: apart from the macro memo, so a recording there is never wiped.
    std::vector<std::string> ExchangeLines;
    QFrame* DrugPL = nullptr;
    QPushButton* LineBtn = nullptr;
    QWidget* OleContainer1 = nullptr;
    QTimer* Timer1 = nullptr;
    std::unique_ptr<TStyleLine> StyleLine;   // dashed-line painter of the renderers

    // Menus, merged into the main window's menu bar by their group index
    // (MenuGroupIndex of platform/menumerge.h).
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

protected:
    uint8_t slot_ = 0;
    TColor color_ = clSilver;
};
