// Runs qelvra_probe as its own process and collects what it printed.
#pragma once
#include <string>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>
#include "support/hang_limit.h"

struct ProbeRun {
    int exitCode;
    std::string out, err;
};

// A script it plays checks the screen after every line.
inline ProbeRun runProbe(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QELVRA_PLAY_CHECK", "1");
    p.setProcessEnvironment(env);
    p.start(QELVRA_PROBE_PATH, args);
    EXPECT_TRUE(p.waitForFinished(int(std::chrono::milliseconds(HangLimit).count())));
    return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}
