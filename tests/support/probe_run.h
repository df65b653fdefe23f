// Runs qelvra_probe as its own process and collects what it printed.
#pragma once
#include <string>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

struct ProbeRun {
    int exitCode;
    std::string out, err;
};

inline ProbeRun runProbe(const QStringList& args) {
    QProcess p;
    p.start(QELVRA_PROBE_PATH, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}
