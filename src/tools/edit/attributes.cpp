// The attribute commands' right click: change attributes writes the changes
// the palettes and dialogs have recorded into the selection; apply current
// attributes gives the selection the drawing's current settings. Each is one
// undo step that keeps the whole states of the records it changes, fill
// pictures included. Then the centre line's start, which acts at this place
// of the release too.
#include <QComboBox>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <unordered_set>
#include <vector>
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "state/colour_settings.h"
#include "state/attribute_changes.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/attribute_changes.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "state/forms.h"
#include "state/palette_settings.h"
#include "platform/faults.h"
#include "platform/speedbutton.h"
#include "render/patterns.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "state/text_settings.h"
#include "state/keystate.h"
#include "state/drawingwindow.h"
#include "state/undostate.h"

namespace {

// An own colour of this value marks an entity without a pen; the line commands pass it by and its
// fill is changed instead.
constexpr TColor NoColour = 0x1FFFFFFF;
// Kinds below it take pen and plain fill colours; Change::pictures treats kinds above it as faces.
constexpr uint8_t FirstFaceKind = 30;

// While an entity is selected its own colour waits in SavedColour. Both commands copy it back to
// Colour at the end, so a value put into Colour of a selected entity would be lost.
void setOwnColour(TDrawEntity& e, TColor c) {
    if (IsSelected(e)) e.SavedColour = c;
    else e.Colour = c;
}
// A text's PolyIndex packs three things: the sign says vertical, the remainder by 16 is the
// background mode, the rest is the fill colour. -35 is a vertical text with mode 3 and fill 2.
int32_t backgroundMode(const TDrawEntity& e) { return std::abs(e.PolyIndex) % 16; }
bool textWithBackground(const TDrawEntity& e) {
    return e.Kind == ekText && e.DrawMode != 0 && backgroundMode(e) != 0;
}
int32_t withBackgroundMode(int32_t polyIndex, int32_t mode) {
    // Replaces the mode and keeps colour and sign: -35 with mode 5 becomes -(32 + 5) = -37.
    const int32_t v = std::abs(polyIndex) / 16 * 16 + mode;
    return polyIndex < 0 ? -v : v;
}
// The brush patterns of the palette as the fills' style codes.
bool styleOfPattern(int32_t pattern, int32_t& style) {
    static const int32_t codes[] = {1, 2, 7, 8, 4, 3, 5, 6};
    // An index outside the palette leaves style untouched, so callers must look at the result.
    if (pattern < 0 || pattern > 7) return false;
    style = codes[pattern];
    return true;
}

// The selected live entities of drawing d, in list order.
std::vector<TDrawEntity*> selection(uint8_t d) {
    // Gathered in full before anything changes, because the commands rewrite Step and the colours,
    // on which the tests for live and selected may depend. The result points into the drawing's
    // list and holds no copies.
    std::vector<TDrawEntity*> out;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (IsSelected(e) && EntityLive(e.Step, d)) out.push_back(&e);
    return out;
}

// The values typed into boxes, read before anything changes.
struct Typed {
    long double angle = 0;
    // Tells an empty box from a typed 0. Both give the untiled size mode, but a typed 0 is also
    // written to TileSize.
    bool sizeGiven = false;
    long double size = 0;
};
// The box may hold an expression. An exception from here is caught in changeAttributes before
// anything has been written.
long double numberIn(const std::string& text) { return StrToFloat(CalculateExpression(text)); }

void reset(DrawingWindowBase& w, const ToolEvent& ev) {
    w.ImageErase();
    PressPoint = LastPointer = TPoint{ev.x, ev.y};
    ToolBusyFlag = FirstPointTaken = SelectionDone = EditPicked = 0;
    // A confirmation of nothing arms no undo of the command's own.
    CommandUndoDone = 1;
}

// A filled text is drawn in the colour its picture item keeps: a gradation's
// in TileSize, a picture's in X1, never the one in the other's field.
template <class Keep> void PenOfTextPicture(uint8_t d, int32_t id, int32_t mode, TColor c, Keep keep) {
    // The keep callback runs ahead of the write, so the state it saves still has the old colour.
    // Every live item with this id is changed, not just the first.
    auto put = [&](auto& i) {
        if (!EntityLive(i.Step, d) || i.PictureId != id) return;
        keep(i);
        if (mode >= 3) i.TileSize = int32_t(c);
        else i.X1 = float(c);
    };
    // Mode 2 is the metafile background; gradations are kept among the bitmaps, so modes 1 and 3
    // upward share the other list.
    if (mode == 2)
        for (TMetafileItem& m : MetafilesOf(DrawingMetafiles[d])) put(m);
    else
        for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) put(b);
}

// ---- change attributes -------------------------------------------------------

class Change {
public:
    // One object serves the whole selection, since kept has to span all its entities.
    Change(uint8_t d, TInPlaceEdit& edit, const Typed& typed) : d(d), edit(edit), typed(typed) {}
    void apply(TDrawEntity& e);

private:
    const uint8_t d;
    TInPlaceEdit& edit;
    const Typed& typed;
    // Picture items already saved in this undo step. Two texts can share one picture id; saving
    // the item again at the second would record the already changed state as the old one.
    std::unordered_set<const void*> kept;

    template <typename Item> bool live(const Item& i) const { return EntityLive(i.Step, d); }
    template <typename Item> void keep(Item& i) {
        if (kept.insert(&i).second) KeepStateBefore(edit, i);
    }
    template <typename Item> void sizeRule(Item& i) {
        // Mode 1 without a usable size, mode 2 with one. The size is kept in hundredths: 2.5 is
        // stored as 250.
        i.TileMode = !typed.sizeGiven || typed.size == 0 ? 1 : 2;
        if (typed.sizeGiven) i.TileSize = int32_t(std::nearbyint(typed.size * 100));
    }
    // Every tiled item of `items` linked to id: the picture loaded for the
    // change, when one was, and the size.
    template <class Items, class Put> bool newPicture(Items&& items, int32_t id, Put put) {
        bool any = false;
        for (auto& i : items) {
            // Items with TileMode 0 are not tiled fills and are passed over even when the id
            // matches.
            if (!live(i) || i.TileMode == 0 || i.PictureId != id) continue;
            // Saving has to precede the new Step, or undo would restore the new generation.
            keep(i);
            i.Step = edit.Generation;
            put(i);
            sizeRule(i);
            any = true;
        }
        return any;
    }
    // With no picture loaded in the dialog the old one stays and just the size rule takes effect.
    bool newBitmap(int32_t id) {
        return newPicture(BitmapsOf(DrawingBitmaps[d]), id, [](TBitmapItem& b) {
            if (PatternDialogPictureLoaded) b.Bitmap = PatternDialogBitmap;
        });
    }
    bool newMetafile(int32_t id) {
        return newPicture(MetafilesOf(DrawingMetafiles[d]), id, [](TMetafileItem& m) {
            if (PatternDialogPictureLoaded) m.Metafile = PatternDialogMetafile;
        });
    }
    bool textGradation(int32_t id);
    void penOfTextPicture(int32_t id, int32_t mode, TColor c);
    void pictures(TDrawEntity& e, TColor own);
    void text(TDrawEntity& e);
};

// The gradation's colours go into the coordinate fields as floats, which hold whole numbers
// exactly up to 2^24 and so keep a 24-bit colour intact. The result says whether any item was
// found.
bool Change::textGradation(int32_t id) {
    bool any = false;
    for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) {
        if (!live(b) || b.PictureId != id) continue;
        keep(b);
        b.Step = edit.Generation;
        b.X1 = float(GradStartColor), b.Y1 = float(GradMidColor), b.X2 = float(GradEndColor);
        b.Y2 = float(GradationAngle);
        b.Shape = GradBarPosition;
        any = true;
    }
    return any;
}

void Change::penOfTextPicture(int32_t id, int32_t mode, TColor c) {
    PenOfTextPicture(d, id, mode, c, [this](auto& i) {
        keep(i);
        i.Step = edit.Generation;
    });
}

// Picture fills and gradations: the first rule that applies.
void Change::pictures(TDrawEntity& e, TColor own) {
    // Faces link to their picture through FillColour, texts through their own colour. The codes
    // differ by one: on a face style 0 is a bitmap, 1 a metafile and 2 upward a gradation; on a
    // text the modes are 1, 2 and 3 upward. Gradation kind 1 is thus style 3 on a face and mode 4
    // on a text.
    const bool face = e.Kind > FirstFaceKind, text = e.Kind == ekText && e.DrawMode != 0;
    const int32_t mode = backgroundMode(e);
    if (GradationChangePending && face && e.BrushStyle >= 2) {
        // A gradation face has no pen or line type of its own, so those fields carry its colours,
        // bar position and angle.
        setOwnColour(e, GradEndColor);
        e.LineType = int32_t(GradMidColor);
        e.FillColour = int32_t(GradStartColor);
        e.Width = GradBarPosition;
        e.Pattern = GradationAngle;
        e.BrushStyle = uint16_t(GradationKind + 2);
    } else if (GradationChangePending && text && mode >= 3) {
        // The mode changes only if a picture item took the gradation; otherwise the text would
        // claim a gradation that no item describes.
        if (textGradation(int32_t(own))) e.PolyIndex = withBackgroundMode(e.PolyIndex, GradationKind + 3);
    } else if (BitmapFillChangePending && face && e.BrushStyle == 0) {
        newBitmap(e.FillColour);
    } else if (BitmapFillChangePending && text && mode == 1) {
        newBitmap(int32_t(own));
    } else if (MetafileFillChangePending && face && e.BrushStyle == 1) {
        newMetafile(e.FillColour);
    } else if (MetafileFillChangePending && text && mode == 2) {
        newMetafile(int32_t(own));
    }
}

// The order matters: the outline step replaces PolyIndex whole, the vertical step then sets its
// sign, and the size steps read that sign.
void Change::text(TDrawEntity& e) {
    if (TextFontChanged) e.Width = TextFontIndex;
    // The outline the text dialog confirmed; other tools write the template in between.
    if (TextOutlineChanged) e.DrawMode = TextOutlineCode, e.PolyIndex = TextFillWord;
    // Zero has no sign, so a text without a fill word becomes -1 to count as vertical.
    if (TextVerticalChanged) e.PolyIndex = e.PolyIndex == 0 ? -1 : -std::abs(e.PolyIndex);
    if (TextContentChanged) e.Text = AllocPChar(TextJoinBuffer);
    // Sizes are converted from the group's scale to the drawing's: at scale 100 with a group scale
    // of 50, a size of 3.5 is stored as 7. apply has already moved the entity, so it is the new
    // group's scale that counts.
    const long double k = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    auto scaled = [k](long double v) { return int32_t(std::nearbyint(CheckedFloat(k * v))); };
    if (TextSizeChanged) e.LineType = scaled(FSize), e.FillColour = scaled(FWSize);
    // In vertical text the two sizes change places, and a width size of 0 lets FSize stand in for
    // it.
    if (e.PolyIndex < 0) {
        if (TextHeightKeyed) e.LineType = scaled(FWSize != 0 ? FWSize : FSize);
        if (TextWidthKeyed) e.FillColour = scaled(FSize);
    } else {
        if (TextHeightKeyed) e.LineType = scaled(FSize);
        if (TextWidthKeyed) e.FillColour = scaled(FWSize);
    }
    if (TextItalicChanged || TextUnderlineChanged || TextStrikeOutChanged || TextBoldChanged) {
        // Each style has a hex digit to itself, so italic and bold together are 0x1001.
        e.BrushStyle = 0;
        if (TextItalic && TextItalicChanged) e.BrushStyle += 0x1000;
        if (TextUnderline && TextUnderlineChanged) e.BrushStyle += 0x100;
        if (TextStrikeOut && TextStrikeOutChanged) e.BrushStyle += 0x10;
        if (TextBold && TextBoldChanged) e.BrushStyle += 1;
    }
    // Stored in whole degrees with the sign turned: a PlaceAngle of pi / 2 becomes -90.
    if (TextDirectionChanged) e.Pattern = -int32_t(std::nearbyint(PlaceAngle * 180 / std::numbers::pi));
}

// Writes every recorded change into one entity whose old state the caller has already kept. The
// own colour is read first because later steps need it both as a colour and as a picture id, and
// the entity leaves with its colour restored and its selection fields cleared.
void Change::apply(TDrawEntity& e) {
    const bool isText = e.Kind == ekText;
    TColor own = OwnColour(e);
    e.Step = edit.Generation;
    // Panels count from 1 and 0 means none was clicked, so panel 1 is group 0.
    if (ClickedGroupPanel > 0) e.Group = uint8_t(ClickedGroupPanel - 1);
    if (ClickedLayerPanel > 0) e.Layer = uint8_t(ClickedLayerPanel - 1);
    // The colours were recorded per entity, by address. One without an entry keeps its colour even
    // while a line colour change is pending.
    if (const auto pen = PendingLineColours.find(&e);
        LineColourChangePending && pen != PendingLineColours.end() && e.Kind < FirstFaceKind && own != NoColour) {
        // Such a text's own colour is the id of its picture, so the pen goes to the picture item.
        // Writing it into the entity would cut the link, and pictures below would no longer find
        // the item.
        if (textWithBackground(e)) penOfTextPicture(int32_t(own), backgroundMode(e), pen->second);
        else setOwnColour(e, own = pen->second);
    }
    e.DrawState = -1;
    if (AttrLineType > 0 && !isText && e.Kind != ekDimension && own != NoColour) e.LineType = AttrLineType;
    if ((PatternBackMode == 1 || PatternBackMode == 2) && e.DrawMode < 8)
        e.DrawMode = ToumeiWith(uint8_t(e.DrawMode), ToumeiFlag::P, PatternBackMode == 2);
    if (AttrLineWidth > 0) {
        if (!isText && own != NoColour) e.Width = uint8_t(AttrLineWidth);
        int32_t code = 0;
        if (isText) {
            // The outline word is 16 * style + width: brush pattern 2 has style 7, so with width 3
            // it becomes 115. An unknown pattern leaves the word alone.
            if (styleOfPattern(BrushPattern, code)) e.DrawMode = uint16_t(16 * code + AttrLineWidth);
            if (e.PolyIndex == 0) e.PolyIndex = int32_t(BrushColour);
            else if (e.PolyIndex == -1) e.PolyIndex = -int32_t(BrushColour);
        }
    }
    if (FillPatternIndex > 0) {
        // Indexes 1 to 9 are plain styles and clear the pattern picture; 11 to 30 choose pictures
        // 1 to 20. Index 10 does nothing to a non-text entity.
        if (!isText && FillPatternIndex <= 9) e.Pattern = 0, e.BrushStyle = uint16_t(FillPatternIndex);
        else if (!isText && FillPatternIndex >= 11 && FillPatternIndex <= 30) e.Pattern = FillPatternIndex - 10;
        else if (isText && e.DrawMode != 0 && e.PolyIndex != 0)
            e.DrawMode = uint16_t(16 * FillPatternIndex + e.DrawMode % 16);
    }
    // Lines and arcs have an area to fill only when PolyIndex is not 0; all other kinds pass.
    const bool edge = (e.Kind != ekLine && e.Kind != ekArc) || e.PolyIndex != 0;
    if (FillColourChangePending && e.Kind < FirstFaceKind && edge) {
        if (!isText && own == NoColour && !(e.BrushStyle == 2 && e.Pattern == 0)) e.FillColour = int32_t(BrushColourAlt);
        else if (isText && e.DrawMode != 0 && e.PolyIndex != 0) {
            const auto fill = PendingFillColours.find(&e);
            // Rebuilds the fill word round the old mode: colour 255 with mode 2 gives 255 * 16 + 2
            // = 4082. A text without a recorded colour gets 0.
            const int32_t v = (fill == PendingFillColours.end() ? 0 : int32_t(fill->second)) * 16 + backgroundMode(e);
            e.PolyIndex = e.PolyIndex < 0 ? -v : v;
        }
    }
    // For a text with a background, own is still the picture id here, since the pen step above
    // updates it just for the other entities.
    pictures(e, own);
    if (TextByAngle) {
        PlaceAngle = float(typed.angle);
        if (isText) e.Pattern = int32_t(std::nearbyint(typed.angle));
    }
    if (isText) text(e);
    // Moves the own colour back from the selection's field; clearing SavedColour first would lose
    // it.
    e.Colour = OwnColour(e);
    e.SavedColour = 0;
    e.WorkMark = 0;
}

void clearPendingChanges() { ClearPendingAttributes(); }

// The property palette shows the current settings again.
void showCurrentSettings() {
    // The hook may be unset, and it returns false when there is no palette to refresh.
    if (!Forms.showPenInPalette || !Forms.showPenInPalette()) return;
    if (FillPatternImage >= 1 && FillPatternImage <= 20) PatternBrush(FillPatternImage, BrushColour);
}

ReleaseFlow changeAttributes(DrawingWindowBase& w, const ToolEvent& ev) {
    Typed typed;
    try {
        // The boxes are read before reset, because a bad number has to leave the selection and the
        // recorded changes as they are.
        if (TextByAngle) {
            const std::string angle = w.Edit1->currentText().toStdString();
            typed.angle = angle.empty() ? 0 : TypedTextAngle(numberIn(angle));
        }
        // The size matters to picture fills alone, so a bad text in that box can't stop any other
        // change.
        if ((BitmapFillChangePending || MetafileFillChangePending) && !PatternSizeText.empty()) {
            typed.size = numberIn(PatternSizeText);
            typed.sizeGiven = true;
        }
    } catch (const std::exception&) {
        // Nothing changes; the changes stay for the next right click.
        StatusWarning = 1;
        SetStatusText("数値入力エラー");
        return ReleaseFlow::End;
    }
    reset(w, ev);
    if (Forms.raiseAttributeButton) Forms.raiseAttributeButton();
    const uint8_t d = CurrentDrawing;
    const std::vector<TDrawEntity*> chosen = selection(d);
    // With an empty selection no undo step is opened, and CommandUndoDone stays 1 as reset left
    // it.
    if (!chosen.empty()) {
        TInPlaceEdit& edit = BeginInPlaceEdit(ecChangeAttributes);
        CommandUndoDone = 0;
        // The entities' whole states go in before the first write; picture items follow one by one
        // as they are reached.
        KeepStatesBefore(edit, chosen);
        Change change(d, edit, typed);
        for (TDrawEntity* e : chosen) change.apply(*e);
    }
    // Comes after the loop, which reads these records, and runs for an empty selection too, so old
    // changes don't leak into the next use.
    clearPendingChanges();
    showCurrentSettings();
    w.ImageDraw2();
    SetStatusText("属性変更する要素を選択してください。");
    return ReleaseFlow::End;
}

// ---- apply current attributes -------------------------------------------------

void applyCurrent(TInPlaceEdit& edit, uint8_t d, TDrawEntity& e) {
    e.DrawState = -1;
    // Auxiliary lines keep their group, layer, generation and colour; just their DrawState is
    // reset.
    const bool auxiliary = IsAuxiliaryLine(e);
    if (!auxiliary) {
        e.Group = CurrentGroup;
        e.Layer = CurrentLayer;
        e.Step = edit.Generation;
    }
    // Faces take the group, layer and generation but none of the pen and fill settings.
    if (e.Kind >= FirstFaceKind) return;
    TColor own = OwnColour(e);
    const bool plain = e.Kind != ekText && e.Kind != ekDimension && !auxiliary;
    if (plain && own != NoColour) {
        // The setting counts from 0 and the stored type from 1, so 6 becomes 7; larger settings
        // leave the type alone.
        if (LineStyle <= 6) e.LineType = LineStyle + 1;
        e.Width = uint8_t(PenWidth);
        // Has to follow the line type step: a point keeps its kind in the same field, and the line
        // type would otherwise overwrite it.
        if (e.Kind == ekPoint) e.LineType = PointKind;
    } else if (plain) {
        // Without a pen colour the entity is a plain fill, so it takes the brush. Lines and arcs
        // again need a PolyIndex other than 0.
        if ((e.Kind != ekLine && e.Kind != ekArc) || e.PolyIndex != 0) e.FillColour = int32_t(BrushColour);
        e.DrawMode = Toumei;
        if (e.Kind != ekEllipticalArc) {
            e.Pattern = FillPatternImage;
            int32_t style = 0;
            // The hatch style counts only when no pattern picture is chosen.
            if (FillPatternImage == 0 && styleOfPattern(BrushPattern, style)) e.BrushStyle = uint16_t(style);
        }
    }
    if (e.Kind == ekText && e.DrawMode != 0 && backgroundMode(e) != 0) {
        PenOfTextPicture(d, int32_t(own), backgroundMode(e), PenColour, [&](auto& i) { KeepStateBefore(edit, i); });
    } else if (own != NoColour && !auxiliary) {
        // Texts without a background and dimensions come here too, though they skip the line and
        // fill settings above.
        setOwnColour(e, PenColour);
    }
}

ReleaseFlow applyCurrentAttributes(DrawingWindowBase& w, const ToolEvent& ev) {
    reset(w, ev);
    const uint8_t d = CurrentDrawing;
    const std::vector<TDrawEntity*> chosen = selection(d);
    if (!chosen.empty()) {
        TInPlaceEdit& edit = BeginInPlaceEdit(ecApplyAttributes);
        CommandUndoDone = 0;
        KeepStatesBefore(edit, chosen);
        for (TDrawEntity* e : chosen) {
            applyCurrent(edit, d, *e);
            // As in Change::apply, the colour returns to its normal field before the saved one is
            // cleared.
            e->Colour = OwnColour(*e);
            e->SavedColour = 0;
        }
    }
    w.ImageDraw2();
    SetStatusText("現属性に変更する要素を選択してください。");
    return ReleaseFlow::End;
}

}  // namespace

ReleaseFlow ReleaseAttributeCommands(DrawingWindowBase& w, const ToolEvent& ev) {
    // A right click that still belongs to a pending selection click is not a confirmation.
    const bool confirms = ev.button == Qt::RightButton && !SelectionClickPending && ClickState != 10;
    const uint8_t d = CurrentDrawing;
    // Drawings count from 1; the range is tested ahead of the array access, and a drawing without
    // an entity list has nothing to change.
    if (confirms && d >= 1 && d <= MaxDrawings && DrawingEntities[d]) {
        if (EditCommand == ecChangeAttributes) return changeAttributes(w, ev);
        if (EditCommand == ecApplyAttributes) return applyCurrentAttributes(w, ev);
    }
    // Reached by every release that confirms neither command, other buttons and other commands
    // included.
    return ReleaseCentreLineStart(w, ev);
}
