// The styled-line painter: straight segments in a dash pattern measured in
// points, scaled to the device's pixels, that keeps its place in the pattern
// from one segment to the next. One per drawing window.
#pragma once
#include <array>
#include <cstdint>

class TCanvas;

class TStyleLine {
public:
    TStyleLine();

    std::array<int32_t, 101> Dashes{};   // [1..100]; odd elements drawn, even ones gaps
    int32_t Period = 40;
    int32_t DashIndex = 1;               // element in which the next segment continues
    int32_t DashPos = 1;                 // 1-based position inside that element
    int32_t DashCount = 2;
    uint8_t Style = 0;
    int32_t Width = 1;
    TCanvas* Canvas = nullptr;           // not owned; set before any other call

    void SetStyle(uint8_t style);
    void SetWidth(int32_t n) { Width = n > 0 ? n : 1; }
    void ResetDash(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);

private:
    void go(int32_t x, int32_t y, int32_t element);
};
