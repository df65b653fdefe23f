// Numbers the previews read from the coordinate band while the pointer
// moves. Each read has its own guard: a text that is no number empties the
// box and the preview goes on with 0, or the move ends at once.
#include <cmath>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include "calc/keisan.h"
#include "input/moveguards.h"
#include "state/text_settings.h"
#include "state/movestate.h"
#include "platform/faults.h"
#include "state/band.h"
#include "state/keystate.h"
#include "state/drawingwindow.h"

namespace {
constexpr long double Pi = 3.141592653589793238462643383279502884L;

// A box's value through the calculator; an empty box is 0.
long double calculated(const QLineEdit* box) {
    const std::string text = box->text().toStdString();
    return text.empty() ? 0 : StrToFloat(CalculateExpression(text));
}

std::string edit1Text(const DrawingWindowBase& w) { return w.Edit1->currentText().toStdString(); }
void emptyEdit1(DrawingWindowBase& w) { w.Edit1->setEditText(QString()); }
}  // namespace

void ReadFigureOffsets(DrawingWindowBase& w) {
    try {
        OffsetBoxX = float(calculated(w.Edit4));
        OffsetBoxY = float(-calculated(w.Edit5));
    } catch (const EConvertError&) {
        w.Edit4->clear();
        w.Edit5->clear();
        OffsetBoxX = OffsetBoxY = 0;
        throw MoveEndsEarly{};
    }
}

float ReadFigureAngle(DrawingWindowBase& w) {
    if (edit1Text(w).empty() || w.Label5->text() != QStringLiteral(" 角=")) return 0;
    try {
        const long double a = StrToFloat(edit1Text(w));
        return float(a < 0 ? a + 360 : a);
    } catch (const std::exception&) {
        emptyEdit1(w);
        return 0;
    }
}

float ReadFigureAngle3D(DrawingWindowBase& w) {
    if (edit1Text(w).empty()) return 0;
    try {
        return float(StrToFloat(edit1Text(w)));
    } catch (const std::exception&) {
        emptyEdit1(w);
        return 0;
    }
}

bool ReadTextAngle(DrawingWindowBase& w) {
    TextByAngle = 0;
    long double a = 0;
    try {
        a = TypedTextAngle(StrToFloat(edit1Text(w)));
    } catch (const EConvertError&) {
        emptyEdit1(w);
        PlaceAngle = 0;
        throw MoveEndsEarly{};
    }
    if (std::nearbyint(PlaceAngle * 180 / Pi) == -std::nearbyint(a)) return false;
    PlaceAngle = float(-a * Pi / 180);
    return true;
}
