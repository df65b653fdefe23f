/*
 * Runs a small spreadsheet window whose texts and sizes live in cells_. TGridModel shows them
 * without a copy, and row 0 and column 0 of the cells become the view's headers, so view index
 * (row, column) is cell (column + 1, row + 1). Handlers write to cells_ first and then call
 * CellsChanged, which refreshes the model and after it the section sizes. A click turns to range
 * selection, a double click to editing, and Enter returns to selection and recalculates.
 * GridSimMode chooses between the table and the coordinate form of the window.
 */
#include "paste/qelgrid.h"
#include <QAbstractTableModel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <climits>
#include <cmath>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include "platform/guard.h"
#include "platform/speedbutton.h"
#include "state/mainwindow.h"

// ---------------------------------------------------------------------------
// The grid widget: a view of the cells whose fixed row and column are its headers.

class TGridModel : public QAbstractTableModel {
public:
    explicit TGridModel(TGridCells& cells, QObject* parent) : QAbstractTableModel(parent), cells_(cells) {}
    // The fixed row is not counted, so a RowCount of 5 gives 4 rows. A valid parent has no
    // children in a table, hence 0. The count is read live from the cells, so Refresh has to
    // follow any change of it.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : std::max(0, cells_.RowCount - 1); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : std::max(0, cells_.ColCount - 1); }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        // Cell takes the column first, the reverse of Qt's order: index row 0, column 2 reads
        // Cell(3, 1). The edit role gets the same text, so the editor opens with what is shown.
        return QString::fromStdString(cells_.Cell(i.column() + 1, i.row() + 1));
    }
    // Stores the text and nothing more; sums are worked out again when Enter reaches
    // StringGrid1KeyDown.
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (role != Qt::EditRole) return false;
        cells_.SetCell(i.column() + 1, i.row() + 1, v.toString().toStdString());
        emit dataChanged(i, i);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        return QAbstractTableModel::flags(i) | Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // A column heading is cell (section + 1, 0), a row heading cell (0, section + 1).
        const int c = o == Qt::Horizontal ? section + 1 : 0, r = o == Qt::Horizontal ? 0 : section + 1;
        return QString::fromStdString(cells_.Cell(c, r));
    }
    // Counts that changed reset the view; otherwise only the texts are new
    // and the selection stays.
    void Refresh() {
        // rows_ and cols_ hold the counts the view last heard of, while rowCount and columnCount
        // give those of the cells now. A reset drops the selection, so it is kept for real
        // changes.
        if (rows_ != rowCount() || cols_ != columnCount()) {
            beginResetModel();
            rows_ = rowCount(), cols_ = columnCount();
            endResetModel();
            return;
        }
        // With no rows or no columns there is no valid index to report.
        if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, cols_ - 1));
        emit headerDataChanged(Qt::Vertical, 0, std::max(0, rows_ - 1));
    }

private:
    // Held by reference: the cells must outlive the model.
    TGridCells& cells_;
    // -1 matches no real count, so the first Refresh resets the view.
    int rows_ = -1, cols_ = -1;
};

class TStringGrid : public QTableView {
public:
    TStringGrid(TQelGrid* form, QWidget* parent) : QTableView(parent), form_(form) {
        setObjectName("StringGrid1");
        // Without tracking, moves would arrive only while a button is held.
        setMouseTracking(true);
        viewport()->setCursor(Qt::CrossCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Qt handles the release first, so the form finds the selection already up to date.
        QTableView::mouseReleaseEvent(e);
        RunGuarded([&] { form_->StringGrid1MouseUp(); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QTableView::mouseMoveEvent(e);
        RunGuarded([&] { form_->StringGrid1MouseMove(); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Enter goes to the form and not to QTableView; both Enter keys arrive there as code 13.
        if (!enter) return QTableView::keyPressEvent(e);
        RunGuarded([&] { form_->StringGrid1KeyDown(13); });
    }

private:
    TQelGrid* form_;
};

// ---------------------------------------------------------------------------
// The window

namespace {

TSpeedButton* toolButton(QWidget* parent, const char* name, int left, const char* caption, const char* hint,
                         int width = 25) {
    auto* b = new TSpeedButton(parent, name, left, 1, 25);
    b->resize(width, 25);
    b->setCheckable(false);
    b->setAutoRaise(true);
    b->setText(QString::fromUtf8(caption));
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
}

// Sum of sizes as the window adds them: in 32-bit float, rounded half to even.
int floatSum(const std::vector<int>& sizes) {
    float sum = 0;
    for (int s : sizes) sum = float(sum + s);
    return int(std::nearbyint(sum));
}

}  // namespace

// Builds the panels by hand, then connects the signals. The order counts: the tab and the start
// values of the spin boxes are set before their handlers are connected, so none of these runs in a
// half-built window. syncSizes and layOut come last because they use the finished widgets.
TQelGrid::TQelGrid(QWidget* owner) : TMenuForm(owner, "QelGrid", "QelGrid", &GridWindowOpen) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(12);
    setFont(f);
    // A hidden widget gets its resize event only before it is shown, so layOut is not called here
    // while the panels do not yet exist.
    resize(380, 237);
    move((ScreenWidthInUse() - 380) / 2, (ScreenHeightInUse() - 237) / 2);

    Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    SpeedButton5 = toolButton(Panel2, "SpeedButton5", 2, "新", "新規作成");
    SpeedButton6 = toolButton(Panel2, "SpeedButton6", 27, "開", "CSVファイルを開く");
    SpeedButton7 = toolButton(Panel2, "SpeedButton7", 52, "保", "CSVファイルへの保存");
    SpeedButton1 = toolButton(Panel2, "SpeedButton1", 83, "Σ", "オートSUM");
    SpeedButton8 = toolButton(Panel2, "SpeedButton8", 108, "▼", nullptr, 14);
    {
        QPalette p = SpeedButton8->palette();
        p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
        SpeedButton8->setPalette(p);
        QFont small = SpeedButton8->font();
        small.setPixelSize(8);
        SpeedButton8->setFont(small);
    }
    // A toggle group in which all may be up; nothing reads it.
    SpeedButton2 = toolButton(Panel2, "SpeedButton2", 128, "左", "左揃え");
    SpeedButton3 = toolButton(Panel2, "SpeedButton3", 153, "中", "中央揃え");
    SpeedButton4 = toolButton(Panel2, "SpeedButton4", 178, "右", "右揃え");
    for (TSpeedButton* b : {SpeedButton2, SpeedButton3, SpeedButton4}) {
        b->setCheckable(true);
        b->GroupIndex = 1;
        b->AllowAllUp = true;
    }

    Panel3 = new QWidget(this);
    Panel3->setObjectName("Panel3");
    TC1 = new QTabBar(Panel3);
    TC1->setObjectName("TC1");
    TC1->addTab(QStringLiteral("Sheet1"));
    StringGrid1 = new TStringGrid(this, Panel3);
    model_ = new TGridModel(cells_, StringGrid1);
    StringGrid1->setModel(model_);
    StringGrid1->setFont(f);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // resizeSection does not go below the minimum, so the style's larger default would widen
    // narrow columns set by syncSizes.
    StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
    StringGrid1->verticalHeader()->setMinimumSectionSize(1);
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    StringGrid1->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: rgb(128,128,192); "
                                              "border: 1px solid gray; padding: 0px; } "
                                              "QTableView { background-color: white; gridline-color: gray; }"));
    StringGrid1->setTabKeyNavigation(true);
    // Dragged sizes stay with the cells.
    ConnectGuarded(StringGrid1->horizontalHeader(), &QHeaderView::sectionResized, this,
                   [this](int section, int, int size) { cells_.SetColWidth(section + 1, size); });
    // Section 0 is cell row 1, since the fixed row is the header. syncSizes blocks this signal, so
    // sizes it sets are not written back.
    ConnectGuarded(StringGrid1->verticalHeader(), &QHeaderView::sectionResized, this,
                   [this](int section, int, int size) { cells_.SetRowHeight(section + 1, size); });
    ConnectGuarded(StringGrid1, &QAbstractItemView::clicked, this, [this] { StringGrid1Click(); });
    ConnectGuarded(StringGrid1, &QAbstractItemView::doubleClicked, this, [this] { StringGrid1DblClick(); });
    // Enter in the cell editor ends the edit and is the grid's Enter.
    ConnectGuarded(StringGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                   [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                       // Qt's delegate sends this hint for Enter, after the text has been
                       // committed; Tab, Escape and loss of focus close the editor with other
                       // hints and do not recalculate.
                       if (hint == QAbstractItemDelegate::SubmitModelCache) StringGrid1KeyDown(13);
                   });
    ConnectGuarded(TC1, &QTabBar::currentChanged, this, [this] { TC1Change(); });

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Button1 = toolButton(Panel1, "Button1", 2, "表を図面に貼りつける。", nullptr, 150);
    Button1->move(2, 3);
    Label1 = new QLabel(QStringLiteral("行数"), Panel1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(158, 6, 26, 18);
    SpinEdit1 = new QSpinBox(Panel1);
    SpinEdit1->setObjectName("SpinEdit1");
    // The box counts rows without the fixed one, so the cells' RowCount is its value + 1.
    SpinEdit1->setRange(1, GridMaxRows);
    SpinEdit1->setValue(4);
    SpinEdit1->setGeometry(184, 3, 44, 22);
    Label2 = new QLabel(QStringLiteral("列数"), Panel1);
    Label2->setObjectName("Label2");
    Label2->setGeometry(232, 6, 26, 18);
    SpinEdit2 = new QSpinBox(Panel1);
    SpinEdit2->setObjectName("SpinEdit2");
    SpinEdit2->setRange(1, GridMaxCols);
    SpinEdit2->setValue(4);
    SpinEdit2->setGeometry(256, 3, 40, 22);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName("Edit1");
    Edit1->setFrame(false);
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { background-color: navy; color: white; }"));
    Edit1->setGeometry(2, 32, 284, 20);
    ConnectGuarded(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    ConnectGuarded(SpinEdit2, &QSpinBox::valueChanged, this, [this] { SpinEdit2Change(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    const struct {
        const char* name;
        const char* caption;
        GridFunction f;
    } items[] = {{"N1", "合計", GridFunction::Sum},        {"N2", "平均", GridFunction::Average},
                 {"N3", "データの個数", GridFunction::Count}, {"N4", "最大値", GridFunction::Max},
                 {"N5", "最小値", GridFunction::Min},        {"N6", "積", GridFunction::Product}};
    for (const auto& i : items) {
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(i.caption));
        a->setObjectName(i.name);
        // The form becomes the owner of the action in place of the menu, which still shows it.
        a->setParent(this);
        // The function is captured by value, since `items` is gone when the action is triggered.
        ConnectGuarded(a, &QAction::triggered, this, [this, f = i.f] { ChooseFunction(f); });
    }

    ConnectGuarded(SpeedButton5, &TSpeedButton::Click, this, [this] { SpeedButton5Click(); });
    ConnectGuarded(SpeedButton1, &TSpeedButton::Click, this, [this] { SpeedButton1Click(); });
    ConnectGuarded(SpeedButton8, &TSpeedButton::Click, this, [this] { SpeedButton8Click(); });
    ConnectGuarded(Button1, &TSpeedButton::Click, this, [this] { Button1Click(); });
    ConnectGuarded(SpeedButton6, &TSpeedButton::Click, this, [this] { SpeedButton6Click(); });
    ConnectGuarded(SpeedButton7, &TSpeedButton::Click, this, [this] { SpeedButton7Click(); });

    // A new grid starts with range selection off: typing edits the current cell.
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                                 QAbstractItemView::EditKeyPressed);
    syncSizes();
    layOut();
}

TQelGrid::~TQelGrid() {
    // The grid and its model read the cells, which go before the child widgets do.
    delete StringGrid1;
}

int TQelGrid::ClientWidth() const { return width(); }

QTableView* TQelGrid::GridView() const { return StringGrid1; }

// Places the tool bar at the top, the paste panel in the bottom 60 pixels and the tab with its
// grid between. At a height of 201 the middle ends at 141, which leaves Panel3 114 and the grid 90
// pixels. The lower bounds of 0 keep a very small window from giving negative sizes.
void TQelGrid::layOut() {
    const int w = width(), h = height();
    Panel2->setGeometry(0, 0, w, 27);
    Panel1->setGeometry(0, std::max(27, h - 60), w, 60);
    const int middle = std::max(0, h - 60);
    // With the tool bar hidden, as in the coordinate form, the grid panel moves up into its place.
    const int top = Panel2->isHidden() ? 0 : 27;
    Panel3->setGeometry(0, top, w, std::max(0, middle - top));
    TC1->setGeometry(0, 0, w, 24);
    StringGrid1->setGeometry(0, 24, w, std::max(0, Panel3->height() - 24));
    // The prompt line follows the window's outer width.
    Edit1->resize(std::max(0, frameGeometry().width() - 14), Edit1->height());
}

void TQelGrid::resizeEvent(QResizeEvent* e) {
    TMenuForm::resizeEvent(e);
    layOut();
}

void TQelGrid::showEvent(QShowEvent* e) {
    TMenuForm::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. FormShow would then put the grid back to 4 by 4.
    if (!e->spontaneous()) RunGuarded([this] { FormShow(); });
}

bool TQelGrid::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) RunGuarded([this] { FormActivate(); });
    return TMenuForm::event(e);
}

void TQelGrid::FormActivate() {
    // The help file is a property of the whole application, so each activation sets this window's
    // one again.
    qApp->setProperty("HelpFile", "Qelva.hlp");
    setProperty("HelpContext", 241);
}

// Carries sizes from the cells to the view. The headers' signals are blocked meanwhile, or each
// step would be written back to the cells as if the user had dragged it.
void TQelGrid::syncSizes() {
    QHeaderView* h = StringGrid1->horizontalHeader();
    QHeaderView* v = StringGrid1->verticalHeader();
    const QSignalBlocker bh(h), bv(v);
    for (int c = 1; c < cells_.ColCount; ++c) h->resizeSection(c - 1, cells_.ColWidth(c));
    for (int r = 1; r < cells_.RowCount; ++r) v->resizeSection(r - 1, cells_.RowHeight(r));
    // The fixed column is the vertical header and the fixed row the horizontal one, so their sizes
    // set the headers' own width and height.
    v->setFixedWidth(cells_.ColWidth(0));
    h->setFixedHeight(cells_.RowHeight(0));
}

// The refresh comes first: new rows and columns must exist in the view before they can be sized.
void TQelGrid::CellsChanged() {
    model_->Refresh();
    syncSizes();
}

void TQelGrid::SetRowCount(int rows) {
    // At least the fixed row remains, so 1 means a grid without data rows. The spin box is not
    // moved along.
    cells_.RowCount = std::clamp(rows, 1, TGridCells::MaxRows);
    CellsChanged();
}

void TQelGrid::SetColCount(int cols) {
    cells_.ColCount = std::clamp(cols, 1, TGridCells::MaxCols);
    CellsChanged();
}

// Gives the rectangle around the selected cells in cell numbers: view rows 0 to 2 of column 1
// become left 2, top 1, right 2, bottom 3. With nothing selected it is the current cell, and
// without that a default rectangle.
GridRect TQelGrid::Selection() const {
    const QModelIndexList chosen = StringGrid1->selectionModel()->selectedIndexes();
    QModelIndex current = StringGrid1->currentIndex();
    if (chosen.isEmpty()) {
        if (!current.isValid()) return {};
        return {current.column() + 1, current.row() + 1, current.column() + 1, current.row() + 1};
    }
    // Start values that the first index replaces on every side.
    GridRect r{INT_MAX, INT_MAX, 0, 0};
    for (const QModelIndex& i : chosen) {
        r.left = std::min(r.left, i.column() + 1), r.right = std::max(r.right, i.column() + 1);
        r.top = std::min(r.top, i.row() + 1), r.bottom = std::max(r.bottom, i.row() + 1);
    }
    return r;
}

void TQelGrid::SetSelection(const GridRect& r) {
    QItemSelectionModel* s = StringGrid1->selectionModel();
    const QModelIndex tl = model_->index(r.top - 1, r.left - 1), br = model_->index(r.bottom - 1, r.right - 1);
    // NoUpdate moves the current cell without touching the selection, which the next call then
    // replaces. The rectangle is in cell numbers and must lie inside the data cells, or the
    // indexes are invalid.
    s->setCurrentIndex(tl, QItemSelectionModel::NoUpdate);
    s->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
}

void TQelGrid::ScrollToTopLeft() {
    StringGrid1->scrollToTop();
    StringGrid1->horizontalScrollBar()->setValue(0);
}

// The selection mode and edit triggers of the view are themselves the state; RangeSelectable and
// Editable read them back.
void TQelGrid::SetSelectionOptions() {
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TQelGrid::SetEditingOptions() {
    // Ranges can still be selected while editing, so RangeSelectable stays true in both modes and
    // Editable tells them apart.
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                                 QAbstractItemView::EditKeyPressed);
}

bool TQelGrid::RangeSelectable() const {
    return StringGrid1->selectionMode() == QAbstractItemView::ContiguousSelection;
}

bool TQelGrid::Editable() const { return StringGrid1->editTriggers() != QAbstractItemView::NoEditTriggers; }

void TQelGrid::ShowModeControls() {
    const bool sim = GridSimMode == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{Panel2, SpinEdit1, SpinEdit2, Label1, Label2}) w->setVisible(!sim);
    Button1->setText(QString::fromUtf8(sim ? "座標を図面に貼りつける。" : "表を図面に貼りつける。"));
    // Comes after the visibility changes, because layOut asks whether Panel2 is hidden.
    layOut();
}

void TQelGrid::FormShow() {
    GridWorkbookMode = 0;
    GridCaptionHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    ShowModeControls();
    // The coordinate form keeps the cells, counts and window size it was given before it was
    // shown.
    if (GridSimMode == 1) return;
    // Four rows and columns plus the fixed ones. Only headings and sizes are written below; the
    // texts of the data cells stay.
    cells_.RowCount = 5, cells_.ColCount = 5;
    cells_.SetColWidth(0, GridFixedWidth);
    for (int c = 1; c <= 4; ++c) {
        cells_.SetCell(c, 0, GridColumnLetter(c));
        cells_.SetColWidth(c, GridCellWidth);
    }
    for (int r = 1; r <= 4; ++r) {
        cells_.SetCell(0, r, std::to_string(r));
        cells_.SetRowHeight(r, GridCellHeight);
    }
    {
        // Blocked, since the spin box handlers would move and resize the window; the single
        // CellsChanged below does the update.
        const QSignalBlocker b1(SpinEdit1), b2(SpinEdit2);
        SpinEdit1->setValue(4);
        SpinEdit2->setValue(4);
    }
    CellsChanged();
    resize(298, 201);
}

void TQelGrid::SpinEdit1Change() {
    // Read before the resize, as the move needs the difference: growing from 201 to 219 moves the
    // window up by 18.
    const int oldHeight = height();
    cells_.RowCount = SpinEdit1->value() + 1;
    for (int r = 1; r < cells_.RowCount; ++r) cells_.SetCell(0, r, std::to_string(r));
    CellsChanged();
    // Up to 11 data rows the window grows with the grid; from 12 on it keeps its size and the grid
    // scrolls.
    if (cells_.RowCount >= 13) return;
    std::vector<int> heights;
    for (int r = 0; r < cells_.RowCount; ++r) heights.push_back(cells_.RowHeight(r));
    // The rows with the fixed one, then 60 for Panel1 and 27 for Panel2 as layOut places them, and
    // a margin of 12.
    const int newHeight = floatSum(heights) + 60 + 27 + 12;
    // The bottom edge stays where it was.
    move(x(), y() + oldHeight - newHeight);
    resize(width(), newHeight);
}

void TQelGrid::SpinEdit2Change() {
    cells_.ColCount = SpinEdit2->value() + 1;
    for (int c = 1; c < cells_.ColCount; ++c) cells_.SetCell(c, 0, GridColumnLetter(c));
    CellsChanged();
    // The width follows the grid from 4 to 8 data columns and is left alone outside that range.
    if (cells_.ColCount < 5 || cells_.ColCount > 9) return;
    std::vector<int> widths;
    for (int c = 0; c < cells_.ColCount; ++c) widths.push_back(cells_.ColWidth(c));
    // Never narrower than 303: widths adding up to 280 would give 292. The left edge stays in
    // place.
    resize(std::max(303, floatSum(widths) + 12), height());
}

void TQelGrid::SpeedButton5Click() {
    cells_.SetColWidth(0, GridFixedWidth);
    for (int c = 1; c <= 4; ++c) cells_.SetCell(c, 0, GridColumnLetter(c));
    for (int r = 1; r <= 4; ++r) cells_.SetCell(0, r, std::to_string(r));
    // setValue signals only a changed value. If the box already shows 4 its handler does not run,
    // so the headings are written above and CellsChanged is called at the end.
    SpinEdit1->setValue(4);
    SpinEdit2->setValue(4);
    // Goes over the full range and not just the visible cells, so raising the counts later brings
    // back no old text. The formulas are kept apart from the texts and are cleared with them.
    for (int c = 1; c <= GridMaxCols; ++c)
        for (int r = 1; r <= GridMaxRows; ++r) {
            cells_.SetCell(c, r, "");
            GridFormulas[c][r].clear();
        }
    CellsChanged();
}

// Splits one CSV line. Commas inside quotes are text and a doubled quote there is one quote:
// a,"b,""c""", gives a, then b,"c", then an empty item. An empty line gives one empty item, and a
// quote left open takes the rest of the line.
std::vector<std::string> GridCommaItems(const std::string& line) {
    std::vector<std::string> items(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            if (ch != '"') items.back() += ch;
            else if (i + 1 < line.size() && line[i + 1] == '"') items.back() += '"', ++i;
            else quoted = false;
        } else if (ch == '"') quoted = true;
        else if (ch == ',') items.emplace_back();
        else items.back() += ch;
    }
    return items;
}

// Loads sheet n, counted from 1, into the cells. The counts start at the full 256 by 200 data
// cells and are cut at the end to what the sheet uses. Other numbers are ignored.
void TQelGrid::ShowSheet(int n) {
    if (n < 1 || n > 16) return;
    cells_.SetColWidth(0, GridFixedWidth);
    cells_.RowCount = 257, cells_.ColCount = 201;
    for (int c = 1; c <= 64; ++c) cells_.SetColWidth(c, sheets_.SheetColWidths[n][c - 1]);
    cells_.SetCell(0, 0, " ");
    // Columns 27 to 52 are headed a to z, and later ones have no heading.
    for (int c = 1; c < 201; ++c)
        cells_.SetCell(c, 0, c <= 26 ? GridColumnLetter(c) : c <= 52 ? std::string(1, char('a' + c - 27)) : "");
    const std::vector<std::string>& lines = sheets_.Sheets[n];
    const int count = int(std::min<size_t>(lines.size(), 256));
    for (int i = 0; i < count; ++i) {
        // Emptied first, since a line with fewer items would leave the old sheet's texts to its
        // right.
        for (int c = 0; c < 201; ++c) cells_.SetCell(c, i + 1, "");
        cells_.SetCell(0, i + 1, std::to_string(i + 1));
        const std::vector<std::string> items = GridCommaItems(lines[i]);
        // Items beyond column 200 are dropped. An empty item is stored as a blank, so the column
        // search below counts it as used: after a,,b the first empty column is the fourth.
        for (size_t k = 0; k < items.size() && k + 1 < 201; ++k)
            cells_.SetCell(int(k) + 1, i + 1, items[k].empty() ? " " : items[k]);
    }
    // The rows below the sheet are emptied; its last line stays in sight.
    for (int r = count + 1; r <= 256; ++r)
        for (int c = 0; c < 201; ++c) cells_.SetCell(c, r, "");
    // One more for the fixed row, and at least five data rows even for a short sheet.
    cells_.RowCount = std::max(count + 1, 6);
    // The first column with the plain width and no text in any of the sheet's rows.
    int cols = 0;
    for (int j = 1; j <= 64 && !cols; ++j) {
        bool empty = true;
        for (int r = 1; r <= count && empty; ++r) empty = cells_.Cell(j, r).empty();
        if (cells_.ColWidth(j) == GridCellWidth && empty) cols = j;
    }
    // The number of the empty column is also the count: if it is 8, columns 1 to 7 and the fixed
    // one make 8. The result is at least 6.
    cells_.ColCount = std::clamp(cols, 6, 64);
    CellsChanged();
    // Not blocked here: a changed value runs the spin box handlers, which set the counts from the
    // boxes and fit the window to a small sheet.
    SpinEdit1->setValue(cells_.RowCount - 1);
    SpinEdit2->setValue(cells_.ColCount - 1);
}

// With no current tab the index is -1, which becomes sheet 0 and is ignored by ShowSheet.
void TQelGrid::TC1Change() { ShowSheet(TC1->currentIndex() + 1); }

void TQelGrid::StringGrid1Click() { SetSelectionOptions(); }

// Qt signals the double click before it tries to open the editor, so the triggers set here already
// hold for this double click.
void TQelGrid::StringGrid1DblClick() { SetEditingOptions(); }

// Reached from the grid's own Enter and from the end of a cell edit. Other keys do nothing.
void TQelGrid::StringGrid1KeyDown(int key) {
    if (key != 13) return;
    SetSelectionOptions();
    GridCulc();
}

void TQelGrid::GridCulc() {
    RecalculateGrid(cells_);
    // The recalculation works on the cells directly, past setData, so the view has to be told
    // afterwards.
    model_->Refresh();
    syncSizes();
}

void TQelGrid::SpeedButton8Click() {
    // Screen position just under the tool bar: the window's corner, the caption height and the
    // bar's 27 pixels. FormShow sets GridCaptionHeight, so the window must have been shown before.
    const QPoint at(x() + Panel2->x() + SpeedButton8->x(), y() + Panel2->y() + GridCaptionHeight + 27);
    // popup returns at once; the choice arrives later through the action's triggered signal and
    // ChooseFunction.
    PopupMenu1->popup(at);
}
