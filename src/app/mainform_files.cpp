// File > 新規作成 and the drawing windows in the frame.
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include "state/appstate.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "paste/clipboard.h"
#include "paste/picture_import.h"
#include "paste/qelgrid.h"
#include "paste/text_import.h"
#include "state/workingview.h"
#include "palettes/colordlg.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg0.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/dialogs.h"
#include "store/drawings.h"
#include "platform/guard.h"
#include "store/entities.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

void showPalette(QWidget* palette) {
    if (!palette) return;
    palette->show();
    palette->repaint();
}

}  // namespace

void TMainForm::FileNewItemClick() {
    const int open = MDIChildCount();
    if (open >= MaxDrawings) {
        ShowMessage(TooManyDrawingsMessage);
        return;
    }
    ArrangeBeforeOpen(*this);
    SetStatusText("しばらくお待ちください。");
    HideWelcomePanels();
    ShowPalettesInUse();

    const uint8_t d = TakeDrawingSlot();
    DrawingPath[d] = UntitledName + std::to_string(d);
    FreeDrawingLists(d);
    DrawingEntities[d] = TDList::Init();
    DrawingBitmaps[d] = TDList::Init();
    DrawingMetafiles[d] = TDList::Init();

    DrawingScale[d] = ScaleDenominator = 100;
    DrawingPaperWidth[d] = PaperWidth = 420;
    DrawingPaperHeight[d] = PaperHeight = 297;
    ViewHeight = Panel1->height();
    Zoom = ViewHeight / 297.0f;
    DrawingZoom[d] = {Zoom, 0};
    DrawingCurrentGroup[d] = 0;
    DrawingCurrentLayer[d] = 0;
    for (int g = 0; g < 16; ++g) {
        GroupScale[g] = 1.0f;
        DrawingGroupScales[d][g] = 1.0f;
        GroupReadOnly[d][g] = 0;
        GroupVisible[d][g] = 1;
        LayerReadOnly[d][g].fill(0);
        LayerVisible[d][g].fill(1);
    }
    DrawingViewX[d] = {0, 0};
    DrawingViewY[d] = {0, 0};
    DrawingStep[d] = 1;
    DrawingShapeCounter[d] = DrawingFillCounter[d] = DrawingPictureCounter[d] = 0;
    ViewOriginX = ViewOriginY = 0;
    FitToPaper = 1;

    CreateMDIChild(UntitledName + std::to_string(d));
    ArrangeAfterOpen(*this);
}

TMDIChild* TMainForm::CreateMDIChild(const std::string& caption) {
    MdiArea->show();
    auto* child = new TMDIChild();
    child->SetCaption(caption);
    QMdiSubWindow* sub = MdiArea->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The closed window is gone only after its deletion: count again then.
    ConnectGuarded(sub, &QObject::destroyed, this,
                   [this] { QTimer::singleShot(0, this, GuardedSlot([this] { ActiveChildChanged(); })); });
    sub->show();
    MdiArea->setActiveSubWindow(sub);
    return child;
}

void TMainForm::ShowPalettesInUse() {
    if (UseToolBox4)
        showPalette(ToolDlg0);
    else if (!ToolBox3)
        for (QWidget* palette : {static_cast<QWidget*>(ToolDlg1), static_cast<QWidget*>(ToolDlg2),
                                 static_cast<QWidget*>(ToolDlg3), static_cast<QWidget*>(ColorDlg)})
            showPalette(palette);
}

void TMainForm::HideWelcomePanels() {
    Panel4->hide();
    Panel1->hide();
    MdiArea->show();
}

std::vector<QMdiSubWindow*> TMainForm::childWindows() const {
    std::vector<QMdiSubWindow*> out;
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (!w->isHidden() && qobject_cast<TMDIChild*>(w->widget())) out.push_back(w);
    return out;
}

std::vector<DrawingWindowBase*> TMainForm::DrawingWindows() const {
    std::vector<DrawingWindowBase*> out;
    for (QMdiSubWindow* w : childWindows()) out.push_back(qobject_cast<TMDIChild*>(w->widget()));
    return out;
}

int TMainForm::MDIChildCount() const { return int(childWindows().size()); }

TMDIChild* TMainForm::MDIChildren(int i) const {
    auto windows = childWindows();
    return i >= 0 && i < int(windows.size()) ? qobject_cast<TMDIChild*>(windows[i]->widget()) : nullptr;
}

TMDIChild* TMainForm::ActiveMDIChild() const {
    // The window in front stays the active one while a palette or dialog has the focus.
    QMdiSubWindow* w = MdiArea->currentSubWindow();
    return w ? qobject_cast<TMDIChild*>(w->widget()) : nullptr;
}

DrawingWindowBase* TMainForm::ActiveDrawingWindow() const { return ActiveMDIChild(); }

void TMainForm::ActiveChildChanged() {
    std::vector<std::pair<QMenu*, int>> menus;
    if (TMDIChild* child = ActiveMDIChild(); child && child->MainMenu1)
        for (QAction* a : child->MainMenu1->actions())
            if (QMenu* m = a->menu()) menus.emplace_back(m, TMDIChild::GroupIndex(m));
    MenuMerger->Merge(menus);
    UpdateMenuItems();
}

void TMainForm::TileVertical() { TileWindows(true); }

// 合成ｲﾝﾎﾟｰﾄ > BMP,JPEG.
void TMainForm::BMP3Click() { SetStatusText(""); }
void TMainForm::K13Click() { ImportPicture(0); }
void TMainForm::K14Click() { ImportPicture(2); }
void TMainForm::K15Click() { ImportPicture(1); }
void TMainForm::K16Click() { ImportFilteredPicture(PictureFilter::Monochrome); }
void TMainForm::K901Click() { ImportFilteredPicture(PictureFilter::Rotate); }
void TMainForm::K17Click() { ImportFilteredPicture(PictureFilter::Invert); }
void TMainForm::K18Click() { ImportFilteredPicture(PictureFilter::BlackWhite); }
void TMainForm::K19Click() { ImportFilteredPicture(PictureFilter::Lighten); }
void TMainForm::K20Click() { ImportFilteredPicture(PictureFilter::Darken); }
void TMainForm::K21Click() { ImportFilteredPicture(PictureFilter::Colourise); }
void TMainForm::N11Click() { ImportPictureOfAnyFormat(); }
void TMainForm::TXT2Click() { ImportTextFile(); }
void TMainForm::DOC1Click() { ImportWordDocument(); }
void TMainForm::SIM1Click() { ImportSimFile(); }

// Edit menu.
void TMainForm::CopyItemClick() { CopyMetafile(); }
void TMainForm::PasteItemClick() { PasteFromClipboard(); }
void TMainForm::SpecialPasteClick() { ArmSpecialPaste(); }
