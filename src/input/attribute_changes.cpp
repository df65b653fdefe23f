/*
 * Collects the changes the change-attributes command is to make and keeps the status prompt in
 * step with them. Palette writers go through MarkPendingChange, which filters the picked entities,
 * while dialogs set a marker through MarkDialogChange without looking at them. Both name their
 * slot through NameChangedAttribute, and the prompt is built from those slot names.
 */
#include "input/attribute_changes.h"
#include <string>
#include "state/attribute_changes.h"
#include "state/mainwindow.h"
#include "state/text_settings.h"

void ShowPendingAttrPrompt() {
    std::string names;
    // With slots 2 and 5 named, the prompt begins "線色,塗色"; empty slots leave no stray comma.
    for (const std::string& n : ChangeAttrNames)
        if (!n.empty()) names += (names.empty() ? "" : ",") + n;
    SetStatusText(names + "を変更します。 確定:画面右ｸﾘｯｸ");
}

void NameChangedAttribute(int slot, const char* name) {
    ChangeAttrNames[slot] = name;
    ShowPendingAttrPrompt();
}

void ClearPendingAttributes() {
    TextFontChanged = TextOutlineChanged = TextVerticalChanged = TextContentChanged = TextSizeChanged = 0;
    TextHeightKeyed = TextWidthKeyed = TextItalicChanged = TextUnderlineChanged = TextStrikeOutChanged = 0;
    TextBoldChanged = TextDirectionChanged = 0;
    GradationChangePending = BitmapFillChangePending = MetafileFillChangePending = PatternDialogPictureLoaded = 0;
    FillColourChangePending = LineColourChangePending = 0;
    FillPatternIndex = AttrLineType = AttrLineWidth = 0;
    PatternBackMode = ClickedGroupPanel = ClickedLayerPanel = 0;
    for (std::string& n : ChangeAttrNames) n.clear();
    // The colour maps are keyed by entity address, so an entry must not outlive its entity.
    PendingLineColours.clear();
    PendingFillColours.clear();
}

bool MarkDialogChange(int slot, const char* name, uint8_t& marker) {
    if (EditCommand != 23) return false;
    marker = 1;
    NameChangedAttribute(slot, name);
    return true;
}

void WithdrawDialogChange(int slot, uint8_t& marker) {
    marker = 0;
    ChangeAttrNames[slot].clear();
    // One name still pending keeps the confirmation prompt; the text asks for a selection again
    // only when every slot is empty.
    for (const std::string& n : ChangeAttrNames)
        if (!n.empty()) return ShowPendingAttrPrompt();
    SetStatusText("属性変更する要素を選択してください。");
}

namespace {
bool hasLineColour(const TDrawEntity& e) { return e.SavedColour != NoLineColour; }
}  // namespace

// One value serves all accepted entities; with none accepted, AttrLineType keeps its former value.
bool MarkLineTypeChange(int32_t code) {
    return MarkPendingChange(
        3, "線種", [](const TDrawEntity& e) { return e.Kind != ekText && e.Kind != ekDimension && hasLineColour(e); },
        [code](TDrawEntity&) { AttrLineType = code; });
}

bool MarkLineWidthChange(int32_t width) {
    return MarkPendingChange(4, "線幅", [](const TDrawEntity&) { return true; },
                             [width](TDrawEntity&) { AttrLineWidth = width; });
}

bool MarkLineColourChange(TColor c) {
    return MarkPendingChange(
        2, "線色", [](const TDrawEntity& e) { return e.Kind < 30 && hasLineColour(e); },
        [c](TDrawEntity& e) {
            LineColourChangePending = 1;
            PendingLineColours[&e] = c;
        });
}

bool MarkFillColourChange(TColor c) {
    // Set even when no entity is accepted or another command is active, since it precedes the
    // tests in MarkPendingChange.
    BrushColourAlt = c;
    return MarkPendingChange(
        5, "塗色", [](const TDrawEntity& e) { return e.BrushStyle != 2 || e.Pattern != 0 || e.Kind == ekText; },
        [c](TDrawEntity& e) {
            FillColourChangePending = 1;
            PendingFillColours[&e] = c;
        });
}
