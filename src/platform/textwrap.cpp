/*
 * Splits the text at newlines and lets QTextLayout break each paragraph, collecting the pieces as
 * UTF-8 lines.
 */
#include "platform/textwrap.h"
#include <algorithm>
#include <QString>
#include <QTextLayout>

std::vector<std::string> WrapToWidth(const std::string& text, const QFont& font, int pixelWidth) {
    std::vector<std::string> lines;
    QString all = QString::fromUtf8(text);
    all.remove(QLatin1Char('\r'));
    const qreal width = std::max(pixelWidth, 1);
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        // "a\n\nb" gives three lines, and an empty text gives one empty line.
        if (paragraph.isEmpty()) {
            lines.emplace_back();
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the next createLine, which starts where this line
            // ended.
            line.setLineWidth(width);
            lines.push_back(paragraph.mid(line.textStart(), line.textLength()).toStdString());
        }
        layout.endLayout();
    }
    return lines;
}
