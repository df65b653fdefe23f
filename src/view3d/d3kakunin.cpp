#include "view3d/d3kakunin.h"
#include <filesystem>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "palettes/tooldlg2.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "render/render_settings.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "view3d/d3datadlg.h"
#include "view3d/flatten.h"

namespace {

// Back to the plan with the flat drawing; the entities stay where the
// projection put them, the view follows the rotation centre.
void leave3DFlat(uint8_t d) {
    ViewOriginX += D3CentreX;
    ViewOriginY += D3CentreY;
    DrawingViewX[d][0] = ViewOriginX;
    DrawingViewY[d][0] = ViewOriginY;
    D3CentreX = D3CentreY = 0;
    if (D3DataDlg) D3DataDlg->close();
    if (ToolDlg2) ToolDlg2->Show2DSwitch();
    Is3DView = 0;
    EntityTemplate.FillNo = 0;   // the plan's figures are no faces, as on leaving 3D
    ViewRebuild = 1;
    CacheBitmapStale = 1;
    FullRedrawPending = 1;
}

bool validFileName(const std::string& name) { return !name.empty() && name.find('/') == std::string::npos; }

}  // namespace

TD3kakunin::TD3kakunin(QWidget* owner)
    : TMenuForm(owner, "D3kakunin", "２次元変換確認", nullptr),
      RadioButton1(new QRadioButton(QStringLiteral("現在のデータを保存してから、変換を実行する。"), this)),
      RadioButton2(new QRadioButton(QStringLiteral("即、変換を実行する。"), this)),
      Label1(new QLabel(QStringLiteral("変換後のファイル名"), this)),
      Edit1(new QLineEdit(this)),
      Label2(new QLabel(QStringLiteral(".QLS"), this)),
      OKBtn(new QPushButton(QStringLiteral("OK"), this)),
      CncelButton(new QPushButton(QStringLiteral("Cancel"), this)),
      drawing_(dynamic_cast<DrawingWindowBase*>(owner)) {
    setFixedSize(277, 114);
    const std::pair<QWidget*, const char*> names[] = {{RadioButton1, "RadioButton1"}, {RadioButton2, "RadioButton2"},
                                                      {Label1, "Label1"}, {Edit1, "Edit1"}, {Label2, "Label2"},
                                                      {OKBtn, "OKBtn"}, {CncelButton, "CncelButton"}};
    for (auto [w, name] : names) w->setObjectName(name);
    RadioButton1->setGeometry(8, 4, 265, 18);
    RadioButton2->setGeometry(8, 24, 265, 18);
    Label1->setGeometry(24, 50, 110, 16);
    Edit1->setGeometry(136, 48, 100, 18);
    Edit1->setFrame(false);
    Label2->setGeometry(240, 50, 32, 16);
    OKBtn->setGeometry(60, 80, 75, 25);
    CncelButton->setGeometry(150, 80, 75, 25);
    RadioButton1->setChecked(true);
    OKBtn->setDefault(true);
    ConnectGuarded(RadioButton1, &QRadioButton::clicked, this, &TD3kakunin::RadioButton1Click);
    ConnectGuarded(RadioButton2, &QRadioButton::clicked, this, &TD3kakunin::RadioButton2Click);
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, &TD3kakunin::OKBtnClick);
    ConnectGuarded(CncelButton, &QPushButton::clicked, this, [this] { close(); });
}

void TD3kakunin::RadioButton1Click() {
    if (!RadioButton1->isChecked()) return;
    Label1->setVisible(true);
    Edit1->setVisible(true);
}

void TD3kakunin::RadioButton2Click() {
    if (!RadioButton2->isChecked()) return;
    Label1->setVisible(false);
    Edit1->setVisible(false);
}

void TD3kakunin::OKBtnClick() {
    MainWindow* main = TheMainWindow();
    const uint8_t d = drawing_ ? drawing_->Slot() : 0;
    // Another drawing current, or this one back in the plan: nothing to lay flat.
    if (!main || d < 1 || d > MaxDrawings || !Is3DView || CurrentDrawing != d) {
        close();
        return;
    }
    if (RadioButton1->isChecked()) {
        const std::string name = Edit1->text().toStdString();
        if (!validFileName(name)) {
            ShowMessage("ファイル名が正しくありません。");
            return;
        }
        // A save that did not happen keeps the 3D drawing as it is: the flat one would be all there is.
        const std::string saved = main->SaveBeforeFlattening(d);
        if (saved.empty()) {
            close();
            return;
        }
        DrawingPath[d] = (std::filesystem::path(saved).parent_path() / (name + ".qls")).string();
        CaptionRefreshPending = 1;
    }
    const FlatView view = CurrentFlatView();
    // The 3D view's tags are no texts of the drawing's: the flat drawing keeps the lines' own.
    TToolDlg2::GiveBackTaggedTexts(d);
    // The whole change is worked out before the drawing is touched.
    FlatChanges changes = FlattenDrawing(d, view, CircleDivisionAngle);
    CurrentDrawing = d;
    ApplyFlatChanges(changes);
    leave3DFlat(d);
    // The screen shows the flat drawing at once, not only at the timer's next tick.
    drawing_->FullRepaintNow();
    close();
}
