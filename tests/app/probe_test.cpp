// qelvra_probe run as its own process.
#include <QProcess>
#include <gtest/gtest.h>

namespace {
struct ProbeRun {
    int exitCode;
    std::string out, err;
};

ProbeRun probe(const QStringList& args) {
    QProcess p;
    p.start(QELVRA_PROBE_PATH, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}
}  // namespace

TEST(Probe, NewMakesTheFirstUntitledDrawing) {
    ProbeRun r = probe({"new"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "名称未設定1 1\n");
}

TEST(Probe, UnknownOrMissingCommandGivesUsage) {
    for (const QStringList& args : {QStringList{"frobnicate"}, QStringList{}}) {
        ProbeRun r = probe(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("usage: qelvra_probe"), std::string::npos);
        EXPECT_TRUE(r.out.empty());
    }
}
