// The sun-shadow dialog "日影図作成": the solar table "設定完了" lists and
// leaves for the diagram, the fields it refuses, the equal-time duration, the
// named latitudes of "Nitiei.Con" registered through "日影図設定登録", and
// what its other buttons and its close do.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "dialogs/setteitoroku.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/radiogroup.h"
#include "platform/sjis.h"
#include "state/mainwindow.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "support/app_fixture.h"
#include "tools/probe/play.h"
#include "view3d/nitieidlg.h"
#include "view3d/sunshadow.h"

namespace {

// Fills in the sun-shadow dialog, presses its buttons through their handlers and checks the solar
// table, the lists and the globals handed on to the diagram. A successful Button4Click stores
// ratios and azimuths up to index SunShadowLast, raises ShadowDataReady and puts the editor into
// picking north; a refused one leaves the earlier table in place. The program folder points at a
// private directory, so the preset file of one test does not reach another. Presets are read when
// the dialog is shown, which is why tests that write the file by hand close and show it again.
class SunShadowDialog : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AppFixture::SetUp());
        dir_ = MakePrivateTempDir();
        // The folder has to be set before the dialog is shown, since showing it loads the preset
        // names from there.
        SetProgramFolder(dir_);
        ASSERT_NE(NitieiDlg, nullptr);
        NitieiDlg->show();
    }
    void TearDown() override {
        SetProgramFolder("");
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, so the base
        // TearDown still runs.
        std::filesystem::remove_all(dir_, ec);
        AppFixture::TearDown();
    }
    TNitieiDlg& dlg() const { return *NitieiDlg; }
    // Fills the whole form, so a case does not inherit a field from the one before. Note the
    // numbering: degrees go to Edit2 and minutes to Edit1, the first hour to Edit4 and the last to
    // Edit3. The measuring height is fixed at 4.0.
    void set(const char* degrees, const char* minutes, const char* from, const char* to, const char* interval,
             int day) {
        dlg().Edit2->setText(degrees), dlg().Edit1->setText(minutes);
        dlg().Edit4->setText(from), dlg().Edit3->setText(to);
        dlg().Edit6->setCurrentText(interval);
        dlg().Edit7->setText("4.0");
        dlg().ComboBox2->setCurrentIndex(day);
    }
    // Joins the three columns with blanks, so a row without an entry reads as two blanks. The
    // index must be below the 33 rows of the lists, because a missing item would be dereferenced.
    static std::string row(int i) {
        const TNitieiDlg& d = *NitieiDlg;
        return d.ListBox1->item(i)->text().toStdString() + " " + d.ListBox2->item(i)->text().toStdString() + " " +
               d.ListBox3->item(i)->text().toStdString();
    }
    std::string dir_;
};

}  // namespace

TEST_F(SunShadowDialog, TheTableIsListedKeptAndNorthIsAskedFor) {
    // The last index is the period divided by the interval: 8 to 16 at 10 minutes is 480 / 10 =
    // 48, and row 32 is 8:00 plus 320 minutes, 13:20. The one-minute case expects 479. An empty
    // closing hour, or one before the start, leaves a single entry at index 0 and makes the end
    // hour equal to the start. Day 0 is the winter solstice, day 1 the summer one and day 2 the
    // equinox.
    const struct {
        int day;
        const char *from, *to, *interval;
        int32_t last;
        std::vector<std::pair<int, std::string>> rows;   // list row, its three columns
    } cases[] = {
        {0, "8", "16", "60", 8, {{4, "12時0分 1.673 0°0.0′"}, {0, "8時0分 7.049 -53°21.9′"}, {8, "16時0分 7.049 53°21.9′"}, {9, "  "}}},
        {1, "8", "16", "60", 8, {{0, "8時0分 1.317 -94°0.5′"}}},
        {2, "8", "16", "60", 8, {{2, "10時0分 1.010 -44°42.4′"}}},
        {0, "8", "16", "10", 48, {{32, "13時20分 1.888 20°47.9′"}}},
        {0, "8", "16", "1", 479, {{1, "8時1分 6.908 -53°12.1′"}}},
        {0, "8", "", "60", 0, {{0, "8時0分 7.049 -53°21.9′"}, {1, "  "}}},
        {0, "8", "5", "30", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.interval) + " " + c.to + " day " + std::to_string(c.day));
        ToolMode = tmLine, EditCommand = ecNone, ShadowDataReady = 0;
        set("35", "41", c.from, c.to, c.interval, c.day);
        dlg().Button4Click();
        EXPECT_EQ(SunShadowLast, c.last);
        EXPECT_EQ(ShadowEndHour, c.last ? 16 : 8);
        for (const auto& [i, want] : c.rows) EXPECT_EQ(row(i), want) << "row " << i;
        // The lists keep 33 rows whatever the table holds, so blanks follow a short table and a
        // long one shows just its beginning.
        EXPECT_EQ(dlg().ListBox1->count(), 33);
        // Morning and afternoon mirror each other about noon.
        if (c.last % 8 == 0 && c.last) EXPECT_FLOAT_EQ(SunShadowAzimuth[0], -SunShadowAzimuth[c.last]);
        // Success leaves the table ready and the editor in the pick command, where the next step
        // is to point out north.
        EXPECT_EQ(ShadowDataReady, 1);
        EXPECT_EQ(ToolMode, tmEditCommand);
        EXPECT_EQ(EditCommand, ecPickEntity);
        EXPECT_EQ(StatusText(), "真北を指示してください。");
        EXPECT_TRUE(dlg().Button7->isEnabled());
    }
    // The 4.0 typed by set() is stored as 4000.
    EXPECT_FLOAT_EQ(SunMeasureHeight, 4000);
    EXPECT_EQ(ShadowEqualTime, 0);
    EXPECT_EQ(ShadowDisplay, 2);

    // A whole day at one-minute steps where the sun never sets is not cut short.
    set("90", "0", "0", "24", "1", 1);
    dlg().Button4Click();
    EXPECT_EQ(SunShadowLast, 1439);
    // At the pole the sun stays at a height equal to its declination, 23.45 degrees, so the ratio
    // is 1 / tan 23.45, about 2.3053, at any minute of the day.
    EXPECT_NEAR(SunShadowRatio[1439], 2.3053, 1e-3);
}

TEST_F(SunShadowDialog, AFieldThatIsNoNumberOrASunBelowTheHorizonChangesNothing) {
    set("35", "41", "9", "15", "30", 0);
    // Builds the table that the refusals below must leave alone: six hours at 30 minutes end at
    // index 12.
    dlg().Button4Click();
    ASSERT_EQ(SunShadowLast, 12);
    const std::string listed = row(3);
    // Unreadable numbers, a zero interval and hours outside the day give the status text, and so
    // does the fractional hour 4.5. Readable hours with the sun down, 6 and 18 at the winter
    // solstice, bring up a message box instead.
    const struct {
        const char* box;
        const char* text;
        const char* message;   // nullptr: the red status text
    } cases[] = {
        {"Edit2", "abc", nullptr}, {"Edit1", "", nullptr},   {"Edit6", "0", nullptr},
        {"Edit4", "25", nullptr},  {"Edit3", "30", nullptr}, {"Edit7", "x", nullptr},
        {"Edit4", "-1", nullptr},  {"Edit3", "4.5", nullptr},
        {"Edit4", "6", "設定時間に日の出前または日没後の時刻があります。"},
        {"Edit3", "18", "設定時間に日の出前または日没後の時刻があります。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "=" + c.text);
        set("35", "41", "9", "15", "30", 0);
        // The interval field is a combo box, so the search for a line edit of that name finds
        // nothing and the text goes in through the combo's own setter.
        auto* box = dlg().findChild<QLineEdit*>(c.box);
        if (box) box->setText(c.text);
        else dlg().Edit6->setCurrentText(c.text);
        // The flags are reset for each case, so what is read afterwards comes from this press
        // alone.
        ShadowDataReady = 0, StatusWarning = 0;
        ToolMode = tmLine, EditCommand = ecNone;
        if (c.message) ScriptedAnswers::push(mrOk);
        else SetStatusText("");
        dlg().Button4Click();
        if (c.message) {
            ASSERT_FALSE(ShownDialogs().empty());
            EXPECT_EQ(ShownDialogs().back().text, c.message);
        } else {
            EXPECT_EQ(StatusText(), "数値入力エラー");
            EXPECT_EQ(StatusWarning, 1);
        }
        EXPECT_EQ(ShadowDataReady, 0);
        EXPECT_EQ(ToolMode, tmLine);
        // The old table, its period and the listed rows survive together, so the globals never mix
        // a refused entry with the earlier result.
        EXPECT_EQ(SunShadowLast, 12);
        EXPECT_EQ(ShadowStartHour, 9);
        EXPECT_EQ(ShadowInterval, 30);
        EXPECT_EQ(row(3), listed);
    }
}

TEST_F(SunShadowDialog, TheEqualTimeDurationFitsThePeriodOrIsRefused) {
    set("35", "41", "8", "16", "60", 0);
    dlg().RadioButton2->setChecked(true);
    // The handler is called explicitly to be sure the form has switched to equal time, which
    // disables the choice of display.
    dlg().RadioButton2Click();
    EXPECT_FALSE(dlg().RadioGroup1->isEnabled());
    // The steps are the duration over the interval: 180 / 10 = 18, or 120 / 5 = 24 with fine
    // calculation. The last index comes from the fixed ten hours of the table, 600 / 10 = 60 or
    // 600 / 5 = 120. Nine hours do not fit between 8 and 16 and are refused.
    const struct {
        const char *hours, *minutes;
        bool fine;
        int32_t steps, interval, last;
    } cases[] = {
        {"3", "0", false, 18, 10, 60},
        {"2", "", true, 24, 5, 120},   // an empty field is 0
        {"9", "0", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hours) + ":" + c.minutes);
        dlg().Edit5->setText(c.hours), dlg().Edit8->setText(c.minutes);
        dlg().CheckBox1->setChecked(c.fine);
        // Values that no accepted case yields, so a refusal that stored part of its result would
        // show.
        EqualTimeSteps = 7, ShadowInterval = 60, SunShadowLast = 3, ShadowDataReady = 0;
        if (!c.steps) ScriptedAnswers::push(mrOk);
        dlg().Button4Click();
        if (!c.steps) {
            EXPECT_EQ(ShownDialogs().back().text, "等時間日影図の設定時間オーバー");
            // The refused hours are cleared from the field, while the stored settings stay.
            EXPECT_TRUE(dlg().Edit5->text().isEmpty());
            EXPECT_EQ(EqualTimeSteps, 7);
            EXPECT_EQ(ShadowInterval, 60);
            EXPECT_EQ(SunShadowLast, 3);
            EXPECT_EQ(ShadowDataReady, 0);
            continue;
        }
        EXPECT_EQ(EqualTimeSteps, c.steps);
        EXPECT_EQ(ShadowInterval, c.interval);
        EXPECT_EQ(SunShadowLast, c.last);
        EXPECT_EQ(ShadowEqualTime, 1);
        EXPECT_EQ(ShadowDisplay, 2);
        EXPECT_EQ(ShadowStartHour, 8);
        EXPECT_EQ(ShadowEndHour, 16);
        // The table spans 7 to 17 whatever the period.
        EXPECT_EQ(row(0).substr(0, row(0).find(' ')), "7時0分");
        EXPECT_EQ(ShadowDataReady, 1);
    }
}

TEST_F(SunShadowDialog, DetailDataWidthAndCloseAsTheUserSeesThem) {
    dlg().CheckBox1->setChecked(true);
    // The warning mark is raised first so that the handler can be seen to clear it along with
    // writing its text.
    StatusWarning = 1;
    dlg().CheckBox1Click();
    EXPECT_EQ(StatusText(), "詳細計算をします。通常の約４倍の時間がかかります。");
    EXPECT_EQ(StatusWarning, 0);
    dlg().CheckBox1->setChecked(false);
    dlg().CheckBox1Click();
    EXPECT_EQ(StatusText(), "通常計算をします。");

    EXPECT_EQ(dlg().width(), 192);
    dlg().Button7Click();
    // Button7 is a toggle: it widens the form to bring the data into view, and the second press
    // restores both width and caption.
    EXPECT_EQ(dlg().width(), 359);
    EXPECT_EQ(dlg().Button7->text().toStdString(), "データを閉じる");
    dlg().Button7Click();
    EXPECT_EQ(dlg().width(), 192);
    EXPECT_EQ(dlg().Button7->text().toStdString(), "データを見る");

    // The day goes back to the winter solstice at every showing.
    dlg().ComboBox2->setCurrentIndex(2);
    dlg().close();
    dlg().show();
    EXPECT_EQ(dlg().ComboBox2->currentIndex(), 0);

    // A diagram started and not yet computed goes with the dialog.
    dlg().Button4Click();
    // The test raises this flag itself because no north is picked here. Closing has to drop it
    // together with ShadowDataReady, or the diagram would stay armed without its dialog.
    ShadowPending = 1;
    dlg().OKBtnClick();
    EXPECT_EQ(ShadowDataReady, 0);
    EXPECT_EQ(ShadowPending, 0);
    EXPECT_FALSE(dlg().isVisible());
}

TEST_F(SunShadowDialog, NamedLatitudesAreSavedSortedAndLoadedBack) {
    // Latitudes are kept as total minutes: 1573 is 26°13′ and 2583 is 43°3′. The names are written
    // out of order on purpose, and the text is converted to Shift JIS, the encoding in which the
    // file is read.
    std::ofstream(dir_ + "/Nitiei.Con", std::ios::binary)
        << Utf8ToSjis("[torokumei]\n0=那覇\n1=Sapporo\n[那覇]\nido=1573\n[Sapporo]\nido=2583\n");
    dlg().close();
    dlg().show();
    ASSERT_EQ(dlg().ComboBox1->count(), 2);
    EXPECT_EQ(dlg().ComboBox1->itemText(0).toStdString(), "Sapporo");

    dlg().Edit2->setText("35"), dlg().Edit1->setText("41");
    DialogAnswer answer;
    // Runs inside the naming form while Button3Click is still waiting for it, which is why the
    // answer is pushed before that call.
    answer.inside = [](QDialog* form) {
        auto* t = static_cast<TSetteiToroku*>(form);
        EXPECT_EQ(t->windowTitle().toStdString(), "日影図設定登録");
        // One name is taken, one is the section that lists the names, and one contains the sign
        // that separates key from value. All three get the same message and an emptied field, and
        // the form stays open for the next try.
        for (const char* refused : {"Sapporo", "torokumei", "a=b"}) {
            SCOPED_TRACE(refused);
            t->Edit1->setText(QString::fromUtf8(refused));
            t->OKBtnClick();
            EXPECT_EQ(t->Label1->text().toStdString(), "同名の登録名があります。\n別の登録名をつけてください。");
            EXPECT_TRUE(t->Edit1->text().isEmpty());
        }
        t->Edit1->setText(QString::fromUtf8("東京"));
        t->OKBtnClick();
    };
    ScriptedAnswers::push(answer);
    dlg().Button3Click();

    // Read back by independent tools where they are installed.
    const std::string file = dir_ + "/Nitiei.Con";
    // Saving renumbers the list in sorted order, so key 0 is now Sapporo and key 2 那覇, with 東京
    // between them. The latitude 35°41′ is written as 35 * 60 + 41 = 2141.
    const std::string check =
        "iconv -f CP932 -t UTF-8 '" + file + "' | /usr/bin/python3 -c \"import configparser,sys\n"
        "c=configparser.ConfigParser()\nc.read_string(sys.stdin.read())\n"
        "print(c['東京']['ido'], c['torokumei']['2'], c['torokumei']['0'])\" > '" + dir_ + "/out.txt'";
    if (std::system("command -v iconv >/dev/null && test -x /usr/bin/python3") == 0) {
        ASSERT_EQ(std::system(check.c_str()), 0);
        std::ifstream in(dir_ + "/out.txt");
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "2141 那覇 Sapporo\n");
    }

    dlg().close();
    dlg().show();
    ASSERT_EQ(dlg().ComboBox1->count(), 3);
    dlg().Edit2->setText("0"), dlg().Edit1->setText("0");
    // Item 1 is 東京 in the sorted list. The fields were set to 0 first, so 35 and 41 can come just
    // from the preset.
    dlg().ComboBox1->setCurrentIndex(1);
    dlg().ComboBox1Change();
    EXPECT_EQ(dlg().Edit2->text().toStdString(), "35");
    EXPECT_EQ(dlg().Edit1->text().toStdString(), "41");

    dlg().Edit2->setText("");
    ScriptedAnswers::push(mrOk);
    dlg().Button3Click();
    EXPECT_EQ(ShownDialogs().back().text, "緯度を入力してください。");
}

namespace {

// The sun at latitude phi from its equatorial vector turned into the
// horizon: shadow length per unit height and azimuth from south, west
// positive.
std::pair<double, double> sunOf(double latitude, double declination, double hours) {
    const double r = 3.14159265358979323846 / 180;
    // The hour angle is 15 degrees per hour from noon, negative in the morning: 8 o'clock gives
    // -60.
    const double h = (hours - 12) * 15 * r, phi = latitude * r, delta = declination * r;
    const double x = std::cos(delta) * std::cos(h), y = std::cos(delta) * std::sin(h), z = std::sin(delta);
    // Turns the vector about the east-west axis by the latitude. At noon at 35°41′ in winter this
    // leaves an angle of 35.68 + 23.45 = 59.13 degrees from the zenith, whose tangent 1.673 is the
    // ratio the first test expects.
    const double south = std::sin(phi) * x - std::cos(phi) * z, up = std::cos(phi) * x + std::sin(phi) * z;
    // The ratio is meaningful while the sun is above the horizon; below it, up is negative and the
    // ratio turns negative too.
    return {std::hypot(south, y) / up, std::atan2(y, south) / r};
}

}  // namespace

// Degrees and minutes as typed, south too: the table 設定完了 makes is the
// sun's at the latitude they mean, typed in the dialog or loaded from a
// preset saved from it; a preset of the older kind, which kept the typed
// minutes added to the signed degrees, loads as it was typed.
TEST_F(SunShadowDialog, SouthernDegreesAndMinutesAreOneLatitude) {
    // A minus on the degrees covers the minutes as well, even on "-0", where the number alone
    // would lose the sign. A second minus on the minutes changes nothing.
    const struct {
        const char *degrees, *minutes;
        double latitude;
    } cases[] = {{"-33", "52", -(33 + 52 / 60.0)},
                 {"-0", "30", -0.5},
                 {"35", "41", 35 + 41 / 60.0},
                 {"-33", "-52", -(33 + 52 / 60.0)}};
    // Compares the table for all three days with sunOf, computed independently of the dialog. It
    // reads the latitude from the fields as they stand, so it serves typed and loaded values
    // alike.
    auto run = [&](double latitude) {
        for (int day : {0, 1, 2}) {
            dlg().ComboBox2->setCurrentIndex(day);
            dlg().Button4Click();
            ASSERT_EQ(SunShadowLast, 8);
            const double declination = day == 0 ? -23.45 : day == 1 ? 23.45 : 0;
            for (int i = 0; i <= SunShadowLast; ++i) {
                SCOPED_TRACE(std::to_string(declination) + " " + std::to_string(i));
                const auto [ratio, azimuth] = sunOf(latitude, declination, 8 + i);
                // The ratio is a tangent, whose slope grows with its square, so a fixed error in
                // the angle weighs more when the sun is low. The tolerance grows in the same way.
                EXPECT_NEAR(SunShadowRatio[size_t(i)], ratio, 1e-4 * std::max(1.0, ratio * ratio));
                // Azimuths are compared around the circle, so 179.999 and -179.999 count as 0.002
                // apart. This matters where the noon sun stands in the north.
                EXPECT_LT(std::fabs(std::remainder(SunShadowAzimuth[size_t(i)] - azimuth, 360.0)), 0.01);
            }
        }
    };
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.degrees) + " " + c.minutes);
        set(c.degrees, c.minutes, "8", "16", "60", 0);
        run(c.latitude);
        const std::string name = "p" + std::to_string(saved++);
        ASSERT_TRUE(RegisterSunShadowPreset(dlg(), name));
        const TIniFile ini(SunShadowPresetFile());
        // The preset keeps one signed total: -33 and 52 become -2032, and -0 and 30 become -30.
        EXPECT_EQ(ini.ReadInteger(name, "ido", 0), int(std::lround(c.latitude * 60)));
        // Overwrites the typed latitude, so the second run passes only if the preset really
        // restores it.
        dlg().Edit2->setText("10"), dlg().Edit1->setText("0");
        dlg().ComboBox1->setCurrentIndex(dlg().ComboBox1->findText(QString::fromStdString(name)));
        dlg().ComboBox1Change();
        run(c.latitude);
    }
    // Written by the older dialog from "-33" and "52", and from "35" and "41".
    std::ofstream(dir_ + "/Nitiei.Con", std::ios::binary)
        << "[torokumei]\n0=north\n1=south\n[north]\nido=2141\n[south]\nido=-1928\n";
    dlg().close();
    dlg().show();
    // The stored -1928 is -33 * 60 + 52. It has to load as -33°52′, although taken as a plain
    // signed total it would mean -32°08′.
    for (const auto& [item, latitude] : {std::pair{0, 35 + 41 / 60.0}, std::pair{1, -(33 + 52 / 60.0)}}) {
        SCOPED_TRACE(item);
        dlg().Edit2->setText("10"), dlg().Edit1->setText("0");
        dlg().ComboBox1->setCurrentIndex(item);
        dlg().ComboBox1Change();
        run(latitude);
    }
}

// The latitude is kept in whole degrees and minutes: a field that holds
// anything else is named in the message, and nothing is written.
TEST_F(SunShadowDialog, ALatitudeThatIsNoWholeNumberIsNamedAndNothingIsWritten) {
    // The first case fails on the degrees, the second on the minutes, and the third is a readable
    // number, 30, that is not written as a whole number.
    const struct {
        const char *degrees, *minutes, *said;
    } cases[] = {{"35.5", "41", "'35.5' は整数ではありません"},
                 {"35", "4x", "'4x' は整数ではありません"},
                 {"3e1", "", "'3e1' は整数ではありません"}};
    TMDIChild* window = makeDrawing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        ClearShownDialogs();
        std::ostringstream out;
        ScriptPlayer player(window, out);
        // The script goes on through the naming form with a valid name and OK, so the latitude is
        // the one thing that can stop the preset from being stored. Empty minutes are passed as a
        // quoted empty text.
        std::istringstream script(std::string("set NitieiDlg.Edit2.Text ") + c.degrees + "\n" +
                                  (*c.minutes ? std::string("set NitieiDlg.Edit1.Text ") + c.minutes + "\n"
                                              : std::string("set NitieiDlg.Edit1.Text \"\"\n")) +
                                  "answer dialog\ncall NitieiDlg.Button3Click\n"
                                  "type SetteiToroku.Edit1 東京\nanswer ok\ncall SetteiToroku.OKBtnClick\n"
                                  "state NitieiDlg.ComboBox1.Text\n");
        ASSERT_TRUE(player.Run(script, "latitude")) << player.Error();
        ASSERT_FALSE(ShownDialogs().empty());
        EXPECT_EQ(ShownDialogs().back().text, c.said);
        // The private folder held no preset file, so an empty list and a missing file together
        // show that the refusal came before any writing.
        EXPECT_EQ(dlg().ComboBox1->count(), 0);
        EXPECT_FALSE(std::filesystem::exists(dir_ + "/Nitiei.Con"));
    }
}
