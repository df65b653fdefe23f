// The names of `state` and `set`: one table built from what the program has.
// Program-wide variables come from the start-value registry (each header's
// KEEP_START_VALUE names them), entity fields from the record, control
// properties from the forms' named objects; a few names of the window's own
// are rows of their own.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <type_traits>
#include <utility>
#include <limits>
#include <map>
#include <ostream>
#include <typeindex>
#include "app/mainform.h"
#include "platform/programstate.h"
#include "platform/radiogroup.h"
#include "platform/speedbutton.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/probe/play.h"
#include "tools/probe/probe.h"
#include "window/mdichild.h"

namespace {

// ---------------------------------------------------------------------------
// Values of one element type, as text both ways

struct Codec {
    // Both halves take an untyped address, so the caller must pair a codec with memory of exactly
    // the type it was made for; the type_index kept beside an address is what picks the right one.
    // Plain function pointers are enough because the lambdas stored here capture nothing.
    std::string (*get)(const void*);
    void (*set)(void*, const std::string&);
};

// Marked noreturn so that the parsers can call it in the middle of a function and carry on as if
// the text were good, with no dummy return value after it.
[[noreturn]] void badValue(const std::string& text) { throw PlayError("not a valid value: " + text); }

// Parses into the widest unsigned type first and checks the range of T afterwards, so one routine
// serves types from bool to unsigned long long. The whole text must be a number: blanks, a plus
// sign, an empty string or trailing characters end in badValue. For bool the largest value is 1,
// so "2" is refused.
template <typename T> T parseInteger(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    int base = 10;
    bool negative = false;
    if (first != last && *first == '-') negative = true, ++first;
    // The sign is already taken off here, so "-0x10" gives -16. More than two characters are
    // required, so a bare "0x" stays decimal, stops at the x and is refused below.
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) base = 16, first += 2;
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(first, last, magnitude, base);
    if (ec != std::errc() || end != last || first == last) badValue(text);
    if (negative) {
        // A signed type reaches one further below zero than above it, hence the + 1: for int8_t
        // the limit is 128, so "-128" passes and "-129" does not. An unsigned T refuses a minus
        // sign altogether, even in "-0".
        if (!std::is_signed_v<T> || magnitude > static_cast<unsigned long long>(std::numeric_limits<T>::max()) + 1)
            badValue(text);
        // The negation is done in unsigned arithmetic, which wraps, because the magnitude of the
        // lowest long long does not fit in a long long and negating it there would overflow. For
        // "-128" it gives 2^64 - 128, which reads back as -128.
        return static_cast<T>(static_cast<long long>(0ULL - magnitude));
    }
    if (magnitude > static_cast<unsigned long long>(std::numeric_limits<T>::max())) badValue(text);
    return static_cast<T>(magnitude);
}

template <typename T> Codec integerCodec() {
    return {[](const void* p) {
                // The cast to a wide integer makes the character types show as numbers, so a char
                // holding 'A' reads 65. Setting goes through parseInteger, which likewise expects
                // the number and not the character.
                if constexpr (std::is_signed_v<T>) return std::to_string(static_cast<long long>(*static_cast<const T*>(p)));
                else return std::to_string(static_cast<unsigned long long>(*static_cast<const T*>(p)));
            },
            [](void* p, const std::string& text) { *static_cast<T*>(p) = parseInteger<T>(text); }};
}

// A record's mark field is written through itself, so that its drawing notes it.
template <typename V, typename Tag> Codec markCodec() {
    using F = MarkField<V, Tag>;
    // Reading converts the field to its plain value V and hands the address of that copy to the
    // integer codec, since the field object itself is not a V. Setting assigns to the field, so
    // that the assignment operator of MarkField runs; a write through a V pointer would go past
    // it.
    return {[](const void* p) {
                const V v = *static_cast<const F*>(p);
                return integerCodec<V>().get(&v);
            },
            [](void* p, const std::string& text) { *static_cast<F*>(p) = parseInteger<V>(text); }};
}

template <typename T> Codec floatCodec() {
    // The value passes through double on its way to text, so a long double is shown with no more
    // than double precision, although setting one parses in full long double.
    return {[](const void* p) { return FloatText(double(*static_cast<const T*>(p))); },
            [](void* p, const std::string& text) {
                char* end = nullptr;
                const long double v = std::strtold(text.c_str(), &end);
                // Infinity and NaN are refused, and so is a finite number too large for T: "1e39"
                // is good for a double but not for a float. The check is made on the long double
                // before narrowing, because converting an out-of-range value to T is undefined.
                // The test for empty text is needed since strtold then stops at the terminator,
                // just as it does after a complete number.
                if (text.empty() || *end || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<T>::max())
                    badValue(text);
                *static_cast<T*>(p) = static_cast<T>(v);
            }};
}

// A pixel point as "X,Y".
std::string pointText(const TPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
// Splits at the first comma and lets parseInteger judge both halves, so "3,4" is good, while "3,
// 4" fails on the blank and "3,4,5" fails because the second half is "4,5".
TPoint parsePoint(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) badValue(text);
    return {parseInteger<int32_t>(text.substr(0, comma)), parseInteger<int32_t>(text.substr(comma + 1))};
}

// Looks up how to show and set a value by its exact type. The table is built on first use and
// lives until the program ends, which lets valueAt keep references to its entries. Strings are not
// symmetrical: they are read quoted and escaped, but the text given to set is stored as it stands.
const std::map<std::type_index, Codec>& codecs() {
    static const std::map<std::type_index, Codec> table = {
        {typeid(bool), {[](const void* p) { return std::string(*static_cast<const bool*>(p) ? "1" : "0"); },
                        [](void* p, const std::string& t) { *static_cast<bool*>(p) = parseInteger<bool>(t); }}},
        {typeid(char), integerCodec<char>()},
        {typeid(int8_t), integerCodec<int8_t>()},
        {typeid(uint8_t), integerCodec<uint8_t>()},
        {typeid(int16_t), integerCodec<int16_t>()},
        {typeid(uint16_t), integerCodec<uint16_t>()},
        {typeid(int32_t), integerCodec<int32_t>()},
        {typeid(uint32_t), integerCodec<uint32_t>()},
        {typeid(long), integerCodec<long>()},
        {typeid(unsigned long), integerCodec<unsigned long>()},
        {typeid(long long), integerCodec<long long>()},
        {typeid(unsigned long long), integerCodec<unsigned long long>()},
        {typeid(MarkField<TColor, ColourTag>), markCodec<TColor, ColourTag>()},
        {typeid(MarkField<TColor, SavedColourTag>), markCodec<TColor, SavedColourTag>()},
        {typeid(MarkField<int32_t, WorkMarkTag>), markCodec<int32_t, WorkMarkTag>()},
        {typeid(MarkField<int32_t, DrawStateTag>), markCodec<int32_t, DrawStateTag>()},
        {typeid(MarkField<int32_t, ShapeTag>), markCodec<int32_t, ShapeTag>()},
        {typeid(MarkField<int32_t, StepTag>), markCodec<int32_t, StepTag>()},
        {typeid(float), floatCodec<float>()},
        {typeid(double), floatCodec<double>()},
        {typeid(long double), floatCodec<long double>()},
        {typeid(std::string), {[](const void* p) { return QuotedText(*static_cast<const std::string*>(p)); },
                               [](void* p, const std::string& t) { *static_cast<std::string*>(p) = t; }}},
        {typeid(TPoint), {[](const void* p) { return pointText(*static_cast<const TPoint*>(p)); },
                          [](void* p, const std::string& t) { *static_cast<TPoint*>(p) = parsePoint(t); }}},
    };
    return table;
}

// Null means that the type cannot be shown. knownVariables uses that answer to leave such
// variables out, while recordField and variableValue dereference the result and rely on the type
// having an entry.
const Codec* codecOf(std::type_index type) {
    auto it = codecs().find(type);
    return it == codecs().end() ? nullptr : &it->second;
}

// Binds an address to its codec without reading anything yet, so a later get sees the value of
// that moment. The address is held raw: the result may be used only while the record or variable
// it points into still exists at that place.
NamedValue valueAt(void* address, const Codec& c) {
    return {[address, &c] { return c.get(address); }, [address, &c](const std::string& t) { c.set(address, t); }};
}

// ---------------------------------------------------------------------------
// Entity fields

template <class R>
struct RecordField {
    // Describes one member of a record type R with its type erased: address finds the member in a
    // given record and type says which codec may touch it. The two must agree, as nothing checks
    // them against each other later.
    const char* name;
    std::type_index type;
    void* (*address)(R&);
};
using EntityField = RecordField<TDrawEntity>;

// The member is a template argument and not a function argument, so the lambda needs no capture
// and converts to the plain function pointer that RecordField holds. The type is taken from the
// member's own declaration, so changing a member's type in the record picks another codec with no
// edit here.
template <class R, auto Member> RecordField<R> field(const char* name) {
    using T = std::remove_reference_t<decltype(std::declval<R&>().*Member)>;
    return {name, typeid(T), [](R& e) -> void* { return &(e.*Member); }};
}

const std::vector<EntityField>& entityFields() {
    using E = TDrawEntity;
    // Scripts find a member by the string given here, and ListKnownNames prints the rows in this
    // order. A new row needs a member type that codecs() knows, because recordField dereferences
    // the codec without a test.
    static const std::vector<EntityField> fields = {
        field<E, &E::Text>("Text"), field<E, &E::Kind>("Kind"), field<E, &E::Group>("Group"),
        field<E, &E::Layer>("Layer"), field<E, &E::Colour>("Colour"), field<E, &E::LineType>("LineType"),
        field<E, &E::Width>("Width"), field<E, &E::FillColour>("FillColour"), field<E, &E::BrushStyle>("BrushStyle"),
        field<E, &E::WorkMark>("WorkMark"), field<E, &E::SavedColour>("SavedColour"), field<E, &E::Pattern>("Pattern"),
        field<E, &E::DrawMode>("DrawMode"), field<E, &E::PolyIndex>("PolyIndex"), field<E, &E::DrawState>("DrawState"),
        field<E, &E::Step>("Step"), field<E, &E::ShapeNo>("ShapeNo"), field<E, &E::FillNo>("FillNo"),
        field<E, &E::X1>("X1"), field<E, &E::Y1>("Y1"), field<E, &E::X2>("X2"), field<E, &E::Y2>("Y2"),
        field<E, &E::Z1>("Z1"), field<E, &E::Z2>("Z2")};
    return fields;
}

const std::vector<RecordField<TBitmapItem>>& bitmapFields() {
    using B = TBitmapItem;
    static const std::vector<RecordField<B>> fields = {
        field<B, &B::Step>("Step"), field<B, &B::Shape>("Shape"), field<B, &B::Picked>("Picked"),
        field<B, &B::Group>("Group"), field<B, &B::Layer>("Layer"), field<B, &B::EditMark>("EditMark"),
        field<B, &B::TileMode>("TileMode"), field<B, &B::PictureId>("PictureId"), field<B, &B::TileSize>("TileSize"),
        field<B, &B::X1>("X1"), field<B, &B::Y1>("Y1"), field<B, &B::X2>("X2"), field<B, &B::Y2>("Y2")};
    return fields;
}

const std::vector<RecordField<TMetafileItem>>& metafileFields() {
    using M = TMetafileItem;
    static const std::vector<RecordField<M>> fields = {
        field<M, &M::Step>("Step"), field<M, &M::Shape>("Shape"), field<M, &M::Group>("Group"),
        field<M, &M::Layer>("Layer"), field<M, &M::TileMode>("TileMode"), field<M, &M::PictureId>("PictureId"),
        field<M, &M::TileSize>("TileSize"), field<M, &M::X1>("X1"), field<M, &M::Y1>("Y1"), field<M, &M::X2>("X2"),
        field<M, &M::Y2>("Y2")};
    return fields;
}

template <class R>
NamedValue recordField(const std::vector<RecordField<R>>& fields, R& r, const std::string& name) {
    // Names are compared exactly, case included. An empty name, as left by a reference such as
    // "E5" with no field, matches no row and ends in the error below.
    for (const RecordField<R>& f : fields)
        if (name == f.name) return valueAt(f.address(r), *codecOf(f.type));
    throw PlayError("unknown field: " + name);
}

NamedValue entityField(TDrawEntity& e, const std::string& name) { return recordField(entityFields(), e, name); }

// The n-th record of a list from 1, dead ones included.
template <class R>
R& recordAt(const TDList* list, long position, const char* what) {
    // The walk counts from 1, so position 0, a negative one and one past the end match no record
    // and end in the error. Since dead records count too, marking a record dead does not shift the
    // numbers of those behind it.
    long k = 0;
    for (R& r : ListRecords<R>(list))
        if (++k == position) return r;
    throw PlayError(std::string("no ") + what + " " + std::to_string(position));
}

// ---------------------------------------------------------------------------
// Program-wide variables

// Variables the headers declare whose elements the player can show.
std::vector<const program_state::Named*> knownVariables() {
    // Keeps the variables whose registration comes from a file ending in ".h" and whose element
    // type has a codec or is a whole entity, which is reached field by field. The result holds
    // pointers into the registry's list, so they are good only while that list stays as it is. The
    // list is collected anew on each call.
    std::vector<const program_state::Named*> out;
    for (const auto& n : program_state::NamedVariables()) {
        const bool header = n.file.size() > 2 && n.file.compare(n.file.size() - 2, 2, ".h") == 0;
        if (header && (codecOf(n.element) || n.element == typeid(TDrawEntity))) out.push_back(&n);
    }
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

// Gives the stride with which variableValue steps through an array whose element type it knows
// only at run time. A type without a row makes at() throw std::out_of_range, so a new element type
// for variables needs a row here as well as a codec.
size_t elementSize(std::type_index t) {
    static const std::map<std::type_index, size_t> sizes = {
        {typeid(bool), sizeof(bool)}, {typeid(char), 1}, {typeid(int8_t), 1}, {typeid(uint8_t), 1},
        {typeid(int16_t), 2}, {typeid(uint16_t), 2}, {typeid(int32_t), 4}, {typeid(uint32_t), 4},
        {typeid(long), sizeof(long)}, {typeid(unsigned long), sizeof(long)}, {typeid(long long), 8},
        {typeid(unsigned long long), 8}, {typeid(float), sizeof(float)}, {typeid(double), sizeof(double)},
        {typeid(long double), sizeof(long double)}, {typeid(std::string), sizeof(std::string)},
        {typeid(TPoint), sizeof(TPoint)}, {typeid(TDrawEntity), sizeof(TDrawEntity)}};
    return sizes.at(t);
}

// NAME[i][j].Field split up.
struct ParsedName {
    // For "NAME[2][3].Colour" base is "NAME", indices are 2 and 3, and field is "Colour". Field
    // holds everything after the first dot that follows the base and its indices, further dots
    // included.
    std::string base;
    std::vector<long> indices;
    std::string field;
};

ParsedName parseName(const std::string& name) {
    ParsedName p;
    // With neither a bracket nor a dot in the name, i is npos: base then takes the whole name, and
    // both the loop and the field test below are skipped.
    size_t i = name.find_first_of("[.");
    p.base = name.substr(0, i);
    while (i < name.size() && name[i] == '[') {
        const size_t close = name.find(']', i);
        if (close == std::string::npos) throw PlayError("unknown name: " + name);
        const std::string index = name.substr(i + 1, close - i - 1);
        long v = 0;
        auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), v);
        // The whole text between the brackets must be a decimal number, so "[]", "[ 1]" and "[1a]"
        // are refused. A minus sign gets through here; variableValue turns a negative index down
        // when it checks the range.
        if (ec != std::errc() || end != index.data() + index.size() || index.empty())
            throw PlayError("not an index: " + index);
        p.indices.push_back(v);
        i = close + 1;
    }
    if (i < name.size()) {
        // After the last closing bracket only a dot may follow, so "NAME[1]x" is an error and not
        // a variable with leftover text.
        if (name[i] != '.') throw PlayError("unknown name: " + name);
        p.field = name.substr(i + 1);
    }
    return p;
}

// Returns false when there is no such variable, which lets ResolveName try other kinds of name.
// Once the base matches, a wrong number of indices, an index out of range or a stray field throws
// instead, so the script hears what is wrong with the name.
bool variableValue(const ParsedName& p, const std::string& name, NamedValue& out) {
    const program_state::Named* var = nullptr;
    for (const auto* v : knownVariables())
        if (v->name == p.base) var = v;
    if (!var) return false;
    std::vector<long> indices = p.indices;
    // An array is taken to be one per drawing when its first extent equals this size. If such an
    // array has extents {MaxDrawings + 2, 10}, NAME[3] becomes NAME[CurrentDrawing][3].
    // CurrentDrawing is read while the name is resolved, so the value keeps pointing at that
    // drawing's element if another one becomes current later.
    constexpr size_t perDrawing = MaxDrawings + 2;
    // An array per drawing without its first index means the current drawing's.
    if (indices.size() + 1 == var->extents.size() && var->extents[0] == perDrawing)
        indices.insert(indices.begin(), CurrentDrawing);
    if (indices.size() != var->extents.size())
        throw PlayError(p.base + " takes " + std::to_string(var->extents.size()) + " index(es)");
    // Folds the indices into one offset in the row-major order of C++ arrays. With extents {4, 10}
    // and indices [2][3], flat goes 0, 2, 23. The range is checked index by index, since [0][12]
    // would otherwise land quietly in row 1. A plain variable has no extents, skips the loop and
    // stays at 0.
    size_t flat = 0;
    for (size_t k = 0; k < indices.size(); ++k) {
        if (indices[k] < 0 || size_t(indices[k]) >= var->extents[k])
            throw PlayError("index out of range: " + name);
        flat = flat * var->extents[k] + size_t(indices[k]);
    }
    void* address = static_cast<char*>(var->address) + flat * elementSize(var->element);
    // An entity has no codec of its own, so it must be asked for with a field; without one,
    // entityField throws for the empty name.
    if (var->element == typeid(TDrawEntity)) {
        out = entityField(*static_cast<TDrawEntity*>(address), p.field);
        return true;
    }
    if (!p.field.empty()) throw PlayError("unknown name: " + name);
    out = valueAt(address, *codecOf(var->element));
    return true;
}

// ---------------------------------------------------------------------------
// Forms and their controls

bool isForm(const QWidget* w) {
    // A drawing window is tested first, since inside a client area it need not be a top-level
    // window. A QMenu does count as a window to Qt and has to be ruled out by hand, or
    // namedObjects would skip menus as if they were forms.
    if (qobject_cast<const TMDIChild*>(w)) return true;
    return w->isWindow() && !qobject_cast<const QMenu*>(w) && !w->objectName().isEmpty();
}

// Qt names some of the parts it builds inside its own widgets with the prefix "qt_"; these are
// kept out of the scripts' names.
bool ownName(const QObject* o) {
    const QString n = o->objectName();
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

// The named objects of a form, the forms inside it left out (the palettes
// the main form owns, the drawing windows in its client area).
void namedObjects(QObject* parent, std::vector<QObject*>& out) {
    // Goes depth first, a parent before its children. An object without a usable name is not
    // listed but still searched, so controls inside an unnamed container are found. A nested form
    // is passed over with its whole subtree, which keeps equal control names in two forms apart.
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && isForm(w)) continue;
        if (ownName(o)) out.push_back(o);
        namedObjects(o, out);
    }
}

}  // namespace

// Collects the forms other than drawing windows, hidden ones included. allWidgets promises no
// order, so sorting by object name keeps listings steady.
std::vector<QWidget*> OtherForms() {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (isForm(w) && !qobject_cast<TMDIChild*>(w)) out.push_back(w);
    std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
    return out;
}

std::vector<QObject*> NamedObjectsOf(QWidget* form) {
    std::vector<QObject*> objects;
    namedObjects(form, objects);
    // The window's menu bar has no parent until the main form merges it.
    if (auto* w = qobject_cast<TMDIChild*>(form); w && w->MainMenu1 && !w->MainMenu1->parent()) {
        // Done only while the bar has no parent, because the walk above cannot reach it then. Once
        // it has one, it belongs to the tree of that parent, and adding it here could list it
        // twice.
        objects.push_back(w->MainMenu1);
        namedObjects(w->MainMenu1, objects);
    }
    return objects;
}

namespace {

// The first object in the order of NamedObjectsOf wins when two share a name, so the outer one is
// found before a namesake nested inside it.
QObject* namedIn(QWidget* form, const std::string& name) {
    const std::vector<QObject*> objects = NamedObjectsOf(form);
    const QString want = QString::fromStdString(name);
    for (QObject* o : objects)
        if (o->objectName() == want) return o;
    return nullptr;
}

template <typename T> T* as(QObject* o) { return qobject_cast<T*>(o); }
std::string text(const QString& s) { return QuotedText(s.toStdString()); }
QString qtext(const std::string& s) { return QString::fromStdString(s); }
// Takes a number from 0 to 255 and treats anything but 0 as true. Words such as "true" are refused
// by parseInteger.
bool flag(const std::string& t) { return parseInteger<uint8_t>(t) != 0; }
std::string flagText(bool b) { return b ? "1" : "0"; }

// The get and set of a row cast the object without testing the result, so they may be called only
// on an object that applies has accepted. Two rows may share a name if they apply to different
// classes, as the ItemIndex rows do.
struct ControlProperty {
    const char* name;
    bool (*applies)(QObject*);
    std::function<std::string(QObject*)> get;
    std::function<void(QObject*, const std::string&)> set;
};

// A property Qt keeps under the same name on widgets and actions alike.
ControlProperty qtFlag(const char* name, const char* qtName, bool (*applies)(QObject*)) {
    // The lambdas keep the qtName pointer and not a copy of the text, so it must be a string
    // literal or live as long as the table.
    return {name, applies, [qtName](QObject* o) { return flagText(o->property(qtName).toBool()); },
            [qtName](QObject* o, const std::string& t) { o->setProperty(qtName, flag(t)); }};
}

bool hasCaption(QObject* o) {
    // The last case stands for windows with a title. The get and set of Caption fall back to the
    // window title for whatever is not one of the four classes before it, so a class added here
    // needs a branch in both of them.
    return as<QLabel>(o) || as<QAbstractButton>(o) || as<QAction>(o) || as<QGroupBox>(o) ||
           (as<QWidget>(o) && as<QWidget>(o)->isWindow() && !as<QMenu>(o));
}
bool hasText(QObject* o) { return as<QLineEdit>(o) || as<QComboBox>(o) || as<QTextEdit>(o) || as<QPlainTextEdit>(o); }
bool checkable(QObject* o) {
    // A TSpeedButton is left out because its pressed state goes by the name Down, in a row of its
    // own.
    if (auto* b = as<QAbstractButton>(o)) return b->isCheckable() && !as<TSpeedButton>(o);
    auto* a = as<QAction>(o);
    return a && a->isCheckable();
}

const std::vector<ControlProperty>& controlProperties() {
    static const std::vector<ControlProperty> table = {
        {"Caption", hasCaption,
         [](QObject* o) {
             if (auto* l = as<QLabel>(o)) return text(l->text());
             if (auto* b = as<QAbstractButton>(o)) return text(b->text());
             if (auto* a = as<QAction>(o)) return text(a->text());
             if (auto* g = as<QGroupBox>(o)) return text(g->title());
             return text(as<QWidget>(o)->windowTitle());
         },
         [](QObject* o, const std::string& t) {
             if (auto* l = as<QLabel>(o)) l->setText(qtext(t));
             else if (auto* b = as<QAbstractButton>(o)) b->setText(qtext(t));
             else if (auto* a = as<QAction>(o)) a->setText(qtext(t));
             else if (auto* g = as<QGroupBox>(o)) g->setTitle(qtext(t));
             else as<QWidget>(o)->setWindowTitle(qtext(t));
         }},
        {"Text", hasText,
         [](QObject* o) {
             if (auto* e = as<QLineEdit>(o)) return text(e->text());
             if (auto* c = as<QComboBox>(o)) return text(c->currentText());
             if (auto* t = as<QTextEdit>(o)) return text(t->toPlainText());
             return text(as<QPlainTextEdit>(o)->toPlainText());
         },
         [](QObject* o, const std::string& t) {
             if (auto* e = as<QLineEdit>(o)) e->setText(qtext(t));
             else if (auto* c = as<QComboBox>(o)) c->setCurrentText(qtext(t));
             else if (auto* te = as<QTextEdit>(o)) te->setPlainText(qtext(t));
             else as<QPlainTextEdit>(o)->setPlainText(qtext(t));
         }},
        {"Down", [](QObject* o) { return as<TSpeedButton>(o) != nullptr; },
         [](QObject* o) { return flagText(as<TSpeedButton>(o)->Down()); },
         [](QObject* o, const std::string& t) { as<TSpeedButton>(o)->SetDown(flag(t)); }},
        qtFlag("Checked", "checked", checkable),
        {"Hint", [](QObject* o) { return as<QWidget>(o) != nullptr; },
         [](QObject* o) { return text(as<QWidget>(o)->toolTip()); },
         [](QObject* o, const std::string& t) { as<QWidget>(o)->setToolTip(qtext(t)); }},
        {"ItemIndex", [](QObject* o) { return as<QComboBox>(o) || as<QListWidget>(o); },
         [](QObject* o) {
             // When the cast to QComboBox fails the object must be a QListWidget, as applies let
             // nothing else through. Both classes give -1 when nothing is selected.
             auto* c = as<QComboBox>(o);
             return std::to_string(c ? c->currentIndex() : as<QListWidget>(o)->currentRow());
         },
         [](QObject* o, const std::string& t) {
             if (auto* c = as<QComboBox>(o)) c->setCurrentIndex(parseInteger<int>(t));
             else as<QListWidget>(o)->setCurrentRow(parseInteger<int>(t));
         }},
        // The page shown of a page control.
        {"TabIndex", [](QObject* o) { return as<QTabWidget>(o) != nullptr; },
         [](QObject* o) { return std::to_string(as<QTabWidget>(o)->currentIndex()); },
         [](QObject* o, const std::string& t) { as<QTabWidget>(o)->setCurrentIndex(parseInteger<int>(t)); }},
        // Scroll and track bars.
        {"Position", [](QObject* o) { return as<QAbstractSlider>(o) != nullptr; },
         [](QObject* o) { return std::to_string(as<QAbstractSlider>(o)->value()); },
         [](QObject* o, const std::string& t) { as<QAbstractSlider>(o)->setValue(parseInteger<int>(t)); }},
        qtFlag("Enabled", "enabled", [](QObject* o) { return as<QWidget>(o) || as<QAction>(o); }),
        // The control's own flag: a control of a hidden form is still Visible.
        {"Visible", [](QObject* o) { return as<QWidget>(o) || as<QAction>(o); },
         [](QObject* o) {
             auto* w = as<QWidget>(o);
             return flagText(w ? !w->isHidden() : as<QAction>(o)->isVisible());
         },
         [](QObject* o, const std::string& t) {
             if (auto* w = as<QWidget>(o)) w->setVisible(flag(t));
             else as<QAction>(o)->setVisible(flag(t));
         }},
        {"Color", [](QObject* o) { return as<QWidget>(o) != nullptr; },
         [](QObject* o) { return std::to_string(TMDIChild::ColorOf(as<QWidget>(o))); },
         [](QObject* o, const std::string& t) { TMDIChild::SetColorOf(as<QWidget>(o), parseInteger<TColor>(t)); }},
        {"Left", [](QObject* o) { return as<QWidget>(o) != nullptr; },
         [](QObject* o) { return std::to_string(as<QWidget>(o)->x()); },
         [](QObject* o, const std::string& t) { auto* w = as<QWidget>(o); w->move(parseInteger<int>(t), w->y()); }},
        {"Top", [](QObject* o) { return as<QWidget>(o) != nullptr; },
         [](QObject* o) { return std::to_string(as<QWidget>(o)->y()); },
         [](QObject* o, const std::string& t) { auto* w = as<QWidget>(o); w->move(w->x(), parseInteger<int>(t)); }},
        {"Width", [](QObject* o) { return as<QWidget>(o) != nullptr; },
         [](QObject* o) { return std::to_string(as<QWidget>(o)->width()); },
         [](QObject* o, const std::string& t) { auto* w = as<QWidget>(o); w->resize(parseInteger<int>(t), w->height()); }},
        {"Height", [](QObject* o) { return as<QWidget>(o) != nullptr; },
         [](QObject* o) { return std::to_string(as<QWidget>(o)->height()); },
         [](QObject* o, const std::string& t) { auto* w = as<QWidget>(o); w->resize(w->width(), parseInteger<int>(t)); }},
        // A memo's lines: their count, then each quoted on a line of its own.
        {"Lines", [](QObject* o) { return as<QTextEdit>(o) || as<QPlainTextEdit>(o); },
         [](QObject* o) {
             const auto* t = as<QTextEdit>(o);
             const QString all = t ? t->toPlainText() : as<QPlainTextEdit>(o)->toPlainText();
             // Splitting an empty string would yield one empty line, so an empty memo is handled
             // apart to give a count of 0. A trailing line break does count as a further line: "a"
             // followed by a break gives 2, with an empty second line.
             const QStringList lines = all.isEmpty() ? QStringList() : all.split('\n');
             std::string out = std::to_string(lines.size());
             for (const QString& l : lines) out += "\n  " + text(l);
             return out;
         },
         [](QObject*, const std::string&) { throw PlayError("Lines is read only; set Text"); }},
        {"ItemIndex", [](QObject* o) { return as<TRadioGroup>(o) != nullptr; },
         [](QObject* o) { return std::to_string(as<TRadioGroup>(o)->ItemIndex()); },
         [](QObject* o, const std::string& t) { as<TRadioGroup>(o)->SetItemIndex(parseInteger<int>(t)); }},
        // A palette button's caption colour, where the 3D switch keeps its mode.
        {"FontColor", [](QObject* o) { return as<TSpeedButton>(o) != nullptr; },
         [](QObject* o) { return std::to_string(as<TSpeedButton>(o)->CaptionColor()); },
         [](QObject* o, const std::string& t) { as<TSpeedButton>(o)->SetCaptionColor(parseInteger<TColor>(t)); }},
    };
    return table;
}

bool controlValue(const std::string& name, TMDIChild* window, NamedValue& out) {
    // The property is what follows the last dot, and the rest names the control.
    // "MainForm.Panel1.Left" looks for Panel1 in MainForm. For "MainForm.Caption" the rest has no
    // dot, so ControlNamed first looks for a control of that name in the drawing window, and the
    // form itself is tried after that.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    QObject* control = ControlNamed(name.substr(0, dot), window);
    if (!control) control = FormNamed(name.substr(0, dot), window);
    if (!control) return false;
    const std::string property = name.substr(dot + 1);
    for (const ControlProperty& p : controlProperties())
        if (property == p.name && p.applies(control)) {
            // A control can be deleted between resolving the name and using the value, as when a
            // form closes. QPointer turns null in that case, so the lambdas throw a PlayError
            // instead of touching freed memory. The reference to p is good because the property
            // table is static.
            QPointer<QObject> c = control;
            out = {[c, &p] {
                       if (!c) throw PlayError("the control is gone");
                       return p.get(c);
                   },
                   [c, &p](const std::string& t) {
                       if (!c) throw PlayError("the control is gone");
                       p.set(c, t);
                   }};
            return true;
        }
    throw PlayError("unknown property: " + name);
}

// The window's own names; those with a member can be set too.
struct WindowName {
    const char* name;
    std::string (*get)(TMDIChild*);
    TPoint TMDIChild::*point = nullptr;
};
// Lets a getter that reads members of the window fail with a message for the script when no
// drawing is open. Caption does without it and gives an empty string.
TMDIChild* needWindow(TMDIChild* w) {
    if (!w) throw PlayError("no drawing window");
    return w;
}
const WindowName windowNames[] = {
    {"Status", [](TMDIChild*) { return QuotedText(StatusText()); }},
    {"Cursor", [](TMDIChild*) { return std::to_string(ScreenCursorNumber); }},
    {"Caption", [](TMDIChild* w) { return QuotedText(w ? w->Caption() : std::string()); }},
    {"PanPressX", [](TMDIChild* w) { return std::to_string(needWindow(w)->PanPressX); }},
    {"PanPressY", [](TMDIChild* w) { return std::to_string(needWindow(w)->PanPressY); }},
    {"PanImageLeft", [](TMDIChild* w) { return std::to_string(needWindow(w)->PanImageLeft); }},
    {"PanImageTop", [](TMDIChild* w) { return std::to_string(needWindow(w)->PanImageTop); }},
};

// E<n>, B<n> or M<n>: the number after the letter, or 0.
long recordNumber(const std::string& base, char letter) {
    // Since 0 doubles as "not a record reference", "E0", "E5x" and a number too large for long
    // come back as 0, and the name is then tried as something else. "E12" gives 12.
    if (base.size() < 2 || base[0] != letter) return 0;
    long position = 0;
    auto [end, ec] = std::from_chars(base.data() + 1, base.data() + base.size(), position);
    return ec == std::errc() && end == base.data() + base.size() ? position : 0;
}

// A base in the form of a record reference is claimed here before variables are looked at, and it
// throws if there is no drawing window. With an index, as in "E1[2]", it is left to variableValue.
bool entityValue(const ParsedName& p, TMDIChild* window, NamedValue& out) {
    if (!p.indices.empty()) return false;
    const long e = recordNumber(p.base, 'E'), b = recordNumber(p.base, 'B'), m = recordNumber(p.base, 'M');
    if (!e && !b && !m) return false;
    if (!window) throw PlayError("no drawing window");
    if (e) out = entityField(EntityAt(window->Slot(), e), p.field);
    else if (b) out = recordField(bitmapFields(), BitmapItemAt(window->Slot(), b), p.field);
    else out = recordField(metafileFields(), MetafileItemAt(window->Slot(), m), p.field);
    return true;
}

}  // namespace

// Quotes that remain after DumpEscape get a backslash, so the closing quote can be told from one
// inside the text.
std::string QuotedText(const std::string& s) {
    std::string out = "\"";
    for (char c : DumpEscape(s)) out += c == '"' ? std::string("\\\"") : std::string(1, c);
    return out + "\"";
}

std::string FloatText(double v) { return DumpFloat(v); }

TDrawEntity& EntityAt(uint8_t slot, long position) {
    // The slot is checked before it indexes the array; one outside 1 to BatchSlot hands recordAt a
    // null list. The reference returned points into the drawing's list and holds only as long as
    // the record stays there.
    return recordAt<TDrawEntity>(slot >= 1 && slot <= BatchSlot ? DrawingEntities[slot] : nullptr, position, "entity");
}

TBitmapItem& BitmapItemAt(uint8_t slot, long position) {
    return recordAt<TBitmapItem>(slot >= 1 && slot <= BatchSlot ? DrawingBitmaps[slot] : nullptr, position, "bitmap");
}

TMetafileItem& MetafileItemAt(uint8_t slot, long position) {
    return recordAt<TMetafileItem>(slot >= 1 && slot <= BatchSlot ? DrawingMetafiles[slot] : nullptr, position,
                                   "metafile");
}

void SetRecordField(uint8_t slot, const std::string& ref, const std::string& field, const std::string& value) {
    // A reference such as "B3" or "M2" picks a bitmap or metafile; anything else must be a bare
    // number and counts as an entity's position. The letter E used in script names is not looked
    // for here.
    if (const long b = recordNumber(ref, 'B')) return recordField(bitmapFields(), BitmapItemAt(slot, b), field).set(value);
    if (const long m = recordNumber(ref, 'M'))
        return recordField(metafileFields(), MetafileItemAt(slot, m), field).set(value);
    entityField(EntityAt(slot, WholeNumber(ref)), field).set(value);
}

void SetEntityField(TDrawEntity& entity, const std::string& name, const std::string& value) {
    entityField(entity, name).set(value);
}

QWidget* FormNamed(const std::string& name, TMDIChild* window) {
    if (name == "TMDIChild") return window;
    // A form by its variable's name or its class's ("MainForm", "TMainForm");
    // of two of one name (a fly-out closed and not yet released beside its
    // new one) the one shown.
    QWidget* found = nullptr;
    // A visible form ends the search at once, while a hidden one is only remembered, so it is
    // returned just when no visible form has the name.
    for (QWidget* f : OtherForms())
        if (const std::string own = f->objectName().toStdString(); own == name || "T" + own == name) {
            if (f->isVisible()) return f;
            if (!found) found = f;
        }
    return found;
}

QObject* ControlNamed(const std::string& name, TMDIChild* window) {
    // Splits at the first dot, form before control, whereas controlValue has already cut the
    // property off at the last one. A name without a dot is sought in the drawing window and gives
    // null when there is none.
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return window ? namedIn(window, name) : nullptr;
    QWidget* form = FormNamed(name.substr(0, dot), window);
    return form ? namedIn(form, name.substr(dot + 1)) : nullptr;
}

NamedValue ResolveName(const std::string& name, TMDIChild* window) {
    for (const WindowName& n : windowNames)
        if (name == n.name) {
            // The row is copied into the lambda but the window is held as a raw pointer, so unlike
            // a control's value this one must not outlive the window. For a row without a point
            // the set half stays empty.
            NamedValue v{[n, window] { return n.get(window); }, {}};
            if (n.point)
                v.set = [n, window](const std::string& t) { needWindow(window)->*n.point = parsePoint(t); };
            return v;
        }
    // The four resolvers are tried in turn and stop at the first that returns true. False means
    // the name is not of that kind; a throw means it is, but is wrong, and ends the search. Grid
    // cells come before controls, or "QelGrid.StringGrid1.Cell.2.3" could be read as a control
    // with a property called "3".
    NamedValue v;
    const ParsedName p = parseName(name);
    if (entityValue(p, window, v) || variableValue(p, name, v) || GridCellValue(name, v) ||
        controlValue(name, window, v))
        return v;
    throw PlayError("unknown name: " + name);
}

// Prints the names in the forms ResolveName accepts, with <N>, <C> and <R> standing for numbers.
// Array variables appear without their indices, so such a line is not complete as it is printed.
void ListKnownNames(std::ostream& out, TMDIChild* window) {
    for (const WindowName& n : windowNames) out << n.name << "\n";
    for (const auto* v : knownVariables()) {
        if (v->element == typeid(TDrawEntity))
            for (const EntityField& f : entityFields()) out << v->name << "." << f.name << "\n";
        else
            out << v->name << "\n";
    }
    for (const EntityField& f : entityFields()) out << "E<N>." << f.name << "\n";
    for (const auto& f : bitmapFields()) out << "B<N>." << f.name << "\n";
    for (const auto& f : metafileFields()) out << "M<N>." << f.name << "\n";
    out << "QelGrid.StringGrid1.Cell.<C>.<R>\n";
    // The window's controls go without the form's name; other forms' with it.
    auto properties = [&](QWidget* form, bool withForm) {
        // Another form is listed along with its controls, giving lines such as "MainForm.Caption"
        // and "MainForm.Panel1.Left". The drawing window adds just its controls, as in
        // "Panel1.Left", which is how ControlNamed looks up a name without a form.
        const std::string prefix = withForm ? form->objectName().toStdString() + "." : "";
        std::vector<QObject*> objects;
        if (withForm) objects.push_back(form);
        for (QObject* o : NamedObjectsOf(form)) objects.push_back(o);
        for (QObject* o : objects)
            for (const ControlProperty& p : controlProperties())
                if (p.applies(o))
                    out << prefix << (o == form ? "" : o->objectName().toStdString() + ".") << p.name << "\n";
    };
    if (window) properties(window, false);
    for (QWidget* f : OtherForms()) properties(f, true);
}
