// The tool table: one row per tool mode, naming the tool's arm (its pointer
// steps) and what choosing the tool does. The pointer handlers are frames that
// run their common steps and then the row's step; the menus and the palettes
// start a tool from its row, so both choose it alike.
//
// A tool arm is one file src/tools/<family>/<tool>.cpp with its steps, its
// own step state and the function that resets that state:
//
//     namespace {
//     struct Steps { float startX = 0, startY = 0; };
//     Steps steps;
//     void reset() { steps = {}; }
//     void press(DrawingWindowBase& w, const ToolEvent& e) { ... }
//     void release(DrawingWindowBase& w, const ToolEvent& e) { ... }
//     }  // namespace
//     extern const ToolArm LineTool = {press, nullptr, release, nullptr, nullptr, reset};
//
// Its row in pointer/tooltable.cpp names it ({tmLine, &LineTool, {...}}, with
// `extern const ToolArm LineTool;` above the table); the table registers the
// reset, so ResetProgramState() reaches it. A tool's steps in a 3D view are
// an arm of their own (Line3DTool, in src/tools/draw3d), named by the second
// table of the same file.
#pragma once
#include <cstdint>
#include <QtCore/qnamespace.h>
#include "state/toolcodes.h"
#include "platform/shiftstate.h"

class DrawingWindowBase;

// One pointer event as the frames hand it to a step (typed entry: no pointer).
struct ToolEvent {
    Qt::MouseButton button = Qt::NoButton;
    TShiftState shift;
    int x = 0, y = 0;   // paint-box pixels
};

using ToolStepFn = void (*)(DrawingWindowBase& window, const ToolEvent& event);

// The steps of one tool; nullptr where the tool has none.
struct ToolArm {
    ToolStepFn press = nullptr;
    ToolStepFn move = nullptr;
    ToolStepFn release = nullptr;
    ToolStepFn cancel = nullptr;
    ToolStepFn typed = nullptr;   // a point typed into the coordinate band
    void (*reset)() = nullptr;    // the arm's own step state back to its start
};

enum class ToolStep : uint8_t { Press, Move, Release, Cancel, Typed };

// What choosing a tool does. The letters are those of TMDIChild::ChooseTool
// but r (a repaint is the window's; the menus add it, and d, themselves).
struct ToolStart {
    int32_t toolMode = KeepValue;
    int32_t editCommand = KeepValue;
    int32_t inputPhase = KeepValue;
    const char* flags = nullptr;     // nullptr: nothing chooses the tool this way
    const char* prompt = nullptr;    // nullptr leaves the status text, "" clears it
    const char* flyout = nullptr;    // palette button whose glyph goes onto `family`
    const char* family = nullptr;
    const char* refusal = nullptr;   // in 3D the start only shows this
    void (*prepare)() = nullptr;     // the tool's own values, set before the letters;
                                     // it leaves the tool mode alone
};

struct ToolTableRow {
    int32_t mode = 0;
    const ToolArm* arm = nullptr;    // nullptr: the tool has no steps of its own yet
    ToolStart start = {};            // choosing the tool itself
};

// The row of a tool mode; outside 0 .. ToolModeCount - 1 an empty row.
const ToolTableRow& ToolRow(int32_t mode);

// How each edit command is chosen (tmEditCommand, or the measuring tools);
// an empty start for the commands that only other commands or dialogs choose.
const ToolStart& EditCommandStart(int32_t command);

// Starts of the variants that no row of their own holds.
extern const ToolStart HemisphereStart;     // tmSphere with HalfSphere
extern const ToolStart TriangleAreaStart;   // picks the base, then tmTriangleAreaTable
extern const ToolStart SteelMemberStart;    // its dialog's OK places the member
extern const ToolStart SunShadowStart;      // its dialog arms the north pick

// The tool protocol of ChooseTool without r: writes the tool mode, edit
// command and input phase (KeepValue leaves one) and carries out the letters
// p d c b f t w s in that order, p before the tool mode is written.
void ApplyToolLetters(int32_t toolMode, int32_t editCommand, int32_t inputPhase, const char* flags,
                      const char* prompt);

// Chooses a tool: false when the start is refused in 3D or is empty.
bool StartTool(const ToolStart& start);

// Runs the step of the current tool's arm; false when it has none, and the
// frame goes on with its common steps.
bool RunToolStep(ToolStep step, DrawingWindowBase& window, const ToolEvent& event);
// The same with the tool's 3D arm, for a release in a 3D view.
bool RunToolStep3D(ToolStep step, DrawingWindowBase& window, const ToolEvent& event);
// The 3D arm of a tool mode; nullptr when it has none.
const ToolArm* Tool3DArm(int32_t mode);

// Puts an arm into a row (tests plug fakes into the frames this way); the
// table's own arm comes back with ResetProgramState().
void PlugToolArm(int32_t mode, const ToolArm* arm);
void PlugToolArm3D(int32_t mode, const ToolArm* arm);
