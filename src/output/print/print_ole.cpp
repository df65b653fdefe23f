/*
 * Renders the drawing's OLE object once, cuts the picture into four quarters and stretches these
 * into the box of each OLE frame. PrintCaptureOle empties both sets of quarters in the scratch and
 * fills the upright one, so it has to run before PrintOleFrame, which draws nothing while the
 * first quarter is empty. The turned set is made from the upright one when the first frame of a
 * turned page asks for it.
 */
#include "output/print/print_ole.h"

#include <cmath>
#include "output/print/print_mapping.h"
#include "output/print/print_pictures.h"
#include "platform/bitmap_mirror.h"
#include "state/forms.h"

namespace {

// The OLE host's window is at most this high.
constexpr int MaxClientHeight = 3000;

}  // namespace

void PrintCaptureOle(const PrintInput& in, PrintScratch& s) {
    s.OleFrameImages = {};
    s.OleFrameImagesTurned = {};
    if (in.Is3DView || in.OleSidePath.empty() || in.Slot < 1 || in.Slot > BatchSlot) return;
    const TDrawEntity* last = nullptr;
    // The loop goes on to the end of the list, so the last live frame sets the aspect for all of
    // them.
    for (const TDrawEntity& e : RecordsOf<TDrawEntity>(DrawingEntities[in.Slot]))
        if (e.Kind == ekOleFrame && e.Step > 0 && e.Step <= in.DrawingStep) last = &e;
    if (!last) return;
    const long double w = std::fabs((long double)last->X2 - last->X1), h = std::fabs((long double)last->Y2 - last->Y1);
    if (!(w > 0 && h > 0)) return;
    int32_t client = 0;
    // A frame 200 wide and 100 high gives 100 * 1600 / 200 = 800, so the whole picture is 3200 by
    // 1600.
    if (!PrintRound(std::min<long double>(h * OleCaptureWidth / w, MaxClientHeight), client) || client <= 0) return;
    // The object rendered at twice the client size, as the host's container shows it.
    TBitmap whole = CaptureOlePicture(in.OleSidePath, 2 * OleCaptureWidth, 2 * client);
    if (whole.Empty()) return;
    QImage picture = whole.image;
    if (picture.width() != 2 * OleCaptureWidth || picture.height() != 2 * client)
        picture = picture.scaled(2 * OleCaptureWidth, 2 * client, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // k % 2 is the column and k / 2 the row: 0 top left, 1 top right, 2 bottom left, 3 bottom
    // right. PrintOleFrame lists its rectangles in the same order.
    for (int k = 0; k < 4; ++k)
        s.OleFrameImages[size_t(k)] =
            TBitmap(picture.copy((k % 2) * OleCaptureWidth, (k / 2) * client, OleCaptureWidth, client));
}

void PrintOleFrame(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    if (s.OleFrameImages[0].Empty()) return;
    const bool turned = PrintTurned(in);
    if (turned && s.OleFrameImagesTurned[0].Empty()) {
        // Turned counter-clockwise the top-right quarter comes to the top left, and so on round.
        const int from[4] = {1, 3, 0, 2};
        for (size_t k = 0; k < 4; ++k)
            s.OleFrameImagesTurned[k] = QuarterTurnedBitmap(s.OleFrameImages[size_t(from[k])]);
    }
    const std::array<TBitmap, 4>& images = turned ? s.OleFrameImagesTurned : s.OleFrameImages;
    const PrintPictureBox b = PrintPictureBoxOf(in, s.K, e.X1, e.Y1, e.X2, e.Y2, e.Group);
    // The middle is rounded once and shared by neighbouring quarters, so they meet without a gap
    // or an overlap.
    const long double mx = b.l + (b.r - b.l) / 2, my = b.t + (b.b - b.t) / 2;
    int32_t L = 0, T = 0, R = 0, B = 0, MX = 0, MY = 0;
    if (!PrintRound(b.l, L) || !PrintRound(b.t, T) || !PrintRound(b.r, R) || !PrintRound(b.b, B) ||
        !PrintRound(mx, MX) || !PrintRound(my, MY))
        return;
    page.CopyMode = SRCCOPY;
    const TRect quarters[4] = {{L, T, MX, MY}, {MX, T, R, MY}, {L, MY, MX, B}, {MX, MY, R, B}};
    for (size_t k = 0; k < 4; ++k) page.StretchDraw(quarters[k], images[k]);
}
