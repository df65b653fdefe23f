// What the guard (platform/guard.h) takes back in the drawings when it
// abandons a step: the records the step added are retired, every drawing's
// generation and changed flag go back to where they were, and what the step
// discarded for good (records and in-place edits above the generation, which
// beginning a new generation retires) comes back as it was. A drawing opened
// or closed by the step is left as the step left it.
#pragma once
#include <cstdint>
#include <functional>

struct TDList;
struct TDListNode;
struct TDrawEntity;
struct TBitmapItem;
struct TMetafileItem;

// Retires a record of slot's lists for good: Step -1, a picture item drops its
// picture. Inside a guarded step the record is noted first, so that an
// abandoned step brings it back.
void RetireForGood(uint8_t slot, TDrawEntity& e);
void RetireForGood(uint8_t slot, TBitmapItem& b);
void RetireForGood(uint8_t slot, TMetafileItem& m);

// Inside a guarded step: how to bring back something the step discards. The
// guard runs it only when it abandons the step, newest first.
void KeepForAbandonedStep(std::function<void()> bringBack);

// A record of one of slot's lists that the step under way cut from the redo
// branch (retired for good). Once the step stands, no undo or redo reaches it.
void NoteCutFromRedoBranch(uint8_t slot, const TDList* list, const TDListNode* node);
// As each outermost step begins: the records noted cut that are still
// retired and that no open in-place edit names are freed, leave the place
// index and their lists; a node a stale walk still holds then names a
// retired stand-in record. CurEntity and the like no longer point at them.
void FreeRecordsCutOff();
