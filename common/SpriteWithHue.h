#pragma once
// A sprite whose colours are turned about the grey axis by a hue angle.
//
// All hue sprites share one program, "hue_program", from the program cache:
// the pre-transformed vertex stage and a fragment stage that outputs
// (u_hue x texel.rgb, texel.a x u_alpha); the vertex colour (tint) is not
// used. Each sprite keeps its own program state and colour matrix: the hue
// matrix of its angle times displayed opacity / 255, uploaded at draw time
// without transposition, so the shader reads it column by column. Opacity
// therefore scales colour (through the matrix) and alpha (through u_alpha),
// which keeps the output premultiplied like every other sprite.
#include <array>
#include <string>

#include "engine/scene/Sprite.h"

// 3 x 3 matrices, row by row.
using HueMatrix = std::array<float, 9>;

void xRotateMat(float m[9], float rs, float rc);
void yRotateMat(float m[9], float rs, float rc);
void zRotateMat(float m[9], float rs, float rc);
// c = b x a; reads both inputs before writing, so c may be a or b.
void matrixMult(const float a[9], const float b[9], float c[9]);
// The rotation by `angle` radians about the grey axis (greys stay unchanged).
void hueMatrix(float m[9], float angle);
void premultiplyAlpha(float m[9], float alpha);

// The fragment stage of "hue_program".
const char* colorRotationShaderBody();

class SpriteWithHue : public vx::Sprite {
  public:
    static constexpr const char* kProgramName = "hue_program";

    // Null when the picture (or frame) cannot be had.
    static SpriteWithHue* create(const std::string& file);
    static SpriteWithHue* create(const std::string& file, const vx::Rect& rect);
    static SpriteWithHue* createWithTexture(vx::Texture2D* texture);
    static SpriteWithHue* createWithTexture(vx::Texture2D* texture, const vx::Rect& rect, bool rotated);
    static SpriteWithHue* createWithSpriteFrame(vx::SpriteFrame* frame);
    static SpriteWithHue* createWithSpriteFrameName(const std::string& name);

    // Every creation path of the sprite ends here (file, texture, rectangle
    // and frame forms alike); on success the hue becomes 0 and the shader is
    // attached.
    using Sprite::initWithTexture;
    bool initWithTexture(vx::Texture2D* texture, const vx::Rect& rect, bool rotated) override;

    // Radians.
    void setHue(float hue);
    float getHue() const { return _hue; }
    // Displayed opacity / 255.
    float getAlpha() const;
    const HueMatrix& getColorMatrix() const { return _matrix; }

    const char* shaderBody() const { return colorRotationShaderBody(); }
    void setupDefaultSettings();
    // Recomputes the matrix and hands it to the program state.
    void updateColorMatrix();
    // Sets u_alpha only.
    void updateAlpha();
    void hueUniformCallback(vx::Program* program, GLint location) const;

    // The sprite's own colour update, then the matrix and u_alpha.
    void updateColor() override;

  protected:
    SpriteWithHue() = default;
    ~SpriteWithHue() override;
    void initShader();

  private:
    float _hue = 0;
    HueMatrix _matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
};
