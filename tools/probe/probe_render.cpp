// Probe command that opens a drawing in a window of a given paint-box size,
// fits the paper as a newly opened drawing does, repaints it and writes what
// the window shows as PNG.
#include <cstdio>
#include <iostream>
#include <string>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "app/mainform.h"
#include "platform/files.h"
#include "platform/paintbox.h"
#include "store/drawings.h"
#include "tools/probe/probe.h"
#include "window/mdichild.h"
#include "state/requests.h"

bool ParsePaintBoxSize(const std::string& s, int& w, int& h) {
    char x = 0;
    return std::sscanf(s.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0 &&
           w <= 10000 && h <= 10000;
}

// Sizes the window so that its paint box gets exactly w x h pixels.
bool SizePaintBox(TMDIChild* child, int w, int h) {
    QWidget* frame = child->parentWidget() ? child->parentWidget() : child;
    MainForm->resize(w + 400, h + 400);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) sub->showNormal();
    for (int attempt = 0; attempt < 4; ++attempt) {
        QApplication::processEvents();
        const int dw = w - child->image1->width(), dh = h - child->image1->height();
        if (dw == 0 && dh == 0) return true;
        frame->resize(frame->width() + dw, frame->height() + dh);
    }
    QApplication::processEvents();
    return child->image1->width() == w && child->image1->height() == h;
}

bool ShowFitted(TMDIChild* child, int w, int h) {
    if (!child || !SizePaintBox(child, w, h)) {
        std::cerr << "描画できません。\n";
        return false;
    }
    child->FormActivate();
    FitToPaper = 1;
    ViewRebuild = 1;
    child->Image1Paint();
    child->image1->Repaint();
    return true;
}

int ProbeRender(int argc, char** argv) {
    if (argc < 2 || argc > 3) return ProbeUsageError();
    int w = 1200, h = 800;
    if (argc == 3 && !ParsePaintBoxSize(argv[2], w, h)) return ProbeUsageError();
    uint8_t d = 0;
    if (!ProbeOpenDrawing(argv[0], d)) return 1;
    TMDIChild* child = MainForm->ActiveMDIChild();
    if (!ShowFitted(child, w, h)) return 1;
    const std::string out = AbsolutePath(argv[1]);
    if (!child->image1->Image().save(QString::fromStdString(out), "PNG")) {
        std::cerr << "保存できません。\n" << out << "\n";
        return 1;
    }
    return 0;
}
