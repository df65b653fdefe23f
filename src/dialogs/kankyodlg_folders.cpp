// The start folders of "その他": two rows, each a check box, a folder text
// and "参照", sharing one folder list and drive box.
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include "dialogs/kankyodlg.h"
#include "platform/folderlists.h"
#include "platform/guard.h"

void Tkankyodlg::CreateFolderLists() {
    DirectoryListBox1 = new TDirectoryListBox(TabSheet4, "DirectoryListBox1");
    DirectoryListBox1->setGeometry(312, 150, 190, 110);
    DriveComboBox1 = new TDriveComboBox(TabSheet4, "DriveComboBox1");
    DriveComboBox1->setGeometry(312, 262, 190, 21);
    StartAtWorkingFolder(*DirectoryListBox1, *DriveComboBox1);
    DirectoryListBox1->hide();
    DriveComboBox1->hide();
    ConnectGuarded(DirectoryListBox1, &TDirectoryListBox::Change, this, [this] { DirectoryListBox1Change(); });
    ConnectGuarded(DriveComboBox1, &QComboBox::activated, this, [this](int) { DriveComboBox1Change(); });
}

namespace {
// Each "参照" makes its own row the target, also when the list is shown
// already: a folder picked after the second row's "参照" belongs to that row.
void ShowFolderList(TDirectoryListBox* list, QComboBox* drives, uint8_t target) {
    list->show();
    drives->show();
    FolderListTarget = target;
}
}  // namespace

void Tkankyodlg::SpeedButton1Click() { ShowFolderList(DirectoryListBox1, DriveComboBox1, 0); }

void Tkankyodlg::SpeedButton2Click() { ShowFolderList(DirectoryListBox1, DriveComboBox1, 1); }

void Tkankyodlg::DirectoryListBox1Change() {
    (FolderListTarget == 0 ? Edit3 : Edit10)->setText(QString::fromStdString(DirectoryListBox1->Directory()));
}

void Tkankyodlg::DriveComboBox1Change() {
    MoveListToDrive(*DirectoryListBox1, *DriveComboBox1);
}
