/*
 * Hands bytes to and from Qt's clipboard by MIME type and keeps no state of its own.
 */
#include "platform/clipboard.h"
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

void ClipboardPut(const std::vector<std::pair<std::string, std::string>>& formats) {
    // One object carries all the types, because setMimeData replaces the whole content; the
    // clipboard then owns it.
    auto* data = new QMimeData;
    for (const auto& [mime, bytes] : formats)
        data->setData(QString::fromStdString(mime), QByteArray(bytes.data(), qsizetype(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool ClipboardGet(const std::string& mime, std::string& bytes) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString type = QString::fromStdString(mime);
    // On false `bytes` keeps what it held; a type offered without data gives true and empties it.
    if (!data || !data->hasFormat(type)) return false;
    const QByteArray b = data->data(type);
    bytes.assign(b.constData(), size_t(b.size()));
    return true;
}

std::vector<std::string> ClipboardTypes() {
    std::vector<std::string> out;
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
        for (const QString& f : data->formats()) out.push_back(f.toStdString());
    return out;
}

void ClipboardClear() { QGuiApplication::clipboard()->clear(); }
