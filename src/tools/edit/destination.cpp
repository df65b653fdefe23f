/*
 * Turns typed offsets or a snapped point into the end of an edit. Both functions use up their
 * input: a successful read clears the boxes and TypedPointPending, a taken snap clears
 * SnapHitNext, so neither applies twice.
 */
#include "tools/edit/destination.h"
#include <QComboBox>
#include <cmath>
#include "app/keisan.h"
#include "input/pick.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "input/toolstate.h"
#include "window/mdichild.h"
#include "window/projection3d.h"

namespace {

long double valueOf(const QComboBox* box) {
    return StrToFloat(CalculateExpression(box->currentText().toStdString()));
}

}  // namespace

bool ReadTypedEditOffset(TMDIChild& w, TypedEditOffset& offset) {
    offset = {};
    if (!TypedPointPending && w.Edit1->currentText().isEmpty() && w.Edit2->currentText().isEmpty()) return true;
    long double ox = 0, oy = 0;
    const ReleaseFlow read = TypedPointConversionGuard(w, [&] {
        ox = valueOf(w.Edit1);
        oy = -valueOf(w.Edit2);
        // With a base angle of 90, a typed 10 and 0 gives a = -90 degrees and the offset 0, -10.
        const long double a = -BaseCoordAngle * 3.141592653589793238462643383279502884L / 180;
        const long double x = ox * std::cos(a) - oy * std::sin(a), y = ox * std::sin(a) + oy * std::cos(a);
        offset.x = CheckedFloat(x);
        offset.y = CheckedFloat(y);
    });
    if (read == ReleaseFlow::End) {
        // x may already be stored when y fails, so a half-read offset is wiped.
        offset = {};
        return false;
    }
    offset.given = true;
    TypedPointPending = 0;
    w.Edit1->setEditText(QString());
    w.Edit2->setEditText(QString());
    return true;
}

bool TakeSnappedDestination(float baseX, float baseY, float& destX, float& destY) {
    if (!SnapHitNext) return false;
    SnapHitNext = 0;
    PickBeep();
    if (!SnapOrtho) {
        destX = SnapNextX, destY = SnapNextY;
        return true;
    }
    if (destX == baseX) {
        destX = baseX, destY = SnapNextY;
    } else if (destY == baseY) {
        destX = SnapNextX, destY = baseY;
    } else {
        const long double ux = (long double)destX - baseX, uy = (long double)destY - baseY;
        // t is the foot's place along the line: base 0,0, destination 10,10 and snap 10,0 give t =
        // 0.5 and 5,5. The branches above keep the divisor from being zero.
        const long double t = (((long double)SnapNextX - baseX) * ux + ((long double)SnapNextY - baseY) * uy) / (ux * ux + uy * uy);
        destX = CheckedFloat(baseX + t * ux), destY = CheckedFloat(baseY + t * uy);
    }
    return true;
}
