/*
 * Loads Qt's own Japanese catalogue and installs it, deleting the translator and returning null
 * when either step fails.
 */
#include "platform/toolkit_language.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* SpeakJapaneseInToolkitDialogs() {
    auto* t = new QTranslator(QCoreApplication::instance());
    if (t->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(t))
        return t;
    delete t;
    return nullptr;
}
