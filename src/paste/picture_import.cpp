// 合成ｲﾝﾎﾟｰﾄ > BMP,JPEG: a BMP or JPEG file becomes the pending picture, which
// the next drag in a drawing window places (pointer/press.cpp, pasteboxes.cpp,
// release_paste.cpp). The entry of the dialog's filter the user left chosen
// says how the file is read, not its extension.
#include <string>
#include "paste/picture_import.h"
#include "state/mainwindow.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/paste_settings.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/jpeg.h"

namespace {

enum PictureFilter { BmpFilter = 1, JpegFilter = 2 };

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

}  // namespace

void ImportPicture(uint8_t frame) {
    FileDialogOptions o;
    o.title = "画像ファイルを開く";
    o.filter = "*.BMP|*.BMP|*.JPG|*.JPG";
    o.defaultExt = "BMP";
    o.filterIndex = BmpFilter;
    const FileChoice choice = ChooseFilesToOpen(o);
    if (choice.files.empty() || !PendingBitmap) return;
    TBitmap picture;
    if (!readPicture(choice.files.front(), choice.filterIndex, picture)) return;
    // A placed picture keeps its own copy: the new one takes the holder's place.
    *PendingBitmap = picture;
    BitmapPending = 1;
    SetStatusText("ボタンを押したままドラッグしてください。");
    ToolBusyFlag = 0;
    ToolMode = tmEditCommand;
    ImageFrame = frame;
}

