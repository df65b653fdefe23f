#include "dialogs/patternbitdlg.h"
#include <tuple>
#include <QLabel>
#include <QLineEdit>
#include "platform/guard.h"
#include "dialogs/opaquebuttons.h"
#include "state/attribute_changes.h"

TpatternbitDlg::TpatternbitDlg(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("patternbitDlg");
    setWindowTitle(QStringLiteral("patternbit"));
    resize(254, 158);
    std::tie(Button1, Button2) = OpaqueClearButtons(this, 1, 0, 76);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(120, 8, 69, 20);
    auto* mm = new QLabel(QStringLiteral("mm"), this);
    mm->move(192, 16);
    ConnectGuarded(Edit1, &QLineEdit::textChanged, this,
                   [this](const QString& text) { PatternSizeText = text.toStdString(); });
}
