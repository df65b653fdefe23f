// Places the text of the text dialog. Its box follows the pointer at one of
// nine base points (the Shift key steps through them), turned by the text's
// angle; each left click makes the text there, one record per memo line, as
// one shape and one undo step; a right click ends the tool. In the pointed-
// angle mode a first click fixes the base and a second the direction.
#include <QComboBox>
#include <QPlainTextEdit>
#include <cmath>
#include <string>
#include <vector>
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "input/moveguards.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "input/macro_lines.h"
#include "state/macro_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/text_settings.h"
#include "tools/annotation/textbox.h"
#include "tools/annotation/textdlg.h"
#include "tools/lines/skeleton.h"
#include "state/keystate.h"
#include "state/drawingwindow.h"
#include "state/windowvars.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;

// Direction of q from p in radians, clockwise on the screen (y downward);
// the level and upright directions are taken in single precision.
float directionFrom(TPoint p, TPoint q) {
    const LD dx = LD(q.x) - p.x, dy = LD(q.y) - p.y;
    if (dy == 0) return dx >= 0 ? 0.0f : float(Pi);
    if (dx == 0) return dy < 0 ? -float(Pi) / 2 : float(Pi) / 2;
    if (dx > 0) return float(std::atan(dy / dx));
    return float(Pi - std::atan(dy / std::fabs(dx)));
}

// The pointed angle in the band's first box, in degrees counter-clockwise.
void showPointedAngle(DrawingWindowBase& w) {
    w.Edit1->setEditText(QString::fromStdString(FloatToStr(-PlaceAngle * 180 / Pi)));
}

void move(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    TurnTextOffset();
    if (ClearEditOnNextMove) {
        w.Edit1->setEditText(QString());
        ClearEditOnNextMove = 0;
    }
    if (!w.Edit1->currentText().isEmpty() && !TextAngleBaseSet && ReadTextAngle(w)) {
        TurnTextOffset();
        ToolStepCounter = 0;
    }
    MeasureTextBox(c);
    PreviewEraseSkipOnce = PreviewDrawn = ToolAuxFlag = 0;
    if (!TextAngleBaseSet) {
        ShowTextBoxAt(c, e.x, e.y);
    } else {
        // The box turns about its fixed lower-left corner towards the pointer.
        PlaceAngle = directionFrom(PressPoint, TPoint{e.x, e.y});
        showPointedAngle(w);
        TurnTextOffset();
        EraseTextBox(c);
        const float bx = float(PressPoint.x), by = float(PressPoint.y);
        const TextBoxCorners box = TextBoxAround(bx, by, bx, by, TextFrameWidth, TextFrameHeight);
        DrawTextBox(c, box);
        TextBoxX = box.x;
        TextBoxY = box.y;
        TextBoxShown = 1;
        WorkX1 = box.x[0], WorkY1 = box.y[0], WorkX2 = box.x[2], WorkY2 = box.y[2];
    }
    PreviewPointX = e.x;
    PreviewPointY = e.y;
    WorkSegment = {TextBoxX[0], TextBoxY[0], TextBoxX[2], TextBoxY[2]};
}

// The memo lines to place, from the top up to the first empty one.
std::vector<std::string> memoLines() {
    std::vector<std::string> lines;
    if (!TextMultiLine) return {PlaceText};
    const QStringList all = TextDlg ? TextDlg->Memo1->toPlainText().split('\n') : QStringList{};
    for (int i = 0; i < TextLineCount && i < all.size() && !all[i].isEmpty(); ++i)
        lines.push_back(all[i].toStdString());
    return lines;
}

}  // namespace

void AddTextFillItem(const TDrawEntity& text) {
    if (FillMode < 1 || FillMode > 5) return;
    const uint8_t d = CurrentDrawing;
    const int32_t id = ++DrawingPictureCounter[d];
    const uint8_t tileMode = PatternBitmapSize == -1 ? 1 : PatternBitmapSize > 0 ? 2 : BitmapItemTemplate.TileMode;
    const int32_t tileSize = int32_t(std::nearbyint(PatternBitmapSize * 100.0L));
    auto place = [&](auto& item) {
        item.Step = DrawingStep[d];
        item.Group = CurrentGroup;
        item.Layer = CurrentLayer;
        item.PictureId = id;
    };
    if (FillMode == 2) {
        TMetafileItem& m = MetafileItemTemplate;
        place(m);
        m.Shape = 0;
        m.TileMode = tileMode;
        m.TileSize = tileSize;
        m.X1 = float(text.Colour), m.Y1 = m.X2 = m.Y2 = 0;
        m.Metafile = FillMetafile ? *FillMetafile : TMetafile();
        CurMetafileItem = TMetafileItem::Init(nullptr, m);
        DrawingMetafiles[d]->Add(CurMetafileItem);
    } else {
        TBitmapItem& b = BitmapItemTemplate;
        place(b);
        b.Picked = b.EditMark = b.StretchHandle = 0;
        if (FillMode == 1) {
            b.Shape = 0;
            b.TileMode = tileMode;
            b.TileSize = tileSize;
            b.X1 = float(text.Colour), b.Y1 = b.X2 = b.Y2 = 0;
            b.Bitmap = FillBitmap ? *FillBitmap : TBitmap();
        } else {
            b.Shape = GradationMidPosition;
            b.TileMode = 2;
            b.TileSize = int32_t(text.Colour);
            b.X1 = float(GradationColorA), b.Y1 = float(GradationColorC), b.X2 = float(GradationColorB);
            b.Y2 = float(GradationAngle);
            b.Bitmap = TBitmap();
        }
        CurBitmapItem = TBitmapItem::Init(nullptr, b);
        DrawingBitmaps[d]->Add(CurBitmapItem);
    }
    EntityTemplate.Colour = TColor(id);
}

namespace {

// The click's point: the snapped point, with its marker, or the click.
TPoint clickPoint(TCanvas& c, const ToolEvent& e) {
    if (!SnapHitNext) return TPoint{e.x, e.y};
    SnapHitNext = 0;
    ShowSnapMarker(c, {SnapNextX, SnapNextY});
    return TPoint{RoundPixel(SnapNextX), RoundPixel(SnapNextY)};
}

void place(DrawingWindowBase& w, const ToolEvent& e) {
    TCanvas& c = *w.image1->Canvas();
    const std::vector<std::string> lines = memoLines();
    if (lines.empty()) return;
    EraseTextBox(c);
    const TPoint p = clickPoint(c, e);
    // The box as the pointer would show it at the click's point.
    const float px = float(p.x), py = float(p.y), wd = TextFrameWidth, ht = TextFrameHeight;
    float ex = 0, ey = 0;
    TextBoxOrigin(ToolStepCounter, px, py, wd, ht, ex, ey);
    TurnTextOffset();
    const TextBoxCorners box = TextBoxAround(ex, ey, px, py, wd, ht);
    const LD s = GroupScale[CurrentGroup & 15];
    const float x1 = PixelToDrawingX(box.x[0], s), y1 = PixelToDrawingY(box.y[0], s);
    const float x2 = PixelToDrawingX(box.x[2], s), y2 = PixelToDrawingY(box.y[2], s);

    BeginShape();
    const TDrawEntity look = TextLookTemplate();
    EntityTemplate.Kind = ekText;
    EntityTemplate.Group = CurrentGroup;
    EntityTemplate.Layer = SpecialLayers[1] != -1 ? uint8_t(SpecialLayers[1]) : CurrentLayer;
    EntityTemplate.Colour = PenColour;
    EntityTemplate.LineType = look.LineType;
    EntityTemplate.Width = look.Width;
    EntityTemplate.FillColour = look.FillColour;
    EntityTemplate.BrushStyle = look.BrushStyle;
    EntityTemplate.WorkMark = EntityTemplate.SavedColour = 0;
    EntityTemplate.Pattern = look.Pattern;
    EntityTemplate.DrawMode = look.DrawMode;
    EntityTemplate.PolyIndex = look.PolyIndex;
    EntityTemplate.DrawState = -1;
    EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
    // A memo's last line sits at the box's origin, each earlier one a pitch above.
    const LD a = PlaceAngle, n = LD(lines.size());
    const LD gap = (LD)ScaleDenominator / s * TextLineGap;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LD dy = -(EntityTemplate.LineType + gap) / 10 * (n - 1 - LD(i));
        EntityTemplate.Text = lines[i];
        EntityTemplate.X1 = CheckedFloat(x1 - std::sin(a) * dy);
        EntityTemplate.Y1 = CheckedFloat(y1 + std::cos(a) * dy);
        EntityTemplate.X2 = CheckedFloat(x2 - std::sin(a) * dy);
        EntityTemplate.Y2 = CheckedFloat(y2 + std::cos(a) * dy);
        RecordMacroStatement(w, EntityTemplate);
        // Only an outlined one-line text reads a fill item; a plain one keeps its colour.
        if (!TextMultiLine && TextOutlineCode != 0) AddTextFillItem(EntityTemplate);
        AddEntityFromTemplate();
    }
    w.ImageDraw2();
}

// Pointed-angle mode: the first click fixes the base, or takes a typed angle.
void pointAngle(DrawingWindowBase& w, const ToolEvent& e) {
    TCanvas& c = *w.image1->Canvas();
    if (!TextAngleBaseSet) {
        if (TypedPointPending) {
            EraseTextBox(c);
            TypedPointPending = TextByAngle = 0;
            PlaceAngle = float(-SnapNextX * Pi / 180);
            ToolStepCounter = 0;
            return;
        }
        PressPoint = TPoint{RoundPixel(NewEndX), RoundPixel(NewEndY)};
        TextAngleBaseSet = 1;
        return;
    }
    // The direction is kept; the box follows the pointer from its lower left.
    EraseTextBox(c);
    TextAngleBaseSet = TextByAngle = 0;
    LastPointer = TPoint{e.x, e.y};
    ToolStepCounter = 0;
}

void end(DrawingWindowBase& w) {
    EraseTextBox(*w.image1->Canvas());
    ToolBusyFlag = FirstPointTaken = 0;
    ToolMode = tmEditCommand;
    EditCommand = ecNone;
    TextAngleBaseSet = 0;
    SetStatusText(TextDlg && TextDlg->isVisible() ? "文字を入力し、「確定」または「閉じる」ボタンを押してください。" : "");
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) return;
    if (e.button == Qt::RightButton) return end(w);
    if (e.button != Qt::LeftButton) return;
    if (TextByAngle) pointAngle(w, e);
    else place(w, e);
}

}  // namespace

extern const ToolArm TextTool = {nullptr, move, release, nullptr, nullptr, nullptr};
