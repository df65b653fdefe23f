/*
 * Looks up a named block in the dialog's script and either reads it as plain text or runs it.
 * FindDialogBlock gives the line range that ScanButtonBlock and RunDialogBlock work on, and both
 * do nothing when no block was found. During a run each CHANGE statement is parsed here and handed
 * to the caller, while the other lines are left to the statement language.
 */
#include "macro/dialog_run.h"
#include <algorithm>
#include "macro/dialog_build.h"
#include "macro/statements.h"

namespace {
bool has(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

// Without the end mark the whole list counts as script.
size_t endOfScript(const std::vector<std::string>& script) {
    const auto it = std::find(script.begin(), script.end(), "enddialog");
    return size_t(it - script.begin());
}

}  // namespace

DialogBlock FindDialogBlock(const std::vector<std::string>& script, const std::string& name) {
    DialogBlock block;
    if (name.empty()) return block;
    const size_t stop = endOfScript(script);
    const std::string head = name + "{";
    size_t at = 0;
    while (at < stop && !has(script[at], head.c_str())) ++at;
    if (at >= stop) return block;
    block.found = true;
    // The block starts behind its head line; end will be the line of its closing "}", or the
    // script's end if there is none.
    block.first = block.end = at + 1;
    int depth = 0;
    for (; block.end < stop; ++block.end) {
        const std::string& s = script[block.end];
        if (s == "}" && depth == 0) break;
        if (s == "{") ++depth;
        else if (s == "}") --depth;
    }
    return block;
}

DialogButtonLines ScanButtonBlock(const std::vector<std::string>& script, const DialogBlock& block) {
    DialogButtonLines out;
    if (!block.found) return out;
    for (size_t at = block.first; at < block.end && at < script.size(); ++at) {
        const std::string& s = script[at];
        if (const size_t p = s.find("OUTPUT="); p != std::string::npos) {
            // "OUTPUT=AREA;" gives AREA; without a ";" the rest of the line is taken.
            const std::string rest = s.substr(p + 7);
            out.outputs.push_back(rest.substr(0, rest.find(';')));
        }
        if (s == "CLOSE;") out.close = true;
    }
    return out;
}

DialogChange ParseDialogChange(const std::vector<std::string>& script, size_t at, size_t end, size_t* last) {
    DialogChange change;
    if (last) *last = at;
    if (at >= script.size() || !has(script[at], "SELECT=")) return change;
    change.select = true;
    end = std::min(end, script.size());
    std::string text = script[at].substr(script[at].find("SELECT=") + 7);
    size_t line = at;
    // The same rule for continuation lines as in DialogBuilder::Add, since the script keeps such
    // lines separate.
    while (!has(text, ";") && line + 1 < end && (text.ends_with(",") || script[line + 1].starts_with(","))) {
        ++line;
        text += script[line];
    }
    if (last) *last = line;
    // The caption in double quotes may hold ",".
    if (const size_t open = text.find('"'); open != std::string::npos)
        if (const size_t close = text.find('"', open + 1); close != std::string::npos) text.erase(open, close - open + 1);
    const std::vector<std::string> fields = DialogFields(text.substr(0, text.find(';')));
    if (fields.size() > 1) change.variable = fields[1];
    // With the caption erased the text begins with ",", so field 0 is empty, 1 the variable, 2 the
    // number and the entries start at 3.
    change.items = DialogListItems(fields, 3);
    return change;
}

void RunDialogBlock(const std::vector<std::string>& script, const DialogBlock& block,
                    const std::function<void(const DialogChange&)>& change) {
    if (!block.found) return;
    size_t skipThrough = 0;
    bool skipping = false;
    MacroRun run(script, [&](MacroRun&, size_t at, MacroPlace place) {
        if (place != MacroPlace::First) return false;
        if (skipping && at <= skipThrough) return true;
        skipping = false;
        if (!has(script[at], "CHANGE")) return false;
        size_t last = at;
        const DialogChange c = ParseDialogChange(script, at, block.end, &last);
        // A statement on a single line leaves nothing to skip, so coming back to it runs it again.
        skipping = last > at;
        skipThrough = last;
        if (c.select && change) change(c);
        return true;
    });
    run.Run(block.first, block.end);
}
