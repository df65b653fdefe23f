// The band's page box Edit6 and layer box Edit7: a left press drops their
// column down and lets the name be retyped, a right press opens the layer
// dialog, Enter stores the typed name and Escape closes the column unchanged.
#include <QFrame>
#include <QLineEdit>
#include "dialogs/layerdlg.h"
#include "platform/dialogs.h"
#include "pointer/moveparts.h"
#include "state/mainwindow.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "state/overlays.h"
#include "store/drawings.h"
#include "store/qls_bytes.h"
#include "window/mdichild.h"

namespace {
const char* const ColumnHints[] = {
    "左右ボタン同時クリック：選択グループ外の一括表示、ロック、非表示の切り替え",
    "左右ボタン同時クリック：選択レイヤー外の一括表示、ロック、非表示の切り替え",
};
}  // namespace

void TMDIChild::LayerBoxMouseDown(bool layers, Qt::MouseButton button) {
    QFrame* column = layers ? Panel3 : Panel4;
    QLineEdit* box = layers ? Edit7 : Edit6;
    if (button == Qt::LeftButton) {
        const int h = column->height();
        switch (bandAlign_) {
        case 1: column->move(box->x(), 25); break;
        case 2: column->move(box->x(), height() - 25 - h); break;
        case 3: column->move(100, 0); break;
        case 4: column->move(width() - 100 - ColumnWidth, 0); break;
        default: break;
        }
        ColourLayerColumn(layers);
        column->show();
        column->raise();
        box->setReadOnly(false);
        box->setFocus(Qt::MouseFocusReason);   // so that Escape closes the column
        StatusWarning = 0;
        const std::string prompt = StatusText();
        if (prompt != ColumnHints[0] && prompt != ColumnHints[1]) SavedStatusText = prompt;
        SetStatusText(ColumnHints[layers ? 1 : 0]);
    } else if (button == Qt::RightButton) {
        SelectOwnDrawing();
        ShowLayerDlg(this);
        PageViewRequest = layers ? 0 : 1;
        LayerDlg->show();
        LayerDlg->raise();
        LayerDlg->activateWindow();
        LayerDlg->FormActivate();
    }
    // The column and the dialog lie over the drawing.
    TakeOverlaysOffScreen();
}

void TMDIChild::CloseLayerColumns() { HideLayerPanels(*this); }

bool TMDIChild::LayerBoxKeyDown(bool layers, int key) {
    QLineEdit* box = layers ? Edit7 : Edit6;
    if (key == Qt::Key_Escape && !(layers ? Panel3 : Panel4)->isHidden()) {
        CloseLayerColumns();
        FormPaint();   // a name typed and not entered goes
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (box->isReadOnly()) return false;
    const uint8_t d = uint8_t(CurrentDrawing);
    const int current = layers ? CurrentLayer : CurrentGroup;
    const std::string number = std::to_string(current + 1) + ":";
    std::string text = box->text().toStdString();
    if (text.empty()) text = number;
    // Only the current number counts as the prefix; a name is cut here to what
    // the drawing file keeps, with a word, not silently by the save.
    bool cut = false;
    const std::string name =
        TextTheFileKeeps(text.rfind(number, 0) == 0 ? text.substr(number.size()) : text, cut);
    if (cut) ShowMessage(TextTooLongMessage);
    const size_t g = CurrentGroup & 15;
    if (layers) {
        DrawingLayerNames[d][g][size_t(CurrentLayer & 15)] = name;
        LayerNames[g * 16 + size_t(CurrentLayer & 15) + 1] = name;
    } else {
        DrawingGroupNames[d][g] = name;
        PageNames[g] = name;
    }
    DrawingModified[d] = 1;
    FormPaint();
    TemplateIniName = "ファイル";
    return false;
}
