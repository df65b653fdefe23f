// Printing draws a drawing's OLE object as the form it is hosted on shows
// it; the print run (a lower floor) reaches the form through this hook.
#include "paste/ole_capture.h"
#include "platform/olecontainer.h"
#include "state/forms.h"

namespace {

TBitmap captureOlePicture(const std::string& sidePath, int width, int height) {
    TOleForm form;
    if (!form.OleContainerP->LoadFromFile(sidePath) || !form.OleContainerP->HasPicture()) return TBitmap();
    form.SetClientSize(width, height);
    form.OleContainerP->setGeometry(0, 0, form.width(), form.height());
    return TBitmap(form.Capture());
}

}  // namespace

void ServeOleCapture() { Forms.captureOlePicture = captureOlePicture; }
