#include "platform/guard.h"
#include <cstdio>
#include <string>
#include <vector>
#include "platform/programstate.h"

namespace {

// Filled during static initialisation, in any order: made on first use. The
// marks are wiring, not state, and keep their registrations over a reset.
std::vector<std::function<StepRetire()>>& markers() {
    static std::vector<std::function<StepRetire()>> m;
    return m;
}

std::vector<std::function<void()>>& ends() {
    static std::vector<std::function<void()>> e;
    return e;
}

int depth = 0;   // guarded steps under way, the outermost included
KEEP_START_VALUE(depth);

struct Depth {
    Depth() { ++depth; }
    ~Depth() { --depth; }
};

std::function<void(const std::string&)> faultReporter;
KEEP_START_VALUE(faultReporter);

void report(const char* what) {
    std::string line = what;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    if (faultReporter) {
        faultReporter(line);
        return;
    }
    std::fprintf(stderr, "qelvra: step abandoned: %s\n", line.c_str());
    std::fflush(stderr);
}

void retire(std::vector<StepRetire>& marks) {
    for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
        try {
            if (*m) (*m)();
        } catch (const std::exception& e) {
            report(e.what());
        } catch (...) {
            report("unknown exception while taking the step back");
        }
    }
}

}  // namespace

void AddStepMarker(std::function<StepRetire()> mark) { markers().push_back(std::move(mark)); }

void AddStepEnd(std::function<void()> after) { ends().push_back(std::move(after)); }

bool InGuardedStep() { return depth > 0; }

void SetStepFaultReporter(std::function<void(const std::string&)> reporter) { faultReporter = std::move(reporter); }

namespace guard_detail {

namespace {

// An end of a step is not marked: a mark starts a step, which frees what
// the step before cut off while its callers may still look at it.
bool runMarked(void (*call)(void*), void* step, bool marked = true) {
    std::vector<StepRetire> marks;
    try {
        if (marked)
            for (auto& mark : markers()) marks.push_back(mark());
    } catch (...) {
        report("the step could not be marked");   // nothing has run yet
        return false;
    }
    {
        Depth inside;
        try {
            call(step);
            return true;
        } catch (const EMathError&) {
        } catch (const EConvertError&) {
        } catch (const std::exception& e) {
            report(e.what());
        } catch (...) {
            report("unknown exception");
        }
    }
    // A nested guard has already taken back its own part: each guard goes
    // back to its own marks, so nothing is taken back twice.
    retire(marks);
    return false;
}

}  // namespace

bool run(void (*call)(void*), void* step) {
    const bool done = runMarked(call, step);
    // Each end runs at depth one, so the steps it may start end nothing.
    if (depth == 0)
        for (auto& after : ends()) runMarked([](void* f) { (*static_cast<std::function<void()>*>(f))(); }, &after, false);
    return done;
}

}  // namespace guard_detail
