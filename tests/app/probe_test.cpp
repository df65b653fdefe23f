// qelvra_probe run as its own process.
#include "support/probe_run.h"

TEST(Probe, NewMakesTheFirstUntitledDrawing) {
    ProbeRun r = runProbe({"new"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "名称未設定1 1\n");
}

TEST(Probe, UnknownOrMissingCommandGivesUsage) {
    // The empty list runs the probe with no command at all. Both cases write the usage to the
    // error output, so a caller reading standard output gets nothing.
    for (const QStringList& args : {QStringList{"frobnicate"}, QStringList{}}) {
        ProbeRun r = runProbe(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("usage: qelvra_probe"), std::string::npos);
        EXPECT_TRUE(r.out.empty());
    }
}
