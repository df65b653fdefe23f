/*
 * Sets the tile size and transparency of picture fills and, during a change of attributes, loads
 * the replacement picture. Showing the dialog runs FormShow, which chooses by EditCommand between
 * that change, whose kind is in PictureFillChangeKind, and the current settings with FillMode.
 * Typing goes straight into PatternSizeText, while PatternBitmapSize waits for Button4Click, with
 * -1 standing for no size. A loaded picture is stored in PatternDialogBitmap or
 * PatternDialogMetafile and flagged by PatternDialogPictureLoaded. Both ways to a preview call
 * SizePreview first and showPicture after it.
 */
#include "dialogs/patternbitdlg.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <cmath>
#include <filesystem>
#include <tuple>
#include "calc/keisan.h"
#include "dialogs/opaquebuttons.h"
#include "input/attribute_changes.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/panel.h"
#include "platform/speedbutton.h"
#include "state/attribute_changes.h"
#include "state/colour_settings.h"
#include "state/editstate.h"

namespace {
constexpr uint8_t ChangeAttributes = 23;
constexpr int PanelLeft = 80, PanelTop = 40;

TSpeedButton* button(QWidget* owner, const char* name, const char* caption, int top, int group) {
    auto* b = new TSpeedButton(owner, name, 1, top);
    b->resize(70, 18);
    b->setText(QString::fromUtf8(caption));
    b->GroupIndex = group;
    return b;
}

// Kind 1 is a bitmap and kind 2 a metafile, in both variables. With another value neither test
// holds, and FormShow leaves the preview and the transparency buttons as they were.
bool bitmapCase() {
    return EditCommand == ChangeAttributes ? PictureFillChangeKind == 1 : FillMode == 1;
}
bool metafileCase() {
    return EditCommand == ChangeAttributes ? PictureFillChangeKind == 2 : FillMode == 2;
}

// A metafile as the preview shows it: played into the frame's size.
QImage played(const TMetafile& m, QSize size) {
    TBitmap shown;
    // A very thin picture can have a frame side of zero: 200 x 1 gives a height of 1 * 150 / 200 =
    // 0. Each side is therefore raised to at least 1 before the bitmap is made.
    shown.SetSize(std::max(size.width(), 1), std::max(size.height(), 1));
    shown.Canvas()->StretchDraw(Rect(0, 0, shown.Width(), shown.Height()), m);
    return TBitmap(shown).image;
}
}  // namespace

TpatternbitDlg::TpatternbitDlg(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("patternbitDlg");
    setWindowTitle(QStringLiteral("patternbit"));
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(12);
    setFont(f);
    resize(254, 158);
    std::tie(Button1, Button2) = OpaqueClearButtons(this, 1, 0, 76);
    Button4 = button(this, "Button4", "OK", 57, 78);
    Button5 = button(this, "Button5", "読込", 77, 0);
    // Replaces the 70 x 18 size the helper gave. The button stays hidden until FormShow finds a
    // change of attributes running.
    Button5->setGeometry(2, 77, 69, 20);
    Button5->hide();
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(120, 8, 69, 20);
    auto* mm = new QLabel(QStringLiteral("mm"), this);
    mm->setObjectName("Label1");
    mm->move(192, 16);
    Panel1 = new TPanel(this, "Panel1", QRect(PanelLeft, PanelTop, 164, 111));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setScaledContents(true);
    Image1->setGeometry(Panel1->rect());
    setTabOrder(Edit1, Button4);
    // textChanged also fires when code alters the text, so the setText in FormShow and the clear
    // in Button4Click update PatternSizeText too.
    ConnectGuarded(Edit1, &QLineEdit::textChanged, this,
                   [](const QString& text) { PatternSizeText = text.toStdString(); });
    ConnectGuarded(Button1, &TSpeedButton::Click, this, [this] { Button1Click(); });
    ConnectGuarded(Button2, &TSpeedButton::Click, this, [this] { Button2Click(); });
    ConnectGuarded(Button4, &TSpeedButton::Click, this, [this] { Button4Click(); });
    ConnectGuarded(Button5, &TSpeedButton::Click, this, [this] { Button5Click(); });
}

// The longer side becomes 150 and the other follows in whole-number division, rounding down: 640 x
// 480 gives 150 x 112, and 300 x 600 gives 75 x 150. For the first the form becomes 80 + 150 + 10
// = 240 wide and 40 + 112 + 10 = 162 high.
void TpatternbitDlg::SizePreview(int w, int h) {
    // A picture without pixels shows an empty frame.
    int pw = 0, ph = 0;
    if (w > 0 && h > 0) {
        if (w >= h) pw = 150, ph = h * 150 / w;
        else ph = 150, pw = w * 150 / h;
    }
    Panel1->setGeometry(PanelLeft, PanelTop, pw, ph);
    Image1->setGeometry(Panel1->rect());
    resize(PanelLeft + pw + 10, PanelTop + ph + 10);
}

void TpatternbitDlg::showPicture(const QImage& picture) {
    if (picture.isNull()) Image1->clear();
    else Image1->setPixmap(QPixmap::fromImage(picture));
}

void TpatternbitDlg::FormShow() {
    if (EditCommand == ChangeAttributes) {
        Button5->show();
        if (PictureFillChangeKind == 1) MarkDialogChange(8, "ビットマップ", BitmapFillChangePending);
        else if (PictureFillChangeKind == 2) MarkDialogChange(9, "メタファイル", MetafileFillChangePending);
    } else {
        Button5->hide();
        // A stored size of -1 or 0 shows as an empty box. During a change of attributes this
        // branch is skipped, so the box keeps its last text.
        Edit1->setText(PatternBitmapSize > 0 ? QString::fromStdString(FloatToStr(PatternBitmapSize)) : QString());
        PressOpaqueOrClear(Button1, Button2, ToumeiHas(Toumei, ToumeiFlag::B));
    }
    if (bitmapCase()) {
        Button1->show();
        Button2->show();
        // With no bitmap set an empty one stands in, so the lines below need no null test.
        const TBitmap picture = FillBitmap ? *FillBitmap : TBitmap();
        SizePreview(picture.Width(), picture.Height());
        showPicture(picture.image);
    } else if (metafileCase()) {
        // Transparency is a bitmap's.
        Button1->hide();
        Button2->hide();
        const TMetafile picture = FillMetafile ? *FillMetafile : TMetafile();
        // Must come before played(), which takes its size from Panel1.
        SizePreview(picture.Width, picture.Height);
        showPicture(picture.Empty() ? QImage() : played(picture, Panel1->size()));
    }
}

void TpatternbitDlg::FormActivate() {
    qApp->setProperty("HelpFile", "Qelva.hlp");
    setProperty("HelpContext", 240);
}

// Both buttons write Toumei at once, so closing the dialog without Button4 does not take the
// choice back.
void TpatternbitDlg::Button1Click() { Toumei = ToumeiWith(Toumei, ToumeiFlag::B, false); }
void TpatternbitDlg::Button2Click() { Toumei = ToumeiWith(Toumei, ToumeiFlag::B, true); }

// The text is evaluated as an expression before it is converted. The sign is dropped and zero
// counts as no size: a result of -12.5 is stored as 12.5, and 0 as -1. An entry that cannot be
// converted leaves the dialog open.
void TpatternbitDlg::Button4Click() {
    const std::string text = Edit1->text().toStdString();
    if (text.empty()) {
        PatternBitmapSize = -1;
        close();
        return;
    }
    long double v = 0;
    try {
        v = StrToFloat(CalculateExpression(text));
    } catch (const EConvertError&) {
        // No message: the box empties for a new entry.
        Edit1->clear();
        PatternBitmapSize = -1;
        return;
    }
    PatternBitmapSize = v == 0 ? -1.0f : float(std::fabs(v));
    close();
}

void TpatternbitDlg::Button5Click() {
    FileDialogOptions o;
    o.filter = "*.QLS|*.QLS|*.BMP|*.BMP|*.DXF|*.DXF|*.TXT|*.TXT|*.JWC|*.JWC|*.MPP|*.MPP|*.EMF|*.EMF";
    o.defaultExt = "BMP";
    o.filterIndex = 2;
    const std::string path = OpenFileDialog(o);
    if (path.empty()) return;
    const std::string ext = std::filesystem::path(path).extension().string();
    // Only the extension of the kind being changed goes on; other files end here without a
    // message.
    const bool bitmap = PictureFillChangeKind == 1 && (ext == ".bmp" || ext == ".BMP");
    const bool metafile = PictureFillChangeKind == 2 && (ext == ".emf" || ext == ".EMF");
    if (!bitmap && !metafile) return;
    // Read into a picture of its own: a file that fails keeps the change picture there was.
    std::string bytes;
    TBitmap picture;
    TMetafile drawing;
    // The bytes are decoded only if the file could be read. Both failures end in the same message.
    const bool read = bitmap ? ReadFileBytes(path, bytes) && picture.LoadFromStream(bytes) : drawing.LoadFromFile(path);
    if (!read) {
        MessageDlg("読込エラー", mtError, mbOK);
        return;
    }
    if (bitmap) {
        PatternDialogBitmap = picture;
        SizePreview(picture.Width(), picture.Height());
        showPicture(picture.image);
    } else {
        PatternDialogMetafile = drawing;
        SizePreview(drawing.Width, drawing.Height);
        showPicture(drawing.Empty() ? QImage() : played(drawing, Panel1->size()));
    }
    // Set last, so a cancelled, refused or failed load leaves the flag at its earlier value.
    PatternDialogPictureLoaded = 1;
}

void TpatternbitDlg::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TpatternbitDlg::changeEvent(QEvent* e) {
    // The event comes on losing the activation as well as on gaining it; the second test keeps
    // only the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
    QDialog::changeEvent(e);
}
