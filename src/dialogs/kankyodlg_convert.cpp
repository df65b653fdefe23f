// The DWG converter of "Convert": on with a path typed or picked from the
// executables of a folder list; only the converter's own names are taken.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include "dialogs/kankyodlg.h"
#include "exchange/dwg.h"
#include "platform/folderlists.h"
#include "platform/guard.h"

// Builds the converter's drive, folder and file lists and runs the chain between them: a new drive
// moves the folder list, a new folder refills the file list, and a new file row may fill Edit12.
// The lists start hidden; SpeedButton3 brings them up and clearing CheckBox18 puts them away.
void Tkankyodlg::CreateConverterLists() {
    FileListBox2 = new TFileListBox(TabSheet8, "FileListBox2");
    FileListBox2->setGeometry(312, 10, 190, 89);
    FileListBox2->Mask = "*";
    FileListBox2->ExecutablesOnly = true;
    DirectoryListBox2 = new TDirectoryListBox(TabSheet8, "DirectoryListBox2");
    DirectoryListBox2->setGeometry(312, 100, 190, 60);
    DriveComboBox2 = new TDriveComboBox(TabSheet8, "DriveComboBox2");
    DriveComboBox2->setGeometry(312, 162, 190, 21);
    StartAtWorkingFolder(*DirectoryListBox2, *DriveComboBox2, FileListBox2);
    for (QWidget* w : {static_cast<QWidget*>(FileListBox2), static_cast<QWidget*>(DirectoryListBox2),
                       static_cast<QWidget*>(DriveComboBox2)})
        w->hide();
    // Connected only after StartAtWorkingFolder, so its first filling of the lists does not run
    // these handlers and leaves Edit12 alone.
    ConnectGuarded(DriveComboBox2, &QComboBox::activated, this, [this](int) { DriveComboBox2Change(); });
    ConnectGuarded(DirectoryListBox2, &TDirectoryListBox::Change, this, [this] { DirectoryListBox2Change(); });
    ConnectGuarded(FileListBox2, &QListWidget::currentRowChanged, this, [this](int) { FileListBox2Change(); });
}

void Tkankyodlg::CheckBox18Click() {
    const bool on = CheckBox18->isChecked();
    Edit12->setVisible(on);
    SpeedButton3->setVisible(on);
    Label64->setVisible(on);
    // Ticking the box leaves the lists hidden until SpeedButton3 is pressed.
    if (on) return;
    FileListBox2->hide();
    DirectoryListBox2->hide();
    DriveComboBox2->hide();
}

void Tkankyodlg::SpeedButton3Click() {
    // The folder list stands for all three, which are shown and hidden together.
    if (!DirectoryListBox2->isHidden()) return;
    FileListBox2->show();
    DirectoryListBox2->show();
    DriveComboBox2->show();
}

void Tkankyodlg::DriveComboBox2Change() { MoveListToDrive(*DirectoryListBox2, *DriveComboBox2); }

void Tkankyodlg::DirectoryListBox2Change() { FileListBox2->SetDirectory(DirectoryListBox2->Directory()); }

void Tkankyodlg::FileListBox2Change() {
    const std::string path = FileListBox2->FileName();
    // With no file name, or one DwgConverterName gives nothing for, Edit12 keeps its text.
    if (!path.empty() && !DwgConverterName(path).empty()) Edit12->setText(QString::fromStdString(path));
}
