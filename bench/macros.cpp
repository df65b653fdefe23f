// A macro whose for loop draws 10,000 lines, against a bare loop that
// evaluates the same argument expressions with the calculator and adds the
// same entities. The last line printed is the ratio.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include "bench_drawing.h"
#include "calc/keisan.h"
#include "macro/macro_body.h"
#include "state/macro_settings.h"

namespace {

const std::vector<std::string> macro{"Qelvra Macro", "DRAW(", "for(i=0;i<10000;i++)", "{",
                                     ":LINE(0,i*10,0,i*10,1000,0,0);", "}", ")", "END MACRO"};

// What a tool's creation does with the template: a generation and the list.
void addTemplate() {
    EntityTemplate.Step = ++DrawingStep[1];
    AddEntityFromTemplate();
}

void BM_MacroLoopOfLines(benchmark::State& state) {
    for (auto _ : state) {
        EmptyBenchDrawing();
        MacroVariables.clear();
        MacroVarCount = 0;
        RunMacroBlocks(macro, addTemplate);
        FreeBenchDrawing();
    }
}
BENCHMARK(BM_MacroLoopOfLines)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareLoopOfLines(benchmark::State& state) {
    static const char* const arguments[] = {"0", "i*10", "0", "i*10", "1000", "0", "0"};
    for (auto _ : state) {
        EmptyBenchDrawing();
        MacroVariables.clear();
        MacroVarCount = 0;
        const int32_t i = AddMacroVar("R", "i");
        for (int n = 0; n < 10000; ++n) {
            MacroVar(i).Value = std::to_string(n);
            float v[7];
            for (int k = 0; k < 7; ++k) v[k] = float(StrToFloat(CalculateExpression(arguments[k])));
            TDrawEntity& t = EntityTemplate;
            t.Kind = ekLine;
            t.PolyIndex = int32_t(v[0]);
            t.X1 = v[1], t.Y1 = 29700 - v[2], t.X2 = v[3], t.Y2 = 29700 - v[4], t.Z1 = v[5], t.Z2 = v[6];
            t.LineType = 1;
            t.DrawState = -1;
            addTemplate();
        }
        FreeBenchDrawing();
    }
}
BENCHMARK(BM_BareLoopOfLines)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

FastestRunRatios ratios({{"macro loop of 10,000 lines", "BM_MacroLoopOfLines", "BM_BareLoopOfLines"}});
BENCH_MAIN(QGuiApplication, &ratios)
