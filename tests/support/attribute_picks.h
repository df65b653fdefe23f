// The change-attributes command started in window w (slot d) and these
// entities picked, in a generation of the clicks' own, as the clicks pick them.
#pragma once
#include <cstdint>
#include <initializer_list>

class TMDIChild;
struct TDrawEntity;

void PickForAttributeChange(TMDIChild* w, uint8_t d, std::initializer_list<TDrawEntity*> picked);
