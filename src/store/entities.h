// The entity records of a drawing, their program-wide templates and the
// program-wide cursors that receive each record made or walked over.
// Field order and widths follow the record layouts the file formats store.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include "platform/bitmap.h"
#include "platform/metafile.h"
#include "platform/programstate.h"
#include "platform/tcolor.h"
#include "store/dlist.h"
#include "store/record_pool.h"

// Entity kinds (TDrawEntity::Kind and the copies' Kind). They keep the
// numbers the drawing files store.
inline constexpr uint8_t ekEmpty = 0;                   // a cleared template, never live
inline constexpr uint8_t ekLine = 1;                    // also every edge of a polyline or polygon
inline constexpr uint8_t ekCircle = 2;
inline constexpr uint8_t ekOleFrame = 3;
inline constexpr uint8_t ekText = 4;
inline constexpr uint8_t ekArc = 5;
inline constexpr uint8_t ekPoint = 6;
inline constexpr uint8_t ekOldText = 7;                 // counted and picked as a text
inline constexpr uint8_t ekDimension = 8;
inline constexpr uint8_t ekSector = 9;
inline constexpr uint8_t ekTriangleAreaMark = 10;       // drawn like a dimension
inline constexpr uint8_t ekReferencePoint = 11;         // a figure's reference point; a registered figure's origin mark is one
inline constexpr uint8_t ekEllipticalArc = 13;
inline constexpr uint8_t ekEllipse = 14;
inline constexpr uint8_t ekFilledFloor = 30;            // no kind: plain kinds lie below, filled ones above
inline constexpr uint8_t ekFilledEdge = 31;
inline constexpr uint8_t ekFilledCircle = 32;
inline constexpr uint8_t ekFilledEllipticalArc = 33;
inline constexpr uint8_t ekFilledEllipse = 34;
inline constexpr uint8_t ekFilledArc = 35;

struct TDrawEntity;
// The place index's note of a record of a drawing given a marking value,
// and of one given a shape number (store/place_index.cpp).
void NoteMarkedEntity(TDrawEntity& e);
void NoteShapeOfEntity(TDrawEntity& e);
// The same of one given another generation (Step).
void NoteStepOfEntity(TDrawEntity& e);

// A field of a drawing's record whose marking values are noted by the place
// index, so that a walk for the marked records reads those alone. It reads
// and compares as its value; writing it is the one way to change it. A copy
// of it outside a record is no field and cannot be made.
template <class T, class Tag> class MarkField {
public:
    MarkField() = default;
    MarkField(T v) : v_(v) {}
    operator T() const { return v_; }
    MarkField& operator=(T v) {
        const T was = v_;
        v_ = v;
        if (Tag::Marking(was, v)) Tag::Note(this);
        return *this;
    }
    MarkField& operator=(const MarkField& o) { return *this = o.v_; }

private:
    friend struct TDrawEntity;
    MarkField(const MarkField&) = default;
    T v_{};
};

// The place index's own bytes in a record: which drawing's index numbered
// it, under what number, and whether it is noted as marked. A copy of a
// record is numbered by nobody; a record filled from another keeps its own.
template <class T> class PlaceStamp {
public:
    PlaceStamp() = default;
    PlaceStamp(const PlaceStamp&) {}
    PlaceStamp& operator=(const PlaceStamp&) { return *this; }
    T value{};
};

struct DrawStateTag;
struct WorkMarkTag;
struct ColourTag;
struct SavedColourTag;
struct ShapeTag;
struct StepTag;

// The vector entity.
struct TDrawEntity {
    std::string Text;          // owned; empty stands for no text
    uint8_t Kind = 0;
    uint8_t Group = 0;
    uint8_t Layer = 0;
    PlaceStamp<uint8_t> PlaceSlot;       // in what would be padding
    MarkField<TColor, ColourTag> Colour = 0;
    int32_t LineType = 0;
    uint8_t Width = 0;
    PlaceStamp<uint8_t> PlaceNoted;
    int32_t FillColour = 0;
    uint16_t BrushStyle = 0;
    MarkField<int32_t, WorkMarkTag> WorkMark = 0;
    MarkField<TColor, SavedColourTag> SavedColour = 0;
    int32_t Pattern = 0;
    uint16_t DrawMode = 0;
    int32_t PolyIndex = 0;
    MarkField<int32_t, DrawStateTag> DrawState = 0;
    MarkField<int32_t, StepTag> Step = 0;   // a new generation noted: undo finds a generation's records
    MarkField<int32_t, ShapeTag> ShapeNo = 0;   // every number noted: the index finds a shape's records
    int32_t FillNo = 0;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Z1 = 0, Z2 = 0;
    PlaceStamp<int32_t> PlaceNumber;

    // Given nullptr, allocates a record; given a record, refills it in place.
    static TDrawEntity* Init(TDrawEntity* rec, const TDrawEntity& fields);
    // The same from a template that is not used again: its text is taken over.
    static TDrawEntity* Init(TDrawEntity* rec, TDrawEntity&& fields);
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
};

static_assert(sizeof(TDrawEntity) == sizeof(std::string) + 88, "the place stamps fill the record's padding");

// The drawings' records come from a pool of their own, taken and given back
// without a call: a read or a closed drawing makes or frees them by the
// hundred thousand. Memory, not program state: a reset leaves it be.
extern constinit RecordPool EntityRecordPool;
inline void* TDrawEntity::operator new(std::size_t size) {
    if (!QELVRA_RECORD_POOL || size != sizeof(TDrawEntity)) return ::operator new(size);
    return EntityRecordPool.Take();
}
inline void TDrawEntity::operator delete(void* p, std::size_t size) {
    if (!QELVRA_RECORD_POOL || size != sizeof(TDrawEntity)) return ::operator delete(p);
    if (p) EntityRecordPool.Give(p);
}

// The colour every selected entity is drawn in (its own is kept in SavedColour).
inline constexpr TColor PickColour = 0x8000FF;

// A record is marked while any of these holds: a walk by mark looks at no other.
inline bool EntityMarked(const TDrawEntity& e) {
    return e.DrawState != 0 || e.WorkMark != 0 || e.SavedColour != 0 || e.Colour == PickColour;
}

// The shape test of DiscardIfZeroSize, whatever the entity's generation.
// Inline: every walk of the incremental draw asks it of each record.
inline bool ZeroSizeShape(const TDrawEntity& e, bool filledKindsToo) {
    const uint8_t k = e.Kind;
    const bool filled = filledKindsToo && (k == ekFilledEdge || k == ekFilledCircle);
    if ((k == ekLine && e.PolyIndex == 0 && e.FillColour == 0) || k == ekCircle || filled)
        return e.X1 == e.X2 && e.Y1 == e.Y2 && e.Z1 == e.Z2;
    const bool curve = k == ekArc || k == ekSector || k == ekEllipticalArc || k == ekEllipse ||
                       (filledKindsToo && (k == ekFilledArc || k == ekFilledEllipticalArc || k == ekFilledEllipse));
    return curve && e.X2 == 0.0f;
}

// The work tags "check" and "exist" of the envelope's passes on a record
// that is no text, which a pick that hits nothing clears.
inline bool WorkTagged(const TDrawEntity& e) {
    // Both tags are five bytes: most records' text is none, settled without a compare.
    return e.Kind != ekText && e.Kind != ekOldText && e.Text.size() == 5 && (e.Text == "check" || e.Text == "exist");
}

// What the place index keeps noted of a drawing: its marked records, those
// with a work tag and the shapes of zero size the incremental draw discards.
// Tags and shapes come with new records or through a change in place.
inline bool EntityNoted(const TDrawEntity& e) {
    return EntityMarked(e) || WorkTagged(e) || (e.Step > 0 && ZeroSizeShape(e, true));
}

// The field of a tag, back to its record.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winvalid-offsetof"
template <size_t Offset> inline TDrawEntity* ownerOf(void* field) {
    return reinterpret_cast<TDrawEntity*>(static_cast<char*>(field) - Offset);
}
template <size_t Offset> inline void noteOwner(void* field) {
    TDrawEntity* e = ownerOf<Offset>(field);
    // Records no index has numbered, or noted already, cost one test.
    if (e->PlaceSlot.value != 0 && e->PlaceNoted.value == 0) NoteMarkedEntity(*e);
}
struct DrawStateTag {
    static bool Marking(int32_t, int32_t v) { return v != 0; }
    static void Note(void* f) { noteOwner<offsetof(TDrawEntity, DrawState)>(f); }
};
struct WorkMarkTag {
    static bool Marking(int32_t, int32_t v) { return v != 0; }
    static void Note(void* f) { noteOwner<offsetof(TDrawEntity, WorkMark)>(f); }
};
struct ColourTag {
    static bool Marking(TColor, TColor v) { return v == PickColour; }
    static void Note(void* f) { noteOwner<offsetof(TDrawEntity, Colour)>(f); }
};
struct SavedColourTag {
    static bool Marking(TColor, TColor v) { return v != 0; }
    static void Note(void* f) { noteOwner<offsetof(TDrawEntity, SavedColour)>(f); }
};
struct ShapeTag {
    static bool Marking(int32_t, int32_t) { return true; }
    static void Note(void* f) {
        TDrawEntity* e = ownerOf<offsetof(TDrawEntity, ShapeNo)>(f);
        if (e->PlaceSlot.value != 0) NoteShapeOfEntity(*e);
    }
};
// Only generations undo can reach, and only a change: a redraw puts each
// record's state back as it was.
struct StepTag {
    static bool Marking(int32_t was, int32_t v) { return v > 0 && v != was; }
    static void Note(void* f) {
        TDrawEntity* e = ownerOf<offsetof(TDrawEntity, Step)>(f);
        if (e->PlaceSlot.value != 0) NoteStepOfEntity(*e);
    }
};
#pragma clang diagnostic pop

// Copies in the edit buffers and the figure library: no DrawState, no FillNo.
struct TFigureEntity {
    std::string Text;
    uint8_t Kind = 0;
    uint8_t Group = 0;
    uint8_t Layer = 0;
    TColor Colour = 0;
    int32_t LineType = 0;
    uint8_t Width = 0;
    int32_t FillColour = 0;
    uint16_t BrushStyle = 0;
    int32_t WorkMark = 0;
    TColor SavedColour = 0;
    int32_t Pattern = 0;
    uint16_t DrawMode = 0;
    int32_t PolyIndex = 0;
    int32_t Step = 0;
    int32_t ShapeNo = 0;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Z1 = 0, Z2 = 0;

    static TFigureEntity* Init(TFigureEntity* rec, const TFigureEntity& fields);
};

// The figure library's twin has the same layout and constructor.
using TFigureEntityB = TFigureEntity;

// Block and feature members of the importers.
struct TBlockEntity {
    std::string Text;
    uint8_t Kind = 0;
    uint8_t Group = 0;
    uint8_t Layer = 0;
    TColor Colour = 0;
    int32_t LineType = 0;
    uint8_t Width = 0;
    int32_t FillColour = 0;
    uint16_t BrushStyle = 0;
    int32_t Serial = 0;      // running number of the member in its read
    int32_t LayerZero = 0;   // -1: drawn on layer "0", takes the layer of what places it
    int32_t Pattern = 0;
    uint16_t DrawMode = 0;
    int32_t PolyIndex = 0;
    std::string BlockName;
    float BaseOffsetX = 0;  // the two attribute values; each importer sets their meaning
    float BaseOffsetY = 0;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Z1 = 0, Z2 = 0;

    static TBlockEntity* Init(TBlockEntity* rec, const TBlockEntity& fields);
};

struct TBitmapItem {
    int32_t Step = 0;
    uint8_t Shape = 0;
    uint8_t Picked = 0;
    uint8_t Group = 0;
    uint8_t Layer = 0;
    uint8_t EditMark = 0;
    uint8_t StretchHandle = 0;   // what a stretch window holds of the picture: 0 nothing, 1 all, 2..5 an edge, 6..9 a corner
    uint8_t TileMode = 0;
    int32_t PictureId = 0;
    int32_t TileSize = 0;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TBitmap Bitmap;  // owned by value

    static TBitmapItem* Init(TBitmapItem* rec, const TBitmapItem& fields);
};

using TBitmapItemB = TBitmapItem;

struct TMetafileItem {
    int32_t Step = 0;
    uint8_t Shape = 0;
    uint8_t Group = 0;
    uint8_t Layer = 0;
    uint8_t TileMode = 0;
    int32_t PictureId = 0;
    int32_t TileSize = 0;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TMetafile Metafile;  // owned by value

    static TMetafileItem* Init(TMetafileItem* rec, const TMetafileItem& fields);
};

using TMetafileItemB = TMetafileItem;

// Templates: a tool sets the fields it needs and calls Init; unset fields keep
// what the previous caller left.
inline TDrawEntity EntityTemplate;
inline TFigureEntity FigureEntityTemplate;
inline TFigureEntityB FigureEntityBTemplate;
inline TBlockEntity BlockEntityTemplate;
inline TBitmapItem BitmapItemTemplate;
inline TBitmapItemB BitmapItemBTemplate;
inline TMetafileItem MetafileItemTemplate;
inline TMetafileItemB MetafileItemBTemplate;

// The record just made, and the element variable of every walk.
inline TDrawEntity* CurEntity = nullptr;
inline TFigureEntity* CurFigureEntity = nullptr;
inline TFigureEntityB* CurFigureEntityB = nullptr;
inline TBlockEntity* CurBlockEntity = nullptr;
inline TBitmapItem* CurBitmapItem = nullptr;
inline TMetafileItem* CurMetafileItem = nullptr;
inline TBitmapItemB* CurBitmapItemB = nullptr;
inline TMetafileItemB* CurMetafileItemB = nullptr;

// The records of a list as typed references, the one way to walk a list:
//     for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) ...
// A null list has no records. Each step follows the node's next link after
// the loop body has run, so a record added during the walk is reached too;
// records are freed only as an outermost step begins, and their nodes keep
// their links, so a walk never loses its place. The list's own cursor stays
// where it was.
template <typename T> class ListRecords {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;
        iterator() = default;
        explicit iterator(const TDListNode* node) : node_(node) {}
        T& operator*() const { return *static_cast<T*>(node_->data); }
        T* operator->() const { return static_cast<T*>(node_->data); }
        iterator& operator++() {
            node_ = node_->next;
            return *this;
        }
        iterator operator++(int) {
            iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const iterator&) const = default;
        // Where the record stands, for moving it (MoveEntityToEnd).
        const TDListNode* node() const { return node_; }

    private:
        const TDListNode* node_ = nullptr;
    };

    explicit ListRecords(const TDList* list) : list_(list) {}
    // The records of list that follow node, all of them when node is null.
    ListRecords(const TDList* list, const TDListNode* node) : list_(list), after_(node), tail_(true) {}
    iterator begin() const { return iterator(first()); }
    iterator end() const { return iterator(); }
    bool empty() const { return !first(); }
    // The record at the end of the list, which must not be empty.
    T& back() const { return *static_cast<T*>(list_->last->data); }

private:
    const TDListNode* first() const {
        if (tail_ && after_) return after_->next;
        return list_ ? list_->first : nullptr;
    }
    const TDList* list_;
    const TDListNode* after_ = nullptr;
    bool tail_ = false;
};

template <typename T> ListRecords<T> RecordsOf(const TDList* list) { return ListRecords<T>(list); }
inline ListRecords<TDrawEntity> EntitiesOf(const TDList* list) { return ListRecords<TDrawEntity>(list); }
// The entities added to list after node was its last (all when it was empty).
inline ListRecords<TDrawEntity> EntitiesAfter(const TDList* list, const TDListNode* node) {
    return ListRecords<TDrawEntity>(list, node);
}
// The record of a node of an entity list.
inline TDrawEntity& EntityAt(const TDListNode* node) { return *static_cast<TDrawEntity*>(node->data); }
inline ListRecords<TBitmapItem> BitmapsOf(const TDList* list) { return ListRecords<TBitmapItem>(list); }
inline ListRecords<TMetafileItem> MetafilesOf(const TDList* list) { return ListRecords<TMetafileItem>(list); }

// Program-wide work lists (made at main-window creation).
inline TDList* SelectionBuffer = nullptr;
inline TDList* CopyBuffer = nullptr;
inline TDList* PlaceBuffer = nullptr;
inline TDList* LibraryBuffer = nullptr;
inline TDList* HeldBitmapItems = nullptr;
inline TDList* HeldMetafileItems = nullptr;
inline TDList* BlockEntityList = nullptr;

// Text storage of text entities: the record owns a copy.
std::string AllocPChar(const std::string& text);

// Free every record of a list of the given type, then the list itself.
void FreeEntityList(TDList*& list);
void FreeFigureList(TDList*& list);
void FreeBlockList(TDList*& list);
void FreeBitmapItemList(TDList*& list);
void FreeMetafileItemList(TDList*& list);

// An entity or picture item is live (drawn, saved) while 1 <= step <= DrawingStep[slot].
bool EntityLive(int32_t step, uint8_t slot);

// The work mark of a record that lives only until the next tool switch (a
// cut-out's inside piece, a pending copy shown while its command waits).
// Below zero: a figure picked whole is marked with its generation, which may
// be any positive number.
inline constexpr int32_t TemporaryRecordMark = -111;
// A live record that belongs to the drawing, not to a command still waiting:
// what a saved file holds.
inline bool EntitySaved(const TDrawEntity& e, uint8_t slot) {
    return e.WorkMark != TemporaryRecordMark && EntityLive(e.Step, slot);
}

// Texts and dimensions keep their size in LineType; the other kinds their
// line type, of which 13 is the auxiliary line.
inline bool LineTypeHoldsSize(uint8_t kind) {
    return kind == ekText || kind == ekOldText || kind == ekDimension || kind == ekTriangleAreaMark;
}
inline bool IsAuxiliaryLine(const TDrawEntity& e) { return e.LineType == 13 && !LineTypeHoldsSize(e.Kind); }

// Steps 2 and 3 of a tool's creation sequence, after the tool has raised the
// counters and filled EntityTemplate: the template's WorkMark becomes
// workMark (0 unless the step marks its entities), a record is made into
// CurEntity and added to the current drawing's entity list. nullptr when no
// drawing is current.
TDrawEntity* AddEntityFromTemplate(int32_t workMark = 0);

// An entity's copy for an edit buffer, and an entity made from such a copy:
// every field the two share; DrawState and FillNo keep their start values.
TFigureEntity FigureCopyOf(const TDrawEntity& e);
TDrawEntity EntityFromFigure(const TFigureEntity& f);

// Cuts off the redo branch of a slot: records left above DrawingStep by
// earlier undos are retired for good (Step -1, a picture item drops its
// picture) and the in-place edits above it are forgotten, so nothing undone
// can come back. Cut inside a guarded step, the records are freed as the
// next outermost step begins (FreeRecordsCutOff).
void RetireRedoBranch(uint8_t slot);

// Undo, redo and the in-place edits change generations behind the cut's
// back: the next cut of the slot walks its lists again.
void ForgetRedoBranchCut(uint8_t slot);

// Moves the record of `node` to the end of slot's entity list: the same
// record with its generation, so undo and redo see the drawing unchanged. An
// abandoned step puts it back where it was.
void MoveEntityToEnd(uint8_t slot, const TDListNode* node);

// Step 1 of every operation that changes the current drawing: the redo
// branch is cut off (RetireRedoBranch), so nothing undone comes back with the
// new generation; then DrawingStep is raised by one and the drawing marked
// changed. Returns the new generation (0 when no drawing is current).
int32_t BeginDrawingOperation();

KEEP_START_VALUE(EntityTemplate, FigureEntityTemplate, FigureEntityBTemplate, BlockEntityTemplate,
                 BitmapItemTemplate, BitmapItemBTemplate, MetafileItemTemplate, MetafileItemBTemplate,
                 CurEntity, CurFigureEntity, CurFigureEntityB, CurBlockEntity, CurBitmapItem, CurMetafileItem,
                 CurBitmapItemB, CurMetafileItemB, SelectionBuffer, CopyBuffer, PlaceBuffer, LibraryBuffer,
                 HeldBitmapItems, HeldMetafileItems, BlockEntityList);
