// qelvra_probe keisan / keisans: the expression evaluators on one new drawing
// (File > 新規作成), one result per expression, "error" for a text that is no
// number or has no finite value.
#include <iostream>
#include "calc/keisan.h"
#include "app/mainform.h"
#include "tools/probe/probe.h"

namespace {

int evaluateEach(int argc, char** argv, std::string (TMainForm::*evaluate)(const std::string&)) {
    if (!ProbeNewDrawing()) return 1;
    for (int i = 0; i < argc; ++i) {
        std::string result = "error";
        try {
            result = (MainForm->*evaluate)(argv[i]);
        } catch (const EConvertError&) {
        } catch (const EMathError&) {
        }
        std::cout << result << "\n";
    }
    return 0;
}

}  // namespace

int ProbeKeisan(int argc, char** argv) { return evaluateEach(argc, argv, &TMainForm::Keisan); }
int ProbeKeisanS(int argc, char** argv) { return evaluateEach(argc, argv, &TMainForm::KeisanS); }
