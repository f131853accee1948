#include "engine/platform/PropertyList.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"

namespace vx {

namespace {

const char* kTag = "plist";

// Deeper nesting than any real list is treated as malformed, so that hostile
// input cannot exhaust the stack of the reader or of Value's destructor.
constexpr int kMaxDepth = 256;

// EMPTY is kept apart from MALFORMED so that a blank file is neither logged as broken nor moved
// aside.
enum class Outcome { OK, EMPTY, MALFORMED };

// What a read mended rather than threw away; logged once per file.
struct Repairs {
    std::size_t badText = 0;     // invalid UTF-8 or characters XML cannot hold, now U+FFFD
    std::size_t badNumbers = 0;  // numbers that do not read as their type, kept as strings

    void log(const std::string& what) const {
        if (badText)
            logTag(kTag, "%s: %zu invalid UTF-8 sequence(s) or character(s) replaced with U+FFFD",
                   what.c_str(), badText);
        if (badNumbers)
            logTag(kTag, "%s: %zu value(s) that are not numbers of their kind kept as strings", what.c_str(),
                   badNumbers);
    }
};

bool isBlank(std::string_view s) {
    // An empty string counts as blank, since nothing is found in it.
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string_view trimmed(std::string_view s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Text of a leaf element, made fit to be written back as XML; false when it
// holds elements.
bool leafText(pugi::xml_node node, std::string& out, Repairs& repairs) {
    out.clear();
    // Pieces are joined in order, so plain text "a" followed by a CDATA section holding "<b>"
    // gives "a<b>".
    for (pugi::xml_node child : node.children()) {
        switch (child.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata:
                out += child.value();
                break;
            case pugi::node_element:
                return false;
            default:
                break;
        }
    }
    repairs.badText += makeXmlText(out);
    return true;
}

bool parseReal(std::string_view text, double& out) {
    text = trimmed(text);
    // from_chars does not accept a leading '+', so it is dropped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must fill the whole text: "1.5x" stops at the 'x' and is refused.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Decimal or "0x" hexadecimal, with an optional sign, from -2^63 to 2^64 - 1.
bool parseInteger(std::string_view text, Value& out) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The prefix needs a digit after it. "-0x10" loses its sign above, then its prefix, and
    // becomes -16; a bare "0x" stays decimal and fails at the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars takes no sign of its own here; a second one is not a number.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    uint64_t magnitude = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Refuses trailing characters as well as overflow, such as 18446744073709551616, which is
    // 2^64.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    if (!negative) {
        out = Value(magnitude);
        return true;
    }
    constexpr uint64_t kMinMagnitude = uint64_t{1} << 63;
    if (magnitude > kMinMagnitude) return false;
    // The magnitude 2^63 has no positive int64_t form to negate, so -9223372036854775808 is set
    // directly; one further down was refused above.
    out = Value(magnitude == kMinMagnitude ? INT64_MIN : -static_cast<int64_t>(magnitude));
    return true;
}

// Containers may hold layout whitespace between their elements and nothing else.
bool onlyBlankText(pugi::xml_node child) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) return isBlank(child.value());
    return true;
}

// Declared ahead because containers and values read each other in turn.
bool readValue(pugi::xml_node node, Value& out, int depth, Repairs& repairs);

// Elements must alternate between a key and its value, and haveKey tells which is due. Two keys in
// a row fail, because the second is then read as a value and readValue knows no "key" element.
bool readDict(pugi::xml_node node, ValueMap& out, int depth, Repairs& repairs) {
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            if (!onlyBlankText(child)) return false;
            continue;
        }
        if (!haveKey) {
            if (std::string_view(child.name()) != "key" || !leafText(child, key, repairs)) return false;
            haveKey = true;
            continue;
        }
        Value v;
        if (!readValue(child, v, depth + 1, repairs)) return false;
        // When a key occurs twice, the later value replaces the earlier one.
        out[key] = std::move(v);
        haveKey = false;
    }
    // A last key without a value makes the dictionary malformed.
    return !haveKey;
}

bool readArray(pugi::xml_node node, ValueVector& out, int depth, Repairs& repairs) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            if (!onlyBlankText(child)) return false;
            continue;
        }
        Value v;
        // One bad element fails the array, and through the callers the whole document.
        if (!readValue(child, v, depth + 1, repairs)) return false;
        out.push_back(std::move(v));
    }
    return true;
}

bool readValue(pugi::xml_node node, Value& out, int depth, Repairs& repairs) {
    // The root has depth 0, so depths 0 to 256 are read and an element at 257 fails the document.
    if (depth > kMaxDepth) return false;
    std::string_view name = node.name();
    if (name == "dict") {
        ValueMap map;
        if (!readDict(node, map, depth, repairs)) return false;
        out = Value(std::move(map));
        return true;
    }
    if (name == "array") {
        ValueVector vector;
        if (!readArray(node, vector, depth, repairs)) return false;
        out = Value(std::move(vector));
        return true;
    }
    if (name == "true" || name == "false") {
        // Accepts <true/> and a tag pair with blanks between; other text or a child element is an
        // error.
        if (node.first_child() &&
            (node.first_child().type() == pugi::node_element || !isBlank(node.child_value())))
            return false;
        out = Value(name == "true");
        return true;
    }
    std::string text;
    // From here on the element must be a leaf; a nested element makes the list malformed.
    if (!leafText(node, text, repairs)) return false;
    if (name == "string" || name == "date" || name == "data") {
        // The game needs neither dates nor data; keeping their text loses nothing it reads.
        out = Value(std::move(text));
        return true;
    }
    // A number that does not read keeps its text, so one odd entry never
    // costs the rest of the file and writing the list back loses nothing.
    if (name == "integer") {
        // A failed parse leaves out and text untouched, so the text can still be moved in:
        // <integer>1.5</integer> becomes the string "1.5" and counts as one bad number.
        if (!parseInteger(text, out)) {
            ++repairs.badNumbers;
            out = Value(std::move(text));
        }
        return true;
    }
    if (name == "real") {
        double d;
        if (parseReal(text, d)) {
            out = Value(d);
        } else {
            ++repairs.badNumbers;
            out = Value(std::move(text));
        }
        return true;
    }
    // An element name not handled above makes the document malformed.
    return false;
}

Outcome parse(std::string_view text, Value& out, Repairs& repairs) {
    if (isBlank(text)) return Outcome::EMPTY;
    pugi::xml_document doc;
    // No end-of-line conversion, and blank text kept when it is an element's
    // only content: strings come back byte for byte.
    auto result = doc.load_buffer(text.data(), text.size(),
                                  pugi::parse_escapes | pugi::parse_cdata | pugi::parse_ws_pcdata_single);
    if (!result) return Outcome::MALFORMED;
    pugi::xml_node root = doc.document_element();
    if (!root) return Outcome::MALFORMED;
    // The plist wrapper is optional: a bare dict or array as the root is read directly.
    if (std::string_view(root.name()) == "plist") {
        pugi::xml_node content;
        for (pugi::xml_node child : root.children()) {
            if (child.type() == pugi::node_element) {
                // The wrapper may hold one value; a second element is an error, and none at all
                // counts as empty.
                if (content) return Outcome::MALFORMED;
                content = child;
            } else if (!onlyBlankText(child)) {
                return Outcome::MALFORMED;
            }
        }
        if (!content) return Outcome::EMPTY;
        root = content;
    }
    return readValue(root, out, 0, repairs) ? Outcome::OK : Outcome::MALFORMED;
}

// Missing, blank, malformed and wrong-kind files all yield a null Value, so callers cannot tell
// them apart; apart from a blank one, each leaves a line in the log.
Value readFile(const std::string& filename, Value::Type wanted) {
    auto* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(filename);
    std::string data;
    if (path.empty() || !files->readFile(path, data)) {
        logTag(kTag, "%s not found", filename.c_str());
        return {};
    }
    Value v;
    Repairs repairs;
    switch (parse(data, v, repairs)) {
        case Outcome::EMPTY:
            return {};
        case Outcome::MALFORMED:
            logTag(kTag, "%s is malformed; read as empty", path.c_str());
            // A broken file in the writable folder is renamed to "<path>.bad", so the next save
            // does not overwrite it. A file elsewhere stays where it is.
            if (files->isInWritablePath(path)) files->moveAside(path);
            return {};
        case Outcome::OK:
            repairs.log(path);
            break;
    }
    // A list that parses but has the wrong root kind is logged and left in place, as the file
    // itself is sound XML.
    if (v.getType() != wanted) {
        logTag(kTag, "%s does not hold a %s", path.c_str(),
               wanted == Value::Type::MAP ? "dictionary" : "array");
        return {};
    }
    return v;
}

std::string formatInteger(const Value& v) {
    char buf[32];
    // parseInteger takes values up to 18446744073709551615, which int64_t cannot hold, hence the
    // unsigned branch. The longest result has 20 characters, so the buffer cannot run out.
    auto r = v.isLargeUnsigned() ? std::to_chars(buf, buf + sizeof buf, v.asUint64())
                                 : std::to_chars(buf, buf + sizeof buf, v.asInt64());
    return std::string(buf, r.ptr);
}

// The writer only ever writes well-formed XML, whatever the game put in.
std::string xmlText(std::string text) {
    // Edits the by-value copy, which leaves the game's own string as it was.
    makeXmlText(text);
    return text;
}

// Shortest text that reads back to the same double.
std::string formatReal(double v) {
    char buf[64];
    // 0.1 is written as "0.1" and 1.0 as "1"; the latter still reads back as a real because the
    // element name carries the type.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void writeValue(pugi::xml_node parent, const Value& v);

void writeMap(pugi::xml_node parent, const ValueMap& map) {
    auto dict = parent.append_child("dict");
    for (const auto& [key, value] : map) {
        // The key is skipped together with its null value; a key standing alone would make
        // readDict reject the whole list.
        if (value.isNull()) continue;
        dict.append_child("key").text().set(xmlText(key).c_str());
        writeValue(dict, value);
    }
}

void writeVector(pugi::xml_node parent, const ValueVector& vector) {
    auto array = parent.append_child("array");
    // Nulls are left out, so later elements move up: 1, null, 3 reads back as two elements.
    for (const auto& value : vector)
        if (!value.isNull()) writeValue(array, value);
}

void writeValue(pugi::xml_node parent, const Value& v) {
    switch (v.getType()) {
        case Value::Type::NONE:
            break;
        case Value::Type::BOOLEAN:
            parent.append_child(v.asBool() ? "true" : "false");
            break;
        case Value::Type::INTEGER:
            parent.append_child("integer").text().set(formatInteger(v).c_str());
            break;
        case Value::Type::REAL:
            parent.append_child("real").text().set(formatReal(v.asDouble()).c_str());
            break;
        case Value::Type::STRING:
            // Text that came from a date, data or unreadable number element is a string by now and
            // is written as one.
            parent.append_child("string").text().set(xmlText(v.asString()).c_str());
            break;
        case Value::Type::VECTOR:
            writeVector(parent, v.asValueVector());
            break;
        case Value::Type::MAP:
            writeMap(parent, v.asValueMap());
            break;
    }
}

std::string toDocument(const Value& content) {
    pugi::xml_document doc;
    // Nodes are saved in the order they are appended, and XML wants the declaration first and the
    // doctype ahead of the root element.
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    auto plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeValue(plist, content);
    std::ostringstream out;
    // The tabs and line breaks fall between elements, where the reader passes over blank text, so
    // the layout does not change the content.
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace

ValueMap valueMapFromFile(const std::string& filename) {
    // The map is moved out of a temporary that nobody else holds.
    return std::move(readFile(filename, Value::Type::MAP).asValueMap());
}

ValueVector valueVectorFromFile(const std::string& filename) {
    return std::move(readFile(filename, Value::Type::VECTOR).asValueVector());
}

ValueMap valueMapFromString(std::string_view text) {
    Value v;
    Repairs repairs;
    if (parse(text, v, repairs) == Outcome::MALFORMED)
        logTag(kTag, "malformed property list text; read as empty");
    else
        repairs.log("property list text");
    // After a malformed parse v is still null, because readValue assigns its result just before it
    // succeeds, so this test covers that case too. A wrong root kind is not logged here, unlike in
    // readFile.
    if (v.getType() != Value::Type::MAP) return {};
    return std::move(v.asValueMap());
}

ValueVector valueVectorFromString(std::string_view text) {
    Value v;
    Repairs repairs;
    if (parse(text, v, repairs) == Outcome::MALFORMED)
        logTag(kTag, "malformed property list text; read as empty");
    else
        repairs.log("property list text");
    // Blank, malformed and wrong-kind text all end here with an empty vector.
    if (v.getType() != Value::Type::VECTOR) return {};
    return std::move(v.asValueVector());
}

std::string valueMapToString(const ValueMap& map) {
    // valueMapFromString reads the result back, without the entries that held null.
    return toDocument(Value(map));
}
std::string valueVectorToString(const ValueVector& vector) {
    return toDocument(Value(vector));
}

bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) {
    // The text is complete before the file is touched, and the write goes through a temporary, so
    // a save that fails before the rename keeps the earlier list.
    return FileUtils::getInstance()->writeStringToFile(valueMapToString(map), fullPath);
}

bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) {
    // False as well when fullPath is relative or ends in '/', which the write refuses.
    return FileUtils::getInstance()->writeStringToFile(valueVectorToString(vector), fullPath);
}

}  // namespace vx
