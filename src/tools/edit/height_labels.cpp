// Height labels to 3D: picked plan lines whose ends carry picked height
// labels (a number, or two separated by a comma, in metres) take the first
// height at that end; a second height gives a post up to it, and two second
// heights an upper line between the posts. Every label is read before any
// line changes; the run is one in-place edit.
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>
#include "calc/keisan.h"
#include "input/rightpress.h"
#include "platform/faults.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/edit/picked_edit.h"

namespace {

// The point a label stands for: its anchor moved by the character height
// down and along its direction.
struct Label {
    const TDrawEntity* text;
    float x, y;
};

Label labelOf(const TDrawEntity& t) {
    const long double a = t.Pattern * std::numbers::pi_v<long double> / 180, h = t.LineType * 12.0L / 96;
    return {&t, float(t.X1 + h * (std::cos(a) - std::sin(a))), float(t.Y1 - h * (std::sin(a) + std::cos(a)))};
}

// One number of a label from position `at`: up to a comma, a blank or the
// end, the first character always taken; a leading "." reads as "0.".
std::string numberText(const std::string& s, size_t& at) {
    if (at >= s.size()) return {};
    size_t end = at + 1;
    while (end < s.size() && s[end] != ',' && s[end] != ' ') ++end;
    std::string t = s.substr(at, end - at);
    at = end;
    if (t[0] == '.') t.insert(0, "0");
    else if (t.size() > 1 && t[0] == '-' && t[1] == '.') t.insert(1, "0");
    return t;
}

// A height in metres as the drawing keeps it: millimetres, upward negative.
float heightOf(const std::string& text) {
    const float h = float(-1000 * StrToFloat(text));
    if (!std::isfinite(h)) throw EConvertError(text);
    return h;
}

struct Heights {
    float first;
    std::optional<float> second;
};

Heights readLabel(const std::string& s) {
    size_t at = 0;
    Heights h{heightOf(numberText(s, at)), std::nullopt};
    if (at < s.size() && s[at] == ',') {
        ++at;
        h.second = heightOf(numberText(s, at));
    }
    return h;
}

bool sameSpot(float lineX, float lineY, const Label& l) {
    return std::nearbyint(lineX) == std::nearbyint(l.x) && std::nearbyint(lineY) == std::nearbyint(l.y);
}

// A label at one end of a line; a label at both ends of a zero-length line
// takes the start.
struct Match {
    TDrawEntity* line;
    const Label* label;
    bool start;
};

std::vector<Match> matchesOf(const std::vector<TDrawEntity*>& lines, const std::vector<Label>& labels) {
    std::vector<Match> out;
    for (TDrawEntity* l : lines)
        for (const Label& t : labels) {
            if (l->Group != t.text->Group || l->Layer != t.text->Layer) continue;
            if (sameSpot(l->X1, l->Y1, t)) out.push_back({l, &t, true});
            else if (sameSpot(l->X2, l->Y2, t)) out.push_back({l, &t, false});
        }
    return out;
}

// A vertical or upper line in the look of its line, of the edit's generation.
TDrawEntity partOf(const TDrawEntity& line, int32_t step, float x1, float y1, float z1, float x2, float y2, float z2) {
    TDrawEntity p = line;
    p.WorkMark = 0;
    p.SavedColour = 0;
    p.DrawState = -1;
    p.Step = step;
    p.X1 = x1, p.Y1 = y1, p.Z1 = z1, p.X2 = x2, p.Y2 = y2, p.Z2 = z2;
    return p;
}

}  // namespace

void HeightLabelsTo3D(DrawingWindowBase& w) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return;
    const std::vector<TDrawEntity*> picked = LivePickedEntities(d);
    std::vector<TDrawEntity*> lines;
    std::vector<Label> labels;
    for (TDrawEntity* e : picked) {
        if (e->Kind == ekLine) lines.push_back(e);
        else if (e->Kind == ekText) labels.push_back(labelOf(*e));
    }
    const std::vector<Match> matches = matchesOf(lines, labels);
    std::map<const Label*, Heights> read;
    try {
        for (const Match& m : matches)
            if (!read.count(m.label)) read.emplace(m.label, readLabel(m.label->text->Text));
    } catch (const EConvertError&) {
        // Nothing changes; the picks stay for another try.
        StatusWarning = 1;
        SetStatusText("数値入力エラー");
        return;
    }
    w.ImageErase();
    for (TDrawEntity* e : picked) DeselectEntity(*e);
    if (!matches.empty()) {
        TInPlaceEdit& edit = BeginInPlaceEdit(ecHeightsTo3D);
        std::vector<TDrawEntity*> changed;
        for (const Match& m : matches)
            if (changed.empty() || changed.back() != m.line) changed.push_back(m.line);
        KeepStatesBefore(edit, changed);
        std::vector<TDrawEntity> parts;
        for (size_t i = 0; i < matches.size();) {
            TDrawEntity& l = *matches[i].line;
            std::optional<float> startUp, endUp;
            for (; i < matches.size() && matches[i].line == &l; ++i) {
                const Heights& h = read.at(matches[i].label);
                if (matches[i].start) {
                    l.Z1 = h.first;
                    if (h.second) parts.push_back(partOf(l, edit.Generation, l.X1, l.Y1, l.Z1, l.X1, l.Y1, *h.second));
                    if (h.second) startUp = h.second;
                } else {
                    l.Z2 = h.first;
                    if (h.second) parts.push_back(partOf(l, edit.Generation, l.X2, l.Y2, *h.second, l.X2, l.Y2, l.Z2));
                    if (h.second) endUp = h.second;
                }
            }
            if (startUp && endUp) parts.push_back(partOf(l, edit.Generation, l.X1, l.Y1, *startUp, l.X2, l.Y2, *endUp));
        }
        for (const TDrawEntity& p : parts) AddRecord(p);
    }
    w.ImageDraw2();
}
