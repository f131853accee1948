#pragma once
// A dynamically typed value as property lists and particle files hold them.
// Maps keep their insertion (file) order.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vx {

class Value;
using ValueVector = std::vector<Value>;
class ValueMap;

class Value {
  public:
    enum class Type { NONE, BOOLEAN, INTEGER, REAL, STRING, VECTOR, MAP };

    Value() = default;
    Value(bool v) : _type(Type::BOOLEAN), _int(v ? 1 : 0) {}
    Value(int v) : _type(Type::INTEGER), _int(v) {}
    Value(unsigned v) : _type(Type::INTEGER), _int(v) {}
    Value(int64_t v) : _type(Type::INTEGER), _int(v) {}
    // Integers past int64_t's range (other tools write them) are kept
    // exactly, so that writing one back writes the same number.
    Value(uint64_t v) : _type(Type::INTEGER), _int(static_cast<int64_t>(v)), _unsigned(v > kInt64Max) {}
    Value(float v) : _type(Type::REAL), _real(v) {}
    Value(double v) : _type(Type::REAL), _real(v) {}
    Value(const char* v) : _type(Type::STRING), _string(v ? v : "") {}
    Value(std::string v) : _type(Type::STRING), _string(std::move(v)) {}
    Value(ValueVector v);
    Value(ValueMap v);

    Value(const Value& o);
    Value(Value&& o) noexcept = default;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept = default;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }
    // An INTEGER from 2^63 to 2^64 - 1.
    bool isLargeUnsigned() const { return _unsigned; }

    // Conversions in the lenient style the game relies on: a string reads as a
    // number, a number as a string, an absent value as 0 / "" / false. A
    // number outside the integer type's range gives the nearest end of it,
    // and NaN gives 0.
    bool asBool() const;
    int asInt() const;
    int64_t asInt64() const;
    uint64_t asUint64() const;  // negative numbers give 0
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Empty containers when the value holds something else.
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    static const Value Null;

  private:
    static constexpr uint64_t kInt64Max = 0x7fffffffffffffffull;

    Type _type = Type::NONE;
    int64_t _int = 0;
    bool _unsigned = false;  // _int holds the bits of a uint64_t past kInt64Max
    double _real = 0;
    std::string _string;
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
};

// String-keyed map that iterates in insertion order.
class ValueMap {
  public:
    using Entry = std::pair<std::string, Value>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    ValueMap() = default;
    ValueMap(std::initializer_list<Entry> entries);

    Value& operator[](const std::string& key);      // inserts a null value when absent
    const Value& at(const std::string& key) const;  // Value::Null when absent
    Value* find(const std::string& key);
    const Value* find(const std::string& key) const;
    bool contains(const std::string& key) const { return _index.count(key) != 0; }
    void set(const std::string& key, Value v) { (*this)[key] = std::move(v); }
    bool erase(const std::string& key);
    void clear();

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    bool operator==(const ValueMap& o) const { return _entries == o._entries; }

  private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

}  // namespace vx
