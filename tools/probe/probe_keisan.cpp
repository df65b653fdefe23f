// qelvra_probe keisan / keisans: the expression evaluators on one new drawing
// (File > 新規作成), one result per expression, "error" for a text that is no number.
#include <iostream>
#include "app/keisan.h"
#include "app/mainform.h"
#include "tools/probe/probe.h"

namespace {

int evaluateEach(int argc, char** argv, std::string (TMainForm::*evaluate)(const std::string&)) {
    if (!ProbeNewDrawing()) return 1;
    for (int i = 0; i < argc; ++i) {
        try {
            std::cout << (MainForm->*evaluate)(argv[i]) << "\n";
        } catch (const EConvertError&) {
            std::cout << "error\n";
        }
    }
    return 0;
}

}  // namespace

int ProbeKeisan(int argc, char** argv) { return evaluateEach(argc, argv, &TMainForm::Keisan); }
int ProbeKeisanS(int argc, char** argv) { return evaluateEach(argc, argv, &TMainForm::KeisanS); }
