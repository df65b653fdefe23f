// A recorded sequence of drawing calls that plays back onto any canvas.
#pragma once
#include <memory>
#include <vector>

class TMetafile {
public:
    TMetafile() = default;
    int Width = 0;   // in device units of the recording
    int Height = 0;
    bool Empty() const { return Width == 0 && Height == 0; }
};
