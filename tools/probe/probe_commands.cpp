// The subcommands of qelvra_probe and their usage text.
#include <QApplication>
#include <cstring>
#include <iostream>
#include <string>
#include "app/mainform.h"
#include "store/drawings.h"
#include "tools/probe/probe.h"
#include "window/mdichild.h"

namespace {

struct Subcommand {
    const char* name;
    const char* usage;
    int (*run)(int argc, char** argv);   // arguments after the subcommand
};

// Prints the new drawing's caption and slot.
int runNew(int, char**) {
    if (!ProbeNewDrawing()) return 1;
    TMDIChild* child = MainForm->ActiveMDIChild();
    // With no active child window the caption is derived from the slot instead. The int() makes
    // the slot print as a number, since a uint8_t sent to a stream comes out as a character.
    std::cout << (child ? child->Caption() : DrawingCaption(CurrentDrawing)) << " " << int(CurrentDrawing) << "\n";
    return 0;
}

// Both the lookup and the usage text walk this table, so one new row is enough to add a command.
// Each usage string repeats its command's name because usage() prints that string alone, and
// continuation lines carry their own indent.
const Subcommand subcommands[] = {
    {"new", "new                 create one untitled drawing; prints its caption and slot", runNew},
    {"dump", "dump FILE [--dxfpoly] [--dwgconverter PROGRAM]  open FILE and print its drawing as text", ProbeDump},
    {"convert", "convert IN OUT [--compact] [--dxfpoly] [--dwgconverter PROGRAM]  open IN and save it as OUT;\n"
                "                      --dxfpoly writes figures and chains as DXF polylines", ProbeConvert},
    {"render", "render IN OUT.png [WxH]  open IN, fit the paper into a W x H paint box, write the picture", ProbeRender},
    {"print", "print IN OUT.pdf|- [--paper NAME] [--scale N|--fit] [--turn] [--origin X Y]  open IN, answer the\n"
              "                      print-paper dialog so and print into OUT.pdf, or list the page's calls with -",
     ProbePrint},
    {"keisan", "keisan EXPR...      evaluate each expression on a new drawing; \"error\" when it is no number", ProbeKeisan},
    {"keisans", "keisans EXPR...     evaluate each text expression of the macro language", ProbeKeisanS},
    {"play", "play FILE|new SCRIPT|- OUT|- [--size WxH]  play a script against FILE's window and save OUT;\n"
             "                      play --list   print every name a script can use;\n"
             "                      in a script, `answer dialog` lets the next modal dialog run its own loop\n"
             "                      and plays the following lines inside it until it closes\n"
             "                      (e.g. `type KabeDlg.Edit3 150`, `call KabeDlg.OKBtnClick`);\n"
             "                      `clock LABEL` prints \"clock LABEL MS\", the milliseconds since the last clock;\n"
             "                      `size WxH` resizes the window, as its frame does, to a WxH paint box", ProbePlay},
};

// Goes to stderr, so stdout holds nothing but a command's results.
void usage() {
    std::cerr << "usage: qelvra_probe <command> [arguments]\ncommands:\n";
    for (const auto& s : subcommands) std::cerr << "  " << s.usage << "\n";
}

}  // namespace

// The match is exact and case-sensitive: "dump" finds its row, "Dump" gives nullptr. The name must
// not be null, as strcmp reads it at once.
ProbeCommand FindProbeCommand(const char* name) {
    for (const auto& s : subcommands)
        if (std::strcmp(name, s.name) == 0) return s.run;
    return nullptr;
}

// Success is read from the window count, taken before the menu item fires and again after pending
// events have run: going from 0 to 1 is a success, staying at 0 is a failure.
bool ProbeNewDrawing() {
    const int before = MainForm->MDIChildCount();
    MainForm->FileNewItem->trigger();
    QApplication::processEvents();
    return MainForm->MDIChildCount() == before + 1;
}

// The 2 keeps a wrong command line apart from the 1 that commands return when opening or saving
// fails.
int ProbeUsageError() {
    usage();
    return 2;
}

