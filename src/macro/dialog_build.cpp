/*
 * Lays out a macro dialog from its block's lines without touching any widget. Add takes the lines
 * in order, skips them up to the opening one, joins a SELECT list that runs over lines and passes
 * each whole statement to item. There the keyword decides which pool the control comes from, and
 * the placing methods work out its position and end in finish, which stores it. The row count and
 * the right edge and gap of the previous item carry over from one statement to the next, so the
 * order of the lines decides the layout.
 */
#include "macro/dialog_build.h"
#include <charconv>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// Indexed by int(pool), so the order must follow the enum: Input 10, Output 5, Select 5 and so on.
// A new pool needs its entry here too.
constexpr int kPoolSize[] = {10, 5, 5, 10, 5, 10, 10};   // by DialogPool

bool has(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The caption in double quotes after the keyword, and the fields after it up
// to the ";" (the empty one before the first "," dropped).
struct Quoted {
    std::string caption;
    std::vector<std::string> fields;
};

// INPUT="Len",R,X,W=+30; gives the caption Len and the fields R, X and W=+30. The ";" is looked
// for only behind the closing quote, so a caption may hold "," and ";". Without the keyword or a
// quote everything stays empty.
Quoted quoted(const std::string& line, const char* keyword) {
    Quoted q;
    const size_t open = line.find('"', line.find(keyword));
    if (open == std::string::npos) return q;
    const size_t close = line.find('"', open + 1);
    q.caption = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    // An unclosed caption takes the rest of the line and leaves no fields.
    if (close == std::string::npos) return q;
    std::string rest = line.substr(close + 1);
    rest = rest.substr(0, rest.find(';'));
    q.fields = DialogFields(rest);
    if (!q.fields.empty() && q.fields.front().empty()) q.fields.erase(q.fields.begin());
    return q;
}

// The value of an option "W=..." among the fields, empty when there is none.
std::string option(const std::vector<std::string>& fields, const char* name) {
    // The first match wins. Names must be two characters long, as substr(2) cuts them off.
    for (const std::string& f : fields)
        if (startsWith(f, name)) return f.substr(2);
    return {};
}

// Looks anywhere in the field, while option() wants the name at the start.
bool isOption(const std::string& f, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (has(f, n)) return true;
    return false;
}

DialogControl control(DialogPool pool, int number, const std::string& caption) {
    DialogControl c;
    c.pool = pool;
    c.number = number;
    c.caption = caption;
    return c;
}

// A missing field reads as empty, so callers need not check the count first.
std::string field(const std::vector<std::string>& fields, size_t k) { return k < fields.size() ? fields[k] : ""; }

}  // namespace

// There is one field more than there are commas: "a,,b" gives a, an empty one and b, and an empty
// text gives a single empty field.
std::vector<std::string> DialogFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t at = 0;
    for (;;) {
        const size_t comma = text.find(',', at);
        fields.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) return fields;
        at = comma + 1;
    }
}

// "+30" and "-5" widen the designed width, any other value replaces it.
int DialogBuilder::widened(int designed, const std::string& width) {
    if (width.empty()) return designed;
    // From a designed 120, "+30" makes 150, "-5" makes 115 and "200" makes 200.
    return width[0] == '+' || width[0] == '-' ? designed + integer(width) : integer(width);
}

// The whole text must be a number that fits an int; an empty text or "12a" sets the layout's
// error. The result is then 0, so the building goes on to the end.
int DialogBuilder::integer(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars reads a "-" itself but refuses a "+".
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc() || end != last) {
        // Only the first bad number is reported; later ones leave the message alone.
        if (layout_.error.empty()) layout_.error = "'" + text + "' は有効な整数値ではありません。";
        return 0;
    }
    return value;
}

// Counts stored controls, so a number is used up only once finish has stored its control.
int DialogBuilder::taken(DialogPool pool) const {
    int n = 0;
    for (const DialogControl& c : layout_.controls) n += c.pool == pool;
    return n;
}

// An item that gave a gap keeps the next one on its own row.
int DialogBuilder::nextRow() {
    if (!prevGap_) ++layout_.rows;
    return layout_.rows;
}

// A box with its caption: the caption pushes the box right, W= widens or
// sets it, the previous item's gap moves both, the dialog only grows.
void DialogBuilder::placeCaptioned(DialogControl& c, int captionLeft, int boxLeft, int boxWidth,
                                   const std::string& width, int gap) {
    const int captionWidth = textWidth_(c.caption);
    // With the caption at 16 and 70 wide, a box meant for 80 moves to 16 + 70 + 5 = 91. Without a
    // caption the box starts where the caption would.
    if (c.caption.empty()) boxLeft = captionLeft;
    else if (captionLeft + captionWidth + 5 > boxLeft) boxLeft = captionLeft + captionWidth + 5;
    boxWidth = widened(boxWidth, width);
    if (prevGap_) {
        // A previous right edge of 200 with gap 10 and a caption at 16 shifts both by 194, so the
        // distance from caption to box stays.
        const int shift = prevRight_ + prevGapValue_ - captionLeft;
        captionLeft += shift;
        boxLeft += shift;
    }
    // Both are centred on the row's line: in row 1 the caption runs from 18 to 30 and the box from
    // 14 to 34, around 24.
    c.captionPlace = {captionLeft, 24 * layout_.rows - 6, captionWidth, 12};
    c.place = {boxLeft, 24 * layout_.rows - 10, boxWidth, 20};
    finish(c, gap);
}

// Sets only left and width; the caller must have set top and height before.
void DialogBuilder::placeSingle(DialogControl& c, int left, int width, int gap) {
    if (prevGap_) left = prevRight_ + prevGapValue_;
    c.place.left = left;
    c.place.width = width;
    finish(c, gap);
}

// Last step of every placed control. The control is moved into the layout, so callers must not
// read it afterwards.
void DialogBuilder::finish(DialogControl& c, int gap) {
    const int right = c.place.left + c.place.width;
    if (layout_.clientWidth < right + 15) layout_.clientWidth = right + 15;
    prevRight_ = right;
    // Without I= the gap is -1 and the next item opens a row; I=0 puts it directly against this
    // one.
    prevGap_ = gap >= 0;
    prevGapValue_ = gap;
    layout_.controls.push_back(std::move(c));
}

void DialogBuilder::Add(const std::string& line) {
    // Lines after the closing ")" are dropped, which lets BuildDialogLayout send one more without
    // harm.
    if (ended_) return;
    if (!started_) {
        started_ = has(line, "DIALOG(");
        return;
    }
    if (!pendingSelect_.empty()) {
        const bool continues = pendingSelect_.back() == ',' || (!line.empty() && line[0] == ',');
        // A ")" ends the dialog even when the list before it stops at a ",".
        if (continues && line != ")") {
            pendingSelect_ += line;
            layout_.script.push_back(line);
            // The held text is emptied before item runs, so the next line starts afresh.
            if (has(line, ";")) item(std::exchange(pendingSelect_, ""));
            return;
        }
        // This line does not belong to the list: the held SELECT is placed first, then the line is
        // treated like any other.
        item(std::exchange(pendingSelect_, ""));
    }
    if (line == ")") {
        // FindDialogBlock stops its search at this mark.
        layout_.script.push_back("enddialog");
        ended_ = true;
        return;
    }
    layout_.script.push_back(line);
    // A SELECT list without its ";" goes on over its continuation lines.
    if (has(line, "SELECT=") && has(line, "\"") && !has(line, "CHANGE") && !has(line, ";")) {
        pendingSelect_ = line;
        return;
    }
    item(line);
}

// The keywords are tested in turn and the first hit wins. A statement that matches none makes no
// control and stays only in the script.
void DialogBuilder::item(const std::string& line) {
    auto gapOf = [&](const std::vector<std::string>& fields) {
        for (const std::string& f : fields)
            if (startsWith(f, "I=")) return integer(f.substr(2));
        return -1;
    };
    // The next number counted from 1, or 0 when the pool is used up.
    auto free = [&](DialogPool pool) {
        const int n = taken(pool);
        return n < kPoolSize[int(pool)] ? n + 1 : 0;
    };
    auto ignored = [&] {
        prevGap_ = false;
    };
    // The next control of the pool with its row counted and its variable bound;
    // none when the pool is used up.
    Quoted q;
    auto take = [&](const char* keyword, DialogPool pool, const char* binding) -> std::optional<DialogControl> {
        q = quoted(line, keyword);
        // Counted before the pool is checked, so a control that finds no place still takes its
        // row.
        nextRow();
        const int n = free(pool);
        if (!n) {
            ignored();
            return std::nullopt;
        }
        if (binding) layout_.bindings.push_back({field(q.fields, 0), binding + std::to_string(n), ""});
        return control(pool, n, q.caption);
    };
    if (has(line, "TITLE=")) {
        // In "TITLE=abc;" the ";" stands at 9, so three characters from 6 on are taken. Row and
        // gap stay as they are.
        layout_.title = line.size() > 6 ? line.substr(6, line.find(';') == std::string::npos ? std::string::npos
                                                                                              : line.find(';') - 6)
                                        : "";
        return;
    }
    if (has(line, "SPACE;")) {
        // The next item adds its own row to this one, which leaves an empty row between.
        ++layout_.rows;
        prevGap_ = false;
        return;
    }
    if (has(line, "TEXT=")) {
        auto got = take("TEXT=", DialogPool::Text, nullptr);
        if (!got) return;
        DialogControl& c = *got;
        const int n = c.number;
        c.place = {n == 1 || n == 2 || n == 4 ? 16 : 15, 24 * layout_.rows - 6, 0, 12};
        placeSingle(c, c.place.left, textWidth_(q.caption), gapOf(q.fields));
        return;
    }
    // The quotes tell a control's OUTPUT="..." from the OUTPUT=NAME; line of a button's block.
    const bool quote = has(line, "\"");
    if (quote && has(line, "INPUT=")) {
        // Does not go through take, because the type comes before the name and the variable is
        // bound even without a free box.
        q = quoted(line, "INPUT=");
        nextRow();
        const std::string type = field(q.fields, 0), name = field(q.fields, 1);
        const std::string third = field(q.fields, 2);
        const std::string value = q.fields.size() > 2 && !startsWith(third, "W=") && !startsWith(third, "I=") ? third : "";
        const int n = free(DialogPool::Input);
        // INPUT="Len",R,X,5; binds X as "R,edit1" with value 5; with the pool used up the kind is
        // just "R".
        layout_.bindings.push_back({name, n ? type + ",edit" + std::to_string(n) : type, value});
        if (!n) return ignored();
        DialogControl c = control(DialogPool::Input, n, q.caption);
        c.items = {value};
        placeCaptioned(c, n == 1 || n == 2 || n == 4 ? 16 : 15, n == 4 ? 80 : 79, 120, option(q.fields, "W="),
                       gapOf(q.fields));
        return;
    }
    if (quote && has(line, "OUTPUT=")) {
        auto got = take("OUTPUT=", DialogPool::Output, nullptr);
        if (!got) return;
        DialogControl& c = *got;
        placeCaptioned(c, 16, 80, 120, option(q.fields, "W="), gapOf(q.fields));
        return;
    }
    if (quote && has(line, "SELECT=") && !has(line, "CHANGE")) {
        auto got = take("SELECT=", DialogPool::Select, "S,select");
        if (!got) return;
        DialogControl& c = *got;
        c.items = DialogListItems(q.fields, 2);
        // A missing number counts as a bad integer and sets the error.
        c.itemIndex = integer(field(q.fields, 1));
        c.block = option(q.fields, "A=");
        placeCaptioned(c, 16, 80, 135, option(q.fields, "W="), gapOf(q.fields));
        return;
    }
    if (quote && has(line, "CHECK=")) {
        auto got = take("CHECK=", DialogPool::Check, "I,check");
        if (!got) return;
        DialogControl& c = *got;
        const std::string state = field(q.fields, 1);
        c.checked = state == "1" ? 1 : state == "0" ? 0 : -1;
        c.place = {18, 24 * layout_.rows - 10, 97, 17};
        placeSingle(c, 18, 97, gapOf(q.fields));
        return;
    }
    if (quote && has(line, "RADIO=")) {
        auto got = take("RADIO=", DialogPool::Radio, "I,radio");
        if (!got) return;
        DialogControl& c = *got;
        c.itemIndex = integer(field(q.fields, 1));
        // The entries end at the first option, whereas a SELECT list skips options and reads on.
        for (size_t k = 2; k < q.fields.size() && !isOption(q.fields[k], {"W=", "C=", "I="}); ++k)
            c.items.push_back(q.fields[k]);
        if (const std::string cols = option(q.fields, "C="); !cols.empty()) c.columns = integer(cols);
        const int count = int(c.items.size());
        c.place = {16, 24 * layout_.rows, 185, 24 * count};
        placeSingle(c, 16, widened(185, option(q.fields, "W=")), gapOf(q.fields));
        // Three entries in row 2 fill 48 to 120 and raise the row count to 5, so the next item in
        // a new row lies below the group.
        layout_.rows += count;
        return;
    }
    if (quote && has(line, "BUTTON=")) {
        auto got = take("BUTTON=", DialogPool::Button, nullptr);
        if (!got) return;
        DialogControl& c = *got;
        c.block = field(q.fields, 0);
        c.place = {16, 24 * layout_.rows - 10, 75, 20};
        placeSingle(c, 16, widened(75, option(q.fields, "W=")), gapOf(q.fields));
        return;
    }
}

// Empty entries inside the list are kept; just a last one is removed.
std::vector<std::string> DialogListItems(const std::vector<std::string>& fields, size_t from) {
    std::vector<std::string> items;
    for (size_t k = from; k < fields.size(); ++k)
        if (!isOption(fields[k], {"W=", "I=", "A="})) items.push_back(fields[k]);
    // A list cut off after its "," ends without an empty entry.
    if (!items.empty() && items.back().empty()) items.pop_back();
    return items;
}

DialogLayout BuildDialogLayout(const std::vector<std::string>& lines, const DialogTextWidth& textWidth) {
    DialogBuilder builder(textWidth);
    for (const std::string& line : lines) builder.Add(line);
    // Closes a block that lacks its ")" and places a SELECT still held back.
    builder.Add(")");
    return builder.Layout();
}
