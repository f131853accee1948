#pragma once
// Calls from the game to its host: a static method looked up by class path,
// method name and JNI type signature. A method that cannot be found (or a call
// whose arguments do not fit the signature) is skipped with a log line; a query
// then returns false, 0.0 or "". Nothing is ever thrown.
//
// Backend: JNI while a JavaVM is attached (see JniHost.h), otherwise the
// in-process host (see InProcessHost.h).
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx::host {

// One argument: text, int, bool or float, matching String, I, Z and F.
class Arg {
  public:
    enum class Kind { Text, Int, Bool, Float };

    Arg(std::string v) : _value(std::move(v)) {}
    Arg(std::string_view v) : _value(std::string(v)) {}
    Arg(const char* v) : _value(std::string(v ? v : "")) {}
    Arg(int v) : _value(v) {}
    Arg(bool v) : _value(v) {}
    Arg(float v) : _value(v) {}

    Kind kind() const { return static_cast<Kind>(_value.index()); }
    // The value of the matching kind; a default for any other kind.
    const std::string& text() const;
    int integer() const;
    bool flag() const;
    float real() const;

    // "\"text\"", "3", "true", "1.5": for logs and test messages.
    std::string describe() const;

    bool operator==(const Arg& o) const = default;

  private:
    std::variant<std::string, int, bool, float> _value;
};
using Args = std::vector<Arg>;

// What a method gives back: nothing (void), a bool, a float or text.
using Result = std::variant<std::monostate, bool, float, std::string>;

struct MethodKey {
    std::string classPath;  // "com/example/Bridge"
    std::string method;
    std::string signature;  // "(Ljava/lang/String;I)V"

    auto operator<=>(const MethodKey&) const = default;
    std::string describe() const;  // "com/example/Bridge.method (I)V"
};

// Java types as a JNI signature writes them. Only the ones the host seam can
// pass (String, I, Z, F) or return (V, Z, F, String) are callable.
enum class JavaType { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, String, Object, Array };

struct MethodSignature {
    std::vector<JavaType> params;
    JavaType result = JavaType::Void;
};
// nullopt when the text is not a well-formed method signature.
std::optional<MethodSignature> parseSignature(std::string_view signature);

struct CallResult {
    bool called = false;  // the method was found and invoked
    Result value;         // the method's answer (monostate for void or on failure)
};

// The one call path. `expected` is the result type the caller wants; a
// signature whose return type differs is rejected like a bad argument list.
CallResult callStatic(std::string_view classPath, std::string_view method, std::string_view signature,
                      const Args& args, JavaType expected);

// Typed forms. callStaticVoid reports whether the method was found and called.
bool callStaticVoid(std::string_view classPath, std::string_view method, std::string_view signature,
                    const Args& args = {});
bool callStaticBool(std::string_view classPath, std::string_view method, std::string_view signature,
                    const Args& args = {});
float callStaticFloat(std::string_view classPath, std::string_view method, std::string_view signature,
                      const Args& args = {});
std::string callStaticString(std::string_view classPath, std::string_view method, std::string_view signature,
                             const Args& args = {});

enum class Backend { InProcess, Jni };
Backend activeBackend();

// Tag of the host seam's log lines.
inline constexpr const char* kLogTag = "host";

}  // namespace vx::host
