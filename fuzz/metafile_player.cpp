// Fuzz target of the metafile player: EMF or WMF bytes read as a drawing file
// holds a pasted picture, then drawn as the drawing window draws it: once at
// its own size and once stretched over the picture, like a zoomed paste.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <QImage>
#include "fuzz_program.h"
#include "platform/canvas.h"
#include "platform/metafile.h"
#include "store/qls_pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    TMetafile picture;
    QlsMetafileFromBytes(std::string_view(reinterpret_cast<const char*>(data), size), picture);
    QImage screen(160, 120, QImage::Format_RGB32);
    screen.fill(Qt::white);
    TCanvas canvas(&screen);
    canvas.Draw(3, 2, picture);
    picture.Width = 40000;
    picture.Height = 30000;
    canvas.Draw(-20000, -15000, picture);
    canvas.Flush();
    return 0;
}
