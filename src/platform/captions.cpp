/*
 * Measures how many pixels a label's or button's caption lacks in the room its frame, margins or
 * style leave, and widens the control by just that much. One filter object on the application
 * watches the events of its widgets and picks the controls to measure. Setting a new geometry can
 * raise another resize event, which comes back through the same filter; the chain ends once
 * nothing is lacking.
 */
#include "platform/captions.h"
#include <algorithm>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

namespace {

// For text of several lines this is the width of the widest one. Buttons pass TextShowMnemonic, so
// the ampersand that marks a shortcut key takes no width.
int captionWidth(const QWidget* w, const QString& text, int flags) {
    return w->fontMetrics().size(flags, text).width();
}

// A negative result is room to spare; CaptionShortfall turns it into 0.
int labelShortfall(const QLabel* l) {
    if (l->text().isEmpty() || l->wordWrap()) return 0;
    int room = l->contentsRect().width() - 2 * l->margin();
    // A negative indent leaves the choice to QLabel, which takes half an x when the label has a
    // frame and nothing when it has none.
    if (l->indent() > 0) room -= l->indent();
    else if (l->indent() < 0 && l->frameWidth() > 0) room -= l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    return captionWidth(l, l->text(), 0) - room;
}

// The room the style leaves a button's caption at the button's present size.
int buttonRoom(const QAbstractButton* b) {
    if (qobject_cast<const QToolButton*>(b))
        return b->width() - 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    // The style works from the option's rectangle, font and state, so these must come from the
    // button itself for the answer to fit its present size.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
    return b->style()->subElementRect(contents, &opt, b).width();
}

int buttonShortfall(const QAbstractButton* b) {
    // A picture button shows its picture; its caption is no matter here.
    if (b->text().isEmpty() || !b->icon().isNull()) return 0;
    return captionWidth(b, b->text(), Qt::TextShowMnemonic) - buttonRoom(b);
}

// A parent's layout sets its children's geometry itself and would undo any widening.
bool placedByHand(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return !w->isWindow() && parent && !parent->layout();
}

// Widens a control by what its caption lacks; a label keeps the edge its
// caption is aligned to, every other control its left edge.
void fit(QWidget* w) {
    if (!placedByHand(w)) return;
    const int lack = CaptionShortfall(w);
    if (lack <= 0) return;
    QRect g = w->geometry();
    const auto* label = qobject_cast<const QLabel*>(w);
    const Qt::Alignment align = label ? label->alignment() & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
    // The edges move by exactly the lack in total, odd numbers included: a centred label lacking 5
    // goes 2 to the left and 3 to the right.
    if (align & Qt::AlignRight) g.setLeft(g.left() - lack);
    else if (align & Qt::AlignHCenter) g.adjust(-lack / 2, 0, lack - lack / 2, 0);
    else g.setRight(g.right() + lack);
    w->setGeometry(g);
}

// Also the guard for the casts to QWidget in the event filter.
bool hasCaption(const QObject* o) { return qobject_cast<const QLabel*>(o) || qobject_cast<const QAbstractButton*>(o); }

class CaptionFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::FontChange:
            if (hasCaption(o)) fit(static_cast<QWidget*>(o));
            break;
        // Hidden children are passed over here, as their own Show event fits them later.
        case QEvent::LayoutRequest:
            // A new caption asks the parent for room (when the parent shows).
            if (o->isWidgetType())
                for (QObject* child : o->children())
                    if (hasCaption(child) && static_cast<QWidget*>(child)->isVisible()) fit(static_cast<QWidget*>(child));
            break;
        default:
            break;
        }
        // The event is only observed; the widget still gets it.
        return false;
    }
};

}  // namespace

// A null control or one of another kind gives 0, so fit leaves it alone.
int CaptionShortfall(const QWidget* control) {
    if (const auto* l = qobject_cast<const QLabel*>(control)) return std::max(0, labelShortfall(l));
    if (const auto* b = qobject_cast<const QAbstractButton*>(control)) return std::max(0, buttonShortfall(b));
    return 0;
}

void KeepCaptionsWhole() {
    const QString name = QStringLiteral("CaptionFitter");
    // The fitter is a named child of the application, which is how a second call finds it and
    // returns, and which deletes it at the end. Before the application object exists the call does
    // nothing.
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* fitter = new CaptionFitter(qApp);
    fitter->setObjectName(name);
    qApp->installEventFilter(fitter);
}
