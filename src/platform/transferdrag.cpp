/*
 * Turns a left press on an automatic paint box into a drag that other boxes of the program accept.
 * An event filter on each installed box starts the window system's drag and judges what is dragged
 * over it, while the two held functions run the same steps from direct calls. Both ways share one
 * session, which beginSession fills and endSession clears; its token marks the dragged data and,
 * by not being empty, says that a drag runs. The source's start handler comes first, then the
 * target's drop, if there is one, then the source's end.
 */
#include "platform/transferdrag.h"
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"

namespace {

constexpr const char* AutomaticProperty = "qelvraTransferDragAutomatic";

// The drag under way, one for the whole program.
struct Session {
    QPointer<TPaintBox> source;
    QByteArray token;
    bool held = false;
};
Session session;
quint64 sessionCount = 0;
KEEP_START_WITH(session, [] { session = {}; });

// Each handler is a step of its own, so that a failing drop still ends the drag.
template <typename F, typename... A> void call(const F& handler, A... args) {
    if (handler) RunGuarded([&] { handler(args...); });
}

class TransferFilter : public GuardedEventFilter {
public:
    TransferFilter(TPaintBox* box, TransferDragHandlers handlers)
        : GuardedEventFilter(box), box_(box), handlers_(std::move(handlers)) {}
    const TransferDragHandlers& handlers() const { return handlers_; }

protected:
    bool Filter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* m = static_cast<QMouseEvent*>(event);
                if (m->button() != Qt::LeftButton || !TransferDragAutomatic(box_) || TransferDragRunning()) return false;
                return runDrag();
            }
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* d = static_cast<QDropEvent*>(event);
                if (ours(d->mimeData())) d->acceptProposedAction();
                else d->ignore();
                return true;
            }
            case QEvent::Drop: {
                auto* d = static_cast<QDropEvent*>(event);
                if (!ours(d->mimeData())) {
                    d->ignore();
                    return true;
                }
                d->acceptProposedAction();
                call(handlers_.drop, int(d->position().x()), int(d->position().y()));
                return true;
            }
            default: return false;
        }
    }

private:
    static bool ours(const QMimeData* data) {
        // Foreign data without this type yields an empty array, which would equal the empty token
        // of an idle session; hence the check that a token exists.
        return data && !session.token.isEmpty() && data->data(TransferMimeType) == session.token;
    }
    bool runDrag();

    TPaintBox* box_;
    TransferDragHandlers handlers_;
};

TransferFilter* filterOf(const TPaintBox* box) {
    if (!box) return nullptr;
    for (QObject* child : box->children())
        if (auto* f = dynamic_cast<TransferFilter*>(child)) return f;
    return nullptr;
}

QByteArray newToken() {
    // In process 4321 the first drag gets "4321:1" and the next "4321:2", so neither an earlier
    // drag nor another running process matches.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(++sessionCount);
}

// False when the box's owner has no transfer prepared.
bool beginSession(TPaintBox* box, bool held) {
    TransferFilter* f = filterOf(box);
    const bool prepared = f && f->handlers().start && RunGuarded(false, [f] { return f->handlers().start(); });
    if (!prepared) {
        SetTransferDragAutomatic(box, false);
        return false;
    }
    session = {box, newToken(), held};
    return true;
}

// The source hears of the end even when it is gone from the screen by then.
void endSession() {
    // The session is cleared before the end handler runs, so the handler already finds no drag
    // running. If the source box was destroyed meanwhile, the pointer is null and nothing is
    // called.
    QPointer<TPaintBox> source = session.source;
    session = {};
    if (TransferFilter* f = filterOf(source)) call(f->handlers().end);
}

bool TransferFilter::runDrag() {
    if (!beginSession(box_, false)) return false;
    auto* data = new QMimeData;
    data->setData(TransferMimeType, session.token);
    QDrag* drag = new QDrag(box_);
    drag->setMimeData(data);
    // Every drop is handled by the receiving box itself; the action only shapes the cursor.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // exec returns only when the drag is over, so the session lasts as long as the drag.
    endSession();
    return true;
}

}  // namespace

void InstallTransferDrag(TPaintBox* box, TransferDragHandlers handlers) {
    if (!box || filterOf(box)) return;
    box->installEventFilter(new TransferFilter(box, std::move(handlers)));
    box->setAcceptDrops(true);
}

void SetTransferDragAutomatic(TPaintBox* box, bool automatic) {
    if (box) box->setProperty(AutomaticProperty, automatic);
}

bool TransferDragAutomatic(const TPaintBox* box) { return box && box->property(AutomaticProperty).toBool(); }

bool TransferDragRunning() { return !session.token.isEmpty(); }

bool StartHeldTransferDrag(TPaintBox* box) {
    if (!TransferDragAutomatic(box) || TransferDragRunning()) return false;
    return beginSession(box, true);
}

bool FinishHeldTransferDrag(TPaintBox* box, int x, int y) {
    // A drag run by the window system is ended by runDrag, so a release leaves it alone.
    if (!TransferDragRunning() || !session.held) return false;
    // The release box may differ from the source; one without a filter gets no drop, yet the drag
    // still ends.
    if (TransferFilter* f = filterOf(box)) call(f->handlers().drop, x, y);
    endSession();
    return true;
}
