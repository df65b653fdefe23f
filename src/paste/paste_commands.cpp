// 貼り付け and 特別貼り付け. The clipboard's types are probed in one order,
// the first found wins: text, the program's own copy (one metafile), a
// picture Qt can read (a bitmap), a foreign metafile. Other programs'
// pictures with a metafile beside them thus paste as bitmaps.
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include "paste/clipboard.h"
#include "paste/text_import.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/word_document.h"
#include "render/repaint.h"
#include "state/paste_settings.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"

namespace {


// Every paste gives the holder a new object; a damaged picture leaves the
// holder and its flag as they were.
bool pasteMetafile(const std::string& bytes) {
    TMetafile picture;
    if (!picture.LoadFromStream(bytes) || picture.Width <= 0 || picture.Height <= 0) {
        MessageDlg("メタファイルイメージが不正です", mtError, mbOK);
        return true;
    }
    if (PendingMetafile) *PendingMetafile = std::move(picture);
    MetafilePastePending = 1;
    ArmPastePlacement();
    return true;
}

bool pasteBitmap(const std::string& mime, const std::string& bytes) {
    QImage image;
    if (!image.loadFromData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())),
                            QImageReader::imageFormatsForMimeType(QByteArray::fromStdString(mime)).value(0)) ||
        image.width() < 1 || image.height() < 1) {
        MessageDlg("ビットマップイメージが不正です", mtError, mbOK);
        return true;
    }
    if (PendingBitmap) *PendingBitmap = TBitmap(image);
    BitmapPending = 1;
    ImageFrame = 0;
    ArmPastePlacement();
    return true;
}

bool isForeignMetafile(const std::string& mime) { return mime == "image/x-emf" || mime == "image/x-wmf"; }

}  // namespace

void ArmPastePlacement() {
    ToolBusyFlag = 0;
    ToolMode = tmEditCommand;
    // The tool left may have drawn the view its own way (the fill leaves the paper's corner mark out).
    SyncActiveViewWithTool();
}

void PasteFromClipboard() {
    std::string bytes;
    if (ClipboardGet("text/plain", bytes)) {
        const std::vector<std::string> lines = SplitTextLines(bytes);
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
        MakeTextPending(text);
        return;
    }
    if (ClipboardGet(OwnMetafileMime, bytes)) {
        pasteMetafile(bytes);
        return;
    }
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    const std::vector<std::string> types = ClipboardTypes();
    for (const std::string& mime : types)
        if (mime.rfind("image/", 0) == 0 && !isForeignMetafile(mime) &&
            readable.contains(QByteArray::fromStdString(mime)) && ClipboardGet(mime, bytes)) {
            pasteBitmap(mime, bytes);
            return;
        }
    for (const char* mime : {"image/x-emf", "image/x-wmf"})
        if (ClipboardGet(mime, bytes)) {
            pasteMetafile(bytes);
            return;
        }
}

void ArmSpecialPaste() {
    SpecialPastePending = 1;
    ArmPastePlacement();
}
