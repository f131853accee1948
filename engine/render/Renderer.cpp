/*
 * Records drawing as a list of commands with shared vertex and index arrays, then replays the list
 * through GL in flush(). Quads and triangles join the previous draw command when texture, program,
 * state and blend agree, which keeps the painting order while saving draw calls. While recording,
 * _recordTargets and _recordPictures follow the open passes; during replay _targets does the same
 * with the scissors of each pass. flush() moves the batch out, may drop covered quads from it,
 * uploads the arrays once and walks the commands in order. Custom functions may record and flush
 * again in the middle of a replay, so execute() watches _uploads and sets up its GL state anew
 * after them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace vx {

namespace {
// The limit holds for one command, not the whole batch, since indices count from the command's
// first vertex.
constexpr std::size_t kMaxBatchVertices = 65535;  // 16-bit indices
}

Renderer& Renderer::getInstance() {
    // Never destroyed: its GL objects must not be freed in a static destructor.
    static Renderer* renderer = new Renderer();
    return *renderer;
}

// Clearing the vectors keeps their storage, which flush() hands on to the next frame. Emptying
// keepAlive gives up the references that held the commands' raw pointers valid, so this must wait
// until the commands have run.
void Renderer::Batch::clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
    customs.clear();
    keepAlive.clear();
}

void Renderer::setDesignSize(const Size& size) {
    // A size without extent is ignored, because the projection and the pixel scale divide by it.
    if (size.width > 0 && size.height > 0) _designSize = size;
    _projectionDirty = true;
}

// Makes no GL call: the values reach GL when bindTarget() next binds the screen. Recording reads
// them as well, to count covered pixels.
void Renderer::setViewport(int x, int y, int width, int height) {
    _viewport[0] = x;
    _viewport[1] = y;
    _viewport[2] = width;
    _viewport[3] = height;
}

// Answers for the pass being recorded, not the one being replayed, which is the top of _targets.
Size Renderer::getCurrentTargetSize() const {
    return _recordTargets.empty() ? _designSize : _recordTargets.back();
}

Program* Renderer::standardProgram() {
    return ProgramCache::getInstance()->getProgram(ProgramCache::kPositionTextureColor);
}

// --- recording ---------------------------------------------------------------

void Renderer::beginFrame(const Color4F& clearColor, bool fillScreen) {
    // Passes left open are dropped here, and the Frame command does the same during replay by
    // cutting _targets down to the screen.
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

// Compares with the last command alone, as joining an earlier one would change the painting order.
// A last draw of 65532 vertices cannot take 4 more (65536 is over 65535), so a new command starts.
// The pointer returned is into the command vector and holds until the next push.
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
    // Taken from the current array sizes, so callers must get their command before appending
    // vertices or indices.
    c.firstVertex = static_cast<uint32_t>(_recording.vertices.size());
    c.firstIndex = static_cast<uint32_t>(_recording.indices.size());
    // The command holds raw pointers; these references keep the objects alive until the batch is
    // cleared. A draw that joins the command has the same pointers and needs no more.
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
    // Shoelace formula: the cross products of neighbouring corners add up to twice the signed
    // area, and abs() makes the winding irrelevant. For (0,0), (4,0), (0,3) the sum is 12 and the
    // area 6.
    auto area = [](const Vec2* p, int n) {
        double twice = 0;
        for (int i = 0; i < n; ++i) {
            const Vec2& p0 = p[i];
            const Vec2& p1 = p[(i + 1) % n];
            twice += static_cast<double>(p0.x) * p1.y - static_cast<double>(p1.x) * p0.y;
        }
        return std::abs(twice) / 2;
    };
    // Two buffers that swap roles at each cut. A convex polygon gains at most one corner per cut,
    // so 3 + 4 = 7 corners fit in the 8 places.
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
                // The point where the distance to the edge is zero. The signs of dp and dq differ
                // here, so the divisor is not zero; dp = 3 and dq = -1 give t = 0.75.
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
    // A triangle wholly outside ends with no corners, and the remaining cuts then loop over
    // nothing.
    return n >= 3 ? area(poly[from], n) : 0;
}

// Two triangles sharing the bl-tr diagonal. addQuads() writes the same order by hand and
// hideCovered() measures quads by it, so the three must stay in step.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};  // over tl, bl, tr, br

bool isClear(const Color4F& c) {
    return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
}

}  // namespace

// Sums the pixels each triangle fills inside the target, counting overlaps twice. Pass units are
// pixels already; screen units are scaled to the viewport: with a 960x640 design in a 1920x1280
// viewport, a 100x50 quad counts 5000 * 2 * 2 = 20000.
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

// Expects positions in target space, so it has to run before any conversion to clip space. The
// note is made while recording, ahead of the drawing itself.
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

// Copies the quads into the batch in shares that fit one command. Within a share the order
// matters: opacity, area and content are worked out from target-space positions, then those are
// converted for programs without a projection, and the command's counts grow last because the new
// indices start from the old count.
void Renderer::addQuads(Texture2D* texture, const BlendFunc& blend, ProgramState* state, const Quad* quads,
                        std::size_t count) {
    if (!quads || count == 0) return;
    Program* program = state ? state->getProgram() : standardProgram();
    if (!program) return;
    if (!texture) texture = Texture2D::getWhite();
    // Skipped for the standard program alone: a custom shader may produce colour from zero vertex
    // colours.
    if (!state && drawsNothing(blend, quads, count)) return;
    const bool clipSpace = !program->usesProjection();
    const Size target = getCurrentTargetSize();
    auto& vertices = _recording.vertices;
    auto& indices = _recording.indices;
    while (count > 0) {
        // 65535 / 4 gives 16383 quads, or 65532 vertices, as the largest share.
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
        // Once one share has cleared the flag it stays cleared, since a single translucent vertex
        // means the whole command must blend.
        if (c->opaque) c->opaque = allOpaque(&vertices[v0], n * 4);
        for (std::size_t q = 0; q < n; ++q) c->area += coveredArea(&vertices[v0 + q * 4], kQuadIndices, 6);
        noteDrawnInto(&vertices[v0], n * 4);
        if (clipSpace) {
            for (std::size_t i = v0; i < v0 + n * 4; ++i) {
                // Maps 0..width to -1..1: in a target 960 wide, x = 480 becomes 480 * 2 / 960 - 1
                // = 0.
                vertices[i].position.x = vertices[i].position.x * 2 / target.width - 1;
                vertices[i].position.y = vertices[i].position.y * 2 / target.height - 1;
            }
        }
        std::size_t i0 = indices.size();
        indices.resize(i0 + n * 6);
        uint16_t* idx = &indices[i0];
        // Counts from the command's first vertex rather than the array's start, because execute()
        // points the attributes at firstVertex.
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
    // Such a list is refused rather than split, since its triangles may share vertices across any
    // place it could be divided.
    if (vertexCount > kMaxBatchVertices) {
        logTag("render", "%zu vertices in one triangle list: split it", vertexCount);
        return;
    }
    // Checked before anything is recorded: coveredArea() reads the vertices through these indices,
    // and a bad one would also reach into another command's vertices once rebased.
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
    // Quads already in this command lose their fixed layout of four vertices and six indices each,
    // so hideCovered() leaves the whole command as recorded.
    c->quadsOnly = false;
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
    // The caller's indices start at 0; with 8 vertices already in the command, index 2 becomes 10.
    uint32_t base = c->vertexCount;
    for (std::size_t i = 0; i < indexCount; ++i)
        _recording.indices.push_back(static_cast<uint16_t>(base + indices[i]));
    c->vertexCount += static_cast<uint32_t>(vertexCount);
    c->indexCount += static_cast<uint32_t>(indexCount);
}

// The function runs during the replay, at its place among the commands. Draws recorded after it
// start a new command, because merging looks at the last command alone and this one is not a draw.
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
    // Remembered on the recording side so that beginTarget() can tell whether a transparent clear
    // really empties the picture.
    _recordMaskAll = red && green && blue && alpha;
    _recording.commands.push_back(c);
}

// The rectangle is in units of the current target. Intersection with the scissors around it
// happens during replay, and again in hideCovered().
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
    // A pass has one unit per pixel. Size and picture are pushed together, a null picture
    // included, so that both stacks keep the same depth.
    _recordTargets.push_back(
        Size(static_cast<float>(target->getWidth()), static_cast<float>(target->getHeight())));
    _recordPictures.push_back(target->getTexture());
}

void Renderer::beginTarget(FrameBuffer* target, const Color4F& clearColor) {
    if (!target) return;
    beginTarget(target);
    // The other overload has just pushed the BeginTarget command, so the last one is the one to
    // complete.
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
    // An end without a begin records nothing, which keeps the replay's target stack in step with
    // the recording.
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

// Buffers are deleted while their own context is still current; otherwise their names mean nothing
// and are simply forgotten. Anything recorded but not flushed is dropped too.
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
    // Without a context the recording is thrown away, so commands do not pile up and the objects
    // they hold are let go.
    if (!isGLReady()) {
        _recording.clear();
        return;
    }
    if (_recording.commands.empty()) return;
    // A new context knows nothing of the old buffers, so new ones are made and the old names
    // overwritten without a delete.
    if (_generation != glContextGeneration()) {
        gl.GenBuffers(1, &_vertexBuffer);
        gl.GenBuffers(1, &_indexBuffer);
        _generation = glContextGeneration();
    }
    // Recording during execution (a custom command drawing) goes into a fresh batch.
    Batch batch;
    std::swap(batch, _recording);
    ++_flushDepth;
    // Must come before execute(), which uploads the vertex and index arrays that this step
    // rewrites.
    if (_hideCovered) hideCovered(batch);
    execute(batch);
    --_flushDepth;
    batch.clear();
    // Keep the grown storage for the next frame.
    if (_recording.commands.empty()) std::swap(batch, _recording);
}

// Replaces the whole contents of both buffers. The _uploads count is how an outer execute() learns
// that a nested flush has overwritten its data.
void Renderer::uploadBatch(Batch& batch) {
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex)),
                  batch.vertices.empty() ? nullptr : batch.vertices.data(), GL_STREAM_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint16_t)),
                  batch.indices.empty() ? nullptr : batch.indices.data(), GL_STREAM_DRAW);
    ++_uploads;
}

// Column-major orthographic matrix with the origin at the bottom left: x = 0 maps to -1, and x = w
// to 2 - 1 = 1. The last column, m[12] and m[13], holds the shift.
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
    // Targets differ in size, so the next draw has to upload a projection for the new one.
    _projectionDirty = true;
}

// Passes need no change. On the screen the rectangle is scaled and moved into the viewport: with a
// design 960 wide and a viewport 1920 wide starting at 100, x = 10 becomes 100 + 10 * 2 = 120.
Rect Renderer::toTargetPixels(const Rect& r) const {
    const TargetState& t = _targets.back();
    if (t.target) return r;
    float sx = _viewport[2] / _designSize.width, sy = _viewport[3] / _designSize.height;
    return Rect(_viewport[0] + r.origin.x * sx, _viewport[1] + r.origin.y * sy, r.size.width * sx,
                r.size.height * sy);
}

// Sets GL's scissor from the top of the current target's stack, which is enough because each entry
// was intersected with the one below when pushed. With _clipScreen set, drawing to the screen is
// cut down to a single pixel; passes are not affected.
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
    // Edges are rounded, not sizes, so rectangles that share an edge still meet. From 10.4 with
    // width 5.2 the edges are 10 and 16, whereas a rounded width of 5 would stop at 15.
    auto x0 = static_cast<GLint>(std::lround(r.getMinX())), y0 = static_cast<GLint>(std::lround(r.getMinY()));
    auto x1 = static_cast<GLint>(std::lround(r.getMaxX())), y1 = static_cast<GLint>(std::lround(r.getMaxY()));
    gl.Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Renderer::applyColorMask() {
    gl.ColorMask(_colorMask[0], _colorMask[1], _colorMask[2], _colorMask[3]);
}

// Brings GL to the state execute() assumes and forgets what was bound, so the next draw binds
// program, texture and blend again. Needed at the start and after any code that may have touched
// GL in between.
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
    // Zero factors differ from DISABLE, which agrees with GL_BLEND having just been enabled;
    // execute() compares the two to decide whether to switch blending.
    _boundBlend = BlendFunc{0, 0};
    _appliedState = nullptr;
}

namespace {

// A box in a target's space (design units on the screen, pixels in a pass).
struct Box {
    float x0, y0, x1, y1;
    bool contains(const Box& b) const { return x0 <= b.x0 && y0 <= b.y0 && x1 >= b.x1 && y1 >= b.y1; }
    float area() const { return (x1 - x0) * (y1 - y0); }
    // Written as a negation so that a box with a NaN edge counts as empty as well.
    bool empty() const { return !(x1 > x0 && y1 > y0); }
};

Box boundsOf(const Vertex* v, int n) {
    Box b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
    for (int i = 1; i < n; ++i) {
        b.x0 = std::min(b.x0, v[i].position.x);
        b.x1 = std::max(b.x1, v[i].position.x);
        b.y0 = std::min(b.y0, v[i].position.y);
        b.y1 = std::max(b.y1, v[i].position.y);
    }
    return b;
}

// tl, bl, tr, br of an axis-aligned rectangle, its texture laid along the
// axes (flipped or not): the texture coordinate then varies with one axis
// each, so the quad can be cut short along either. Corners a thousandth of
// a unit off true (a turn ending at a rounding error away from none) still
// count: a cover then keeps that much inside its quad.
constexpr float kSkew = 1e-3f;

// The sides must lie more than 2 * kSkew apart, so a cover drawn in by kSkew on each side keeps
// some area and cutTo() does not divide by zero. Texture coordinates must match exactly, positions
// within kSkew.
bool isUpright(const Vertex* v) {
    const Vertex &tl = v[0], &bl = v[1], &tr = v[2], &br = v[3];
    auto near = [](float a, float b) { return std::abs(a - b) <= kSkew; };
    return near(tl.position.x, bl.position.x) && near(tr.position.x, br.position.x) &&
           near(tl.position.y, tr.position.y) && near(bl.position.y, br.position.y) &&
           tl.texCoord.u == bl.texCoord.u && tr.texCoord.u == br.texCoord.u &&
           tl.texCoord.v == tr.texCoord.v && bl.texCoord.v == br.texCoord.v &&
           std::abs(tl.position.x - tr.position.x) > 2 * kSkew &&
           std::abs(tl.position.y - bl.position.y) > 2 * kSkew;
}

// Needed before cutting: cutTo() moves positions and texture coordinates but not colours, so a
// gradient would be squeezed into the smaller piece.
bool sameColour(const Vertex* v) {
    auto same = [](const Color4B& a, const Color4B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    return same(v[0].color, v[1].color) && same(v[0].color, v[2].color) && same(v[0].color, v[3].color);
}

// Moves the quad's edges in to the box, each texture coordinate following
// its edge along the line it ran on, so every pixel left keeps its sample.
void cutTo(Vertex* v, const Box& to) {
    Vertex &tl = v[0], &bl = v[1], &tr = v[2], &br = v[3];
    const float xl = tl.position.x, xr = tr.position.x, yt = tl.position.y, yb = bl.position.y;
    const float ul = tl.texCoord.u, ur = tr.texCoord.u, vt = tl.texCoord.v, vb = bl.texCoord.v;
    // Straight-line interpolation: a quad from x = 0 to 100 with u from 0 to 1, cut to start at
    // 25, gets u = 0.25 there.
    auto uAt = [&](float x) { return ul + (ur - ul) * (x - xl) / (xr - xl); };
    auto vAt = [&](float y) { return vt + (vb - vt) * (y - yt) / (yb - yt); };
    // In a mirrored quad the left corners have the larger x, so they take the box's far edge; this
    // keeps the picture's direction.
    const float newL = xl < xr ? to.x0 : to.x1, newR = xl < xr ? to.x1 : to.x0;
    const float newT = yt < yb ? to.y0 : to.y1, newB = yt < yb ? to.y1 : to.y0;
    const float nul = uAt(newL), nur = uAt(newR), nvt = vAt(newT), nvb = vAt(newB);
    tl.position = Vec2(newL, newT);
    bl.position = Vec2(newL, newB);
    tr.position = Vec2(newR, newT);
    br.position = Vec2(newR, newB);
    tl.texCoord = {nul, nvt};
    bl.texCoord = {nul, nvb};
    tr.texCoord = {nur, nvt};
    br.texCoord = {nur, nvb};
}

// The parts of the box outside the cover, as up to four boxes (the bands
// below and above it, then the pieces left and right of it between them).
// False when the cover misses the box, which stays as it is.
bool cutAround(const Box& b, const Box& cover, std::vector<Box>& out) {
    if (cover.x0 >= b.x1 || cover.x1 <= b.x0 || cover.y0 >= b.y1 || cover.y1 <= b.y0) return false;
    // The side pieces are limited to the rows between the bands, so no pieces overlap. Box
    // (0,0)-(10,10) with cover (2,3)-(8,20) leaves (0,0)-(10,3), (0,3)-(2,10) and (8,3)-(10,10). A
    // cover over the whole box adds nothing and still returns true.
    const float y0 = std::max(b.y0, cover.y0), y1 = std::min(b.y1, cover.y1);
    if (cover.y0 > b.y0) out.push_back(Box{b.x0, b.y0, b.x1, cover.y0});
    if (cover.y1 < b.y1) out.push_back(Box{b.x0, cover.y1, b.x1, b.y1});
    if (cover.x0 > b.x0) out.push_back(Box{b.x0, y0, cover.x0, y1});
    if (cover.x1 < b.x1) out.push_back(Box{cover.x1, y0, b.x1, y1});
    return true;
}

}  // namespace

// Works in three steps: a forward walk notes the target, scissor and mask of each command; a
// backward walk collects covers and decides what is left of each quad; a last walk rebuilds the
// arrays if anything changed. The pictures drawn should stay the same, with fewer pixels filled.
void Renderer::hideCovered(Batch& batch) {
    // Each pass (and the screen) is a space of its own: a draw can only hide
    // what went before it into the same target. Scissors and colour masks
    // are followed forwards so that each draw knows its own.
    struct Space {
        int id = -1;
        float pixelsPerUnit = 1;  // target pixels per unit of the space, across
        float pixelArea = 1;      // and of one unit square
        Size size;                // of the space, in its units
    };
    struct Place {
        Space space;
        bool scissored = false;
        Box scissor{};
        bool maskAll = true;
    };
    std::vector<Place> places(batch.commands.size());
    {
        struct Open {
            Space space;
            std::vector<Box> scissors;
        };
        // Each pass gets a new id, even one into a frame buffer used before, so covers of one pass
        // do not hide draws of another. After EndTarget the enclosing target is back under its old
        // id, and its covers still count.
        int spaces = 0;
        const float screenScale = _designSize.width > 0 ? _viewport[2] / _designSize.width : 1;
        const float screenArea =
            _designSize.height > 0 ? screenScale * static_cast<float>(_viewport[3]) / _designSize.height : 1;
        auto screen = [&] { return Open{Space{spaces++, screenScale, screenArea, _designSize}, {}}; };
        std::vector<Open> open{screen()};
        bool maskAll = true;
        for (std::size_t i = 0; i < batch.commands.size(); ++i) {
            const Command& c = batch.commands[i];
            switch (c.op) {
                case Op::Frame:
                    open.assign(1, screen());
                    maskAll = true;
                    break;
                case Op::BeginTarget:
                    open.push_back(Open{Space{spaces++, 1, 1,
                                              Size(static_cast<float>(c.target->getWidth()),
                                                   static_cast<float>(c.target->getHeight()))},
                                        {}});
                    break;
                case Op::EndTarget:
                    if (open.size() > 1) open.pop_back();
                    break;
                case Op::ScissorPush: {
                    Box r{c.rect.getMinX(), c.rect.getMinY(), c.rect.getMaxX(), c.rect.getMaxY()};
                    auto& s = open.back().scissors;
                    if (!s.empty()) {
                        // The same intersection as in execute(), but in the target's units. It can
                        // turn inside out when the two do not meet, which Box::empty() recognises.
                        r.x0 = std::max(r.x0, s.back().x0);
                        r.y0 = std::max(r.y0, s.back().y0);
                        r.x1 = std::min(r.x1, s.back().x1);
                        r.y1 = std::min(r.y1, s.back().y1);
                    }
                    s.push_back(r);
                    break;
                }
                case Op::ScissorPop:
                    if (!open.back().scissors.empty()) open.back().scissors.pop_back();
                    break;
                case Op::ColorMask:
                    maskAll = c.mask[0] && c.mask[1] && c.mask[2] && c.mask[3];
                    break;
                default:
                    break;
            }
            Place& p = places[i];
            p.space = open.back().space;
            p.maskAll = maskAll;
            if (!open.back().scissors.empty()) {
                p.scissored = true;
                p.scissor = open.back().scissors.back();
            }
        }
    }

    // Backwards: the opaque upright quads met so far cover what comes before
    // them in their space. A few of the largest are enough.
    constexpr std::size_t kCovers = 8;
    constexpr std::size_t kMostPieces = 9;  // of one quad, cut around the covers
    struct Cover {
        int space;
        Box box;
    };
    std::vector<Cover> covers;
    // Keeps the list sorted from largest to smallest, so when a ninth cover arrives the smallest
    // one drops out.
    auto addCover = [&](int space, const Box& box) {
        auto at = std::find_if(covers.begin(), covers.end(),
                               [&](const Cover& c) { return c.box.area() < box.area(); });
        covers.insert(at, Cover{space, box});
        if (covers.size() > kCovers) covers.pop_back();
    };
    // Quads drawn other than as recorded: by command and quad, the boxes of
    // it still to draw (none when it is hidden).
    struct Change {
        uint32_t quad;
        std::vector<Box> pieces;
    };
    std::vector<std::vector<Change>> changes(batch.commands.size());
    bool changed = false;
    for (std::size_t i = batch.commands.size(); i-- > 0;) {
        Command& c = batch.commands[i];
        const Place& place = places[i];
        if (c.op == Op::Custom || c.op == Op::Frame) {
            // A function may read or draw anything.
            covers.clear();
            continue;
        }
        if (c.op == Op::Clear) {
            // Covers of other targets stay, as this clear does not touch them.
            covers.erase(std::remove_if(covers.begin(), covers.end(),
                                        [&](const Cover& k) { return k.space == place.space.id; }),
                         covers.end());
            continue;
        }
        // Clip-space programs are left out because their recorded positions are no longer in
        // target units. usesProjection() may build the program here, which is possible because
        // flush() has checked for a context.
        if (c.op != Op::Draw || c.hidden || !c.quadsOnly || !c.program || !c.program->usesProjection() ||
            c.indexCount == 0)
            continue;
        // To hide others, a draw must write each pixel of its quads in full. A custom shader might
        // discard some, and a mask or scissor might hold some back. A draw that fails this can
        // still be hidden itself.
        const bool covering =
            !c.state && place.maskAll && !place.scissored && (c.opaque || c.blend == BlendFunc::DISABLE);
        // A scissor's edges fall on whole pixels; a pixel more keeps to what it lets through.
        Box scissor = place.scissor;
        if (place.scissored) {
            // One pixel in the target's units: at 2 pixels per unit the scissor grows by 0.5 on
            // each side.
            const float pixel = 1 / place.space.pixelsPerUnit;
            scissor = Box{scissor.x0 - pixel, scissor.y0 - pixel, scissor.x1 + pixel, scissor.y1 + pixel};
        }
        const uint32_t quads = c.vertexCount / 4;
        uint32_t hiddenQuads = 0;
        std::size_t vertices = c.vertexCount;  // once cut into pieces
        // Backwards within the command as well, since a later quad of the same command can hide an
        // earlier one.
        for (uint32_t q = quads; q-- > 0;) {
            const Vertex* v = &batch.vertices[c.firstVertex + q * 4];
            const Box whole = boundsOf(v, 4);
            Box seen = whole;
            if (place.scissored) {
                seen.x0 = std::max(seen.x0, scissor.x0);
                seen.y0 = std::max(seen.y0, scissor.y0);
                seen.x1 = std::min(seen.x1, scissor.x1);
                seen.y1 = std::min(seen.y1, scissor.y1);
            }
            // This test takes quads of any shape, since their bounding box is enough. One cover
            // has to contain all of the visible part; covers that hide it together are dealt with
            // by the cutting below.
            bool hidden = seen.empty();
            for (const Cover& k : covers)
                if (k.space == place.space.id && k.box.contains(seen)) hidden = true;
            if (hidden) {
                changes[i].push_back(Change{q, {}});
                ++hiddenQuads;
                vertices -= 4;
                continue;
            }
            const bool upright = isUpright(v);
            if (upright && !place.scissored && sameColour(v)) {
                std::vector<Box> pieces{whole};
                bool cut = false;
                for (const Cover& k : covers) {
                    if (k.space != place.space.id) continue;
                    std::vector<Box> next;
                    for (const Box& p : pieces) {
                        if (!cutAround(p, k.box, next)) next.push_back(p);
                    }
                    // Too many pieces would cost more vertices than they save, so cutting stops
                    // with the pieces from the covers before this one.
                    if (next.size() > kMostPieces) break;
                    // The number of pieces alone does not show a cut: a cover over one end turns
                    // one box into one smaller box. Hence the comparison of edges.
                    cut =
                        cut || next.size() != pieces.size() || next.empty() ||
                        !std::equal(next.begin(), next.end(), pieces.begin(), [](const Box& x, const Box& y) {
                            return x.x0 == y.x0 && x.y0 == y.y0 && x.x1 == y.x1 && x.y1 == y.y1;
                        });
                    pieces = std::move(next);
                }
                // The command must stay within 16-bit indices, or else the quad is left whole. In
                // a command of 8 vertices, a quad cut into three pieces gives 8 - 4 + 12 = 16.
                if (cut && vertices - 4 + pieces.size() * 4 <= kMaxBatchVertices) {
                    vertices = vertices - 4 + pieces.size() * 4;
                    if (pieces.empty()) ++hiddenQuads;
                    changes[i].push_back(Change{q, std::move(pieces)});
                }
            }
            // Added after the quad's own test, so it cannot hide itself. The uncut box is right
            // even when pieces were removed, because what was cut away lies under other opaque
            // quads.
            if (covering && upright)
                addCover(place.space.id,
                         Box{whole.x0 + kSkew, whole.y0 + kSkew, whole.x1 - kSkew, whole.y1 - kSkew});
        }
        if (!changes[i].empty()) changed = true;
        if (hiddenQuads == quads) c.hidden = true;
    }
    if (!changed) return;

    // The batch again, each changed command's quads as their pieces.
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    vertices.reserve(batch.vertices.size());
    indices.reserve(batch.indices.size());
    // Commands are rebuilt in order and given new start offsets. Their indices count from their
    // own first vertex, so an unchanged command can be copied as it is.
    for (std::size_t i = 0; i < batch.commands.size(); ++i) {
        Command& c = batch.commands[i];
        if (c.op != Op::Draw) continue;
        const auto firstVertex = static_cast<uint32_t>(vertices.size());
        const auto firstIndex = static_cast<uint32_t>(indices.size());
        if (changes[i].empty()) {
            vertices.insert(vertices.end(), batch.vertices.begin() + c.firstVertex,
                            batch.vertices.begin() + c.firstVertex + c.vertexCount);
            indices.insert(indices.end(), batch.indices.begin() + c.firstIndex,
                           batch.indices.begin() + c.firstIndex + c.indexCount);
        } else {
            const Place& place = places[i];
            const double pixels = static_cast<double>(place.space.pixelArea);
            // Measures as coveredArea() did while recording, in target pixels and clipped to the
            // target, so the result can be subtracted from the command's area.
            auto areaOf = [&](const Vertex* v) {
                const float w = place.space.size.width, h = place.space.size.height;
                return pixels * (clippedTriangleArea(v[0].position, v[1].position, v[2].position, w, h) +
                                 clippedTriangleArea(v[2].position, v[1].position, v[3].position, w, h));
            };
            // Recorded backwards, so the last change is the first quad's.
            auto next = changes[i].rbegin();
            const uint32_t quads = c.vertexCount / 4;
            for (uint32_t q = 0; q < quads; ++q) {
                const Vertex* v = &batch.vertices[c.firstVertex + q * 4];
                auto addQuad = [&](const Vertex* from, const Box* to) {
                    const auto base = static_cast<uint16_t>(vertices.size() - firstVertex);
                    // The source quad lies in the old batch array, so growing the new vector does
                    // not disturb it. The cut then changes the fresh copy.
                    vertices.insert(vertices.end(), from, from + 4);
                    if (to) cutTo(&vertices[vertices.size() - 4], *to);
                    for (uint16_t k : kQuadIndices) indices.push_back(static_cast<uint16_t>(base + k));
                };
                if (next == changes[i].rend() || next->quad != q) {
                    addQuad(v, nullptr);
                    continue;
                }
                double left = 0;
                for (const Box& piece : next->pieces) {
                    addQuad(v, &piece);
                    left += areaOf(&vertices[vertices.size() - 4]);
                }
                // Takes off what is no longer drawn: a quad of 100 pixels whose pieces cover 30
                // lowers the area by 70. The floor at 0 absorbs rounding.
                c.area = std::max(0.0, c.area - (areaOf(v) - left));
                ++next;
            }
        }
        c.firstVertex = firstVertex;
        c.firstIndex = firstIndex;
        c.vertexCount = static_cast<uint32_t>(vertices.size() - firstVertex);
        c.indexCount = static_cast<uint32_t>(indices.size() - firstIndex);
        if (c.indexCount == 0) c.hidden = true;
    }
    // Swapped in after the loop, which reads the old arrays until its last command.
    batch.vertices = std::move(vertices);
    batch.indices = std::move(indices);
}

void Renderer::execute(Batch& batch) {
    uploadBatch(batch);
    unsigned ours = _uploads;
    restoreState();
    // No real offset is -1, so the first draw sets the vertex pointers; the same value is put back
    // wherever restoreState() runs.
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
                if (c.hidden) break;
                // A texture whose context is gone has nothing to show.
                GLuint texture = c.texture->getName();
                GLuint program = c.program->getName();
                // A program that failed to build, or a texture without a GL name, skips this one
                // draw and the replay goes on.
                if (!program || !texture) break;
                // Uniforms belong to the program, so after a switch the projection has to be
                // uploaded again even if the target is the same.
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
                // Uploaded after UseProgram because uniforms go to the program in use, and for
                // each draw since callbacks may give new values.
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
                // Indices restart at 0 for each command, so the attribute pointers are moved to
                // its first vertex instead. Consecutive draws with the same offset skip this.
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
                // The last argument is a byte offset into the index buffer, two bytes per index:
                // firstIndex 6 becomes 12.
                gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_SHORT,
                                reinterpret_cast<const void*>(static_cast<uintptr_t>(c.firstIndex) * 2));
                ++_drawCalls;
                _filledPixels += c.area;
                break;
            }
            case Op::Custom:
                batch.customs[c.custom]();
                // If the function flushed, the buffers now hold its data, so this batch goes up
                // again before the next draw. The GL state is restored in either case, as the
                // function may have changed it without flushing.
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
                // Stored in target pixels and already limited to the enclosing scissor; rectangles
                // that do not meet give a size of 0, which lets nothing through.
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
                // A pass starts with no scissors of its own, so those of the enclosing target do
                // not apply inside it and come back at EndTarget.
                _targets.push_back(TargetState{c.target, {}});
                bindTarget();
                // Before the clear, because GL's clear obeys the scissor and one left from the
                // enclosing target would limit it. The colour mask stays in force.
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
                // The bottom entry is the screen and has to remain, since the other steps read
                // _targets.back().
                if (_targets.size() > 1) _targets.pop_back();
                bindTarget();
                applyScissor();
                break;
            case Op::Clear:
                // Clears no more than the current scissor and colour mask let through.
                gl.ClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
                gl.Clear(GL_COLOR_BUFFER_BIT);
                break;
            case Op::Frame:
                // Target, scissor and mask are reset before the clear, which obeys them. Without
                // fillScreen the clear, like later screen drawing, touches one pixel.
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
