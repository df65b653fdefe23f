/*
 * Runs the modeless library window through which a figure is chosen for placement or registered
 * from CopyBuffer. OpenFigureLibrary builds the dialog and sets its caption before showing it,
 * because Registering() reads the role from that caption and FormShow lays the window out by it. A
 * change of folder refills the file list; a click there reads the figure and its memo, then refits
 * and repaints the preview. OK hands a chosen figure on through HoldFigure, while registration
 * saves through saveFigureAs. State is passed along in globals such as CurrentFileName,
 * PlaceBuffer and ZukeiRegistered, so FormShow resets these at each opening.
 */
#include "figures/zukeidlg.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>
#include "calc/keisan.h"
#include "figures/figure_file.h"
#include "figures/jw_opt_convert.h"
#include "figures/jwk_read.h"
#include "input/selectparts.h"
#include "platform/dialogs.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/folderlists.h"
#include "platform/guard.h"
#include "platform/clipboard.h"
#include "platform/paintbox.h"
#include "platform/sjis.h"
#include "platform/speedbutton.h"
#include "state/appstate.h"
#include "render/render_settings.h"
#include "state/figure_settings.h"
#include "state/keystate.h"
#include "state/mainwindow.h"
#include "state/projection3d.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "tools/figures/figure_place.h"

namespace fs = std::filesystem;

namespace {

const QString ChooseCaption = QStringLiteral("図形選択");
const QString RegisterCaption = QStringLiteral("図形登録");
const QString NoMemo = QStringLiteral("メモはありません。");
const QString ShowMemo = QStringLiteral("メモ表示");

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setFixedHeight(25);
    return b;
}

// The folder, else its parent, else the parent's parent; the path shortened
// as far as it was tried. False when none of the three is a folder.
bool existingOrParent(std::string& dir) {
    // Three looks, two steps up: with /a/b/c and /a/b gone but /a present, the third look succeeds
    // and dir is left as /a. The caller's string is changed even when the result is false.
    for (int tries = 0; tries < 3; ++tries) {
        std::error_code ec;
        if (fs::is_directory(dir, ec)) return true;
        if (tries == 2) break;
        std::string parent = fs::path(dir).parent_path().string();
        // A bare relative name has an empty parent and a root is its own parent, so there is
        // nothing further up to try.
        if (parent.empty() || parent == dir) return false;
        dir = parent;
    }
    return false;
}

// A figure in a folder that the fittings conversion made in this run.
bool fromFittingsFolder(const std::string& path) {
    // Only the figure's direct parent folder counts, and it is compared as a path without asking
    // the disk. Empty entries in the table are passed over.
    const fs::path folder = fs::path(path).parent_path();
    for (const auto& kind : FittingFigureFolders)
        for (const std::string& f : kind)
            if (!f.empty() && fs::path(f) == folder) return true;
    return false;
}

// ext needs its leading dot, since extension() returns one: "a.QLS" gives ".QLS".
bool hasExtension(const std::string& path, const char* ext) {
    return SameTextIgnoringCase(fs::path(path).extension().string(), ext);
}

}  // namespace

// Builds the widgets for both roles under the choosing caption; FormShow later shows or hides the
// parts that depend on the role. Because of WA_DeleteOnClose, a pointer to the dialog must not be
// used once it has closed and control has returned to the event loop.
TZukeiDlg::TZukeiDlg(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("ZukeiDlg");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ChooseCaption);
    setSizeGripEnabled(true);

    Edit7 = new QLineEdit(this);
    Edit7->setObjectName("Edit7");
    Edit7->setReadOnly(true);
    Edit7->setStyleSheet("background:#000080;color:#ffff00;");

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Splitter1 = new QSplitter(Qt::Vertical, Panel1);
    FileListBox1 = new TFileListBox(Splitter1, "FileListBox1");
    FileListBox1->Mask = "*.QLS;*.JWK";
    FileListBox1->setStyleSheet("background:#a6caf0;");
    DirectoryListBox1 = new TDirectoryListBox(Splitter1, "DirectoryListBox1");
    DirectoryListBox1->setStyleSheet("background:#000000;color:#c0c0c0;");
    Splitter1->setSizes({300, 80});
    auto* left = new QVBoxLayout(Panel1);
    left->setContentsMargins(4, 4, 4, 4);
    left->addWidget(Splitter1);
    // The thumbnails cover the file list while they are shown.
    ScrollBox1 = new QScrollArea(Panel1);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget below makes the scroll area its owner. Tracking is
    // on so that moves reach eventFilter with no button held.
    Image_z = new TImage(nullptr, "Image_z");
    Image_z->setMouseTracking(true);
    ScrollBox1->setWidget(Image_z);
    ScrollBox1->hide();

    Panel2 = new QFrame(this);
    Panel2->setObjectName("Panel2");
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PaintBox1 = new TPaintBox(Panel2, "PaintBox1");
    PaintBox1->setMinimumSize(100, 100);
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName("Memo1");
    Memo1->setFixedHeight(89);
    Memo1->hide();
    auto* centre = new QVBoxLayout(Panel2);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(PaintBox1, 1);
    centre->addWidget(Memo1);

    Panel4 = new QFrame(this);
    Panel4->setObjectName("Panel4");
    Panel4->setFixedWidth(140);
    SpeedButton1 = button(Panel4, "SpeedButton1", "変更の上書保存");
    SpeedButton2 = button(Panel4, "SpeedButton2", "変更の新規保存");
    xlabel = new QLabel(QStringLiteral("X倍率："), Panel4);
    Edit5 = new QLineEdit(QStringLiteral("1.0"), Panel4);
    Edit5->setObjectName("Edit5");
    ylabel = new QLabel(QStringLiteral("Y倍率："), Panel4);
    Edit6 = new QLineEdit(QStringLiteral("1.0"), Panel4);
    Edit6->setObjectName("Edit6");
    auto* right = new QVBoxLayout(Panel4);
    right->addWidget(SpeedButton1);
    right->addWidget(SpeedButton2);
    buildStretchPanel(right);
    for (QWidget* w : std::initializer_list<QWidget*>{xlabel, Edit5, ylabel, Edit6}) right->addWidget(w);
    right->addStretch(1);

    Panel3 = new QFrame(this);
    Panel3->setObjectName("Panel3");
    // The layout's margins of 2 above and below leave 27 of the 31 pixels, enough for the 25-pixel
    // buttons.
    Panel3->setFixedHeight(31);
    DriveComboBox1 = new TDriveComboBox(Panel3, "DriveComboBox1");
    DriveComboBox1->setFixedWidth(142);
    DriveComboBox1->setStyleSheet("background:#008080;color:#ffffff;");
    thumbBtn = button(Panel3, "thumbBtn", "");
    thumbBtn->setFixedWidth(23);
    thumbBtn->setToolTip(QStringLiteral("サムネイル表示"));
    Button1 = button(Panel3, "Button1", "OK");
    Button1->setDefault(true);
    Button2 = button(Panel3, "Button2", "ｷｬﾝｾﾙ");
    Button3 = button(Panel3, "Button3", "メモ表示");
    SpeedButton4 = button(Panel3, "SpeedButton4", "新規登録");
    CheckBox1 = new QCheckBox(QStringLiteral("立面入力"), Panel3);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->hide();
    auto* bottom = new QHBoxLayout(Panel3);
    bottom->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{DriveComboBox1, thumbBtn, Button1, Button2, Button3,
                                                       SpeedButton4, CheckBox1})
        bottom->addWidget(w);
    bottom->addStretch(1);

    auto* panes = new QSplitter(Qt::Horizontal, this);
    panes->setObjectName("Splitter2");
    panes->addWidget(Panel1);
    panes->addWidget(Panel2);
    panes->setSizes({150, 334});
    panes->setChildrenCollapsible(false);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(panes, 1);
    middle->addWidget(Panel4);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(2, 2, 2, 2);
    all->setSpacing(2);
    all->addWidget(Panel3);
    all->addWidget(Edit7);
    all->addLayout(middle, 1);
    setMinimumSize(300, 200);
    resize(642, 432);

    ConnectGuarded(PaintBox1, &TPaintBox::paint, this, [this] { PaintBox1Paint(); });
    ConnectGuarded(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
    ConnectGuarded(DirectoryListBox1, &TDirectoryListBox::Change, this, [this] { DirectoryListBox1Change(); });
    ConnectGuarded(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
    ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    ConnectGuarded(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    ConnectGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    ConnectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // Acts on the press, not on the completed click as the other buttons in this row do.
    ConnectGuarded(thumbBtn, &QPushButton::pressed, this, [this] { thumbBtnMouseDown(); });
    // Without tracking, the panels would report moves only while a button is held, and
    // ListsMouseMove would not run on plain hovering.
    for (QFrame* f : {Panel1, Panel3}) f->setMouseTracking(true);
    // Installed after the widgets exist, because eventFilter calls Memo1->viewport() for each
    // event it sees. A scroll area gets its mouse events on the viewport but its focus and keys on
    // itself, so both are watched.
    for (QObject* o : std::initializer_list<QObject*>{Image_z, ScrollBox1, ScrollBox1->viewport(), Memo1,
                                                       Memo1->viewport(), Panel1, Panel3})
        o->installEventFilter(this);
    ConnectGuarded(PaintBox1, &TPaintBox::mouseDown, this,
                   [this](Qt::MouseButton b, TShiftState s, int x, int y) { PaintBox1MouseDown(b, s, x, y); });
    ConnectGuarded(PaintBox1, &TPaintBox::mouseMove, this, [this](TShiftState s, int x, int y) { PaintBox1MouseMove(s, x, y); });
    ConnectGuarded(PaintBox1, &TPaintBox::mouseUp, this,
                   [this](Qt::MouseButton b, TShiftState s, int x, int y) { PaintBox1MouseUp(b, s, x, y); });
}

TZukeiDlg::~TZukeiDlg() {
    // Deletion on close is deferred, so when OpenFigureLibrary replaces an open dialog, ZukeiDlg
    // already points to the new one by the time the old one is destroyed. The test keeps that new
    // pointer from being cleared.
    if (ZukeiDlg == this) ZukeiDlg = nullptr;
}

// The caption is the role's only store: giving the window another title also changes which buffer
// is previewed, what OK does and whether leaving the memo saves it.
bool TZukeiDlg::Registering() const { return windowTitle() == RegisterCaption; }

TDList* TZukeiDlg::figure() const { return Registering() ? CopyBuffer : PlaceBuffer; }

void TZukeiDlg::showEvent(QShowEvent* e) {
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window. Running FormShow then would empty PlaceBuffer and lose the chosen figure.
    if (!e->spontaneous()) RunGuarded([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TZukeiDlg::closeEvent(QCloseEvent* e) {
    RunGuarded([this] { FormClose(); });
    QDialog::closeEvent(e);
}

// Recomputes the view from the current figure extents and the size of the paint box, so it must
// run after a read has set those extents. Any zoom is replaced by the full fit.
void TZukeiDlg::fitPreview() {
    // A registered figure is at the drawing's scale; a chosen one at its file's.
    const float scale = Registering() ? ScaleDenominator : FigureFileScale;
    Preview = FitPreview(PaintBox1->width(), PaintBox1->height(), FigureXLow, FigureYLow, FigureXHigh, FigureYHigh, scale);
    PaintBox1->Repaint();
}

void TZukeiDlg::FormShow() {
    const bool registering = Registering();
    setProperty("HelpContext", registering ? 69 : 68);
    thumbBtn->setVisible(!registering);
    Panel4->setVisible(!registering);
    SpeedButton4->setVisible(registering);
    SpeedButton1->setEnabled(false);
    SpeedButton2->setEnabled(false);
    resize(registering ? 502 : 622, height());
    // OKBtnClick relies on these two: an empty CurrentFileName means nothing is chosen, and a
    // nonzero ZukeiRegistered means a save has succeeded since the window opened.
    ZukeiRegistered = 0;
    CurrentFileName.clear();
    fitPreview();

    std::string start = ProgramFolder();
    // A reference, not a copy: ZukeiInitialDir wins when it is set, and existingOrParent shortens
    // the chosen setting itself. If no folder is found within the three looks, the program folder
    // is used.
    std::string& setting = !ZukeiInitialDir.empty() ? ZukeiInitialDir : ZukeiInitialDir2;
    if (!setting.empty() && existingOrParent(setting)) start = setting;
    DirectoryListBox1->SetDirectory(start);
    // Taken from the list rather than from start, so the drive shown agrees with the folder the
    // list actually holds.
    DriveComboBox1->SetDriveOf(DirectoryListBox1->Directory());

    if (!registering) AreaCode12 = 0;
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    CheckBox1->setVisible(!registering && Is3DView);
    CheckBox1->setChecked(ZukeiElevationInput != 0);
    FigureEntityTemplate = TFigureEntity{};
    FigureEntityTemplate.Step = -1;
    EmptyBuffer(PlaceBuffer);
    Memo1->clear();
    Memo1->hide();
    Button3->setText(ShowMemo);
}

void TZukeiDlg::FormClose() {
    // Close events can come more than once for one window; the flag lets just the first record the
    // folder. ZukeiInitialDir2 then gives the next opening its start folder, provided
    // ZukeiInitialDir is empty.
    if (closed_) return;
    closed_ = true;
    ZukeiInitialDir2 = DirectoryListBox1->Directory();
}

void TZukeiDlg::CancelBtnClick() { close(); }

void TZukeiDlg::DriveComboBox1Change() {
    MoveListToDrive(*DirectoryListBox1, *DriveComboBox1);
}

void TZukeiDlg::DirectoryListBox1Change() {
    // The pictures belong to the folder being left, so the plain file list comes back into view.
    if (ScrollBox1->isVisible()) ScrollBox1->hide();
    const std::string folder = DirectoryListBox1->Directory();
    FileListBox1->SetDirectory(folder);
    DataFolder = folder;
    if (Registering()) return;
    // When the conversion reports true, both lists are read again so that what it made in the
    // folder appears. Registration returns before this and converts nothing.
    if (ConvertJwOptFolder(folder)) {
        DirectoryListBox1->Update();
        FileListBox1->Update();
    }
}

bool TZukeiDlg::readFigure(const std::string& path) {
    if (hasExtension(path, ".JWK")) return LoadJwkFile(path);
    // OKBtnClick passes this flag on as fromJwk, so a value left by an earlier file must not stick
    // to a figure read here.
    ZukeiFromJwk = 0;
    return LoadFigureFile(path);
}

void TZukeiDlg::FileListBox1Click() {
    // The two save buttons are for changes to the figure shown, and a new choice starts without
    // any.
    SpeedButton1->setEnabled(false);
    SpeedButton2->setEnabled(false);
    const std::string path = FileListBox1->FileName();
    CurrentFileName = path;
    if (path.empty()) return;
    if (!hasExtension(path, ".QLS") && !hasExtension(path, ".JWK")) return;
    if (readFigure(path)) fitPreview();
    else PaintBox1->Repaint();
    loadMemo(path);
}

void TZukeiDlg::Button3Click() {
    // The button's caption is the state: it names what the next press will do. FormShow therefore
    // resets the caption together with hiding the pane.
    const bool show = Button3->text() == ShowMemo;
    Memo1->setVisible(show);
    Button3->setText(show ? QStringLiteral("メモOFF") : ShowMemo);
}

namespace {

// The memo lies beside the figure under the same stem: door.QLS has door.txt. A door.JWK in that
// folder shares the same memo.
std::string memoPath(const std::string& figurePath) { return fs::path(figurePath).replace_extension(".txt").string(); }

std::string firstLine(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    // With no line break indexOf gives -1, and left(-1) returns the whole text, so a one-line memo
    // is its own first line.
    return text.left(text.indexOf('\n')).toStdString();
}

void paneColour(QPlainTextEdit* memo, const char* colour) {
    memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; }").arg(QLatin1String(colour)));
}

// Until Memo1Enter first sets the property it is an invalid variant, which reads as false.
bool editing(const QPlainTextEdit* memo) { return memo->property("editing").toBool(); }

}  // namespace

void TZukeiDlg::loadMemo(const std::string& figurePath) {
    std::string bytes;
    if (!ReadFileBytes(memoPath(figurePath), bytes)) {
        Memo1->setPlainText(NoMemo);
        return;
    }
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Brings line ends to \n: the bytes a\r\nb\rc become a\nb\nc. Doing this before decoding
        // is sound, as 0x0D never occurs as the second byte of a Shift-JIS character.
        if (bytes[i] != '\r') text += bytes[i];
        else if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') text += '\n';
    }
    text = SjisToUtf8(text);
    // The line end the memo was written with is no line of its own.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    Memo1->setPlainText(QString::fromStdString(text));
}

void TZukeiDlg::storeMemo() {
    if (CurrentFileName.empty()) return;
    const std::string path = memoPath(CurrentFileName);
    const QString text = Memo1->toPlainText();
    // The placeholder is recognised by its first line alone and must be ruled out before writing,
    // or it would become the memo of a figure that has none.
    if (firstLine(Memo1) == NoMemo.toStdString()) return;
    // Only an empty memo deletes its file: text under an emptied first line stays.
    if (text.trimmed().isEmpty()) {
        std::error_code ec;
        // With the error_code overload a missing memo file, the usual case for an empty pane,
        // raises no exception.
        fs::remove(path, ec);
        return;
    }
    writeMemoBeside(CurrentFileName);
}

void TZukeiDlg::writeMemoBeside(const std::string& figurePath) {
    // The added line end is the one loadMemo strips, so repeated load and store do not lengthen
    // the memo: a\nb in the pane is a\r\nb\r\n on disk and a\nb again when read.
    std::string text = Memo1->toPlainText().toStdString() + "\n";
    std::string lines;
    for (char c : text) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    const std::string path = memoPath(figurePath);
    if (!AtomicWriteFile(path, Utf8ToSjis(lines))) ShowMessage(path + " に書き込めません");
}

void TZukeiDlg::Memo1Enter() {
    paneColour(Memo1, "aqua");
    Memo1->setProperty("editing", true);
}

void TZukeiDlg::Memo1Exit() {
    // During registration the memo has no figure file yet; saveFigureAs writes it once a path is
    // known.
    if (Registering()) return;
    paneColour(Memo1, "white");
    Memo1->setProperty("editing", false);
    storeMemo();
}

// The placeholder goes as soon as the user means to type.
void TZukeiDlg::Memo1MouseUp() {
    // The focus arrives with the mouse press, so by the release Memo1Enter has already set the
    // editing mark. A real memo is left alone because its first line differs.
    if (editing(Memo1) && firstLine(Memo1) == NoMemo.toStdString()) Memo1->clear();
}

void TZukeiDlg::Memo1KeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) Memo1MouseUp();
}

void TZukeiDlg::PaintBox1Paint() {
    const PreviewMarks marks = PaintFigurePreview(*PaintBox1->Canvas(), PaintBox1->width(), PaintBox1->height(), figure(), Preview);
    // This is set by painting, not by loading: after a change to the figure it is stale until the
    // preview has been drawn again.
    HeldFigureRefMode = marks.refMode;
    // Point 3 and the areas need a point 2; a button disabled down stays down.
    SpeedButton6->setEnabled(marks.refPoint2Shown);
    SpeedButton7->setEnabled(marks.refPoint2Shown);
}

void TZukeiDlg::OKBtnClick() {
    const bool registering = Registering();
    if (Memo1->isVisible() && Memo1->textCursor().hasSelection())
        ClipboardPut({{"text/plain", Memo1->textCursor().selectedText().replace(QChar(0x2029), '\n').toStdString()}});
    if (CurrentFileName.empty()) {
        // The usual end of a registration comes through here, since saveFigureAs leaves
        // CurrentFileName empty and SpeedButton4Click has set ZukeiRegistered.
        if (registering && ZukeiRegistered) {
            close();
            return;
        }
        ShowMessage(registering ? "図形登録が済んでいません。登録せずに終了するにはキャンセルボタンを押してください。"
                                : "図形を選択してください。");
        return;
    }
    if (!registering) {
        HeldFigureFromTable = 0;
        float factors[2];
        QLineEdit* boxes[2] = {Edit5, Edit6};
        for (int i = 0; i < 2; ++i) {
            // An empty box or a plain 0 is rewritten as 1 where the user sees it. A text such as
            // 0.0 passes this test, works out to 0 and becomes the factor 1 further down, with the
            // box unchanged.
            if (boxes[i]->text().isEmpty() || boxes[i]->text() == "0") boxes[i]->setText("1");
            try {
                const long double f = StrToFloat(CalculateExpression(boxes[i]->text().toStdString()));
                // Infinity and NaN take the same way out as unreadable text: one message, and the
                // dialog stays open.
                if (!std::isfinite(f)) throw EConvertError("no finite factor");
                factors[i] = f == 0 ? 1.0f : float(f);
            } catch (const EConvertError&) {
                ShowMessage("数値入力エラー");
                return;
            }
        }
        // Appends lines to PlaceBuffer, so it stands after the last early return: a refused OK
        // must not leave edges behind for the next press to add again. It precedes HoldFigure so
        // that the edges are there at the hand-over.
        AddHeightEdges(PlaceBuffer, CircleDivisionAngle);
        FigureHandOver h;
        h.baseX = FigureBaseX;
        h.baseY = FigureBaseY;
        h.scaleX = factors[0];
        h.scaleY = factors[1];
        h.fromJwk = ZukeiFromJwk;
        h.toolStepCounter = 9;
        h.libraryFigure = true;
        h.fromFittings = fromFittingsFolder(CurrentFileName);
        HoldFigure(h);
        // Becomes 0 outside the 3D view, whatever the hidden box holds; FormShow sets the box from
        // it next time.
        ZukeiElevationInput = Is3DView && CheckBox1->isChecked();
    }
    storeMemo();
    close();
}

bool TZukeiDlg::saveFigureAs(const char* defaultExt, const TDList* buffer, FigureWriteFrame frame) {
    FileDialogOptions o;
    o.filter = "Qelvra図形ファイル|*.QLS";
    o.initialDir = DirectoryListBox1->Directory();
    o.defaultExt = defaultExt;
    const std::string path = SaveFileDialog(o);
    bool saved = false;
    if (!path.empty()) {
        CurrentFileName = path;
        // frame is the function's own copy; the caller fills in scale and shading, and the extents
        // are added here.
        frame.xLow = FigureXLow, frame.yLow = FigureYLow, frame.xHigh = FigureXHigh, frame.yHigh = FigureYHigh;
        saved = SaveFigureFile(path, buffer, frame);
        if (saved) FileListBox1->Update();
        if (Memo1->isVisible() && firstLine(Memo1) != NoMemo.toStdString()) writeMemoBeside(path);
    }
    // Cleared after a cancelled dialog as well. In registration OKBtnClick then decides by
    // ZukeiRegistered, and storeMemo finds no name and does nothing, which is why the memo is
    // written above.
    CurrentFileName.clear();
    return saved;
}

void TZukeiDlg::SpeedButton4Click() {
    FigureWriteFrame frame;
    frame.scale = ScaleDenominator;
    frame.shading = Is3DView && Render3DMode == 2;
    // Set only on success and never taken back here, so a later cancelled save does not undo an
    // earlier registration.
    if (saveFigureAs("QLS", CopyBuffer, frame)) ZukeiRegistered = -1;
}

void OpenFigureLibrary(QWidget* owner, bool registering) {
    // The old form frees itself as it closes.
    if (ZukeiDlg) ZukeiDlg->close();
    ZukeiDlg = new TZukeiDlg(owner);
    // Must come before show(), which delivers the show event at once and so runs FormShow with the
    // role read from this title.
    if (registering) ZukeiDlg->setWindowTitle(RegisterCaption);
    ZukeiDlg->show();
}

// The registration's status says which of the picked faces' fills the file
// will not keep.
void OpenFigureLibraryToRegister(QWidget* owner) {
    OpenFigureLibrary(owner, true);
    const DroppedFills dropped = FillsDroppedOnWriting(CopyBuffer);
    if (!dropped.gradation && !dropped.picture) return;
    std::string text = "図形登録：";
    // With both kinds of fill present the first clause ends in a joining form and runs on into the
    // picture sentence; alone it is a complete sentence.
    if (dropped.gradation) text += dropped.picture ? "グラデーションは単色の塗りで登録し、" : "グラデーションは単色の塗りで登録します。";
    if (dropped.picture) text += "画像の塗りは登録されません。";
    SetStatusText(text);
}

void TZukeiDlg::keyPressEvent(QKeyEvent* e) {
    // The key still goes on to QDialog afterwards, so Enter can press the default button Button1.
    RunGuarded([this, e] { FormKeyDown(e->key()); });
    QDialog::keyPressEvent(e);
}

// Mostly listens: the handlers run and the event goes on to its widget. Only a press on the
// pictures and the four choosing keys are consumed by returning true.
bool TZukeiDlg::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (watched == Memo1 && type == QEvent::FocusIn) RunGuarded([this] { Memo1Enter(); });
    if (watched == Memo1 && type == QEvent::FocusOut) RunGuarded([this] { Memo1Exit(); });
    if (watched == Memo1->viewport() && type == QEvent::MouseButtonRelease) RunGuarded([this] { Memo1MouseUp(); });
    if (watched == Memo1 && type == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        RunGuarded([this, key] { Memo1KeyUp(key); });
    }
    if (watched == Image_z && type == QEvent::MouseButtonPress) {
        // The position is relative to the whole picture inside the scroll area, so y needs no
        // correction for scrolling.
        const int y = int(static_cast<QMouseEvent*>(e)->position().y());
        RunGuarded([this, y] { Image_zMouseDown(y); });
        return true;
    }
    if (watched == Image_z && type == QEvent::MouseMove) RunGuarded([this] { Image_zMouseMove(); });
    if ((watched == Panel1 || watched == Panel3) && type == QEvent::MouseMove) RunGuarded([this] { ListsMouseMove(); });
    // The scroll box would scroll by the keys that choose a picture.
    if ((watched == ScrollBox1 || watched == ScrollBox1->viewport() || watched == Image_z) && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            RunGuarded([this, key] { FormKeyDown(key); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}
