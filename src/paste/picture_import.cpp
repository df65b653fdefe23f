// 合成ｲﾝﾎﾟｰﾄ > BMP,JPEG: a BMP or JPEG file becomes the pending picture, which
// the next drag in a drawing window places (pointer/press.cpp, pasteboxes.cpp,
// release_paste.cpp). The entry of the dialog's filter the user left chosen
// says how the file is read, not its extension.
#include <string>
#include "paste/picture_import.h"
#include "paste/clipboard.h"
#include "paste/picture_filters.h"
#include "paste/spi.h"
#include "render/renderstate.h"
#include "state/colour_settings.h"
#include "state/mainwindow.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/paste_settings.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/jpeg.h"
#include "platform/picture_formats.h"

namespace {

enum FileFilter { BmpFilter = 1, JpegFilter = 2 };

// The picture of the chosen file, or a message why there is none.
bool readPicture(const std::string& path, int filter, TBitmap& picture) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        MessageDlg(path + "\nファイルが見付かりません", mtError, mbOK);
        return false;
    }
    if (filter == JpegFilter) {
        int error = 0;
        if (LoadJpegFromStream(bytes, picture, error)) return true;
        MessageDlg("JPEG エラー #" + std::to_string(error), mtError, mbOK);
        return false;
    }
    if (picture.LoadFromStream(bytes)) return true;
    MessageDlg("ビットマップイメージが不正です", mtError, mbOK);
    return false;
}

// A placed picture keeps its own copy: the new one takes the holder's place.
void makePending(const TBitmap& picture, uint8_t frame) {
    *PendingBitmap = picture;
    BitmapPending = 1;
    SetStatusText("ボタンを押したままドラッグしてください。");
    ArmPastePlacement();
    ImageFrame = frame;
}

// The hourglass while a filter works; the default pointer on every way out.
struct WaitPointer {
    explicit WaitPointer(bool on) : on(on) {
        if (on) SetScreenCursor(crHourGlass);
    }
    ~WaitPointer() {
        if (on) SetScreenCursor(crDefault);
    }
    bool on;
};

// The chosen picture, changed by `filter` (none for the plain commands),
// becomes the pending picture placed with `frame`.
void importPicture(uint8_t frame, const PictureFilter* filter) {
    // The dark colour is the fill colour when the command starts.
    const TColor dark = BlackWhiteDarkColour(BrushColour, BrushPattern);
    FileDialogOptions o;
    o.title = "画像ファイルを開く";
    o.filter = "*.BMP|*.BMP|*.JPG|*.JPG";
    o.defaultExt = "BMP";
    o.filterIndex = BmpFilter;
    const FileChoice choice = ChooseFilesToOpen(o);
    if (choice.files.empty() || !PendingBitmap) return;
    if (filter)
        SetStatusText(*filter == PictureFilter::BlackWhite ? "時間がかかります。しばらくお待ちください。"
                                                           : "しばらくお待ちください。");
    const WaitPointer wait(filter != nullptr);
    TBitmap picture;
    if (!readPicture(choice.files.front(), choice.filterIndex, picture)) return;
    if (filter) {
        switch (*filter) {
        case PictureFilter::Monochrome: MonochromePicture(picture); break;
        case PictureFilter::Rotate: picture = RotatedLeft(picture); break;
        case PictureFilter::Invert: picture = InvertedColours(picture); break;
        case PictureFilter::BlackWhite: BlackWhitePicture(picture, dark); break;
        case PictureFilter::Lighten: LightenPicture(picture); break;
        case PictureFilter::Darken: DarkenPicture(picture); break;
        case PictureFilter::Colourise: ColourisePicture(picture); break;
        }
    }
    // The placement and its preview divide by the picture's size.
    if (picture.Width() < 1 || picture.Height() < 1) {
        MessageDlg("ビットマップイメージが不正です", mtError, mbOK);
        return;
    }
    makePending(picture, frame);
}

}  // namespace

void ImportPicture(uint8_t frame) { importPicture(frame, nullptr); }

void ImportFilteredPicture(PictureFilter filter) { importPicture(0, &filter); }

void ImportPictureOfAnyFormat() {
    FileDialogOptions o;
    o.title = "画像ファイルを開く";
    o.filter = PictureFormatFilter();
    // Quick previews only while the dialog is open; a chosen file is decoded in full.
    struct Previews {
        Previews() { set(true); }
        ~Previews() { set(false); }
        static void set(bool on) {
            if (SPIsInstance) SPIsInstance->GraphicPreview = on;
        }
    };
    FileChoice choice;
    {
        const Previews previews;
        choice = ChooseFilesToOpen(o);
    }
    if (choice.files.empty() || !PendingBitmap) return;
    TBitmap picture;
    std::string message;
    if (!LoadPictureAsBitmap(choice.files.front(), picture, message)) {
        MessageDlg(message, mtError, mbOK);
        return;
    }
    makePending(picture, 0);
}
