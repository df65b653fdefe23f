/*
 * Searches the memo's text blocks, one per line, and recolours the matches: the marking function
 * alternates search and colouring, resuming one line below each hit until the search gives -1.
 */
#include "input/macromemo.h"
#include <algorithm>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

int FindMacroMemoLine(const QTextEdit& memo, const std::string& text, int fromLine) {
    const QString wanted = QString::fromStdString(text);
    for (QTextBlock b = memo.document()->findBlockByNumber(std::max(fromLine, 0)); b.isValid(); b = b.next())
        if (b.text().contains(wanted)) return b.blockNumber();
    return -1;
}

void ColourMacroMemoLine(QTextEdit& memo, int line, int column, TColor colour) {
    const QTextBlock b = memo.document()->findBlockByNumber(line);
    if (!b.isValid()) return;
    QTextCursor c(b);
    // A block's length counts its separator, so length - 1 is the end of the text: "3:abc" has
    // length 6 and holds the column to 0..5.
    c.setPosition(b.position() + std::clamp(column, 0, b.length() - 1));
    c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(toQColor(colour));
    // Merging changes the foreground alone; other character formatting stays.
    c.mergeCharFormat(f);
}

int MarkMacroMemoLines(QTextEdit& memo, const std::string& text, TColor colour) {
    memo.setFocus(Qt::OtherFocusReason);
    const QString wanted = QString::fromStdString(text);
    int coloured = 0;
    // An empty `text` is contained in every line, so all are coloured.
    for (int line = FindMacroMemoLine(memo, text); line >= 0; line = FindMacroMemoLine(memo, text, line + 1)) {
        ColourMacroMemoLine(memo, line, int(memo.document()->findBlockByNumber(line).text().indexOf(wanted)), colour);
        ++coloured;
    }
    return coloured;
}
