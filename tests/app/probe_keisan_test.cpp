// qelvra_probe keisan / keisans run as their own process.
#include "support/probe_run.h"

// One line per expression, on a new 420 x 297 mm drawing at 1/100.
TEST(ProbeKeisan, PrintsEachResultOrError) {
    ProbeRun r = runProbe({"keisan", "(1+2)*3", "YOUSIW/2", "YOUSIH", "PI", "1/3", "1/0", "(1+2", "sin(1)", ""});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "9\n21000\n29700\n3.142\n0.33333\nerror\nerror\nerror\n0\n");
}

TEST(ProbeKeisan, TextExpressions) {
    ProbeRun r = runProbe({"keisans", "\"x\"+\"y\"", "\"a+b\"+c", "(q"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "xy\na+bc\nerror\n");
}
