// The figure library dialog, made anew at each opening and freed when it
// closes. Its role is its caption: "図形選択" browses folders, previews the
// clicked figure file and holds it for placement on OK; "図形登録" shows the
// records that figure registration left in CopyBuffer and saves them as a
// new figure file with "新規登録".
#pragma once
#include <QDialog>
#include <string>
#include <vector>
#include "figures/figure_file.h"
#include "figures/figure_preview.h"
#include "platform/canvas.h"
#include "platform/programstate.h"
#include "platform/shiftstate.h"
#include "state/forms.h"

class QCheckBox;
class QComboBox;
class TSpeedButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class TDirectoryListBox;
class TDriveComboBox;
class TFileListBox;
class TImage;
class TPaintBox;

class TZukeiDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZukeiDlg(QWidget* owner = nullptr);
    ~TZukeiDlg() override;
    QFrame* Panel1;
    QSplitter* Splitter1;            // the file list over the folder list
    TFileListBox* FileListBox1;
    TDirectoryListBox* DirectoryListBox1;
    QFrame* Panel2;
    TPaintBox* PaintBox1;            // the preview
    QPlainTextEdit* Memo1;
    QFrame* Panel3;
    TDriveComboBox* DriveComboBox1;
    QPushButton* thumbBtn;
    QPushButton* Button1;            // OK
    QPushButton* Button2;            // ｷｬﾝｾﾙ
    QPushButton* Button3;            // メモ表示
    QPushButton* SpeedButton4;       // 新規登録
    QCheckBox* CheckBox1;            // 立面入力
    QLineEdit* Edit7;                // the dialog's own prompt line
    QFrame* Panel4;
    QPushButton* SpeedButton1;       // 変更の上書保存
    QPushButton* SpeedButton2;       // 変更の新規保存
    // The stretch settings: the mode buttons of one group (at most one down),
    // the block counts of the stretches 1 to 2 and 2 to 3.
    TSpeedButton* SpeedButton3;      // 基準点1 の変更
    TSpeedButton* SpeedButton5;      // 基準点2の変更、追加
    TSpeedButton* SpeedButton6;      // 基準点3の変更、追加
    TSpeedButton* SpeedButton7;      // 非伸縮エリアの設定
    QLabel* Label7;
    QComboBox* ComboBox1;
    QLabel* Label8;
    QComboBox* ComboBox2;
    QLabel* xlabel;
    QLineEdit* Edit5;                // X倍率
    QLabel* ylabel;
    QLineEdit* Edit6;                // Y倍率
    // The thumbnail view over the file list: one cell per figure file, its
    // top in the picture (the entry after the last: the end mark), its name.
    QScrollArea* ScrollBox1;
    TImage* Image_z;
    std::vector<int> ThumbTops;
    std::vector<std::string> ThumbNames;
    int ThumbIndex = 0, ThumbLast = 0, ThumbSelTop = 0, ThumbSelBottom = 0;

    // Layout by role, the preview fitted, the start folder, the held figure dropped.
    void FormShow();
    void FormClose();
    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    void FileListBox1Click();
    void OKBtnClick();
    void CancelBtnClick();
    void SpeedButton4Click();
    void PaintBox1Paint();
    void SpeedButton2Click();
    void SpeedButton7Click();
    void ComboBox1Change();
    void ComboBox2Change();
    // The memo of the chosen figure: shown or hidden, its placeholder given up
    // when the user starts typing, stored when the pane is left and on OK.
    void Button3Click();
    void Memo1Enter();
    void Memo1Exit();
    void Memo1MouseUp();
    void Memo1KeyUp(int key);
    // Builds the thumbnail view, or hides it when shown.
    void thumbBtnMouseDown();
    // A press at y in the pictures, and the keys, choose a figure.
    void Image_zMouseDown(int y);
    void Image_zMouseMove();
    void ListsMouseMove();
    void FormKeyDown(int key);
    // The column's width: 150 in a panel of 180 or more.
    int ThumbWidth() const;
    // The preview's pointer: the zoom gesture with both buttons, the
    // reference-point search and its setting, the non-stretch area corners.
    void PaintBox1MouseDown(Qt::MouseButton button, TShiftState shift, int X, int Y);
    void PaintBox1MouseMove(TShiftState shift, int X, int Y);
    void PaintBox1MouseUp(Qt::MouseButton button, TShiftState shift, int X, int Y);
    // The preview transform; its scale is the figure's own.
    PreviewView Preview;
    bool Registering() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The figure the preview shows: the picked records or the chosen file's.
    TDList* figure() const;
    void fitPreview();
    void buildStretchPanel(class QVBoxLayout* right);
    void areaCorner(int X, int Y);
    void captureArea(double xa, double ya, double xb, double yb);
    void advanceAreas();
    void setReferencePoint(int X, int Y);
    void zoomBox(int X, int Y);
    void zoomRelease(int X, int Y);
    void markChanged();
    // The save dialog in the shown folder, then the buffer written as a
    // figure file in the frame of the figure's extents; the file list shows it.
    bool saveFigureAs(const char* defaultExt, const TDList* buffer, FigureWriteFrame frame);
    // Reads the clicked or thumbnail-chosen file into PlaceBuffer; false when refused.
    bool readFigure(const std::string& path);
    void loadMemo(const std::string& figurePath);
    // The memo written, or deleted when the pane is all empty; never the placeholder.
    void storeMemo();
    void writeMemoBeside(const std::string& figurePath);
    void drawCell(int position, const std::string& name, int& y, int& h);
    void moveBand(int k);
    void chooseThumb(int k);
    bool closed_ = false;
};

inline TZukeiDlg* ZukeiDlg = nullptr;

KEEP_START_VALUE(ZukeiDlg);

// The stretch-settings editor: the modes its buttons were down in at the
// last pointer move over the preview (0 or -1), the first corner of an area
// rectangle taken, the codes the next area gives in the stretches 1 to 2 and
// 2 to 3 (0 while the first is being set), and the shape counter of a
// Jw_cad figure that a new reference point counts on from.
inline int32_t PickRefPoint1 = 0, PickRefPoint2 = 0, PickRefPoint3 = 0, AreaPick = 0, AreaCornerTaken = 0;
inline int32_t AreaCode12 = 0, AreaCode23 = 0;
inline uint16_t ZukeiShapeCount = 0;
// The preview's zoom gesture: where it began, the corner last drawn, and the
// view before the last zoom (no zoom yet: 0), which the previous-view
// gesture exchanges with the present one.
inline TPoint PreviewGestureStart{}, PreviewGestureLast{};
inline float PreviewPrevZoom = 0, PreviewPrevOriginX = 0, PreviewPrevOriginY = 0;
KEEP_START_VALUE(PickRefPoint1, PickRefPoint2, PickRefPoint3, AreaPick, AreaCornerTaken, AreaCode12, AreaCode23,
                 ZukeiShapeCount, PreviewGestureStart, PreviewGestureLast, PreviewPrevZoom, PreviewPrevOriginX,
                 PreviewPrevOriginY);

// A new library window owned by owner in the given role, shown modelessly;
// an open one closes first.
void OpenFigureLibrary(QWidget* owner, bool registering);
void OpenFigureLibraryToRegister(QWidget* owner);
inline const bool ZukeiDlgServesForms = (Forms.openFigureLibraryToRegister = OpenFigureLibraryToRegister, true);

// Height texts give a held figure's lines their heights and add vertical
// and top edges; an elliptical arc with such a text at its centre becomes a
// prism or frustum outline. The generated lines go at the buffer's end.
void AddHeightEdges(TDList* buffer, int step);
