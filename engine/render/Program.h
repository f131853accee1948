#pragma once
// Shader programs (GLSL ES 1.00), the per-node program state that carries
// uniform values, and the program cache.
//
// Names every program shares with the renderer:
//   attributes  a_position (vec2 or vec4), a_color (vec4, premultiplied), a_texCoord (vec2)
//   varyings    v_fragmentColor (vec4), v_texCoord (vec2)
//   uniforms    u_mvp (mat4, projection of the current target), u_texture (sampler2D, unit 0)
// Sources start with "#version 100" and a precision line.
//
// Vertices reach the GPU already transformed into the current target's space
// (the renderer transforms them on the CPU so that sprites batch). A program
// whose vertex stage uses u_mvp gets those positions and the projection; a
// program without u_mvp (the pre-transformed stage below) gets positions in
// clip space instead, projected by the renderer.
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/base/Ref.h"
#include "engine/render/GL.h"

namespace vx {

namespace shaders {
// Standard stages: vertex colour times texel.
extern const char* const kPositionTextureColorVert;
extern const char* const kPositionTextureColorFrag;
// Vertex stage without the projection: positions arrive in clip space. Pair
// custom fragment stages with it; it passes v_texCoord and v_fragmentColor.
extern const char* const kPositionTextureColorPretransformedVert;
}  // namespace shaders

class Program : public Ref {
  public:
    enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

    // Compiles and links at once when a GL context exists (null on a compile
    // or link error, which is logged), otherwise at first use.
    static Program* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);

    // The GL program, built on first need; 0 without a context or after a failed build.
    GLuint getName();
    // -1 when the program has no such active uniform.
    GLint getUniformLocation(const std::string& name);
    // False when the vertex stage applies no u_mvp: positions must come in clip space.
    bool usesProjection();

    // Uploads into this program, which must be in use (as inside a uniform
    // callback); a location of -1 is ignored.
    void setUniformFloat(GLint location, float value);
    void setUniformInt(GLint location, int value);
    void setUniformVec2(GLint location, float x, float y);
    void setUniformVec4(GLint location, float x, float y, float z, float w);
    void setUniformMat3(GLint location, const float m[9]);  // transpose = GL_FALSE
    void setUniformMat4(GLint location, const float m[16]);

    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }

    ~Program() override;

  private:
    Program() = default;
    bool build();

    std::string _vertexSource, _fragmentSource;
    GLuint _name = 0;
    unsigned _generation = 0;
    bool _failed = false;
    GLint _mvpLocation = -1;
    GLint _textureLocation = -1;
    std::unordered_map<std::string, GLint> _uniforms;
};

// A program plus the uniform values one node draws with. Values are uploaded
// each time a draw uses this state; callbacks run then too (in name order,
// after the stored values), so they can read the node's current state.
class ProgramState : public Ref {
  public:
    static ProgramState* create(Program* program);

    Program* getProgram() const { return _program.get(); }

    void setUniformFloat(const std::string& name, float value);
    void setUniformInt(const std::string& name, int value);
    void setUniformVec2(const std::string& name, float x, float y);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    // Nine floats uploaded as given with transpose = GL_FALSE (ES 2.0 allows no
    // other): the shader reads them column by column.
    void setUniformMat3(const std::string& name, const float m[9]);
    void setUniformMat4(const std::string& name, const float m[16]);
    // Runs at draw time with the program in use and the uniform's location
    // (-1 when the program lacks it: the callback may ignore that).
    using UniformCallback = std::function<void(Program* program, GLint location)>;
    void setUniformCallback(const std::string& name, UniformCallback callback);
    void removeUniform(const std::string& name);

    // Uploads everything into the program, which must be in use.
    void apply();

  private:
    ProgramState() = default;
    struct Mat3 {
        float m[9];
    };
    struct Mat4 {
        float m[16];
    };
    struct Vec2v {
        float v[2];
    };
    struct Vec4v {
        float v[4];
    };
    using Value = std::variant<float, int, Vec2v, Vec4v, Mat3, Mat4>;

    RefPtr<Program> _program;
    std::map<std::string, Value> _values;
    std::map<std::string, UniformCallback> _callbacks;
};

// Programs by name, built once and shared ("hue_program").
class ProgramCache {
  public:
    static ProgramCache* getInstance();

    static constexpr const char* kPositionTextureColor = "position_texture_color";
    static constexpr const char* kPositionTextureColorPretransformed =
        "position_texture_color_pretransformed";

    // Null when absent. The two standard names are made on first request.
    Program* getProgram(const std::string& name);
    // Keeps (retains) the program under the name, replacing an earlier one.
    void addProgram(Program* program, const std::string& name);
    void removeProgram(const std::string& name);
    // Drops every program (a new GL context needs new ones).
    void removeAll();

  private:
    std::unordered_map<std::string, RefPtr<Program>> _programs;
};

}  // namespace vx
