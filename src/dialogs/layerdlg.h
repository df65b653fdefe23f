// The layer dialog of the active drawing: the sixteen layers of a page, or
// the sixteen pages, as miniatures; the page list, the page and layer views,
// visibility, locks, the display buttons and the current page and layer,
// which only OK commits. Made anew at each opening, owned by the drawing
// window that opened it.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>
#include "dialogs/menuform.h"
#include "platform/programstate.h"
#include "platform/tcolor.h"

class DrawingWindowBase;
struct TDrawEntity;
class TDList;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class TPaintBox;
class TPanel;
class TShape;
class TSpeedButton;

inline uint8_t LayerDlgOpen = 0;   // set by the openers, cleared by its close
// Set by the page box's right press: the dialog comes up in page view.
inline uint8_t PageViewRequest = 0;
inline uint8_t PageView = 0;          // the boxes show pages
inline long double BoxScale = 0;      // box pixels per paper millimetre
inline uint8_t LayerDlgPainted = 0;   // only a painted dialog lays its boxes out anew
inline uint8_t PaintedBox = 1;
inline uint8_t PageListChoice = 0;
inline uint8_t BatchDeleteArmed = 0, BatchLineTypeArmed = 0, BatchCopyArmed = 0, BatchMoveArmed = 0;
inline uint8_t BatchLineType = 1;
inline int32_t DragSourceLayer = 0, DragSourcePage = 0;   // the box the last drag left

// Where box n (1..16) lies for a client size; the check box and lock mark follow it.
struct LayerBoxPlace {
    int left, top, width, height;
};
LayerBoxPlace LayerBoxPlaceFor(int n, int clientWidth, int clientHeight);
// The client height the layout gives a client width.
int LayerDlgClientHeightFor(int clientWidth);

class TLayerDlg : public TMenuForm {
    Q_OBJECT
public:
    explicit TLayerDlg(QWidget* owner = nullptr);

    // Element n of each family of sixteen stands for box n; element 0 is unused.
    std::array<QFrame*, 17> Panel{};
    std::array<TPaintBox*, 17> LBox{};
    std::array<QCheckBox*, 17> LCheck{};
    std::array<QLabel*, 17> lock{};
    // 1..16 the page swatches beside the list, 17..31 the colour filter's.
    std::array<TShape*, 32> Shape{};
    QFrame* Panel17;
    std::array<QPushButton*, 6> Button{};   // Button1 .. Button5
    TSpeedButton* SpeedButton1;   // 一括変換
    TSpeedButton* SpeedButton2;   // the page / layer switch
    QListWidget* ListBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // The conversion set's filters, colours and line types, hidden until it is shown.
    QFrame* Panel18;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    TPanel* Panel20;
    QPushButton* UndoBtn;
    QFrame* Panel19;
    TPanel* Label4;   // 全て: no colour filter
    QFrame* Panel21;
    QListWidget* ListBox2;

    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormPaint();
    void FormResize();
    void OKBtnClick();
    void CancelBtnClick();
    void BoxPaint(int n);           // box n's miniature
    void RepaintBoxes();
    void LBoxClick(int n);          // left click on box n
    void LBoxMouseDown(int n, Qt::MouseButton button);
    void LCheckClick(int n);        // the user's tick of check box n
    void ListBox1Click();
    void ListBox1MouseDown(Qt::MouseButton button);
    void SpeedButton2Click();       // page / layer view
    void ButtonClick(int n);        // Button1 .. Button5 by their captions
    // The conversion set.
    void SpeedButton1Click();       // 一括変換 down or up
    void ListBox2Click();           // the line type of the line-type pass
    void Panel20Click();            // the colour filter's swatches
    void ShapeMouseDown(int n);     // colour filter swatch n (17..31)
    void Label4MouseDown();
    void UndoBtnClick();            // takes the last drop back
    // The filters as the controls stand, read once for a walk.
    struct Filters {
        int kind = 0, lineType = 0;
        bool anyColour = true;
        TColor colour = 0;
        bool Pass(const TDrawEntity& e) const;
    };
    Filters CurrentFilters() const;
    // A drag from box n; its drop onto box m, or its end elsewhere.
    void LBoxStartDrag(int n);
    void LBoxDragDrop(int m);
    void LBoxEndDrag();
    bool Dragging() const { return dragging_; }
    // Another drawing became the current one: the dialog shows it as an opening would.
    void ShowDrawing();

    // The page shown in layer view.
    int ListedPage() const;
    // The page or layer box n stands for is locked / shown, as the marks show it.
    bool Locked(int n) const;
    TColor CaptionColour(int n) const;

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void done(int result) override;

private:
    void LoadTicksAndLocks();
    void LoadCaptions();
    void ColourCaptions();
    void SetTick(int n, bool ticked);   // through the click's work when it changes
    void SetLock(int n, bool locked);
    void WriteLock(int n);
    void LoadSwatches();
    // The page swatches from the pages the live entities use, with the pictures'.
    void ShowSwatches(std::array<bool, 16> used);
    bool ShowsCurrentDrawing();
    enum class BatchKind { LineType, Colour, Delete };
    void BatchPass(int n, BatchKind kind);
    bool ConversionClick(int n);
    DrawingWindowBase* ShownWindow() const;
    bool autoDrag_ = false;   // a left press on a box starts a drag
    bool dragging_ = false;
    int dragFrom_ = 1;   // the box the drag left
    std::vector<TDrawEntity*> transit_;   // what the drag carries, in list order
    // A move's entities, which the source box leaves out meanwhile; ordered
    // by address when a paint of that box first looks them up.
    std::vector<const TDrawEntity*> moving_;
    bool movingSorted_ = false;
    // What the drag found in its box, while the drawing stays as it was then.
    struct DragFound {
        uint8_t slot = 0;
        const TDList* list = nullptr;
        unsigned long long serial = 0;
        size_t count = 0;
        int32_t step = 0;
        int view = -1;
        bool othersInSource = false;       // the dragged box shows entities the drag leaves
        bool Current(int viewNow) const;
    } dragFound_;
    // A box whose entities its own step knows (none, or what a drop placed in
    // a box that held nothing else): painted without a walk.
    int knownBox_ = 0;
    std::span<TDrawEntity* const> knownEntities_;
    void RepaintKnownBox(int n, std::span<TDrawEntity* const> entities);
    int32_t dropGeneration_ = 0;
    uint8_t dropDrawing_ = 0;
    // The boxes the last drop joined, and the view they stood in (ViewKey).
    int dropFrom_ = 1, dropOn_ = 1, dropView_ = -1;
    int ViewKey() const;
    static void RedrawDrawing(uint8_t d);
    uint8_t shownDrawing_ = 0;
    bool manyTicks_ = false;   // the display set redraws once for all its ticks
};

inline TLayerDlg* LayerDlg = nullptr;

// The layer dialog over the active drawing, made (owned by `owner`) when none
// is open, brought to the front and activated.
TLayerDlg* ShowLayerDlg(QWidget* owner);

KEEP_START_VALUE(LayerDlgOpen, LayerDlg, PageViewRequest, PageView, BoxScale, LayerDlgPainted, PaintedBox,
                 PageListChoice, BatchDeleteArmed, BatchLineTypeArmed, BatchCopyArmed, BatchMoveArmed, BatchLineType,
                 DragSourceLayer, DragSourcePage);
