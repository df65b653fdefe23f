// The drawing window's timer: other parts of the program raise request flags
// and the active drawing's window serves them here, in a fixed order.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <sys/sysinfo.h>
#include "platform/olecontainer.h"
#include "macro/external_script.h"
#include "macro/macro_body.h"
#include "state/appstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "exchange/formats.h"
#include "state/mainwindow.h"
#include "state/env_settings.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "palettes/colordlg.h"
#include "platform/paintbox.h"
#include "platform/speedbutton.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "state/view3d_settings.h"
#include "state/band.h"
#include "pointer/moveparts.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

constexpr uint8_t kOleFrame = 3;

int64_t tickCount() {
    if (TickCountOverride >= 0) return TickCountOverride;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

template <typename F> void forEachOleFrame(uint8_t d, F&& f) {
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Kind == kOleFrame) f(e);
}

std::string sideFileOf(const std::string& drawingPath) {
    return std::filesystem::path(drawingPath).replace_extension(".ola").string();
}

// Status panel 2 of the main window.
void setMemoryText(const std::string& text) {
    if (MainWindow* m = TheMainWindow()) m->SetStatusPanel(2, text);
}

// Items of the drawing window's menus that have no meaning in a 3D view.
constexpr const char* kItems2DOnly[] = {
    "K5",   "N17",  "K107", "K108", "K134", "K147", "K135", "K136", "K137", "K138", "K139", "K140",
    "K141", "K142", "K143", "K121", "K119", "K123", "K145", "K146", "K144", "K125", "K132", "K133",
    "K159", "N11",  "K42",  "K128", "K116", "K158", "K65",  "K66",  "K67",  "K62"};
constexpr const char* kItems3DOnly[] = {"K160", "K161"};

// Tools whose pending step a draw cancel resets; tmTriangleBySide only outside ecAddVertex.
bool cancelsDrawStep(int32_t mode) {
    static constexpr int32_t modes[] = {tmLine, tmRectangle, tmEllipse, tmCircleByDiameter, tmSquare, tmTriangle,
                                        tmCircle, tmInscribedEllipse, tmSquareByCentre, tmRectangleBySide,
                                        tmSquareBySide, tmPentagon, tmStar, tmHexagon, tmDoubleLine,
                                        tmRectangleByCentre, tmInscribedCircle, tmArc, tmThreePointCircle, tmSector,
                                        tmParabola, tmSineCurve, tmRegularPolygon, tmThreePointArc,
                                        tmElevationTwoPane, tmElevationThreePane, tmRoofSection, tmLeaderLine,
                                        tmStairs, tmPrintAreaPick, tmWall, tmEllipticalArc, tmCentreLine,
                                        tmThreePointEllipse, tmThreePointEllipticalArc,
                                        // the dimensions' frames go with the repaint too
                                        tmHorizontalDimension, tmVerticalDimension, tmAlignedDimension,
                                        // the sphere's band has no cancel step to take it off
                                        tmSphere};
    if (mode == tmTriangleBySide) return EditCommand2 != ecAddVertex;
    return std::find(std::begin(modes), std::end(modes), mode) != std::end(modes);
}

}  // namespace

void TMDIChild::Gaiburead() { ::Gaiburead(*this); }
void TMDIChild::Macrodo2() { ::Macrodo2(*this); }
// The side file goes back exactly as it was read.
bool TMDIChild::OleSaveObject(const std::string& path) {
    auto* ole = static_cast<TOleContainer*>(OleContainer1);
    return ole->SaveToFile(path);
}
bool TMDIChild::OleLoadObject(const std::string& path) {
    return static_cast<TOleContainer*>(OleContainer1)->LoadFromFile(path);
}

void TMDIChild::Timer1Timer() {
    // Only the active drawing's window works.
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > MaxDrawings || DrawingPath[d].empty() || d != slot_) return;

    Yousi = label1->text().toStdString();
    if (BackImage->Picture().Empty() && image1->width() > 0 && image1->height() > 0) FullRepaintNow();
    if (ToolMode == tmExternalTransform && ExtTransformPending) Gaiburead();
    if (MacroStepPending) {
        MacroStepPending = 0;
        Macrodo2();
    }
    if (BatchRunning || AppClosing) return;

    if (MemoryPriority != MemoryPriorityApplied) TimerRefit(d);
    if (ShowMemoryStatus) {
        struct sysinfo info {};
        if (sysinfo(&info) == 0) {
            const double unit = info.mem_unit ? info.mem_unit : 1;
            const long long total = std::llround(double(info.totalram) * unit / 1024);
            const long long avail = std::llround(double(info.freeram + info.bufferram) * unit / 1024);
            const double measure = std::round(double(Zoom) * MmPerPixel * 100) / 100;
            setMemoryText(QString::number(measure, 'g', 15).toStdString() + " 物理=" + std::to_string(total) +
                          "k;空き=" + std::to_string(avail) + "k");
        }
    }

    // Timed backup through the normal save; a wrapped counter starts anew.
    const int32_t minute = int32_t(tickCount() / 60000);
    if (minute < BackupLastMinute) BackupLastMinute = minute;
    if (ToolMode != tmPrintAreaPick && backup2 && minute - BackupLastMinute >= backupinterval) {
        BackupLastMinute = minute;
        if (TheMainWindow()) TheMainWindow()->FileSaveItemClick();
        SetStatusText("バックアップします。");
    }

    if (RestoreBoxesPending) {
        Edit1->setCurrentText(QString::fromStdString(SavedEdit1Text[size_t(d - 1)]));
        Edit2->setCurrentText(QString::fromStdString(SavedEdit2Text[size_t(d - 1)]));
        RestoreBoxesPending = 0;
    }
    if (TimerOleFrame(d)) return;
    if ((OleSavePending || OleLoadPending) && !TimerOleSideFile(d)) return;

    // Snappixel 100 means snap everywhere; the setting itself keeps 100.
    SnapPixelsWorking = Snappixel == 100 ? std::max(image1->width(), image1->height()) : Snappixel;
    TimerMenus3D();
    if (CaptionRefreshPending) TimerCaption(d);
    if (DrawCancelPending && cancelsDrawStep(ToolMode)) TimerDrawCancel();

    if (!PlaneInput3D) SyncPlaneInputChecks(*this);
    if (FullRedrawPending) {
        label2->setText(QString::fromStdString(ScaleCaption(d)));
        BackImage->ClearPicture();
        FullRepaintNow();
        FullRedrawPending = 0;
        SetStatusText("");
    }
    if (IncrementalDrawPending) {
        ImageDraw2();
        CacheBitmapStale = 1;
        IncrementalDrawPending = 0;
    }
    if (LayerPenSyncPending) {
        LayerPenSyncPending = 0;
        const uint8_t t = DrawingLayerLineTypes[d][CurrentGroup & 15][CurrentLayer & 15];
        LineStyle = t >= 1 && t <= 5 ? t - 1 : 0;
        if (ColorDlg) ColorDlg->ComboBox3->setCurrentIndex(LineStyle);
        PenColour = DrawingLayerColours[d][CurrentGroup & 15][CurrentLayer & 15];
    }
}

void TMDIChild::TimerRefit(uint8_t d) {
    const int width = image1->width();
    ViewHeight = image1->height();
    if (width < ViewHeight * M_SQRT2) ViewHeight = int(std::lround(width / M_SQRT2));
    ViewWidth = width;
    Zoom = float(ViewHeight / double(PaperHeight));
    ViewOriginX = Is3DView ? -D3CentreX : 0;
    ViewOriginY = Is3DView ? -D3CentreY : 0;
    StoreWorkingView(d);
    FullRepaintNow();   // the redraw command
    MemoryPriorityApplied = MemoryPriority;
}

// The OLE object was pressed under move, stretch or delete: frame it and make
// its frame entities the selection. True ends the tick.
bool TMDIChild::TimerOleFrame(uint8_t d) {
    if (!OleMovePressed && !OleStretchPressed && !OleDeletePressed) return false;
    if (OleStretchPressed) {
        OleStretchPressed = 0;
        OleFramePickedForStretch = 1;
    } else {
        if (OleMovePressed) {
            OleMovePressed = 0;
            OleFramePickedForMove = 1;
        } else {
            OleDeletePressed = 0;
            OleFramePickedForDelete = 1;
        }
        SelectionClickPending = 1;
        SelectionDone = 1;
        EditPicked = 0;
        ToolBusyFlag = 1;
    }
    OleContainer1->hide();
    TCanvas* c = image1->Canvas();
    if (OleFramePickedForStretch) c->Pen.Color = 0x808080;
    else if (OleFramePickedForMove || OleFramePickedForDelete) c->Pen.Color = PickColour;
    c->Pen.Style = psSolid;
    c->Brush.Style = bsClear;
    const QRect r = OleContainer1->geometry();
    const int right = r.x() + r.width(), bottom = r.y() + r.height();
    const float perPixel = ScaleDenominator / Zoom;
    OleRect[1] = (r.x() - image1->x()) * perPixel + ViewOriginX;
    OleRect[2] = (r.y() - image1->y()) * perPixel + ViewOriginY;
    OleRect[3] = (right - image1->x()) * perPixel + ViewOriginX;
    OleRect[4] = (bottom - image1->y()) * perPixel + ViewOriginY;
    c->Rectangle(r.x(), r.y(), right, bottom);
    c->MoveTo(r.x(), r.y());
    c->LineTo(right, bottom);
    c->MoveTo(right, r.y());
    c->LineTo(r.x(), bottom);
    if (OleFramePickedForMove) {
        StatusWarning = 0;
        SetStatusText("移動原点を右クリックしてください。");
    } else if (OleFramePickedForDelete) {
        StatusWarning = 0;
        SetStatusText("確定：画面を右クリックしてください。（OLE画面は復活できません）");
    }
    // Only live frames become the selection; each keeps its colour to be given back.
    forEachOleFrame(d, [d](TDrawEntity& e) {
        if (!EntityLive(e.Step, d)) return;
        if (e.Colour != PickColour) e.SavedColour = e.Colour;
        e.Colour = PickColour;
        e.Step = DrawingStep[d];
    });
    return true;
}

// After a save: the side file follows the drawing that was saved (the path
// comes with the request; the drawing may have another name by now).
// After a read: the object comes back from it, or the frames go. False when a
// stale side file could not be deleted: that ends the tick.
bool TMDIChild::TimerOleSideFile(uint8_t d) {
    if (OleSavePending) {
        OleSavePending = 0;
        const std::string side = sideFileOf(OleSavePath.empty() ? DrawingPath[d] : OleSavePath);
        OleSavePath.clear();
        bool any = false;
        forEachOleFrame(d, [&](TDrawEntity& e) { any = any || EntityLive(e.Step, d); });
        std::error_code ec;
        if (any) {
            OleSaveObject(side);
        } else if (std::filesystem::exists(side, ec)) {
            std::filesystem::remove(side, ec);
            if (ec) return false;
        }
    }
    if (OleLoadPending) {
        OleLoadPending = 0;
        const std::string side = sideFileOf(DrawingPath[d]);
        std::error_code ec;
        if (std::filesystem::exists(side, ec)) {
            OleLoadObject(side);
            OleContainer1->show();
        } else {
            OleContainer1->hide();
            forEachOleFrame(d, [](TDrawEntity& e) { e.Step = -1; });
        }
    }
    return true;
}

// Enables and disables the 2D-only and 3D-only items; touches the menus only
// when the view kind changed, so a tick causes no menu redraws.
void TMDIChild::TimerMenus3D() {
    const int state = (Is3DView ? 1 : 0) | (PlaneInput3D ? 2 : 0);
    if (state == menus3DState_) return;
    menus3DState_ = state;
    const bool in3D = Is3DView != 0;
    auto set = [this](const char* name, bool enabled) {
        for (QAction* a : MainMenu1->findChildren<QAction*>(QString::fromLatin1(name)))
            if (a->isEnabled() != enabled) a->setEnabled(enabled);
    };
    for (const char* n : kItems2DOnly) set(n, !in3D);
    for (const char* n : kItems3DOnly) set(n, in3D);
    Edit3->setEnabled(in3D || PlaneInput3D);
    if (ColorDlg) {
        TSpeedButton* hatch = ColorDlg->SpeedButton2;
        TSpeedButton* fill = ColorDlg->SpeedButton1;
        if (!in3D && !hatch->isEnabled() && !fill->isEnabled()) {
            hatch->setEnabled(true);
            fill->setEnabled(true);
        } else if (in3D && hatch->isEnabled() && fill->isEnabled()) {
            hatch->setEnabled(false);
            fill->setEnabled(false);
        }
    }
}

// A file was saved or read under a new name: new caption, and the band shows
// the file kind.
void TMDIChild::TimerCaption(uint8_t d) {
    CaptionRefreshPending = 0;
    SetCaption(DrawingCaption(d));
    if (!Obichange) return;
    TColor band = ObiColor, font = ObiFontColor;
    if (Caption().find(UntitledName) != std::string::npos) {
        band = clSilver;
        font = clBlack;
    } else if (const auto f = FormatOfExtension(DrawingPath[d])) {
        using F = FileFormat;
        switch (*f) {
        case F::Jwc: band = clRed; font = clWhite; break;
        case F::Jww: band = clGray; font = clWhite; break;
        case F::Dxf: band = clBlue; font = clWhite; break;
        case F::Dwg: band = clGreen; font = clWhite; break;
        case F::Mpp: band = clTeal; font = clWhite; break;
        default: break;
        }
    }
    SetColorOf(Panel2, band);
    SetFontColorOf(Panel2, font);
    Shape5->SetBrushColor(band);
}

// A right-click cancelled the drawing step of the current tool.
void TMDIChild::TimerDrawCancel() {
    image1->Repaint();   // the rubber band disappears
    FirstPointTaken = 0;
    ForgetToolSteps();
    if (EditCommand == ecCentreLine) {
        CentreLineFirstPicked = CentreLineSecondPicked = 0;
        ToolMode = tmEditCommand;
    }
    // The part of an offset line: the offset picks its next element.
    if (ToolMode == tmCentreLine && EditCommand == ecOffsetLines) {
        ToolMode = tmEditCommand;
        TypedSizePending = 0;
    }
    if (ToolMode == tmStairs) PreviewDrawn = 0;
    if (ToolMode == tmEllipticalArc || ToolMode == tmTriangleBySide) {
        ToolStepCounter = 0;
        PreviewDrawn = 0;
    }
    if (ToolMode == tmLeaderLine) {
        ToolAuxFlag = 0;
        PreviewDrawn = 0;
    }
    if (ToolMode == tmParabola || ToolMode == tmSineCurve) ParabolaSineState1 = ParabolaSineState2 = 0;
    if (StarSuspended) {
        StarSuspended = 0;
        PolygonStar = 1;
    }
    if (Is3DView) Tool3DStepPending = 0;
    const bool printArea = ToolMode == tmPrintAreaPick && ToolAuxFlag;
    StatusWarning = 1;
    SetStatusText(printArea ? "印刷キャンセル" : "作図キャンセル");
    DrawCancelPending = 0;
    if (printArea) {
        ToolAuxFlag = 0;
        PreviewDrawn = 0;
        FirstPointTaken = 1;
        CrosshairOffScreen = 1;
    }
}
