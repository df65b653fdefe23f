// Every caption of the program's forms shows whole with the installed fonts:
// the forms keep the widths of their original layout, made for other fonts.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include "app/aboutbox.h"
#include "app/mainform.h"
#include "app/splash.h"
#include "dialogs/userinput.h"
#include "platform/captions.h"
#include "state/band.h"
#include "window/mdichild.h"
#include "window/tikandlg.h"
#include "support/app_fixture.h"

using Captions = AppFixture;

namespace {

// "Form.Control "caption"" of every shown label and button whose caption is cut.
std::vector<std::string> cutCaptions() {
    std::vector<std::string> cut;
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && CaptionShortfall(w) > 0) {
            const auto* l = qobject_cast<QLabel*>(w);
            const QString text = l ? l->text() : qobject_cast<QAbstractButton*>(w)->text();
            cut.push_back((w->window()->objectName() + "." + w->objectName() + " \"" + text + "\"").toStdString());
        }
    return cut;
}

}  // namespace

TEST_F(Captions, EveryFormShowsItsCaptionsWhole) {
    TMDIChild* w = makeDrawing();
    ASSERT_NE(w, nullptr);
    // The forms made at start-up, and those made on demand.
    for (QWidget* form : QApplication::topLevelWidgets())
        if (!qobject_cast<QMenu*>(form) && form != mainForm()) form->show();
    std::unique_ptr<TOpenDlg> splash(new TOpenDlg());
    splash->show();
    splash->SetStep("Create MetaFile");
    std::unique_ptr<TTikanDlg> search(new TTikanDlg(mainForm()));
    search->show();
    std::unique_ptr<TAboutBox> about(new TAboutBox(mainForm()));
    about->show();
    std::unique_ptr<TUserInput> paper(new TUserInput(mainForm()));
    UserInputTarget = 2;
    paper->show();
    processEvents();
    EXPECT_EQ(cutCaptions(), std::vector<std::string>{});

    // Captions that change while shown: the offset entry, a long scale, the other search mode.
    w->Label9Click();
    w->label2->setText("1/10000");
    search->RadioButton2->click();
    processEvents();
    EXPECT_EQ(cutCaptions(), std::vector<std::string>{});
}
