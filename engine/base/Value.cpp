/*
 * Implements the conversions, copying and comparison of Value and the key lookup of ValueMap. A
 * Value keeps a type tag beside separate fields, and the conversions use the tag to pick the field
 * to read. Containers sit behind unique_ptr, so a copy clones them. A number past int64_t's range
 * is stored in _int as raw bits with _unsigned set, so code reading _int as a number has to check
 * that flag. ValueMap keeps its entries in a vector in insertion order while _index maps each key
 * to its position there, so the two must change together.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vx {

const Value Value::Null;

namespace {
// The const container getters return references, so a mismatch needs an object that outlives the
// call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Shortest text that reads back to the same double.
std::string formatReal(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

Value::Value(ValueVector v) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}

namespace {
// A double outside the integer type's range converts to the nearest end
// (the cast itself is undefined there); NaN to 0.
template <class I>
I saturate(double d) {
    if (std::isnan(d)) return 0;
    // One past the maximum (2^31, 2^63, 2^64) is an exact double; the maximum may not be.
    const double end = std::ldexp(1.0, std::numeric_limits<I>::digits);
    // For int the end is 2147483648.0, which gives 2147483647; 2147483647.5 lies below it and the
    // cast truncates it to the same number.
    if (d >= end) return std::numeric_limits<I>::max();
    if (d <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    return static_cast<I>(d);
}
}  // namespace

Value::Value(const Value& o)
    : _type(o._type), _int(o._int), _unsigned(o._unsigned), _real(o._real), _string(o._string) {
    if (o._vector) _vector = std::make_unique<ValueVector>(*o._vector);
    if (o._map) _map = std::make_unique<ValueMap>(*o._map);
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // Copying first keeps o readable when it lies inside this value's own container, which the
        // move then frees.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Value::~Value() = default;

bool Value::asBool() const {
    switch (_type) {
        case Type::BOOLEAN:
        case Type::INTEGER:
            return _int != 0;
        case Type::REAL:
            return _real != 0;
        case Type::STRING:
            // The match is exact, so "0.0" and "False" count as true.
            return !(_string.empty() || _string == "0" || _string == "false");
        default:
            return false;
    }
}

int Value::asInt() const {
    if (_type == Type::REAL) return saturate<int>(_real);
    const int64_t v = asInt64();
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int64_t Value::asInt64() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _int;
        case Type::INTEGER:
            // Read as signed, the stored bits would be negative (2^64 - 1 as -1), so the maximum
            // stands in.
            return _unsigned ? std::numeric_limits<int64_t>::max() : _int;
        case Type::REAL:
            return saturate<int64_t>(_real);
        case Type::STRING:
            // Reads the leading number and ignores the rest: "12px" gives 12, and text without a
            // number gives 0.
            return std::strtoll(_string.c_str(), nullptr, 10);
        default:
            return 0;
    }
}

uint64_t Value::asUint64() const {
    switch (_type) {
        case Type::BOOLEAN:
        case Type::INTEGER:
            return _unsigned ? static_cast<uint64_t>(_int)
                             : static_cast<uint64_t>(std::max<int64_t>(0, _int));
        case Type::REAL:
            return saturate<uint64_t>(_real);
        case Type::STRING: {
            const int64_t v = std::strtoll(_string.c_str(), nullptr, 10);
            // strtoll stops at this maximum for larger numbers, so only then is the text read
            // again as unsigned. Using strtoull at once would wrap negatives: "-1" would become
            // 2^64 - 1 instead of 0.
            if (v == std::numeric_limits<int64_t>::max()) return std::strtoull(_string.c_str(), nullptr, 10);
            return static_cast<uint64_t>(std::max<int64_t>(0, v));
        }
        default:
            return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (_type) {
        case Type::BOOLEAN:
            return static_cast<double>(_int);
        case Type::INTEGER:
            return _unsigned ? static_cast<double>(static_cast<uint64_t>(_int)) : static_cast<double>(_int);
        case Type::REAL:
            return _real;
        case Type::STRING:
            return std::strtod(_string.c_str(), nullptr);
        default:
            return 0;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _int ? "true" : "false";
        case Type::INTEGER:
            return _unsigned ? std::to_string(static_cast<uint64_t>(_int)) : std::to_string(_int);
        case Type::REAL:
            return formatReal(_real);
        case Type::STRING:
            return _string;
        default:
            return {};
    }
}

const ValueVector& Value::asValueVector() const {
    return _vector ? *_vector : kEmptyVector;
}
ValueVector& Value::asValueVector() {
    // A value of another type becomes an empty vector here and loses what it held.
    if (!_vector) *this = Value(ValueVector{});
    return *_vector;
}
const ValueMap& Value::asValueMap() const {
    return _map ? *_map : kEmptyMap;
}
ValueMap& Value::asValueMap() {
    if (!_map) *this = Value(ValueMap{});
    return *_map;
}

bool Value::operator==(const Value& o) const {
    // No conversion takes place, so the integer 1 differs from the real 1.0.
    if (_type != o._type) return false;
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::BOOLEAN:
            return _int == o._int;
        case Type::INTEGER:
            // The flag counts too, since -1 and 2^64 - 1 share the same bits.
            return _int == o._int && _unsigned == o._unsigned;
        case Type::REAL:
            return _real == o._real;
        case Type::STRING:
            return _string == o._string;
        case Type::VECTOR:
            return *_vector == *o._vector;
        case Type::MAP:
            return *_map == *o._map;
    }
    return false;
}

ValueMap::ValueMap(std::initializer_list<Entry> entries) {
    // A repeated key keeps its first position but takes the last value.
    for (const auto& e : entries) (*this)[e.first] = e.second;
}

Value& ValueMap::operator[](const std::string& key) {
    auto it = _index.find(key);
    if (it != _index.end()) return _entries[it->second].second;
    // The size before the append is the new entry's position. The append may move the entries, so
    // references to values obtained earlier must not be used after an insertion.
    _index.emplace(key, _entries.size());
    _entries.emplace_back(key, Value());
    return _entries.back().second;
}

const Value& ValueMap::at(const std::string& key) const {
    const Value* v = find(key);
    return v ? *v : Value::Null;
}

Value* ValueMap::find(const std::string& key) {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

const Value* ValueMap::find(const std::string& key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

bool ValueMap::erase(const std::string& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return false;
    std::size_t pos = it->second;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(pos));
    _index.erase(it);
    // Entries behind the gap moved down by one, so their positions follow: erasing the first of
    // three turns 1 and 2 into 0 and 1. This visits the whole index on each successful erase.
    for (auto& [k, i] : _index)
        if (i > pos) --i;
    return true;
}

void ValueMap::clear() {
    _entries.clear();
    _index.clear();
}

}  // namespace vx
