// What every fuzz target sets up once before its first input: the start
// values of the program-wide variables and, as the program has, a
// QGuiApplication, on the offscreen platform unless one is chosen, so that
// fonts and pictures work as they do in the program.
#pragma once
#include <QGuiApplication>
#include "platform/programstate.h"

inline void StartFuzzedProgram() {
    static const bool started = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        ResetProgramState();
        static int argc = 1;
        static char name[] = "qelvra_fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);   // lives as long as the process
        return true;
    }();
    (void)started;
}
