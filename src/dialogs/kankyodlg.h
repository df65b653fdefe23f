// The environment dialog "環境設定": the program-wide options, the print rows
// and the page-and-layer defaults of new drawings. Modeless, made anew at every
// opening from a drawing window's menu and released at its close; it belongs to
// the drawing window that opened it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "palettes/optionform.h"
#include "platform/bitmap.h"
#include "platform/programstate.h"
#include "platform/shiftstate.h"
#include "platform/tcolor.h"

class QListWidget;
class QSpinBox;
class QTabWidget;
class TBitmap;
class TDirectoryListBox;
class TDriveComboBox;
class TFileListBox;
class TPaintBox;
class TPanel;
class TRadioGroup;
class TShape;

inline uint8_t KankyoDlgOpen = 0;   // set by the menu that shows it, cleared by its close
// The line type the last left or right press on a layer panel picked (1..5);
// 0 until the first. The release over the panel stores it.
inline uint8_t PickedLineType = 0;

// What the entry "ファイル" of the settings-file list puts back: the tables as
// the showing found them.
inline std::array<std::string, 16> SavedPageNames;
inline std::array<std::string, 257> SavedLayerNames;
inline std::array<uint8_t, 257> SavedLayerLineTypes{};
inline std::array<TColor, 257> SavedLayerColors{};
inline std::array<TColor, 17> SavedPrtColor{};   // [1..16]
inline std::array<uint8_t, 17> SavedPrtThick{};  // [1..16]
inline uint8_t SavedPrintFontColor = 0;
// Which row's edit box the shared folder list of "その他" fills: 0 the open
// dialogs' folder, 1 the figure library's. Outlives each opening.
inline uint8_t FolderListTarget = 0;
KEEP_START_VALUE(FolderListTarget);
KEEP_START_VALUE(KankyoDlgOpen, PickedLineType, SavedPageNames, SavedLayerNames, SavedLayerLineTypes, SavedLayerColors, SavedPrtColor,
                 SavedPrtThick, SavedPrintFontColor);

// The print rows' colour box and the value it stands for: "　　黒" prints black
// (0), " 表示色" the row's display colour, no text the box's own colour.
// Entry 0 of the settings-file list: the drawing's own settings, no file.
inline constexpr const char* NoSettingsFile = "ファイル";

inline constexpr const char* PrintBlackText = "　　黒";
inline constexpr const char* PrintDisplayText = " 表示色";
// The value that prints row 1..17 in its display colour (row 17: -1, every entity's own).
TColor PrintRowDisplayColour(int row);
void ShowPrintColour(QLineEdit* box, int row, TColor value);
TColor PrintColourOf(const QLineEdit* box, int row);

// The line-type picture of a layer row: codes 1..5, anything else solid.
const char* LineTypeCaption(int code);
// The code of a picture; 0 for a text that is none of the five.
int LineTypeCode(const QString& caption);

class Tkankyodlg : public TOptionForm {
    Q_OBJECT
public:
    explicit Tkankyodlg(QWidget* owner = nullptr);
    // The drawing whose tables the showing reads and OK writes.
    uint8_t Slot() const { return slot_; }
    QWidget* Opener() const { return parentWidget(); }

    QWidget* KankyoPanel;
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7, *TabSheet8;
    QPushButton *Button1, *Button2;
    QPushButton *Button3, *Button4, *Button5;   // "設定の上書き保存", "名前をつけて保存", "保存ﾌｧｲﾙの削除"
    TPanel* Label25;   // "1" before the first page row
    void Label25MouseDown(Qt::MouseButton button);
    QComboBox* ComboBox4;        // "設定の読込み": "ファイル", "Default.QEL", the other settings files
    QListWidget* FileListBox1;   // hidden: the settings files of the settings folder

    // 画面
    QLineEdit* Edit11;
    QComboBox* ComboBox1;
    QCheckBox *CheckBox7, *CheckBox13, *CheckBox15, *CheckBox16, *CheckBox17, *CheckBox20, *CheckBox23, *CheckBox25,
        *CheckBox29;
    QCheckBox* CheckBox22;   // the crosshair's own colour and line style
    QComboBox* ComboBox7;

    // 印刷: row i of each family at index i (0 unused)
    std::array<QRadioButton*, 18> RadioButton{};
    std::array<QLineEdit*, 18> clBox{};
    std::array<QLineEdit*, 18> WEdit{};
    std::array<QSpinBox*, 18> thBox{};
    QLineEdit* clFont;
    QComboBox *ComboBox5, *ComboBox6;
    QLineEdit *Edit4, *Edit5, *Edit9;   // gap, short dash, long dash of the chosen row, mm
    TPanel* Panel17;                    // the preview's ground
    TPaintBox* PaintBox1;               // the preview of the chosen row's broken lines

    // 単位・精度
    TRadioGroup* RadioGroup1;
    QCheckBox* CheckBox24;

    // その他
    QLineEdit *Edit6, *Edit8, *Edit7;
    TRadioGroup* RadioGroup2;
    QCheckBox *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox8, *CheckBox9, *CheckBox10, *CheckBox11, *CheckBox12,
        *CheckBox14, *CheckBox19;
    QComboBox* Edit1;
    QLineEdit *Edit3, *Edit10;
    QPushButton *SpeedButton1, *SpeedButton2;
    TDirectoryListBox* DirectoryListBox1;   // shared by both start-folder rows
    TDriveComboBox* DriveComboBox1;

    // Layer: page p and layer row m at index p and m (0 unused)
    std::array<QLineEdit*, 17> page_n{};
    std::array<QLineEdit*, 17> shuku_n{};
    std::array<QLineEdit*, 17> Layer_n{};
    std::array<TPanel*, 17> sen_n{};
    std::array<QLabel*, 17> l_{};
    std::array<TShape*, 17> S_sen{};
    QLineEdit* yousi_n1;

    // ShortCut: row k and sub-command s at index k and s (0 unused)
    QComboBox *ComboBox2, *ComboBox3;   // the menu, the key
    std::array<TPanel*, 16> MP{};
    std::array<QLineEdit*, 16> MEdit{};
    TPanel* subPanel;
    std::array<TPanel*, 13> SP{};
    std::array<QLineEdit*, 13> SEdit{};

    // Convert
    QCheckBox *CheckBox18, *CheckBox21;
    QLineEdit* Edit12;
    QPushButton* SpeedButton3;
    QLabel* Label64;
    TFileListBox* FileListBox2;   // the executables of DirectoryListBox2's folder
    TDirectoryListBox* DirectoryListBox2;
    TDriveComboBox* DriveComboBox2;

    // 関連付け
    QPushButton* Button6;   // shows and hides the association rows
    QLabel *Label77, *Label78, *Label79, *Label80, *Label81;
    QComboBox* ComboBox8;   // the extension
    QLineEdit* Edit13;      // the program
    QPushButton *SpeedButton4, *SpeedButton5;
    TFileListBox* FileListBox3;
    TDirectoryListBox* DirectoryListBox3;
    TDriveComboBox* DriveComboBox3;
    void Button6MouseDown();
    void SpeedButton4Click();
    void DriveComboBox3Change();
    void DirectoryListBox3Change();
    void FileListBox3Change();
    void Edit13Change();
    // Writes the association at once; the caption says how it went.
    void SpeedButton5Click();

    void FormCreate();
    void FormShow() override;
    void FormActivate();
    void FormClose();
    void Button1Click();   // OK
    void Button2Click();   // Cancel
    void ComboBox1Change();
    void CheckBox4Click();
    void CheckBox8Click();
    void CheckBox9Click();
    void CheckBox12Click();
    void CheckBox14Click();
    void CheckBox18Click();
    void CheckBox22Click();
    void ComboBox7Change();
    // The start folders: "参照" of each row shows the shared list and makes
    // its row the one the list fills.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void DirectoryListBox1Change();
    void DriveComboBox1Change();
    // The converter: "参照" shows the picking lists; only a converter's name is taken from them.
    void SpeedButton3Click();
    void DriveComboBox2Change();
    void DirectoryListBox2Change();
    void FileListBox2Change();
    void thBoxChange(int row);
    // The print page: a colour box pressed (row 1..17), the text-colour box
    // pressed, a row chosen, a dash field changed (element 1 gap, 2 short,
    // 3 long), the preview drawn.
    void clBoxMouseDown(int row, Qt::MouseButton button);
    void clFontMouseDown(Qt::MouseButton button);
    void RadioButtonClick(int row);
    void DashFieldChange(int element);
    void Edit4Change() { DashFieldChange(1); }
    void Edit5Change() { DashFieldChange(2); }
    void Edit9Change() { DashFieldChange(3); }
    void PaintBox1Paint();
    // The row whose radio button is on; 0 for none.
    int ChosenPrintRow() const;
    // What the preview drew: its patterns in full, past the box's right edge,
    // of which the box shows the left part.
    const QImage& PreviewStrip() const { return previewStrip_.image; }
    // The settings-file list: entry 0 puts back what the showing found, a
    // file entry loads that file; either refreshes the pages' boxes.
    void ComboBox4Change();
    void Button3Click();   // the chosen file overwritten with the boxes' settings
    void Button4Click();   // the boxes' settings kept under a new name through "設定登録"

    // The ShortCut page: a menu chosen, an item or a sub-command clicked, a key chosen.
    void ComboBox2Change();
    void MPClick(int row);
    void SPClick(int row);
    void ComboBox3Change();

    // A page box is chosen while it is red.
    bool PageChosen(int page) const;
    void ChoosePage(int page, TColor font);
    // The rows show page 1..16. A line type outside 1..5 shows solid when the
    // dialog is shown and keeps the row's picture on a press.
    void ShowPageLayers(int page, bool unknownAsSolid = false);

    // The Layer page: a page box pressed (shift holds what the pointer
    // reports, the button included), a page name or a layer name changed, a
    // line-type panel (or its label) pressed and released.
    void page_nMouseDown(int page, Qt::MouseButton button, TShiftState shift);
    void SelectPageBox(int page, TShiftState shift);
    void page_nChange(int page);
    void Layer_nChange(int row);
    void sen_nMouseDown(int row, Qt::MouseButton button);
    void sen_nMouseUp(int row);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    // Esc is no Cancel here: the dialog has no cancel button.
    void keyPressEvent(QKeyEvent* e) override;
    // Pointer moves over the panel, the page control and the page "画面" reset the cursor as the form's do.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Fields;
    bool ReadFields(Fields& f);
    void Apply(const Fields& f);
    bool ReadDashFields();
    void ShowScales(uint8_t d, bool fromDrawing);
    // The snapshot "ファイル" puts back: taken by the showing, or put back.
    void Snapshot(bool restore);
    bool ReadSaveBoxes();
    void RefreshFromSettings(bool drawingScales);
    void CreateShortCutPage();
    void CreateFolderLists();
    void CreateConverterLists();
    void CreateAssociationPage();
    void ShowItemLayout(int m);
    void ShowSubCommands(int m, int row);
    void CreateLinePreview(QWidget* group);
    void ConnectLayerPage();
    void ConnectPrintPage();
    // A page box, colour box or the text-colour box pressed; false for another control.
    bool BoxPressed(QObject* watched, QEvent* e);

    uint8_t slot_ = 0;
    // The row of the last left or right press on a line-type panel: only a
    // release on that row stores, so a middle press or none stores nothing.
    int pickedRow_ = 0;
    TBitmap previewStrip_;
    TColor lastColour_ = 0;   // ColorDialog1 opens on the colour last chosen
};

inline Tkankyodlg* kankyodlg = nullptr;
KEEP_START_VALUE(kankyodlg);
