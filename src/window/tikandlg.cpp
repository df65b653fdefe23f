/*
 * Runs a search and a replace over the texts of the current drawing, with the caption of Button1
 * deciding which one a click starts. A search swaps the colour of matching texts for PickColour,
 * keeps the old one in SavedColour and hands over to the attribute change. A replace goes through
 * ReplaceTexts, which records old and new texts in an in-place edit. Button2 takes either back, so
 * it is enabled only after a hit. The marks belong to one dialog, while lastReplace outlives it.
 * The screen follows through FullRedrawPending; nothing is drawn here.
 */
#include "window/tikandlg.h"
#include <array>
#include <vector>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "input/attribute_changes.h"
#include "store/drawings.h"
#include "state/toolstate.h"
#include "platform/guard.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "state/requests.h"
#include "window/undo.h"

namespace {


// A slot outside 1..BatchSlot, or one without a list, visits nothing. CurEntity follows the
// visited entity while fn runs and is null after a completed walk.
template <typename F> void forEachEntity(uint8_t slot, F&& fn) {
    TDList* list = slot >= 1 && slot <= BatchSlot ? DrawingEntities[slot] : nullptr;
    if (!list) return;
    for (TDrawEntity& e : EntitiesOf(list)) {
        CurEntity = &e;
        fn(e);
    }
    CurEntity = nullptr;
}

// Compares the whole text, so "A" does not find "AB".
bool matches(const TDrawEntity& e, uint8_t slot, const std::string& text) {
    return e.Kind == ekText && EntityLive(e.Step, slot) && e.Text == text;
}

// The generation of the last replace per drawing; its texts are kept with
// the drawing's other in-place edits.
std::array<int32_t, BatchSlot + 1> lastReplace{};
KEEP_START_VALUE(lastReplace);

}  // namespace

int ReplaceTexts(const std::string& from, const std::string& to) {
    const uint8_t d = CurrentDrawing;
    // Matches are collected first, so a call that finds nothing begins no edit and leaves the
    // drawing's generation alone.
    std::vector<TDrawEntity*> found;
    forEachEntity(d, [&](TDrawEntity& e) {
        if (matches(e, d, from)) found.push_back(&e);
    });
    if (found.empty()) return 0;
    TInPlaceEdit& edit = BeginInPlaceEdit();
    for (TDrawEntity* e : found) {
        // The pair is former text, then new text. It has to be stored before the next line
        // overwrites e->Text, or the undo would have nothing to give back.
        edit.Texts[e] = {e->Text, AllocPChar(to)};
        e->Text = AllocPChar(to);
    }
    lastReplace[d] = edit.Generation;
    return int(found.size());
}

bool UndoTextReplace(uint8_t slot) {
    if (slot < 1 || slot > BatchSlot) return false;
    TInPlaceEdit* edit = InPlaceEditAt(slot, lastReplace[slot]);
    if (!edit || edit->Undone) return false;
    // With a replace at generation 7 and the drawing still at 7, the whole generation is undone;
    // with the drawing at 9, the steps below handle it.
    if (DrawingStep[slot] == edit->Generation) return UndoInPlaceEdit(slot);
    // Something was drawn since: only the texts go back, the generation stays.
    ApplyInPlaceEdit(*edit, false);
    // The record is dropped only after it has been applied, since applying reads the texts from
    // it.
    ForgetInPlaceEdit(edit);
    DrawingModified[slot] = 1;
    return true;
}

TTikanDlg::TTikanDlg(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("TikanDlg");
    setWindowTitle("文字の検索・置換");
    setAttribute(Qt::WA_DeleteOnClose);   // the form releases itself on close
    setFixedSize(291, 136);
    // Without tracking, Qt reports mouse moves only while a button is held, and FormMouseMove
    // would not run on plain hovering.
    setMouseTracking(true);
    RadioButton1 = new QRadioButton("検索", this);
    RadioButton1->setGeometry(8, 6, 60, 20);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton("置換", this);
    RadioButton2->setGeometry(72, 6, 60, 20);
    Label1 = new QLabel("検索する文字列", this);
    Label1->setGeometry(8, 30, 100, 20);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(112, 30, 171, 21);
    Label2 = new QLabel("置換後の文字列", this);
    Label2->setGeometry(8, 56, 100, 20);
    Label2->hide();
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(112, 56, 171, 21);
    Edit2->hide();
    Label3 = new QLabel(this);
    Label3->setGeometry(8, 82, 275, 18);
    QPalette navy = Label3->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    Label3->setPalette(navy);
    OKBtn = new QPushButton("Close", this);
    OKBtn->setGeometry(8, 106, 64, 24);
    // Enter in an edit box therefore presses Close, not the search or replace button.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setGeometry(78, 106, 64, 24);
    Button2 = new QPushButton("Undo", this);
    Button2->setGeometry(148, 106, 64, 24);
    Button2->setEnabled(false);
    Button1 = new QPushButton("検索", this);
    Button1->setGeometry(219, 106, 64, 24);
    Label1->setObjectName("Label1");
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2->setObjectName("RadioButton2");
    Edit1->setObjectName("Edit1");
    Label2->setObjectName("Label2");
    Edit2->setObjectName("Edit2");
    Label3->setObjectName("Label3");
    OKBtn->setObjectName("OKBtn");
    CancelBtn->setObjectName("CancelBtn");
    Button2->setObjectName("Button2");
    Button1->setObjectName("Button1");

    // Connected last, because the handlers use widgets created further up, such as Label3.
    ConnectGuarded(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    ConnectGuarded(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    ConnectGuarded(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    ConnectGuarded(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    ConnectGuarded(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// The global is cleared only if it still points here; deletion on close is deferred, so another
// dialog may have taken its place.
TTikanDlg::~TTikanDlg() {
    if (TikanDlg == this) TikanDlg = nullptr;
}

// The caption is the mode itself: a changed wording must be changed here, in the radio button
// handlers and in CancelBtnClick together.
bool TTikanDlg::searchMode() const { return Button1->text() != "置換"; }

void TTikanDlg::RadioButton1Click() {
    if (!RadioButton1->isChecked()) return;
    Label2->hide();
    Edit2->hide();
    Label1->setText("検索する文字列");
    Button1->setText("検索");
}

void TTikanDlg::RadioButton2Click() {
    if (!RadioButton2->isChecked()) return;
    Label2->show();
    Edit2->show();
    Label1->setText("置換前の文字列");
    Button1->setText("置換");
}

void TTikanDlg::Button1Click() {
    if (searchMode())
        search();
    else
        replace();
    // Only a request: the drawing window's timer repaints and clears the flag.
    FullRedrawPending = 1;
}

namespace {
std::string notFound(const std::string& text) { return "「" + text + "」を検出しませんでした。"; }
}  // namespace

void TTikanDlg::search() {
    const uint8_t d = CurrentDrawing;
    const std::string text = Edit1->text().toStdString();
    // Marks from another drawing or another list are forgotten. A repeated search in the same list
    // adds to the set instead.
    if (d != markedSlot_ || DrawingEntities[d] != markedList_) marked_.clear();
    markedSlot_ = d;
    markedList_ = d >= 1 && d <= BatchSlot ? DrawingEntities[d] : nullptr;
    int n = 0;
    forEachEntity(d, [&](TDrawEntity& e) {
        if (!matches(e, d, text)) return;
        // A text still marked keeps its own colour, not the pick colour.
        if (e.Colour != PickColour) {
            // With own colour 5, the first search saves 5; a second one skips this step, as saving
            // again would put PickColour over the 5.
            e.SavedColour = e.Colour;
            e.Colour = PickColour;
        }
        marked_.insert(&e);
        // Counts this search's matches, including texts already marked; marked_ may also hold
        // those of earlier searches.
        ++n;
    });
    if (n > 0) {
        Label3->setText(QString::number(n) + "個の文字列を検出しました");
        // Kept so that unmarkFound can give the tool back.
        PrevToolMode = ToolMode;
        // Entered afresh, nothing is pending that its prompt would not list.
        if (EditCommand != ecChangeAttributes) ClearPendingAttributes();
        EditCommand = ecChangeAttributes;   // the attribute change works on the marked texts
        Button2->setEnabled(true);
    } else {
        Label3->setText(QString::fromStdString(notFound(text)));
    }
}

void TTikanDlg::replace() {
    const std::string from = Edit1->text().toStdString();
    const int n = ReplaceTexts(from, Edit2->text().toStdString());
    if (n > 0) {
        Label3->setText(QString::number(n) + "個の文字列を置換しました");
        Button2->setEnabled(true);
        // The replacement text stays locked until Undo in replace mode unlocks it.
        Label2->setEnabled(false);
        Edit2->setEnabled(false);
    } else {
        Label3->setText(QString::fromStdString(notFound(from)));
    }
}

// The marks of this dialog's search on the texts that still equal the search
// box; a pick made by another command stays.
void TTikanDlg::unmarkFound() {
    const uint8_t d = CurrentDrawing;
    const std::string text = Edit1->text().toStdString();
    if (d == markedSlot_ && DrawingEntities[d] == markedList_)
        forEachEntity(d, [&](TDrawEntity& e) {
            // After searches for "A" and then "B", the box holds "B", so only the "B" texts get
            // their colour back.
            if (!matches(e, d, text) || e.Colour != PickColour || !marked_.count(&e)) return;
            e.Colour = e.SavedColour;
            e.SavedColour = 0;
            marked_.erase(&e);
        });
    // The tool and command are reset even when no text was unmarked.
    ToolMode = PrevToolMode;
    EditCommand = ecNone;
}

void TTikanDlg::Button2Click() {
    if (searchMode()) {
        unmarkFound();
    } else {
        UndoTextReplace(CurrentDrawing);
        Label2->setEnabled(true);
        Edit2->setEnabled(true);
    }
    // One undo per hit: the button stays off until the next successful search or replace.
    Button2->setEnabled(false);
    FullRedrawPending = 1;
}

// In replace mode this only closes, and replaced texts stay replaced.
void TTikanDlg::CancelBtnClick() {
    if (Button1->text() == "検索") {
        unmarkFound();
        FullRedrawPending = 1;
    }
    close();
}

// Unlike Cancel, leaves the found texts marked and the attribute change active, so the user can go
// on with it.
void TTikanDlg::OKBtnClick() { close(); }

void TTikanDlg::FormShow() { Label3->clear(); }
// The message describes the previous input, so editing either box removes it.
void TTikanDlg::Edit1Change() { Label3->clear(); }
void TTikanDlg::Edit2Change() { Label3->clear(); }

void TTikanDlg::FormActivate() {
    qApp->setProperty("HelpFile", "Qelva.hlp");
    setProperty("HelpContext", 94);
}

void TTikanDlg::FormMouseMove() { setCursor(Qt::ArrowCursor); }

void TTikanDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    RunGuarded([this] { FormShow(); });
}

bool TTikanDlg::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) RunGuarded([this] { FormActivate(); });
    return QDialog::event(e);
}

void TTikanDlg::mouseMoveEvent(QMouseEvent* e) {
    RunGuarded([this] { FormMouseMove(); });
    QDialog::mouseMoveEvent(e);
}

// Esc is caught before QDialog, whose own rejection would close without unmarking the found texts.
void TTikanDlg::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape)
        RunGuarded([this] { CancelBtnClick(); });
    else
        QDialog::keyPressEvent(e);
}
