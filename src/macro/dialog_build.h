// The layout of a macro's DIALOG( block: each line in, the controls it takes
// from the dialog's pools with their places, captions, items and variable
// bindings out. No widgets here, so the form applies the result as it is.
#pragma once
#include <functional>
#include <string>
#include <vector>

enum class DialogPool { Input, Output, Select, Check, Radio, Button, Text };

struct DialogRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const DialogRect&) const = default;
};

struct DialogControl {
    DialogPool pool = DialogPool::Text;
    int number = 0;                   // 1.. within its pool: Edit3 is 3
    std::string caption;              // the label's, the box's or the group's text
    DialogRect place;                 // the box, button, check box, group or text
    DialogRect captionPlace;          // INPUT, OUTPUT and SELECT: the caption label
    std::vector<std::string> items;   // select entries, radio buttons
    int itemIndex = -1;               // the entry or button chosen at first
    int columns = 1;                  // radio group
    int checked = -1;                 // check box: 1, 0, or -1 for left empty
    std::string block;                // button or select box: the script block's name
};

// A variable an item makes, with its control's name in its kind: "R,edit3".
struct DialogBinding {
    std::string name, kind, value;
};

struct DialogLayout {
    std::string title = "ﾀﾞｲｱﾛｸﾞ";
    int rows = 0;
    int clientWidth = 264;
    std::vector<DialogControl> controls;
    std::vector<DialogBinding> bindings;
    std::vector<std::string> script;   // the block's lines after "DIALOG(", ")" as "enddialog"
    std::string error;                 // a number that is no integer: the dialog is not made

    int ClientHeight() const { return 24 * (rows + 1) - 5; }
};

// Width in pixels of a caption in the dialog's font.
using DialogTextWidth = std::function<int(const std::string&)>;

class DialogBuilder {
public:
    explicit DialogBuilder(DialogTextWidth textWidth) : textWidth_(std::move(textWidth)) {}
    // One line of the block; the "DIALOG(" line and the closing ")" included.
    void Add(const std::string& line);
    const DialogLayout& Layout() const { return layout_; }

private:
    void item(const std::string& statement);
    int taken(DialogPool pool) const;
    int nextRow();
    void placeCaptioned(DialogControl& c, int captionLeft, int boxLeft, int boxWidth, const std::string& width, int gap);
    void placeSingle(DialogControl& c, int left, int width, int gap);
    void finish(DialogControl& c, int gap);
    int integer(const std::string& text);
    int widened(int designed, const std::string& width);

    DialogTextWidth textWidth_;
    DialogLayout layout_;
    bool started_ = false, ended_ = false;
    bool prevGap_ = false;
    int prevGapValue_ = 0, prevRight_ = 0;
    std::string pendingSelect_;   // a SELECT list running over lines
};

// The fields of a text between its ","s.
std::vector<std::string> DialogFields(const std::string& text);
// The list entries of a SELECT item or CHANGE statement from field `from` on,
// its W=, I= and A= options left out wherever they stand.
std::vector<std::string> DialogListItems(const std::vector<std::string>& fields, size_t from);

// The whole block at once.
DialogLayout BuildDialogLayout(const std::vector<std::string>& lines, const DialogTextWidth& textWidth);
