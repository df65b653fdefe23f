// Every menu item, palette button, fly-out button and band button a user can
// press has a name `play --list` offers, and calling that name presses it as
// the user does: a closed fly-out opens by its palette button's hover first.
#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "app/mainform.h"
#include "palettes/flyouts.h"
#include "platform/guard.h"
#include "platform/speedbutton.h"
#include "render/renderstate.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"

namespace {

class UserPresses : public PlayFixture {
protected:
    std::set<std::string> listed() {
        std::ostringstream out;
        ListHandlers(out, w);
        processEvents();
        std::set<std::string> names;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) names.insert(line);
        return names;
    }
};

// The items of a menu and its submenus that run a command.
void menuItems(const QMenu* menu, std::vector<QAction*>& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu()) menuItems(a->menu(), out);
        else out.push_back(a);
    }
}

std::vector<QAction*> menuBarItems(const QMenuBar* bar) {
    std::vector<QAction*> out;
    for (QAction* top : bar->actions())
        if (top->menu()) menuItems(top->menu(), out);
    return out;
}

// A speed button's press, as the user's pointer sends it.
bool takesPresses(const TSpeedButton* b) { return b->HandlesMouseDown() || b->HandlesClick() || b->HandlesMouseUp(); }

std::string pressName(const std::string& form, const TSpeedButton* b) {
    const std::string name = form + "." + b->objectName().toStdString();
    return b->HandlesMouseDown() ? name + "MouseDown.<L|R|M>" : name + "Click";
}

}  // namespace

TEST_F(UserPresses, EveryItemAndButtonHasANameThatReachesIt) {
    const std::set<std::string> names = listed();
    std::vector<std::string> missing;
    // The drawing window's menus and the band's popups, then the main window's own menus.
    std::vector<QAction*> windowItems = menuBarItems(w->MainMenu1);
    for (QMenu* popup : {w->PopupMenu1, w->PopupMenu2, w->PopupMenu3, w->PopupMenu4}) menuItems(popup, windowItems);
    std::vector<std::pair<std::string, QAction*>> items;
    for (QAction* a : windowItems) items.emplace_back("TMDIChild", a);
    for (QAction* a : menuBarItems(MainForm->menuBar()))
        if (std::find(windowItems.begin(), windowItems.end(), a) == windowItems.end()) items.emplace_back("MainForm", a);
    for (const auto& [form, a] : items) {
        const std::string control = form + "." + a->objectName().toStdString();
        if (a->objectName().isEmpty() || !names.count(control + "Click"))
            missing.push_back(control + "Click (" + a->text().toStdString() + ")");
        else
            EXPECT_EQ(ControlNamed(control, w), a) << control;
    }
    auto expect = [&](const std::string& name) {
        if (!names.count(name)) missing.push_back(name);
    };
    // The palettes shown and the band's buttons.
    for (QWidget* form : OtherForms()) {
        if (!form->isVisible() || qobject_cast<TFlyout*>(form)) continue;
        for (QObject* o : NamedObjectsOf(form))
            if (auto* b = qobject_cast<TSpeedButton*>(o); b && b->isVisibleTo(form) && takesPresses(b))
                expect(pressName(form->objectName().toStdString(), b));
    }
    for (QAbstractButton* b : w->Panel2->findChildren<QAbstractButton*>()) {
        auto* s = qobject_cast<TSpeedButton*>(b);
        if (!b->isVisibleTo(w->Panel2) || (s && !takesPresses(s))) continue;
        const std::string name = "TMDIChild." + b->objectName().toStdString();
        if (!names.count(name + "Click") && !names.count(name + "MouseUp") && !names.count(name + "MouseDown.<L|R|M>"))
            missing.push_back(name + " (the band)");
    }
    // Every fly-out's buttons, while it is closed again.
    for (int i = 0; i < FlyoutCount; ++i) {
        const Flyout f = Flyout(i);
        RunGuarded([&] { ShowFlyout(f); });
        TFlyout* form = FlyoutForm(f);
        ASSERT_NE(form, nullptr) << FlyoutRow(f).name;
        for (TSpeedButton* b : form->findChildren<TSpeedButton*>())
            if (b != form->Spare() && takesPresses(b)) expect(pressName(form->objectName().toStdString(), b));
        RunGuarded([&] { CloseFlyout(f); });
        processEvents();
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
    // A button that only keeps a picture for a fly-out is offered nowhere.
    EXPECT_FALSE(names.count("ToolDlg3.StretchBtn4Click"));
    EXPECT_FALSE(names.count("ToolDlg3.StretchBtn4MouseDown.<L|R|M>"));
}

// Each fly-out button, called while its fly-out is closed, opens the fly-out
// by its palette button and takes the press there.
TEST_F(UserPresses, AFlyoutButtonCalledWhileClosedIsPressedInItsOpenedFlyout) {
    ScriptedAnswers::setUnscriptedHandler([](const ShownDialog&) {});
    for (int i = 0; i < FlyoutCount; ++i) {
        const Flyout f = Flyout(i);
        // The 3D fly-out opens in the 3D view only.
        if (f == Flyout::D3) RunGuarded([&] { w->K3D1Click(); });
        RunGuarded([&] { ShowFlyout(f); });
        std::vector<std::string> presses;
        for (TSpeedButton* b : FlyoutForm(f)->findChildren<TSpeedButton*>())
            if (b->HandlesMouseDown()) presses.push_back(b->objectName().toStdString());
        for (const std::string& button : presses) {
            RunGuarded([&] { CloseFlyout(f); });
            // The pointer crosses the drawing on its way back to the palette.
            for (int x : {50, 60}) RunGuarded([&] { w->Image1MouseMove({}, x, 50); });
            processEvents();
            ASSERT_FALSE(FlyoutForm(f) && FlyoutForm(f)->isVisible());
            const std::string name = std::string(FlyoutRow(f).name) + "." + button;
            int pressed = 0;
            try {
                // The press reaches the button of the fly-out the hover opened.
                CallHandler(name + "MouseMove.12", w);
                TFlyout* form = FlyoutForm(f);
                ASSERT_TRUE(form && form->isVisible()) << name;
                auto* b = form->findChild<TSpeedButton*>(QString::fromStdString(button));
                QObject::connect(b, &TSpeedButton::mouseDown, b, [&](Qt::MouseButton m, TShiftState, int, int) {
                    if (m == Qt::LeftButton) ++pressed;
                });
                CallHandler(name + "MouseDown.L", w);
            } catch (const PlayError& e) {
                ADD_FAILURE() << name << ": " << e.what();
            }
            EXPECT_EQ(pressed, 1) << name;
            // What the press started ends before the next.
            RunGuarded([&] { w->Panel2Click(); });
            for (QWidget* form : OtherForms())
                if (auto* dialog = qobject_cast<QDialog*>(form); dialog && dialog->isVisible()) dialog->reject();
            processEvents();
        }
        RunGuarded([&] { CloseFlyout(f); });
        if (f == Flyout::D3 && Is3DView) RunGuarded([&] { w->K3D1Click(); });
        processEvents();
    }
}

// 図伸縮 is on the stretch fly-out only: its one name scales a selection.
TEST_F(UserPresses, TheStretchFlyoutsScaleButtonScalesASelection) {
    play("set DrawingScale[1] 100\nview 1 0 0\ngen\nadd Kind=1 X1=10000 Y1=10000 X2=20000 Y2=10000 ShapeNo=1\n"
         "repaint\ncall StretchDlg.StretchBtn4MouseDown.L\ndrag L 5000 5000 25000 15000\nclick R 10000 10000\n"
         "set Edit1.Text 2\nmove 12000 10000\nclick L 14000 10000\ncheck screen\n");
    EXPECT_EQ(EditCommand, ecScaleFigure);
    const TDrawEntity* scaled = nullptr;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) scaled = &e;
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->X1, 10000);
    EXPECT_EQ(scaled->X2, 30000);
    EXPECT_EQ(scaled->Y2, 10000);
}
