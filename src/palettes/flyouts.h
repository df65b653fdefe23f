// The fly-out palettes beside the drawing and modify palettes' buttons: one
// frame serves all eighteen. A fly-out is a borderless stay-on-top strip,
// created by the hover of its parent button while its open flag is 0, placed
// beside that button (or beside the user toolbox), closed when it loses
// activation, and released after the event that closed it. Each has one form
// class and one form variable; the equipment-symbol fly-out (densetudlg.h) is
// kept for the whole run, hidden instead of closed, and has no flag.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>
#include <QWidget>
#include "state/tooltable.h"
#include "state/palette_settings.h"
#include "platform/programstate.h"
#include "platform/speedbutton.h"
#include "render/renderstate.h"

class TFlyout;

enum class Flyout : uint8_t {
    Line, Arc, Circle, Rectangle, Curve, Polygon, Dimension, Architecture, Equipment, D3,
    Selection, Undo, Delete, Copy, Attribute, Move, Chamfer, Stretch
};
inline constexpr int FlyoutCount = int(Flyout::Stretch) + 1;

// Where a fly-out stands and what it belongs to. Top and Left count from the
// parent palette's top and left; MovedLeft is the palette's left plus it,
// minus the width, where the strip would pass the screen's right edge.
struct FlyoutFrame {
    Flyout which;
    const char* name;             // form variable and object name
    uint8_t* open;                // nullptr: hidden instead of closed
    TFlyout* (*form)();           // what the form variable holds
    TFlyout* (*make)(QWidget* owner);   // a new instance, into the form variable
    void (*forget)(TFlyout*);     // empties the form variable when it holds that form
    bool modifyPalette;           // the parent button is on ToolDlg3, else on ToolDlg2
    const char* parentButton;
    const char* parentPicture;    // the parent's own glyph, which the spare button carries
    const char* spare;
    int userToolGroup;            // its code on the user toolbox; 0 never placed there
    int width, width3D, height;
    int top, left, movedLeft;
};

const FlyoutFrame& FlyoutRow(Flyout which);
// The fly-out's current instance; nullptr while it is closed.
TFlyout* FlyoutForm(Flyout which);
QWidget* FlyoutPalette(Flyout which);
TSpeedButton* FlyoutParentButton(Flyout which);

// Shows the fly-out, created first when its open flag is 0.
TFlyout* ShowFlyout(Flyout which);
// Closes the fly-out when its open flag is set (the equipment fly-out: hides it).
void CloseFlyout(Flyout which);
void CloseFlyouts(std::initializer_list<Flyout> which);

// The hover of a drawing-palette button over its fly-out's parent, with the
// pointer's y inside the 25-pixel button: the band 3 < y < 22 presses the
// button and opens the fly-out, the rows above and below close it.
void FlyoutParentHover(Flyout which, int y);

// A button of a fly-out and the tool its press starts.
struct FlyoutButton {
    enum Trait : uint16_t {
        RefusedIn3D = 1,          // "3Dでは描画できません。" and nothing else
        HidesWhenRefused = 2,     // a refused left press still hides the palette
        RowEnd = 4,               // hovering it sets the parent button up
        KeepsFlyoutChosen = 8,    // the start leaves FlyoutChosen as it is
        StaysOpen = 16,           // the press leaves the fly-out open
        KeepsFirstPoint = 32,     // the start leaves FirstPointTaken as it is
        OnlyItsPress = 64,        // the press does its own and nothing of the frame
        Request = 128,            // the press chooses nothing and shows nothing; the hover leaves it up
        KeepsToolSwitched = 256,  // the next pointer move does not reset the last tool's leftovers
        KeepsParentGlyph = 512,   // the parent button keeps its own glyph
        MiddleStarts = 1024,      // a middle press starts the tool though the right one opens options
    };
    const char* name;
    const char* hint;
    const char* picture;
    int32_t toolMode;             // the start of the tool table's row ...
    int32_t editCommand = ecNone; // ... or of this edit command ...
    const ToolStart* own = nullptr;   // ... or a start of its own
    uint16_t traits = 0;
    void (*values)() = nullptr;   // values of its own, written with the tool's
    void (*options)() = nullptr;  // its right press opens these options instead
    void (*press)() = nullptr;    // what its press does instead of starting a tool
};

class TFlyout : public QWidget {
    Q_OBJECT
public:
    TFlyout(QWidget* owner, Flyout which);
    ~TFlyout() override;
    Flyout Which() const { return which_; }
    // The button beyond the visible width that carries the parent's own glyph.
    TSpeedButton* Spare() const { return spare_; }

    void FormShow();         // size and place
    void FormDeactivate();   // closes
    void FormClose();        // the open flag goes; the form is released after the event
    void ButtonMouseMove(TSpeedButton* button);
    void ButtonMouseDown(TSpeedButton* button, Qt::MouseButton mouse);
    // The row of one of its buttons; nullptr for the spare and others.
    const FlyoutButton* ButtonRow(const TSpeedButton* button) const;

protected:
    // One row of buttons, 25 pixels apart from x = 1, each into its member.
    void AddButtons(std::span<const FlyoutButton> rows, std::initializer_list<TSpeedButton**> members);
    void AddButtons(std::span<const FlyoutButton> rows);
    TSpeedButton* AddButton(const FlyoutButton& row, int left, int top);
    // After a start: the user toolbox closes, and a left press hides the
    // palette when palettes hide by themselves.
    void AfterStart(Qt::MouseButton mouse);
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    bool current() const;
    static void startTool(const FlyoutButton& row);
    Flyout which_;
    TSpeedButton* spare_ = nullptr;
    std::vector<std::pair<TSpeedButton*, const FlyoutButton*>> buttons_;
};

// The line fly-out: polyline, double line, parallel, perpendicular and centre line.
class TLineDlg : public TFlyout {
public:
    explicit TLineDlg(QWidget* owner = nullptr);
    TSpeedButton *LineBtn3, *LineBtn2, *LineBtn4, *LineBtn5, *LineBtn6;
};

// The circle fly-out; its sphere buttons lie beyond the 2D width.
class TEnDlg : public TFlyout {
public:
    explicit TEnDlg(QWidget* owner = nullptr);
    TSpeedButton *EnBtn2, *EnBtn3, *EnBtn4, *EnBtn5, *EnBtn7, *EnBtn10, *EnBtn8, *EnBtn9;
};

// The arc fly-out.
class TEnkoDlg : public TFlyout {
public:
    explicit TEnkoDlg(QWidget* owner = nullptr);
    TSpeedButton *Enko2Btn, *Enko3Btn, *Enko4Btn, *Enko5Btn;
};

// The move fly-out: rotate, mirror, pan, to another drawing, along Z, and a
// face to the front or back.
class TIdoDlg : public TFlyout {
public:
    explicit TIdoDlg(QWidget* owner = nullptr);
    TSpeedButton *IdoBtn2, *IdoBtn3, *IdoBtn4, *IdoBtn5, *IdoBtn6, *IdoBtn7;
};

// The copy fly-out: rotate, mirror, divide line, to another drawing, along Z.
class TFukushaDlg : public TFlyout {
public:
    explicit TFukushaDlg(QWidget* owner = nullptr);
    TSpeedButton *FukushaBtn2, *FukushaBtn3, *FukushaBtn4, *FukushaBtn5, *FukushaBtn6;
};

// The stretch fly-out: offset lines, lengthen, scale a figure, make curved,
// add a vertex, and the external transformation.
class TStretchDlg : public TFlyout {
public:
    explicit TStretchDlg(QWidget* owner = nullptr);
    TSpeedButton *StretchBtn2, *StretchBtn3, *StretchBtn4, *StretchBtn5, *StretchBtn6, *StretchBtn7;
    // The batch file of an external transformation, chosen and checked.
    static void StretchBtn7MouseDown();
};

// The delete fly-out: partial delete, cut line and the three cut-outs. It
// stays open after a press.
class TSakujoDlg : public TFlyout {
public:
    explicit TSakujoDlg(QWidget* owner = nullptr);
    TSpeedButton *SakujoBtn2, *SakujoBtn3, *SakujoBtn4, *SakujoBtn5, *SakujoBtn6;
};

// The undo fly-out: the redo request.
class TUndoDlg : public TFlyout {
public:
    explicit TUndoDlg(QWidget* owner = nullptr);
    TSpeedButton* UndoBtn2;
};

// The attribute fly-out: apply the current attributes, and the picks of a
// line type, a layer, a fill colour and the base angle.
class TZokuseiDlg : public TFlyout {
public:
    explicit TZokuseiDlg(QWidget* owner = nullptr);
    TSpeedButton *ZokuseiBtn2, *ZokuseiBtn3, *ZokuseiBtn4, *ZokuseiBtn5, *ZokuseiBtn6;
};

// The selection fly-out: which entities the selections take. It changes no
// tool state, so the command under way goes on with the new filter.
class TsentakuDlg : public TFlyout {
public:
    explicit TsentakuDlg(QWidget* owner = nullptr);
    TSpeedButton *SentakuBtn2, *SentakuBtn3, *SentakuBtn4, *SentakuBtn5, *SentakuBtn6;
};

// The dimension fly-out: two rows of five.
class TSunpoDlg : public TFlyout {
public:
    explicit TSunpoDlg(QWidget* owner = nullptr);
    TSpeedButton *SunpoBtn2, *SunpoBtn3, *SunpoBtn8, *SunpoBtn9, *SunpoBtn4, *SunpoBtn10, *SunpoBtn5, *SunpoBtn6,
        *SunpoBtn7, *SunpoBtn11;
};

// The rectangle fly-out: rectangles by centre and on a side, squares by
// diagonal, by centre and on a side.
class TSikakuDlg : public TFlyout {
public:
    explicit TSikakuDlg(QWidget* owner = nullptr);
    TSpeedButton *SikakuBtn2, *SikakuBtn3, *SikakuBtn4, *SikakuBtn5, *SikakuBtn6;
};

// The curve fly-out: Bezier curve, open and closed spline, sine curve,
// parabola and freehand line.
class TjiyuDlg : public TFlyout {
public:
    explicit TjiyuDlg(QWidget* owner = nullptr);
    TSpeedButton *JiyuBtn7, *jiyubtn2, *JiyuBtn3, *JiyuBtn4, *JiyuBtn5, *JiyuBtn6;
};

// The polygon fly-out: pentagon, hexagon, star, polygon and the triangle on a side.
class TPolyGDlg : public TFlyout {
public:
    explicit TPolyGDlg(QWidget* owner = nullptr);
    TSpeedButton *PolyGBtn2, *PolyGBtn3, *PolyGBtn5, *PolyGBtn6, *PolyGBtn7;
};

// The chamfer fly-out: the corner join. It stays open and leaves the
// chamfer button's glyph as it is.
class TMentoriDlg : public TFlyout {
public:
    explicit TMentoriDlg(QWidget* owner = nullptr);
    TSpeedButton* MentoriBtn2;
};

// The architecture fly-out: two rows of six. A right press on a part's
// button runs its settings dialog; the sun-shadow button acts on release.
class TKentikuDlg : public TFlyout {
public:
    explicit TKentikuDlg(QWidget* owner = nullptr);
    TSpeedButton *KentikuBtn10, *KentikuBtn2, *KentikuBtn3, *KentikuBtn4, *KentikuBtn5, *KentikuBtn12,
        *KentikuBtn6, *KentikuBtn7, *KentikuBtn8, *KentikuBtn9, *KentikuBtn11, *KentikuBtn13;
    void KentikuBtn11MouseUp(Qt::MouseButton mouse);
};

inline TLineDlg* LineDlg = nullptr;
inline TEnkoDlg* EnkoDlg = nullptr;
inline TEnDlg* EnDlg = nullptr;
inline TSikakuDlg* SikakuDlg = nullptr;
inline TjiyuDlg* jiyuDlg = nullptr;
inline TPolyGDlg* PolyGDlg = nullptr;
inline TSunpoDlg* SunpoDlg = nullptr;
inline TKentikuDlg* KentikuDlg = nullptr;
inline TsentakuDlg* sentakuDlg = nullptr;
inline TUndoDlg* UndoDlg = nullptr;
inline TSakujoDlg* SakujoDlg = nullptr;
inline TFukushaDlg* FukushaDlg = nullptr;
inline TZokuseiDlg* ZokuseiDlg = nullptr;
inline TIdoDlg* IdoDlg = nullptr;
inline TMentoriDlg* MentoriDlg = nullptr;
inline TStretchDlg* StretchDlg = nullptr;

KEEP_START_VALUE(LineDlg, EnkoDlg, EnDlg, SikakuDlg, jiyuDlg, PolyGDlg, SunpoDlg, KentikuDlg, sentakuDlg, UndoDlg,
                 SakujoDlg, FukushaDlg, ZokuseiDlg, IdoDlg, MentoriDlg, StretchDlg);
