// A drawing window driven by lines of a `qelvra_probe play` script, in the
// test's own process, with what the script printed; the screen is checked
// against a fresh repaint after every gesture.
#pragma once
#include <sstream>
#include <string>
#include "support/app_fixture.h"
#include "tools/probe/play.h"

class PlayFixture : public DrawingWindowFixture {
protected:
    std::string play(const std::string& script) {
        std::ostringstream out;
        ScriptPlayer player(w, out);
        player.CheckScreenAfterGestures();
        std::istringstream in(script);
        EXPECT_TRUE(player.Run(in, "script")) << player.Error();
        return out.str();
    }
};
