/*
 * Calls static Java methods named by class path, method and JNI signature, going through JNI when
 * a Java VM is attached and to the in-process host otherwise. callStatic first parses the
 * signature and compares it with the arguments and the expected result, so a mismatched call is
 * logged and never dispatched. Whatever the outcome, the returned value holds the alternative that
 * belongs to the expected type, and the typed wrappers rely on this when they unpack it.
 */
#include "engine/platform/host/Host.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/host/InProcessHost.h"
#if VX_HAVE_JNI
#include "engine/platform/host/JniHost.h"
#endif

namespace vx::host {

// Asking for the wrong kind gives a neutral value instead of throwing, as in the getters below.
// The empty string is static because a reference to it is returned.
const std::string& Arg::text() const {
    static const std::string empty;
    const auto* v = std::get_if<std::string>(&_value);
    return v ? *v : empty;
}
int Arg::integer() const {
    const auto* v = std::get_if<int>(&_value);
    return v ? *v : 0;
}
bool Arg::flag() const {
    const auto* v = std::get_if<bool>(&_value);
    return v ? *v : false;
}
float Arg::real() const {
    const auto* v = std::get_if<float>(&_value);
    return v ? *v : 0.0f;
}

std::string Arg::describe() const {
    switch (kind()) {
        case Kind::Text:
            return "\"" + text() + "\"";
        case Kind::Int:
            return std::to_string(integer());
        case Kind::Bool:
            return flag() ? "true" : "false";
        case Kind::Float: {
            char buf[32];
            // %g keeps six significant digits, so 16777216 shows as 1.67772e+07, which is enough
            // for the log lines built here.
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(real()));
            return buf;
        }
    }
    return {};
}

std::string MethodKey::describe() const {
    return classPath + "." + method + " " + signature;
}

namespace {

// One field type at `pos`; advances past it.
std::optional<JavaType> parseType(std::string_view s, size_t& pos, bool allowVoid) {
    if (pos >= s.size()) return std::nullopt;
    const char c = s[pos++];
    switch (c) {
        case 'V':
            return allowVoid ? std::optional(JavaType::Void) : std::nullopt;
        case 'Z':
            return JavaType::Boolean;
        case 'B':
            return JavaType::Byte;
        case 'C':
            return JavaType::Char;
        case 'S':
            return JavaType::Short;
        case 'I':
            return JavaType::Int;
        case 'J':
            return JavaType::Long;
        case 'F':
            return JavaType::Float;
        case 'D':
            return JavaType::Double;
        case 'L': {
            // For "Ljava/lang/String;" pos is just past the L, name becomes the 16 characters
            // before the semicolon, and pos ends beyond it. An empty name, "L;", is malformed.
            const size_t end = s.find(';', pos);
            if (end == std::string_view::npos || end == pos) return std::nullopt;
            const std::string_view name = s.substr(pos, end - pos);
            pos = end + 1;
            return name == "java/lang/String" ? JavaType::String : JavaType::Object;
        }
        case '[': {
            // Brackets are counted in a loop, so the recursion goes one level deep however many
            // there are. "[[I" counts 2, then reads I; the element type is checked and dropped,
            // and "[V" fails because void is not allowed there.
            size_t depth = 1;
            while (pos < s.size() && s[pos] == '[') ++pos, ++depth;
            // JVM limit on array dimensions.
            if (depth > 255 || !parseType(s, pos, false)) return std::nullopt;
            return JavaType::Array;
        }
        default:
            return std::nullopt;
    }
}

// No conversion is made between kinds: an int does not fit a float parameter. Long, object and
// array parameters parse correctly, but no argument can fill them.
bool fitsParam(const Arg& a, JavaType t) {
    switch (t) {
        case JavaType::String:
            return a.kind() == Arg::Kind::Text;
        case JavaType::Int:
            return a.kind() == Arg::Kind::Int;
        case JavaType::Boolean:
            return a.kind() == Arg::Kind::Bool;
        case JavaType::Float:
            return a.kind() == Arg::Kind::Float;
        default:
            return false;
    }
}

// Must agree with holds below: the default for a type has to pass holds for that type, or std::get
// in the wrappers would throw.
Result defaultFor(JavaType t) {
    switch (t) {
        case JavaType::Boolean:
            return false;
        case JavaType::Float:
            return 0.0f;
        case JavaType::String:
            return std::string();
        default:
            return std::monostate();
    }
}

bool holds(const Result& r, JavaType t) {
    switch (t) {
        case JavaType::Boolean:
            return std::holds_alternative<bool>(r);
        case JavaType::Float:
            return std::holds_alternative<float>(r);
        case JavaType::String:
            return std::holds_alternative<std::string>(r);
        default:
            return std::holds_alternative<std::monostate>(r);
    }
}

std::string describeArgs(const Args& args) {
    std::string s;
    for (const auto& a : args) {
        if (!s.empty()) s += ", ";
        s += a.describe();
    }
    return s;
}

// Why a call cannot be made as written, or empty when it can.
std::string checkCall(std::string_view signature, const Args& args, JavaType expected) {
    const auto sig = parseSignature(signature);
    if (!sig) return "malformed signature";
    // Int is not among the accepted results, so "()I" is refused even when the caller expects Int.
    if (expected != JavaType::Void && expected != JavaType::Boolean && expected != JavaType::Float &&
        expected != JavaType::String)
        return "unsupported result type";
    if (sig->result != expected) return "return type does not match the call";
    // Comes before the loop, which indexes both lists with the same i. Two ints against "(IZ)V"
    // pass this test and then fail at argument 2.
    if (sig->params.size() != args.size()) return "argument count does not match";
    for (size_t i = 0; i < args.size(); ++i) {
        if (!fitsParam(args[i], sig->params[i]))
            return "argument " + std::to_string(i + 1) + " does not match";
    }
    return {};
}

}  // namespace

// "(IZ)V" is read from position 1, collects Int and Boolean up to the closing bracket, then takes
// V as the result and ends at position 5, the full length.
std::optional<MethodSignature> parseSignature(std::string_view s) {
    if (s.empty() || s[0] != '(') return std::nullopt;
    MethodSignature sig;
    size_t pos = 1;
    while (pos < s.size() && s[pos] != ')') {
        const auto t = parseType(s, pos, false);
        if (!t) return std::nullopt;
        sig.params.push_back(*t);
    }
    if (pos >= s.size()) return std::nullopt;
    ++pos;
    const auto r = parseType(s, pos, true);
    // Leftover text after the result type, as in "()VI", makes the signature malformed.
    if (!r || pos != s.size()) return std::nullopt;
    sig.result = *r;
    return sig;
}

CallResult callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                      const Args& args, JavaType expected) {
    MethodKey key{std::string(classPath), std::string(method), std::string(signature)};
    CallResult out;
    // Set before any early return, so a skipped or unanswered call still carries a value of the
    // expected type.
    out.value = defaultFor(expected);
    const std::string problem = checkCall(signature, args, expected);
    if (!problem.empty()) {
        logTag(kLogTag, "call to %s (%s) skipped: %s", key.describe().c_str(), describeArgs(args).c_str(),
               problem.c_str());
        return out;
    }

#if VX_HAVE_JNI
    if (activeBackend() == Backend::Jni) {
        out = jni::callStatic(key, args, expected);
        if (!holds(out.value, expected)) out.value = defaultFor(expected);
        return out;
    }
#endif
    std::optional<Result> answer = InProcessHost::instance().call(key, args);
    if (!answer) {
        logTag(kLogTag, "static method %s not found", key.describe().c_str());
        return out;
    }
    // Stays true even if the answer has the wrong type. An empty answer where a value was expected
    // leaves the default in place without a log line.
    out.called = true;
    if (holds(*answer, expected)) {
        out.value = std::move(*answer);
    } else if (!std::holds_alternative<std::monostate>(*answer)) {
        // A handler answering with the wrong type is a setup fault; the caller still gets its default.
        logTag(kLogTag, "handler of %s answered with the wrong type", key.describe().c_str());
    }
    return out;
}

bool callStaticVoid(std::string_view classPath, std::string_view method, std::string_view signature,
                    const Args& args) {
    return callStatic(classPath, method, signature, args, JavaType::Void).called;
}

// False can mean that the method answered false or that the call was not made; the called flag
// from callStatic tells them apart.
bool callStaticBool(std::string_view classPath, std::string_view method, std::string_view signature,
                    const Args& args) {
    return std::get<bool>(callStatic(classPath, method, signature, args, JavaType::Boolean).value);
}

float callStaticFloat(std::string_view classPath, std::string_view method, std::string_view signature,
                      const Args& args) {
    return std::get<float>(callStatic(classPath, method, signature, args, JavaType::Float).value);
}

std::string callStaticString(std::string_view classPath, std::string_view method, std::string_view signature,
                             const Args& args) {
    return std::get<std::string>(callStatic(classPath, method, signature, args, JavaType::String).value);
}

// callStatic asks this anew for each call that passes its checks, so the choice of backend is not
// cached here.
Backend activeBackend() {
#if VX_HAVE_JNI
    if (attachedJavaVM()) return Backend::Jni;
#endif
    return Backend::InProcess;
}

}  // namespace vx::host
