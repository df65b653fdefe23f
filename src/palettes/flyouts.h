// The fly-out palettes beside the drawing and modify palettes' buttons: one
// form class and one form variable each, and the open flag each keeps while
// it exists. The equipment-symbol fly-out is kept apart (densetudlg.h): it is
// hidden, not closed, and has no flag.
#pragma once
#include <cstdint>
#include <QCloseEvent>
#include <QWidget>
#include "palettes/palette_settings.h"
#include "platform/programstate.h"
#include "render/renderstate.h"

class TFlyout : public QWidget {
public:
    // `forget` empties the form variable when it still holds this form.
    TFlyout(QWidget* owner, const char* name, uint8_t& openFlag, void (*forget)(TFlyout*))
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), open_(openFlag),
          forget_(forget) {
        setObjectName(QString::fromLatin1(name));
        setAttribute(Qt::WA_DeleteOnClose);
        open_ = 1;
    }
    ~TFlyout() override {
        open_ = 0;
        forget_(this);
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        open_ = 0;
        QWidget::closeEvent(e);
    }

private:
    uint8_t& open_;
    void (*forget_)(TFlyout*);
};

#define QELVRA_FLYOUT(Class, name, flag)                                                          \
    class Class;                                                                                  \
    inline Class* name = nullptr;                                                                 \
    KEEP_START_VALUE(name);                                                                       \
    class Class : public TFlyout {                                                                \
    public:                                                                                       \
        explicit Class(QWidget* owner = nullptr)                                                  \
            : TFlyout(owner, #name, flag, [](TFlyout* f) {                                        \
                  if (static_cast<TFlyout*>(name) == f) name = nullptr;                           \
              }) {}                                                                               \
    }

QELVRA_FLYOUT(TLineDlg, LineDlg, LineFlyoutOpen);
QELVRA_FLYOUT(TEnkoDlg, EnkoDlg, ArcFlyoutOpen);
QELVRA_FLYOUT(TEnDlg, EnDlg, CircleFlyoutOpen);
QELVRA_FLYOUT(TSikakuDlg, SikakuDlg, RectangleFlyoutOpen);
QELVRA_FLYOUT(TjiyuDlg, jiyuDlg, CurveFlyoutOpen);
QELVRA_FLYOUT(TPolyGDlg, PolyGDlg, PolygonFlyoutOpen);
QELVRA_FLYOUT(TSunpoDlg, SunpoDlg, DimensionFlyoutOpen);
QELVRA_FLYOUT(TKentikuDlg, KentikuDlg, ArchitectureFlyoutOpen);
QELVRA_FLYOUT(TD3Dlg, D3Dlg, D3FlyoutOpen);
QELVRA_FLYOUT(TsentakuDlg, sentakuDlg, SelectionFlyoutOpen);
QELVRA_FLYOUT(TUndoDlg, UndoDlg, UndoDlgOpen);
QELVRA_FLYOUT(TSakujoDlg, SakujoDlg, SakujoDlgOpen);
QELVRA_FLYOUT(TFukushaDlg, FukushaDlg, FukushaDlgOpen);
QELVRA_FLYOUT(TZokuseiDlg, ZokuseiDlg, AttributeFlyoutOpen);
QELVRA_FLYOUT(TIdoDlg, IdoDlg, IdoDlgOpen);
QELVRA_FLYOUT(TMentoriDlg, MentoriDlg, MentoriDlgOpen);
QELVRA_FLYOUT(TStretchDlg, StretchDlg, StretchFlyoutOpen);

#undef QELVRA_FLYOUT
