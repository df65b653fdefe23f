// The page "関連付け": files of an extension opened by the desktop with a
// chosen program, written at once and for this user only.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include "dialogs/kankyodlg.h"
#include "platform/association.h"
#include "platform/folderlists.h"
#include "platform/guard.h"

using namespace optionform;

namespace {
QString u(const char* text) { return QString::fromUtf8(text); }
}  // namespace

// Builds the page with its association rows hidden. They then appear in stages: Button6MouseDown
// shows the extension and program rows, SpeedButton4Click the three picking lists, and
// Edit13Change the question with its button.
void Tkankyodlg::CreateAssociationPage() {
    Button6 = Button(TabSheet7, "Button6", "新規関連付け　及び　関連付けの変更", 32, 16, 213);
    Button6->setCheckable(true);
    Button6->setAutoDefault(false);
    Label77 = Label(TabSheet7, "関連付けるＣＡＤの拡張子", 32, 48);
    ComboBox8 = Combo(TabSheet7, "ComboBox8", ".QLS", {".QLS", ".DXF", ".JWC", ".JWW", ".MPP"}, 32, 64, 145);
    Label78 = Label(TabSheet7, "起動するＣＡＤ", 32, 104);
    Edit13 = Edit(TabSheet7, "Edit13", "", 32, 122, 216);
    SpeedButton4 = Button(TabSheet7, "SpeedButton4", "参照", 250, 122, 40);
    FileListBox3 = new TFileListBox(TabSheet7, "FileListBox3");
    FileListBox3->setGeometry(312, 90, 185, 89);
    FileListBox3->Mask = "*";
    FileListBox3->ExecutablesOnly = true;
    DirectoryListBox3 = new TDirectoryListBox(TabSheet7, "DirectoryListBox3");
    DirectoryListBox3->setGeometry(312, 181, 185, 69);
    DriveComboBox3 = new TDriveComboBox(TabSheet7, "DriveComboBox3");
    DriveComboBox3->setGeometry(312, 251, 185, 21);
    // Done before the connections below: the change handlers touch Label79 and SpeedButton5, which
    // are not created until after this call.
    StartAtWorkingFolder(*DirectoryListBox3, *DriveComboBox3, FileListBox3);
    Label79 = Label(TabSheet7, "関連付けを行います。よろしいですか？", 32, 160);
    SpeedButton5 = Button(TabSheet7, "SpeedButton5", "ＯＫ", 32, 192, 225);
    // Enter in a dialog can press an auto-default button, and a press of this one writes the
    // association at once.
    SpeedButton5->setAutoDefault(false);
    Label80 = Label(TabSheet7, "※ここでの設定は、デスクトップのファイルマネージャーでも行えます。", 32, 360);
    Label81 = Label(TabSheet7, "アイコンの変更は、そちらの方で行ってください。", 44, 376);
    // A child hidden explicitly stays hidden when its page is shown. Button6 and the two notes at
    // the bottom are left out, so they remain in view.
    for (QWidget* w : {static_cast<QWidget*>(Label77), static_cast<QWidget*>(ComboBox8), static_cast<QWidget*>(Label78),
                       static_cast<QWidget*>(Edit13), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(FileListBox3), static_cast<QWidget*>(DirectoryListBox3),
                       static_cast<QWidget*>(DriveComboBox3), static_cast<QWidget*>(Label79),
                       static_cast<QWidget*>(SpeedButton5)})
        w->hide();
    // The press has to be caught before the button toggles itself; clicked arrives after the
    // toggle, too late for Button6MouseDown.
    Button6->installEventFilter(this);
    ConnectGuarded(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    ConnectGuarded(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    ConnectGuarded(DriveComboBox3, &QComboBox::activated, this, [this](int) { DriveComboBox3Change(); });
    ConnectGuarded(DirectoryListBox3, &TDirectoryListBox::Change, this, [this] { DirectoryListBox3Change(); });
    ConnectGuarded(FileListBox3, &QListWidget::currentRowChanged, this, [this](int) { FileListBox3Change(); });
    ConnectGuarded(Edit13, &QLineEdit::textChanged, this, [this](const QString&) { Edit13Change(); });
}

// Runs on the press, before the button's own toggle at the release: the
// toggle then leaves it down exactly while the rows are shown.
void Tkankyodlg::Button6MouseDown() {
    // Label77 stands for the whole group. With the rows shown, the button is set down here and the
    // release toggles it up; with them hidden, it is set up and the release toggles it down.
    if (!Label77->isHidden()) {
        Button6->setChecked(true);
        for (QWidget* w : {static_cast<QWidget*>(Label77), static_cast<QWidget*>(ComboBox8),
                           static_cast<QWidget*>(Label78), static_cast<QWidget*>(Edit13),
                           static_cast<QWidget*>(SpeedButton4), static_cast<QWidget*>(DriveComboBox3),
                           static_cast<QWidget*>(DirectoryListBox3), static_cast<QWidget*>(FileListBox3),
                           static_cast<QWidget*>(Label79), static_cast<QWidget*>(SpeedButton5)})
            w->hide();
        return;
    }
    Button6->setChecked(false);
    // The lists, the question and its button stay hidden here. Edit13 keeps its text while hidden,
    // so the question returns only once that text changes.
    for (QWidget* w : {static_cast<QWidget*>(Label77), static_cast<QWidget*>(ComboBox8), static_cast<QWidget*>(Label78),
                       static_cast<QWidget*>(Edit13), static_cast<QWidget*>(SpeedButton4)})
        w->show();
}

void Tkankyodlg::SpeedButton4Click() {
    if (!DirectoryListBox3->isHidden()) return;
    FileListBox3->show();
    DirectoryListBox3->show();
    DriveComboBox3->show();
}

void Tkankyodlg::DriveComboBox3Change() {
    MoveListToDrive(*DirectoryListBox3, *DriveComboBox3);
    Label79->hide();
    SpeedButton5->hide();
}

void Tkankyodlg::DirectoryListBox3Change() {
    FileListBox3->SetDirectory(DirectoryListBox3->Directory());
    // Must come before the two hides: replacing a non-empty program name fires Edit13Change, which
    // shows the question and button again.
    FileListBox3Change();   // refilled with nothing chosen
    Label79->hide();
    SpeedButton5->hide();
}

// Setting the text is what offers the write, through Edit13Change. Qt signals only a real change,
// so setting the same name again shows nothing.
void Tkankyodlg::FileListBox3Change() { Edit13->setText(QString::fromStdString(FileListBox3->FileName())); }

// Runs for typed text as well as for a picked file, and replaces the result caption of an earlier
// write with "ＯＫ".
void Tkankyodlg::Edit13Change() {
    Label79->show();
    SpeedButton5->setText(u("ＯＫ"));
    SpeedButton5->show();
}

void Tkankyodlg::SpeedButton5Click() {
    const std::string extension = ComboBox8->currentText().toStdString();
    const std::string program = Edit13->text().toStdString();
    // The checks run left to right, so nothing is written unless both extension and program pass.
    // A refused value and a failed write end in the same caption.
    const bool written = AssociationExtensionOk(extension) && AssociationProgramOk(program) &&
                         TheAssociationStore().Write(AssociationEntries(extension, program));
    SpeedButton5->setText(u(written ? "関連付けました" : "関連付けられません"));
}
