// A JWC plan opened and another merged and placed the way a user does, the
// screen checked against a fresh repaint after each step.
#include <string>
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

class JwcPlay : public PlayFixture {};

TEST_F(JwcPlay, APlanOpensAndAnotherIsMergedAndPlaced) {
    const std::string plan = std::string(QELVRA_TEST_DATA) + "/jwc/plan.jwc";
    const std::string out = play("answer file " + plan + "\ncall MainForm.JWC1Click\nwindow 2\nrepaint\ncheck screen\n"
                                 "dump\n");
    EXPECT_EQ(out.substr(0, out.find('\n')), "paper 420 297 scale 50 step 1 entities 11 bitmaps 0 metafiles 0") << out;
    // Back in the first drawing: the merged plan follows the pointer until a click places it.
    play("activate 1\nanswer file " + plan + "\ncall MainForm.JWC3Click\nstate ToolMode\nmove 2000 2000\n"
         "click L 2000 2000\ncheck screen\nclick R 2000 2000\ncheck screen\n");
    int placed = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) placed += e.Step > 0;
    EXPECT_EQ(placed, 11);
}

}  // namespace
