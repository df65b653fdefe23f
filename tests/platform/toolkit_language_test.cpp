// The toolkit's own dialogs speak Japanese once the program has set up its
// language: the open dialog's captions are not Qt's English ones.
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTranslator>
#include <gtest/gtest.h>
#include "platform/toolkit_language.h"

TEST(ToolkitLanguage, TheOpenDialogSaysLookInAndFileNameInJapanese) {
    QTranslator* japanese = SpeakJapaneseInToolkitDialogs();
    ASSERT_NE(japanese, nullptr) << "Qt's Japanese translations are missing: run scripts/setup";
    {
        QFileDialog dlg(nullptr, QStringLiteral("開く"));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        const struct {
            const char* label;
            const char* english;
        } cases[] = {{"lookInLabel", "Look in:"}, {"fileNameLabel", "File &name:"}, {"fileTypeLabel", "Files of type:"}};
        for (const auto& c : cases) {
            const auto* label = dlg.findChild<QLabel*>(QString::fromLatin1(c.label));
            ASSERT_NE(label, nullptr) << c.label;
            EXPECT_NE(label->text().toStdString(), c.english) << c.label;
            EXPECT_FALSE(label->text().isEmpty()) << c.label;
        }
    }
    QCoreApplication::removeTranslator(japanese);
    delete japanese;
}
