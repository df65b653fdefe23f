// The table window in scripts: its cells typed into as the user types, and
// presses, drags and releases over its grid sent as the pointer's events.
#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include "paste/qelgrid.h"
#include "tools/probe/play.h"

namespace {

TQelGrid& grid() {
    if (!QelGrid) throw PlayError("QelGrid is not open");
    return *QelGrid;
}

// "C.R" as a grid cell.
std::pair<int, int> cellNamed(const std::string& text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) throw PlayError("not a cell C.R: " + text);
    return {int(WholeNumber(text.substr(0, dot))), int(WholeNumber(text.substr(dot + 1)))};
}

QTableView& view() { return *grid().GridView(); }

// The centre of a data cell in the grid's viewport, scrolled into sight.
QPoint centreOf(const std::string& cell) {
    const auto [c, r] = cellNamed(cell);
    const QModelIndex i = view().model()->index(r - 1, c - 1);
    if (!i.isValid()) throw PlayError("no data cell " + cell);
    view().scrollTo(i);
    return view().visualRect(i).center();
}

void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* port = view().viewport();
    QMouseEvent e(type, at, port->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(port, &e);
}

}  // namespace

bool GridCellValue(const std::string& name, NamedValue& out) {
    const std::string prefix = "QelGrid.StringGrid1.Cell.";
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string cell = name.substr(prefix.size());
    const std::pair<int, int> at = cellNamed(cell);
    const int c = at.first, r = at.second;
    out = {[c, r] { return QuotedText(grid().Cells().Cell(c, r)); },
           [c, r, cell](const std::string& text) {
               // Typed text goes in through the grid's editor commit, as the user's does.
               QAbstractItemModel* m = view().model();
               const QModelIndex i = m->index(r - 1, c - 1);
               if (!i.isValid()) throw PlayError("no data cell " + cell);
               m->setData(i, QString::fromStdString(text), Qt::EditRole);
           }};
    return true;
}

bool QelGridHandler(const std::string& handler, const std::string& argument) {
    if (handler == "StringGrid1MouseDown") {
        send(QEvent::MouseButtonPress, centreOf(argument), Qt::LeftButton, Qt::LeftButton);
        return true;
    }
    if (handler == "StringGrid1MouseUp") {
        const QPoint at = centreOf(argument);
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        return true;
    }
    if (handler == "StringGrid1MouseMove") {
        send(QEvent::MouseMove, centreOf(argument.empty() ? "1.1" : argument), Qt::NoButton, Qt::NoButton);
        return true;
    }
    if (handler == "StringGrid1DblClick") {
        const QPoint at = centreOf(argument);
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        return true;
    }
    if (handler == "StringGrid1KeyDown") {
        if (WholeNumber(argument) != 13) throw PlayError("StringGrid1KeyDown takes 13 (Enter)");
        // The cell editor has the key while a cell is edited.
        QWidget* target = QApplication::focusWidget();
        if (!target || !view().isAncestorOf(target)) target = &view();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(target, &press);
        return true;
    }
    return false;
}
