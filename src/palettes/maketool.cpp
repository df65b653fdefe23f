/*
 * One window does two jobs, and UserToolLive picks between them: while it is 0, a click on a user
 * button gives it the group button that is down, and while it is set, a click runs the assigned
 * command. Codes 1 to 20 tie the parts together, since they index kGroups and Group and are what
 * UserToolCommands holds for an assigned button. The layout lives in program-wide variables, which
 * the constructor loads from the settings file and FormShow copies into the controls at each
 * showing. Hovering over a live button goes through UserMouseMove to Commander, which exchanges
 * the fly-outs.
 */
#include "palettes/maketool.h"
#include <optional>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include "palettes/btimagedlg.h"
#include "palettes/colordlg.h"
#include "palettes/flyouts.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/guard.h"
#include "platform/inifile.h"
#include "platform/panel.h"
#include "platform/screen.h"
#include "platform/speedbutton.h"
#include "state/input_settings.h"
#include "state/mainwindow.h"
#include "state/palette_settings.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "tools/annotation/textdlg.h"

namespace {

constexpr const char* kSection = "UserTool";
constexpr TColor kWhite = 16777215, kRed = 255;

// The twenty command groups, by code.
struct GroupRow {
    const char* button;
    const char* hint;
    const char* label;
    const char* picture;              // the palette's glyph; nullptr: a caption instead
    std::optional<Flyout> flyout;     // the fly-out its hover opens
    // Run by a click on a live user button; hovering goes through Commander instead and does not
    // call it.
    void (*start)();
};

// A command for a palette that does not exist at the moment is dropped without a message.
void onDraw(void (TToolDlg2::*f)()) {
    if (ToolDlg2) (ToolDlg2->*f)();
}
void onModify(void (TToolDlg3::*f)()) {
    if (ToolDlg3) (ToolDlg3->*f)();
}

// Row 0 is a filler that makes each code its own index; its start is null, so isGroup must be
// checked before a row is used. Layouts in the settings file hold these codes, so moving a row
// changes what a saved button runs. Codes 1 to 10 are also the left column of the editor and the
// drawing half in Commander.
const GroupRow kGroups[21] = {
    {},
    {"LineBtn", "直線", "直線", "chokusen_bmp", Flyout::Line, [] { onDraw(&TToolDlg2::SelectLineTool); }},
    {"EnkoBtn", "円弧", "円弧", "enko1_bmp", Flyout::Arc, [] { onDraw(&TToolDlg2::SelectArcTool); }},
    {"D3Btn", "3D切替", "３Ｄ", nullptr, Flyout::D3, [] { onDraw(&TToolDlg2::ToggleD3Mode); }},
    {"SunpoBtn", "水平寸法線", "寸法", "sunpo1_bmp", Flyout::Dimension, [] { onDraw(&TToolDlg2::SelectDimensionTool); }},
    {"KentikuBtn", "平面開口", "建築", "kaiko_bmp", Flyout::Architecture,
     [] { onDraw(&TToolDlg2::SelectPlanOpeningTool); }},
    {"SikakuBtn", "対角長方形", "四角", "chohokei_bmp", Flyout::Rectangle,
     [] { onDraw(&TToolDlg2::SelectRectangleTool); }},
    {"EnBtn", "中心円", "円", "en1_bmp", Flyout::Circle, [] { onDraw(&TToolDlg2::SelectCircleTool); }},
    {"JiyuBtn", "自由曲線", "自由曲線", "jiyukyokusen_bmp", Flyout::Curve, [] { onDraw(&TToolDlg2::SelectCurveTool); }},
    {"PolyGBtn", "正三角形", "多角形", "sankaku_bmp", Flyout::Polygon, [] { onDraw(&TToolDlg2::SelectTriangleTool); }},
    {"TextBtn", "ﾃｷｽﾄ", "文字", nullptr, std::nullopt, [] { onDraw(&TToolDlg2::SelectTextTool); }},
    {"SentakuBtn", "全選択", "選択", "sentaku1_bmp", Flyout::Selection, [] { SelectionFilter = 1; }},
    {"TrimBtn", "トリム", "トリム", "trim_bmp", std::nullopt, [] { onModify(&TToolDlg3::SelectTrimTool); }},
    {"IdoBtn", "平行移動", "移動", "Ido_bmp", Flyout::Move, [] { onModify(&TToolDlg3::SelectMoveTool); }},
    {"StretchBtn", "ｽﾄﾚｯﾁ", "ストレッチ", "stretch_bmp", Flyout::Stretch,
     [] { onModify(&TToolDlg3::SelectStretchTool); }},
    {"HorakuBtn", "包絡処理", "包絡", "horaku_bmp", std::nullopt, [] { onModify(&TToolDlg3::SelectEnvelopeTool); }},
    {"UndoBtn", "Undo", "アンドゥ", "undo_bmp", Flyout::Undo, [] { UndoRequest = 1; }},
    {"SakujoBtn", "削除（線全削除）", "削除", "sakujo_bmp", Flyout::Delete,
     [] { onModify(&TToolDlg3::SelectDeleteTool); }},
    {"FukushaBtn", "平行複写", "複写", "fukusha_bmp", Flyout::Copy, [] { onModify(&TToolDlg3::SelectCopyTool); }},
    {"ZokuseiBtn", "属性変更", "属性", "zokusei1_bmp", Flyout::Attribute,
     [] { onModify(&TToolDlg3::SelectAttributeTool); }},
    {"MentoriBtn", "面取", "面取り", "mentori1_bmp", std::nullopt, [] { onModify(&TToolDlg3::SelectChamferTool); }},
};

bool isGroup(int code) { return code >= 1 && code <= 20; }

// The sixteen basic colours, red in the low byte, in swatch order.
constexpr TColor kSwatchColours[16] = {0x000000, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x0000FF, 0xFF00FF,
                                       0x800080, 0x808000, 0xFF0000, 0x800000, 0xFFFF00, 0x00FFFF,
                                       0x00FF00, 0x008000, 0x000080, 0x008080};

void readKept(const TIniFile& ini, const char* key, auto& var, uint32_t mask) {
    const int v = ini.ReadInteger(kSection, key, -1);
    // The cast to uint32_t before the mask lets negative numbers wrap: for a command, -2 becomes
    // 0xFFFE, which isGroup rejects, and 65539 becomes 3.
    if (v != -1) var = static_cast<std::remove_reference_t<decltype(var)>>(uint32_t(v) & mask);
}

// Reached for the two groups without a picture, 3 and 10.
QFont captionFont(int code) {
    QFont f(code == 3 ? "ＭＳ Ｐゴシック" : "Times New Roman");
    f.setPixelSize(code == 3 ? 15 : 23);
    f.setBold(true);
    return f;
}

}  // namespace

// Ranges are not checked here. A code outside 1 to 20 is passed over later by isGroup, and a count
// above 12, say 200, becomes 0 when FormShow finds no item for it.
void ReadUserToolLayout(const TIniFile& ini) {
    for (int n = 1; n <= 24; ++n) readKept(ini, ("Command" + std::to_string(n)).c_str(), UserToolCommands[size_t(n)], 0xFFFF);
    readKept(ini, "count", UserToolCount, 0xFF);
    readKept(ini, "titlecolor", UserToolTitleColor, 0xFFFFFFFF);
    readKept(ini, "titlefontcolor", UserToolTitleFontColor, 0xFFFFFFFF);
    const std::string title = ini.ReadString(kSection, "title", "");
    if (!title.empty()) UserToolTitle = title;
}

// A dialog border: fixed size, no resizing frame.
TMakeTool::TMakeTool(QWidget* owner, const std::string& settingsPath)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setObjectName("MakeTool");
    setWindowTitle("ユーザーToolBox");
    QFont font("ＭＳ Ｐゴシック");
    font.setPixelSize(12);
    setFont(font);
    Panel1 = new TPanel(this, "Panel1", QRect(0, 0, 53, 16));
    Panel1->setAlignment(Qt::AlignCenter);
    for (int n = 1; n <= 24; ++n) {
        // Odd numbers stand left and even ones right, two to a row: 3 and 4 get the top 18 + 25 *
        // 1 = 43, and 24 gets 18 + 25 * 11 = 293.
        TSpeedButton* b = new TSpeedButton(this, ("User" + std::to_string(n)).c_str(), n % 2 ? 1 : 27,
                                           18 + 25 * ((n + 1) / 2 - 1));
        // The user buttons and the group buttons have different group indexes, because UserClick
        // needs the chosen group button to be still down when a user button is pressed.
        b->GroupIndex = 1;
        b->hide();
        User[size_t(n)] = b;
        ConnectGuarded(b, &TSpeedButton::Click, this, [this, n] { UserClick(n); });
        ConnectGuarded(b, &TSpeedButton::mouseMove, this, [this, n](TShiftState, int, int) { UserMouseMove(n); });
    }
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(264, 16, 281, 313);
    frame->lower();
    for (int c = 1; c <= 20; ++c) {
        const GroupRow& g = kGroups[c];
        // Code 10 ends the left column at 33 + 25 * 9 = 258, and code 11 starts the right one at
        // 33 again.
        const int left = c <= 10 ? 273 : 368, top = 33 + 25 * ((c - 1) % 10);
        TSpeedButton* b = new TSpeedButton(this, g.button, left, top);
        b->GroupIndex = 2;
        b->setToolTip(QString::fromUtf8(g.hint));
        if (g.picture) {
            b->SetGlyph(PalettePicture(g.picture));
        } else {
            b->setText(c == 3 ? "3D" : "T");
            b->setFont(captionFont(c));
            b->SetCaptionColor(c == 3 ? kWhite : clMaroon);
        }
        Group[size_t(c)] = b;
        auto* label = new QLabel(QString::fromUtf8(g.label), this);
        label->move(left + 30, top + 6);
    }
    auto* label3 = new QLabel("タイトル", this);
    label3->move(98, 24);
    Edit1 = new QLineEdit("User", this);
    Edit1->setGeometry(176, 18, 73, 20);
    auto* label1 = new QLabel("ボタンの数", this);
    label1->move(96, 51);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(175, 45, 57, 20);
    ComboBox1->setEditable(true);
    // Typed text must not become a new item, because the row count is worked out from the item's
    // index.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= 12; ++i) ComboBox1->addItem(QString::number(2 * i));
    Label2 = new QLabel("タイトルの色", this);
    Label2->move(98, 83);
    Label2->installEventFilter(this);
    Panel19 = new QWidget(this);
    Panel19->setGeometry(174, 79, 62, 200);
    Panel19->hide();
    for (int i = 0; i < 16; ++i) {
        // The object names are Shape1 for the first swatch and then Shape17 to Shape31. The last
        // one ends at 5 + 12 * 15 + 10 = 195, inside the panel's height of 200.
        TShape* s = new TShape(Panel19, ("Shape" + std::to_string(i ? i + 16 : 1)).c_str(), QRect(4, 5 + 12 * i, 55, 10));
        s->SetBrushColor(kSwatchColours[i]);
        s->OnMouseDown = [this, i](Qt::MouseButton b) { SwatchMouseDown(i, b); };
        s->installEventFilter(this);
        Swatches[size_t(i)] = s;
    }
    OKBtn = new QPushButton("OK", this);
    OKBtn->setGeometry(87, 304, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("クリアー", this);
    CancelBtn->setGeometry(167, 304, 75, 24);
    // Connected after the boxes are filled: adding the first item makes it current, and with the
    // signal already connected that would write UserToolCount while the window is being built.
    ConnectGuarded(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox1Change(); });
    ConnectGuarded(Edit1, &QLineEdit::textChanged, this, [this](const QString&) { Edit1Change(); });
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    ConnectGuarded(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    MakeToolOpen = 1;
    FormCreate(settingsPath);
}

TMakeTool::~TMakeTool() {
    // A closed window is deleted later, from the event loop, and another may have taken its place
    // in MakeTool by then; the test keeps the old one from clearing the new one's pointer and
    // flag.
    if (MakeTool == this) {
        MakeTool = nullptr;
        MakeToolOpen = 0;
    }
}

void TMakeTool::FormCreate(const std::string& settingsPath) {
    if (settingsPath.empty()) return;
    const TIniFile ini(settingsPath);
    ReadUserToolLayout(ini);
}

void TMakeTool::SetBorderless(bool borderless) {
    // Leaving early spares a window that already has the wanted border from being hidden.
    if (borderless == Borderless()) return;
    // Changing the flags hides the window; the caller shows it again.
    const Qt::WindowFlags dialog = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint;
    setWindowFlags(borderless ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint : dialog);
}

bool TMakeTool::Borderless() const { return windowFlags().testFlag(Qt::FramelessWindowHint); }

// Copies from the group button and not from kGroups, so a glyph that Commander has put on the
// group button since then comes along. A group without a picture has the old glyph removed before
// its caption, font and colour are copied.
void TMakeTool::takeFace(int n, int code) {
    TSpeedButton* b = User[size_t(n)];
    const TSpeedButton* g = Group[size_t(code)];
    if (kGroups[code].picture) {
        b->SetGlyph(g->Glyph());
        return;
    }
    b->SetGlyph(QImage());
    b->setText(g->text());
    b->setFont(g->font());
    b->SetCaptionColor(g->CaptionColor());
}

void TMakeTool::FormShow() {
    const int item = int(UserToolCount) - 1;
    ComboBox1->setCurrentIndex(item >= 0 && item < 12 ? item : -1);
    // Called directly as well, because setCurrentIndex signals only a change: if the index stays
    // the same, the buttons' visibility would not be brought into line with the count. Edit1Change
    // below is called for the same reason.
    ComboBox1Change();
    Edit1->setText(UserToolTitle.empty() ? QString("User") : QString::fromStdString(UserToolTitle));
    Edit1Change();
    Panel1->SetColor(UserToolTitleColor);
    Panel1->SetFontColor(UserToolTitleFontColor);
    for (int n = 1; n <= 24; ++n)
        if (const int c = UserToolCommands[size_t(n)]; isGroup(c)) takeFace(n, c);
    ViewRebuild = 0;
}

void TMakeTool::FormActivate() {
    setProperty("HelpFile", "Qelva.hlp");
    setProperty("HelpContext", 115);
}

void TMakeTool::UserClick(int n) {
    const int c = UserToolCommands[size_t(n)];
    if (!UserToolLive) {
        TSpeedButton* b = User[size_t(n)];
        // The old caption goes first, since takeFace sets no text for a group with a picture, and
        // "T" or "3D" would stay beside the new glyph.
        b->setText("");
        for (int code = 1; code <= 20; ++code) {
            if (!Group[size_t(code)]->Down()) continue;
            takeFace(n, code);
            UserToolCommands[size_t(n)] = uint16_t(code);
            break;
        }
        return;
    }
    if (isGroup(c)) {
        // The text dialog is put in place before the text tool starts.
        if (c == 10) placeTextDialog(n);
        kGroups[c].start();
        if (c == 3) show3DIndicator(n);
        // 3D and text leave the box open and live. The other commands, and a button with no
        // command, end the live state and close it.
        if (c == 3 || c == 10) return;
    }
    UserToolLive = 0;
    close();
}

// Beside the button, or left of the box where the screen ends.
void TMakeTool::placeTextDialog(int n) {
    if (!TextDlg) return;
    const TSpeedButton* b = User[size_t(n)];
    // With the box at x 1200, a button at 27 and a dialog 300 wide, right is 1253 and the dialog
    // fits a screen of 1920. With the box at 1700, right is 1753 and 2053 is too far, so the
    // dialog goes to 1700 - 300 = 1400.
    const int right = x() + b->Left() + 26;
    TextDlg->move(right + TextDlg->width() < ScreenWidth() ? right : x() - TextDlg->width(), y() + b->Top());
    TextDlg->resize(TextDlg->width(), 55);
}

// White turns red as 3D comes; red turns back to a white "3D".
void TMakeTool::show3DIndicator(int n) {
    TSpeedButton* b = User[size_t(n)];
    // The caption colour is itself the remembered state, and UserMouseMove reads it too; a change
    // to either colour must be made in both places.
    const TColor now = b->CaptionColor();
    if (now == kWhite) {
        b->SetCaptionColor(kRed);
    } else if (now == kRed) {
        b->SetCaptionColor(kWhite);
        b->SetGlyph(QImage());
        b->setText("3D");
    }
}

void TMakeTool::UserMouseMove(int n) {
    if (!UserToolLive) return;
    setCursor(Qt::ArrowCursor);
    TSpeedButton* b = User[size_t(n)];
    // While FlyoutChosen is set the pointer does not press the button it passes over, and the next
    // test then lets through just a button that is already down.
    if (!FlyoutChosen) b->PressInGroup();
    if (!b->Down()) return;
    UserToolCommandActive = 1;
    // Commander takes its button from this index, so it has to be set before the call. It holds
    // the button's number, 1 to 24, and not a command code.
    UserToolHoverIndex = uint8_t(n);
    Commander();
    // Commander leaves out the 3D fly-out, because it depends on this button's caption: it opens
    // once a click has turned the caption from white to red.
    if (UserToolCommands[size_t(n)] == 3 && b->CaptionColor() != kWhite) ShowFlyout(Flyout::D3);
}

// Hovering prepares a group without starting its command: fly-outs that compete with it are
// closed, its own is shown, and the display flags are set. A button whose code is not a group
// changes nothing.
void TMakeTool::Commander() {
    const int c = UserToolCommands[UserToolHoverIndex];
    if (!isGroup(c)) return;
    static constexpr std::initializer_list<Flyout> drawing = {Flyout::Line, Flyout::Arc, Flyout::D3,
        Flyout::Dimension, Flyout::Architecture, Flyout::Rectangle, Flyout::Circle, Flyout::Curve, Flyout::Polygon};
    static constexpr std::initializer_list<Flyout> modify = {Flyout::Selection, Flyout::Undo, Flyout::Delete,
        Flyout::Move, Flyout::Copy, Flyout::Attribute, Flyout::Stretch};
    const GroupRow& g = kGroups[c];
    const bool draws = c <= 10;
    // This return comes before the closing loop, so the fly-outs that are open stay as they are.
    if (c == 8 && Is3DView) {
        SetStatusText("3Dでは描画できません。");
        return;
    }
    // The competing fly-outs of the same palette go first.
    for (Flyout f : draws ? drawing : modify)
        if (!g.flyout || f != *g.flyout) CloseFlyout(f);
    // The loop above closes fly-outs of one palette only; architecture and text also close these
    // two, which belong to the other list.
    if (c == 5) CloseFlyouts({Flyout::Selection, Flyout::Undo});
    if (c == 10) {
        CloseFlyouts({Flyout::Selection, Flyout::Undo});
        if (ToolDlg2) ToolDlg2->repaint();
    }
    if ((c == 11 || c == 16) && TextDlg) TextDlg->close();
    if (c == 11 || c == 16) CloseFlyout(Flyout::Architecture);
    // A group without a fly-out, such as trim, has by now closed its whole list and shows nothing
    // in its place.
    if (g.flyout && c != 3) {
        // The glyph goes to the group button; user buttons with this code copy it through takeFace
        // when FormShow next runs.
        if (TFlyout* shown = ShowFlyout(*g.flyout); shown && shown->Spare() && c != 16)
            Group[size_t(c)]->SetGlyph(shown->Spare()->Glyph());
    }
    if (draws && c != 10) {
        // Drawing groups mark the display stale and clear the status text. Move, stretch, delete,
        // copy and attribute mark it but leave the text, and the remaining groups touch neither.
        ToolDisplayStale = 1;
        SetStatusText("");
    } else if (c == 13 || c == 14 || c == 17 || c == 18 || c == 19) {
        ToolDisplayStale = 1;
    }
}

void TMakeTool::ComboBox1Change() {
    const int item = ComboBox1->currentIndex();
    // The count is in rows of two buttons: item 2 reads "6", gives a count of 3 and shows buttons
    // 1 to 6. No item gives 0 and hides them all.
    UserToolCount = item >= 0 ? item + 1 : 0;
    for (int n = 1; n <= 24; ++n) User[size_t(n)]->setVisible(n <= 2 * int(UserToolCount));
    if (item < 0) ComboBox1->setEditText("0");
}

void TMakeTool::Edit1Change() {
    Panel1->setText(Edit1->text());
    UserToolTitle = Edit1->text().toStdString();
}

void TMakeTool::Label2Click() { Panel19->show(); }

void TMakeTool::SwatchMouseDown(int i, Qt::MouseButton button) {
    if (button == Qt::LeftButton) Panel1->SetColor(kSwatchColours[i]);
    else if (button == Qt::RightButton) Panel1->SetFontColor(kSwatchColours[i]);
    // The left button colours the title's background and the right one its text. Both values are
    // then read back from the panel, so another button stores what was there already.
    UserToolTitleColor = Panel1->Color();
    UserToolTitleFontColor = Panel1->FontColor();
}

void TMakeTool::SwatchMouseUp() { Panel19->hide(); }

void TMakeTool::OKBtnClick() {
    // With a count of 0 the flag keeps its value. Once it is 1, closeEvent just hides the window,
    // and the pop-up can use the same one.
    if (UserToolCount != 0) UserToolEnable = 1;
    close();
}

// Clears the layout but leaves the window open. Because UserToolEnable is now 0, the next close
// deletes the window unless OK is pressed with a new count.
void TMakeTool::CancelBtnClick() {
    UserToolCount = 0;
    UserToolEnable = 0;
    ComboBox1->setCurrentIndex(-1);
    UserToolTitleColor = kRed;
    UserToolTitleFontColor = kWhite;
    for (int n = 1; n <= 24; ++n) User[size_t(n)]->SetGlyph(QImage());
    ComboBox1Change();
    Edit1Change();
}

void TMakeTool::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

// Closed while disabled the window goes, and the next editor loads the file again.
void TMakeTool::closeEvent(QCloseEvent* e) {
    e->accept();
    // An enabled toolbox keeps its window, and MakeToolOpen stays 1 while it is hidden.
    if (UserToolEnable) return;
    MakeToolOpen = 0;
    if (MakeTool == this) MakeTool = nullptr;
    deleteLater();
}

bool TMakeTool::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

// Esc is "クリアー".
void TMakeTool::keyPressEvent(QKeyEvent* e) {
    // Esc is not passed on, since QDialog would close the window on it.
    if (e->key() == Qt::Key_Escape) CancelBtnClick();
    else QDialog::keyPressEvent(e);
}

bool TMakeTool::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        // Qt sends the release to the widget that took the press, so the swatches are hidden even
        // when the pointer has left the swatch by then.
        if (watched == Label2) Label2Click();
        else if (watched->parent() == Panel19) SwatchMouseUp();
    }
    return QDialog::eventFilter(watched, e);
}
