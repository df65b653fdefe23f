// Test entry: one offscreen QApplication for the whole test program.
#include <QApplication>
#include <gtest/gtest.h>
#include "platform/beep.h"
#include "platform/captions.h"
#include "platform/programstate.h"

namespace {
// Each test starts from the program's start values, whatever ran before it.
class StartValues : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProgramState(); }
};
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    KeepCaptionsWhole();   // as the program does
    SilenceBeeps(true);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartValues);
    return RUN_ALL_TESTS();
}
