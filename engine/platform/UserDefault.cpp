/*
 * Settings live in a map from key to a kind and its text, filled from an XML file and written back
 * on request. Setters format a value into text and mark the store dirty; getters copy an entry out
 * under the lock and convert the copy afterwards. parse and serialize share the root and element
 * names, so the two must change together. _mutex guards the map, path and dirty flag, while
 * _flushMutex is held around file work and is taken first.
 */
#include "engine/platform/UserDefault.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace vx {

namespace {

const char* kTag = "settings";
const char* kRoot = "settings";

// With no precision given, to_chars writes the shortest text that from_chars reads back to the
// same value, whatever the locale. 64 characters are ample for the int, float and double passed
// here.
template <class T>
std::string formatNumber(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The whole text must be the number; partial matches are not numbers.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    // from_chars takes no leading space or plus sign, so " 5" fails. "5.5" read as an int stops at
    // the dot with out already set to 5, so callers must not use out after a false result.
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    auto r = std::from_chars(first, last, out);
    return r.ec == std::errc() && r.ptr == last;
}

float narrowToFloat(double d) {
    // Out-of-range double to float conversion is undefined; saturate instead.
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

// The cast drops the fraction, so -2.7 gives -2. Values outside int are clamped first because
// casting them is undefined, and NaN has no nearest int, so it yields the fallback.
int truncateToInt(double d, int fallback) {
    if (std::isnan(d)) return fallback;
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

// Indexed by Kind, so the order must match the enum. These are also the element names in the saved
// file: renaming one makes parse reject files written earlier.
const char* kindName(int kind) {
    static const char* names[] = {"bool", "int", "float", "double", "string"};
    return names[kind];
}

}  // namespace

// Initialisation of a local static runs once even when threads race, so no caller gets the pointer
// before load has finished.
UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = [] {
        auto* store = new UserDefault();  // lives for the process; the host may write at exit
        store->load();
        return store;
    }();
    return instance;
}

void UserDefault::reopen() {
    getInstance()->load();
}

void UserDefault::load() {
    // Waits for a running flush, so the file is not read, nor the path changed, halfway through a
    // write.
    std::lock_guard flushLock(_flushMutex);
    std::lock_guard lock(_mutex);
    _entries.clear();
    _dirty = false;
    auto* files = FileUtils::getInstance();
    std::string folder = files->getWritablePath();
    _path = folder.empty() ? std::string() : folder + kFileName;
    if (_path.empty()) {
        logTag(kTag, "no writable folder: settings will not be saved");
        return;
    }
    std::string data;
    // A file that cannot be read or is empty counts as a fresh start, with no log line and no
    // move.
    if (!files->readFile(_path, data) || data.empty()) return;
    if (!parse(data)) {
        logTag(kTag, "%s is unreadable; starting with empty settings", _path.c_str());
        files->moveAside(_path);
    }
}

// Fills a separate map and installs it only at the end, so one bad element rejects the whole file
// and leaves _entries as it was. The caller holds _mutex.
bool UserDefault::parse(const std::string& data) {
    pugi::xml_document doc;
    // No end-of-line or attribute whitespace conversion: values come back byte for byte.
    auto result = doc.load_buffer(data.data(), data.size(),
                                  pugi::parse_escapes | pugi::parse_cdata | pugi::parse_ws_pcdata_single,
                                  pugi::encoding_utf8);
    if (!result) return false;
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != kRoot) return false;

    std::map<std::string, Entry> entries;
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        int kind = 0;
        while (kind <= static_cast<int>(Kind::STRING) && std::string_view(node.name()) != kindName(kind))
            ++kind;
        if (kind > static_cast<int>(Kind::STRING)) return false;
        pugi::xml_attribute key = node.attribute("key");
        if (!key) return false;
        std::string text;
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                text += child.value();
            else if (child.type() == pugi::node_element)
                return false;
        }
        // The parsed number is thrown away: it only proves that the text is valid for its kind,
        // and the text is what gets stored. An int element holding 3000000000 therefore rejects
        // the file.
        bool valid = true;
        switch (static_cast<Kind>(kind)) {
            case Kind::BOOL:
                valid = text == "true" || text == "false";
                break;
            case Kind::INT: {
                int v;
                valid = parseNumber(text, v);
                break;
            }
            case Kind::FLOAT: {
                float v;
                valid = parseNumber(text, v);
                break;
            }
            case Kind::DOUBLE: {
                double v;
                valid = parseNumber(text, v);
                break;
            }
            case Kind::STRING:
                break;
        }
        if (!valid) return false;
        // A key that occurs twice keeps its last value.
        entries[key.value()] = Entry{static_cast<Kind>(kind), std::move(text)};
    }
    _entries = std::move(entries);
    return true;
}

// Needs _mutex held by the caller. The map is ordered, so elements come out sorted by key.
std::string UserDefault::serialize() const {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto root = doc.append_child(kRoot);
    for (const auto& [key, entry] : _entries) {
        auto node = root.append_child(kindName(static_cast<int>(entry.kind)));
        node.append_attribute("key") = key.c_str();
        node.text().set(entry.text.c_str());
    }
    std::ostringstream out;
    doc.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool UserDefault::flush() {
    // Flushes run one at a time so an older snapshot never lands after a newer one.
    std::lock_guard flushLock(_flushMutex);
    std::string data, path;
    {
        std::lock_guard lock(_mutex);
        if (_path.empty()) {
            logTag(kTag, "no writable folder: settings not saved");
            return false;
        }
        if (!_dirty) return true;
        data = serialize();
        path = _path;
        // Cleared under the same lock as the snapshot: a set during the unlocked write below marks
        // the store dirty again, and the next flush picks it up.
        _dirty = false;
    }
    if (FileUtils::getInstance()->writeStringToFile(data, path)) return true;
    std::lock_guard lock(_mutex);
    _dirty = true;
    return false;
}

std::string UserDefault::getFilePath() const {
    std::lock_guard lock(_mutex);
    return _path;
}

void UserDefault::set(const std::string& key, Kind kind, std::string text) {
    std::lock_guard lock(_mutex);
    Entry& e = _entries[key];
    e.kind = kind;
    e.text = std::move(text);
    _dirty = true;
}

// Copies the entry, since another thread could change or erase it once the lock is released. out
// is untouched when the key is absent.
bool UserDefault::lookup(const std::string& key, Entry& out) const {
    std::lock_guard lock(_mutex);
    auto it = _entries.find(key);
    if (it == _entries.end()) return false;
    out = it->second;
    return true;
}

bool UserDefault::hasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _entries.count(key) != 0;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    if (_entries.erase(key)) _dirty = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, Kind::BOOL, value ? "true" : "false");
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, Kind::INT, formatNumber(value));
}
// Formatted as a float, 0.1f is stored as 0.1; widened to double first it would become
// 0.10000000149011612.
void UserDefault::setFloatForKey(const std::string& key, float value) {
    set(key, Kind::FLOAT, formatNumber(value));
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    set(key, Kind::DOUBLE, formatNumber(value));
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Kind::STRING, value);
}

// Reading a key as another type than it was written converts the way the
// game's loose call sites expect: numbers and "true"/"false" texts cross over,
// anything else gives the default.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    Entry e;
    if (!lookup(key, e)) return defaultValue;
    if (e.kind == Kind::BOOL || e.kind == Kind::STRING) {
        if (e.text == "true") return true;
        if (e.text == "false") return false;
    }
    // A non-zero number counts as true, so "0.5" is true and "0" false, while a string such as
    // "yes" gives the default.
    double d;
    if (parseNumber(e.text, d)) return d != 0;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    Entry e;
    if (!lookup(key, e)) return defaultValue;
    if (e.kind == Kind::BOOL) return e.text == "true" ? 1 : 0;
    int i;
    if (parseNumber(e.text, i)) return i;
    // Reached by fractions and by whole numbers too big for int: "2.9" gives 2 and "3000000000"
    // gives 2147483647.
    double d;
    if (parseNumber(e.text, d)) return truncateToInt(d, defaultValue);
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    Entry e;
    if (!lookup(key, e)) return defaultValue;
    if (e.kind == Kind::BOOL) return e.text == "true" ? 1.0f : 0.0f;
    // Parsed as a float directly, so a stored float comes back bit for bit.
    float f;
    if (parseNumber(e.text, f)) return f;
    // Covers doubles outside float's range, which the float parse refuses: 1e300 comes back as
    // infinity.
    double d;
    if (parseNumber(e.text, d)) return narrowToFloat(d);
    return defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    Entry e;
    if (!lookup(key, e)) return defaultValue;
    if (e.kind == Kind::BOOL) return e.text == "true" ? 1.0 : 0.0;
    double d;
    if (parseNumber(e.text, d)) return d;
    return defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    Entry e;
    if (!lookup(key, e)) return defaultValue;
    // The stored text serves for each kind, so an int 5 reads as "5" and a bool as "true" or
    // "false".
    return e.text;
}

}  // namespace vx
