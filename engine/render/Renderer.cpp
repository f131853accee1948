#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace vx {

namespace {
constexpr std::size_t kMaxBatchVertices = 65535;  // 16-bit indices
}

Renderer& Renderer::getInstance() {
    // Never destroyed: its GL objects must not be freed in a static destructor.
    static Renderer* renderer = new Renderer();
    return *renderer;
}

void Renderer::Batch::clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
    customs.clear();
    keepAlive.clear();
}

void Renderer::setDesignSize(const Size& size) {
    if (size.width > 0 && size.height > 0) _designSize = size;
    _projectionDirty = true;
}

void Renderer::setViewport(int x, int y, int width, int height) {
    _viewport[0] = x;
    _viewport[1] = y;
    _viewport[2] = width;
    _viewport[3] = height;
}

Size Renderer::getCurrentTargetSize() const {
    return _recordTargets.empty() ? _designSize : _recordTargets.back();
}

Program* Renderer::standardProgram() {
    return ProgramCache::getInstance()->getProgram(ProgramCache::kPositionTextureColor);
}

// --- recording ---------------------------------------------------------------

void Renderer::beginFrame(const Color4F& clearColor, bool fillScreen) {
    if (!_recordTargets.empty()) {
        logTag("render", "%zu render-target pass(es) never ended", _recordTargets.size());
        _recordTargets.clear();
        _recordPictures.clear();
    }
    _recordMaskAll = true;
    Command c;
    c.op = Op::Frame;
    c.hasClear = true;
    c.fillScreen = fillScreen;
    c.color = clearColor;
    _recording.commands.push_back(c);
}

Renderer::Command* Renderer::drawCommandFor(Texture2D* texture, Program* program, ProgramState* state,
                                            const BlendFunc& blend, std::size_t vertexCount) {
    auto& cmds = _recording.commands;
    if (!cmds.empty()) {
        Command& last = cmds.back();
        if (last.op == Op::Draw && last.texture == texture && last.program == program &&
            last.state == state && last.blend == blend && last.vertexCount + vertexCount <= kMaxBatchVertices)
            return &last;
    }
    Command c;
    c.op = Op::Draw;
    c.texture = texture;
    c.program = program;
    c.state = state;
    c.blend = blend;
    // Cleared again as soon as a vertex below full alpha joins the batch.
    c.opaque = !state && texture->isOpaque() &&
               (blend == BlendFunc::ALPHA_PREMULTIPLIED || blend == BlendFunc::ALPHA_NON_PREMULTIPLIED);
    c.firstVertex = static_cast<uint32_t>(_recording.vertices.size());
    c.firstIndex = static_cast<uint32_t>(_recording.indices.size());
    _recording.keepAlive.emplace_back(texture);
    if (state) _recording.keepAlive.emplace_back(state);
    cmds.push_back(c);
    return &cmds.back();
}

namespace {

// With the standard program a quad's colour is texel x vertex colour, so a
// quad whose vertex colours are all zero adds nothing; it leaves the target as
// it was whenever the blend keeps the destination where the source is clear.
bool drawsNothing(const BlendFunc& blend, const Quad* quads, std::size_t count) {
    if (!blend.keepsDestinationUnderClearSource()) return false;
    for (std::size_t q = 0; q < count; ++q)
        for (const Vertex* v : {&quads[q].tl, &quads[q].bl, &quads[q].tr, &quads[q].br})
            if (v->color.r || v->color.g || v->color.b || v->color.a) return false;
    return true;
}

bool allOpaque(const Vertex* vertices, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (vertices[i].color.a != 255) return false;
    return true;
}

// Area of the triangle's part inside [0, w] x [0, h].
double clippedTriangleArea(const Vec2& a, const Vec2& b, const Vec2& c, float w, float h) {
    auto inside = [&](const Vec2& p) { return p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h; };
    auto area = [](const Vec2* p, int n) {
        double twice = 0;
        for (int i = 0; i < n; ++i) {
            const Vec2& p0 = p[i];
            const Vec2& p1 = p[(i + 1) % n];
            twice += static_cast<double>(p0.x) * p1.y - static_cast<double>(p1.x) * p0.y;
        }
        return std::abs(twice) / 2;
    };
    Vec2 poly[2][8] = {{a, b, c}};
    if (inside(a) && inside(b) && inside(c)) return area(poly[0], 3);
    int n = 3, from = 0;
    // One edge of the window at a time: keep the side where along(p) >= 0.
    auto cut = [&](auto along) {
        const Vec2* in = poly[from];
        Vec2* out = poly[1 - from];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vec2& p = in[i];
            const Vec2& q = in[(i + 1) % n];
            const float dp = along(p), dq = along(q);
            if (dp >= 0) out[m++] = p;
            if ((dp >= 0) != (dq >= 0)) {
                const float t = dp / (dp - dq);
                out[m++] = Vec2(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
            }
        }
        n = m;
        from = 1 - from;
    };
    cut([](const Vec2& p) { return p.x; });
    cut([&](const Vec2& p) { return w - p.x; });
    cut([](const Vec2& p) { return p.y; });
    cut([&](const Vec2& p) { return h - p.y; });
    return n >= 3 ? area(poly[from], n) : 0;
}

constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};  // over tl, bl, tr, br

bool isClear(const Color4F& c) {
    return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
}

}  // namespace

double Renderer::coveredArea(const Vertex* vertices, const uint16_t* indices, std::size_t indexCount) const {
    const Size target = getCurrentTargetSize();
    double area = 0;
    for (std::size_t i = 0; i + 2 < indexCount; i += 3)
        area += clippedTriangleArea(vertices[indices[i]].position, vertices[indices[i + 1]].position,
                                    vertices[indices[i + 2]].position, target.width, target.height);
    if (_recordTargets.empty())
        area *= static_cast<double>(_viewport[2]) / _designSize.width * _viewport[3] / _designSize.height;
    return area;
}

void Renderer::noteDrawnInto(const Vertex* vertices, std::size_t count) {
    // Both vertex programs place a vertex where its position says, so the
    // vertices' box holds every pixel the draw can change.
    if (_recordPictures.empty() || count == 0) return;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (std::size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    // Rows of a pass's picture run from its bottom, as target space does.
    if (Texture2D* picture = _recordPictures.back()) picture->addContent(x0, y0, x1, y1);
}

void Renderer::addQuads(Texture2D* texture, const BlendFunc& blend, ProgramState* state, const Quad* quads,
                        std::size_t count) {
    if (!quads || count == 0) return;
    Program* program = state ? state->getProgram() : standardProgram();
    if (!program) return;
    if (!texture) texture = Texture2D::getWhite();
    if (!state && drawsNothing(blend, quads, count)) return;
    const bool clipSpace = !program->usesProjection();
    const Size target = getCurrentTargetSize();
    auto& vertices = _recording.vertices;
    auto& indices = _recording.indices;
    while (count > 0) {
        std::size_t n = std::min(count, kMaxBatchVertices / 4);
        Command* c = drawCommandFor(texture, program, state, blend, n * 4);
        // A full batch returns a fresh command; re-take the share that fits.
        n = std::min(n, (kMaxBatchVertices - c->vertexCount) / 4);
        std::size_t v0 = vertices.size();
        vertices.resize(v0 + n * 4);
        for (std::size_t q = 0; q < n; ++q) {
            Vertex* v = &vertices[v0 + q * 4];
            v[0] = quads[q].tl;
            v[1] = quads[q].bl;
            v[2] = quads[q].tr;
            v[3] = quads[q].br;
        }
        if (c->opaque) c->opaque = allOpaque(&vertices[v0], n * 4);
        for (std::size_t q = 0; q < n; ++q) c->area += coveredArea(&vertices[v0 + q * 4], kQuadIndices, 6);
        noteDrawnInto(&vertices[v0], n * 4);
        if (clipSpace) {
            for (std::size_t i = v0; i < v0 + n * 4; ++i) {
                vertices[i].position.x = vertices[i].position.x * 2 / target.width - 1;
                vertices[i].position.y = vertices[i].position.y * 2 / target.height - 1;
            }
        }
        std::size_t i0 = indices.size();
        indices.resize(i0 + n * 6);
        uint16_t* idx = &indices[i0];
        uint32_t base = c->vertexCount;
        for (std::size_t q = 0; q < n; ++q, base += 4, idx += 6) {
            idx[0] = static_cast<uint16_t>(base);
            idx[1] = static_cast<uint16_t>(base + 1);
            idx[2] = static_cast<uint16_t>(base + 2);
            idx[3] = static_cast<uint16_t>(base + 2);
            idx[4] = static_cast<uint16_t>(base + 1);
            idx[5] = static_cast<uint16_t>(base + 3);
        }
        c->vertexCount += static_cast<uint32_t>(n * 4);
        c->indexCount += static_cast<uint32_t>(n * 6);
        quads += n;
        count -= n;
    }
}

void Renderer::addTriangles(Texture2D* texture, const BlendFunc& blend, ProgramState* state,
                            const Vertex* vertices, std::size_t vertexCount, const uint16_t* indices,
                            std::size_t indexCount) {
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return;
    if (vertexCount > kMaxBatchVertices) {
        logTag("render", "%zu vertices in one triangle list: split it", vertexCount);
        return;
    }
    for (std::size_t i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            logTag("render", "triangle index %u out of %zu vertices", indices[i], vertexCount);
            return;
        }
    }
    Program* program = state ? state->getProgram() : standardProgram();
    if (!program) return;
    if (!texture) texture = Texture2D::getWhite();
    Command* c = drawCommandFor(texture, program, state, blend, vertexCount);
    std::size_t v0 = _recording.vertices.size();
    if (c->opaque) c->opaque = allOpaque(vertices, vertexCount);
    c->area += coveredArea(vertices, indices, indexCount);
    noteDrawnInto(vertices, vertexCount);
    _recording.vertices.insert(_recording.vertices.end(), vertices, vertices + vertexCount);
    if (!program->usesProjection()) {
        const Size target = getCurrentTargetSize();
        for (std::size_t i = v0; i < _recording.vertices.size(); ++i) {
            auto& p = _recording.vertices[i].position;
            p.x = p.x * 2 / target.width - 1;
            p.y = p.y * 2 / target.height - 1;
        }
    }
    uint32_t base = c->vertexCount;
    for (std::size_t i = 0; i < indexCount; ++i)
        _recording.indices.push_back(static_cast<uint16_t>(base + indices[i]));
    c->vertexCount += static_cast<uint32_t>(vertexCount);
    c->indexCount += static_cast<uint32_t>(indexCount);
}

void Renderer::addCustom(std::function<void()> function) {
    if (!function) return;
    // It may draw anything into the open passes.
    for (Texture2D* picture : _recordPictures)
        if (picture) picture->setContentWhole();
    Command c;
    c.op = Op::Custom;
    c.custom = static_cast<uint32_t>(_recording.customs.size());
    _recording.customs.push_back(std::move(function));
    _recording.commands.push_back(c);
}

void Renderer::setColorMask(bool red, bool green, bool blue, bool alpha) {
    Command c;
    c.op = Op::ColorMask;
    c.mask[0] = red;
    c.mask[1] = green;
    c.mask[2] = blue;
    c.mask[3] = alpha;
    _recordMaskAll = red && green && blue && alpha;
    _recording.commands.push_back(c);
}

void Renderer::pushScissor(const Rect& rect) {
    Command c;
    c.op = Op::ScissorPush;
    c.rect = rect;
    _recording.commands.push_back(c);
}

void Renderer::popScissor() {
    Command c;
    c.op = Op::ScissorPop;
    _recording.commands.push_back(c);
}

void Renderer::beginTarget(FrameBuffer* target) {
    if (!target) return;
    Command c;
    c.op = Op::BeginTarget;
    c.target = target;
    _recording.keepAlive.emplace_back(target);
    _recording.commands.push_back(c);
    _recordTargets.push_back(
        Size(static_cast<float>(target->getWidth()), static_cast<float>(target->getHeight())));
    _recordPictures.push_back(target->getTexture());
}

void Renderer::beginTarget(FrameBuffer* target, const Color4F& clearColor) {
    if (!target) return;
    beginTarget(target);
    _recording.commands.back().hasClear = true;
    _recording.commands.back().color = clearColor;
    if (Texture2D* picture = _recordPictures.back()) {
        // A masked clear to transparent leaves some channels as they were;
        // what was clear stays clear either way.
        if (!isClear(clearColor))
            picture->setContentWhole();
        else if (_recordMaskAll)
            picture->setContentCleared();
    }
}

void Renderer::endTarget() {
    if (_recordTargets.empty()) {
        logTag("render", "render-target end without a begin");
        return;
    }
    _recordTargets.pop_back();
    _recordPictures.pop_back();
    Command c;
    c.op = Op::EndTarget;
    _recording.commands.push_back(c);
}

void Renderer::clear(const Color4F& color) {
    Command c;
    c.op = Op::Clear;
    c.hasClear = true;
    c.color = color;
    _recording.commands.push_back(c);
    // Under a scissor or a mask it may clear less: whole is what can be known.
    if (!_recordPictures.empty() && _recordPictures.back() && !isClear(color))
        _recordPictures.back()->setContentWhole();
}

// --- execution ---------------------------------------------------------------

void Renderer::reset() {
    _recording.clear();
    _recordTargets.clear();
    _recordPictures.clear();
    _recordMaskAll = true;
    _targets.assign(1, TargetState{});
    std::fill(std::begin(_colorMask), std::end(_colorMask), true);
    _clipScreen = false;
}

void Renderer::releaseGL() {
    if (isGLReady() && _generation == glContextGeneration()) {
        if (_vertexBuffer) gl.DeleteBuffers(1, &_vertexBuffer);
        if (_indexBuffer) gl.DeleteBuffers(1, &_indexBuffer);
    }
    _vertexBuffer = _indexBuffer = 0;
    _generation = 0;
    reset();
}

void Renderer::flush() {
    if (!isGLReady()) {
        _recording.clear();
        return;
    }
    if (_recording.commands.empty()) return;
    if (_generation != glContextGeneration()) {
        gl.GenBuffers(1, &_vertexBuffer);
        gl.GenBuffers(1, &_indexBuffer);
        _generation = glContextGeneration();
    }
    // Recording during execution (a custom command drawing) goes into a fresh batch.
    Batch batch;
    std::swap(batch, _recording);
    ++_flushDepth;
    execute(batch);
    --_flushDepth;
    batch.clear();
    // Keep the grown storage for the next frame.
    if (_recording.commands.empty()) std::swap(batch, _recording);
}

void Renderer::uploadBatch(Batch& batch) {
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex)),
                  batch.vertices.empty() ? nullptr : batch.vertices.data(), GL_STREAM_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint16_t)),
                  batch.indices.empty() ? nullptr : batch.indices.data(), GL_STREAM_DRAW);
    ++_uploads;
}

void Renderer::projectionFor(const TargetState& t, float m[16]) const {
    float w = t.target ? static_cast<float>(t.target->getWidth()) : _designSize.width;
    float h = t.target ? static_cast<float>(t.target->getHeight()) : _designSize.height;
    std::fill(m, m + 16, 0.0f);
    m[0] = 2 / w;
    m[5] = 2 / h;
    m[10] = -1;
    m[12] = -1;
    m[13] = -1;
    m[15] = 1;
}

void Renderer::bindTarget() {
    const TargetState& t = _targets.back();
    if (t.target) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, t.target->getName());
        gl.Viewport(0, 0, t.target->getWidth(), t.target->getHeight());
    } else {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.Viewport(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
    }
    _projectionDirty = true;
}

Rect Renderer::toTargetPixels(const Rect& r) const {
    const TargetState& t = _targets.back();
    if (t.target) return r;
    float sx = _viewport[2] / _designSize.width, sy = _viewport[3] / _designSize.height;
    return Rect(_viewport[0] + r.origin.x * sx, _viewport[1] + r.origin.y * sy, r.size.width * sx,
                r.size.height * sy);
}

void Renderer::applyScissor() {
    const TargetState& t = _targets.back();
    const auto& s = t.scissors;
    const bool clip = _clipScreen && !t.target;
    if (s.empty() && !clip) {
        gl.Disable(GL_SCISSOR_TEST);
        return;
    }
    Rect r = s.empty() ? Rect(static_cast<float>(_viewport[0]), static_cast<float>(_viewport[1]),
                              static_cast<float>(_viewport[2]), static_cast<float>(_viewport[3]))
                       : s.back();
    if (clip) {
        // The viewport's first pixel, kept only where the scene's own scissor allows it.
        const float x = static_cast<float>(_viewport[0]), y = static_cast<float>(_viewport[1]);
        const float x0 = std::max(r.getMinX(), x), y0 = std::max(r.getMinY(), y);
        const float x1 = std::min(r.getMaxX(), x + 1), y1 = std::min(r.getMaxY(), y + 1);
        r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    gl.Enable(GL_SCISSOR_TEST);
    auto x0 = static_cast<GLint>(std::lround(r.getMinX())), y0 = static_cast<GLint>(std::lround(r.getMinY()));
    auto x1 = static_cast<GLint>(std::lround(r.getMaxX())), y1 = static_cast<GLint>(std::lround(r.getMaxY()));
    gl.Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Renderer::applyColorMask() {
    gl.ColorMask(_colorMask[0], _colorMask[1], _colorMask[2], _colorMask[3]);
}

void Renderer::restoreState() {
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    gl.EnableVertexAttribArray(Program::kPosition);
    gl.EnableVertexAttribArray(Program::kColor);
    gl.EnableVertexAttribArray(Program::kTexCoord);
    gl.Enable(GL_BLEND);
    gl.Disable(GL_DEPTH_TEST);
    gl.ActiveTexture(GL_TEXTURE0);
    bindTarget();
    applyScissor();
    applyColorMask();
    _boundProgram = 0;
    _boundTexture = 0;
    _boundBlend = BlendFunc{0, 0};
    _appliedState = nullptr;
}

void Renderer::execute(Batch& batch) {
    uploadBatch(batch);
    unsigned ours = _uploads;
    restoreState();
    GLintptr boundOffset = -1;

    for (const Command& c : batch.commands) {
        switch (c.op) {
            case Op::Draw: {
                if (_uploads != ours) {
                    // A nested flush replaced the buffers' contents.
                    uploadBatch(batch);
                    ours = _uploads;
                    restoreState();
                    boundOffset = -1;
                }
                // A texture whose context is gone has nothing to show.
                GLuint texture = c.texture->getName();
                GLuint program = c.program->getName();
                if (!program || !texture) break;
                if (program != _boundProgram) {
                    gl.UseProgram(program);
                    _boundProgram = program;
                    _projectionDirty = true;
                    _appliedState = nullptr;
                }
                if (_projectionDirty) {
                    float m[16];
                    projectionFor(_targets.back(), m);
                    c.program->setUniformMat4(c.program->getUniformLocation("u_mvp"), m);
                    _projectionDirty = false;
                }
                if (c.state) c.state->apply();
                if (texture != _boundTexture) {
                    gl.BindTexture(GL_TEXTURE_2D, texture);
                    _boundTexture = texture;
                }
                // An opaque picture at full alpha under an alpha blend covers
                // what is behind it, as does (ONE, ZERO): blending off gives the
                // same pixels for less fill work.
                const BlendFunc blend = c.opaque ? BlendFunc::DISABLE : c.blend;
                if (blend != _boundBlend) {
                    const bool copy = blend == BlendFunc::DISABLE;
                    if (copy != (_boundBlend == BlendFunc::DISABLE)) {
                        if (copy)
                            gl.Disable(GL_BLEND);
                        else
                            gl.Enable(GL_BLEND);
                    }
                    if (!copy) gl.BlendFunc(blend.src, blend.dst);
                    _boundBlend = blend;
                }
                auto offset = static_cast<GLintptr>(c.firstVertex * sizeof(Vertex));
                if (offset != boundOffset) {
                    auto at = [&](std::size_t field) {
                        return reinterpret_cast<const void*>(offset + field);
                    };
                    gl.VertexAttribPointer(Program::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                           at(offsetof(Vertex, position)));
                    gl.VertexAttribPointer(Program::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                           at(offsetof(Vertex, color)));
                    gl.VertexAttribPointer(Program::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                           at(offsetof(Vertex, texCoord)));
                    boundOffset = offset;
                }
                gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_SHORT,
                                reinterpret_cast<const void*>(static_cast<uintptr_t>(c.firstIndex) * 2));
                ++_drawCalls;
                _filledPixels += c.area;
                break;
            }
            case Op::Custom:
                batch.customs[c.custom]();
                if (_uploads != ours) {
                    uploadBatch(batch);
                    ours = _uploads;
                }
                restoreState();
                boundOffset = -1;
                break;
            case Op::ColorMask:
                std::copy(std::begin(c.mask), std::end(c.mask), std::begin(_colorMask));
                applyColorMask();
                break;
            case Op::ScissorPush: {
                auto& s = _targets.back().scissors;
                Rect r = toTargetPixels(c.rect);
                if (!s.empty()) {
                    const Rect& o = s.back();
                    float x0 = std::max(r.getMinX(), o.getMinX()), y0 = std::max(r.getMinY(), o.getMinY());
                    float x1 = std::min(r.getMaxX(), o.getMaxX()), y1 = std::min(r.getMaxY(), o.getMaxY());
                    r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
                }
                s.push_back(r);
                applyScissor();
                break;
            }
            case Op::ScissorPop:
                if (!_targets.back().scissors.empty()) _targets.back().scissors.pop_back();
                applyScissor();
                break;
            case Op::BeginTarget:
                _targets.push_back(TargetState{c.target, {}});
                bindTarget();
                applyScissor();
                if (c.hasClear) {
                    gl.ClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
                    gl.Clear(GL_COLOR_BUFFER_BIT);
                }
                break;
            case Op::EndTarget:
                // Each pass goes to the rasterizer as the target changes. Left
                // to queue up, a frame of many passes makes llvmpipe allocate
                // more binned scenes, which it keeps for good (some MB after a
                // painting scene); finished here, it reuses the few it starts with.
                gl.Finish();
                if (_targets.size() > 1) _targets.pop_back();
                bindTarget();
                applyScissor();
                break;
            case Op::Clear:
                gl.ClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
                gl.Clear(GL_COLOR_BUFFER_BIT);
                break;
            case Op::Frame:
                _clipScreen = !c.fillScreen;
                _targets.assign(1, TargetState{});
                std::fill(std::begin(_colorMask), std::end(_colorMask), true);
                bindTarget();
                applyScissor();
                applyColorMask();
                gl.ClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
                gl.Clear(GL_COLOR_BUFFER_BIT);
                break;
        }
    }
}

}  // namespace vx
