#pragma once
// The renderer keeps draw commands in scene order and executes them on
// flush(). Consecutive draws that share texture, program state and blend
// function become one draw call; every other command (custom functions,
// colour masks, scissors, render-target passes, clears) takes effect exactly
// at its place in the order.
//
// Positions are given in the space of the target being recorded into: design
// units on the screen (origin lower-left), pixels inside a render target.
// Recording needs no GL context; without one, flush() drops the commands.
//
// GL state is the renderer's between flushes: a custom command may change
// anything, and the renderer restores its own bindings, blend, colour mask,
// scissor and viewport after it runs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Program.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Types.h"

namespace vx {

class Renderer {
  public:
    static Renderer& getInstance();

    // --- the screen target -----------------------------------------------
    // Design size the screen's projection covers (set by the GL view).
    void setDesignSize(const Size& size);
    const Size& getDesignSize() const { return _designSize; }
    // Pixel rectangle of the default framebuffer the design space maps onto.
    void setViewport(int x, int y, int width, int height);

    // --- recording --------------------------------------------------------
    // Starts a frame: the screen becomes the target, colour mask all on, no
    // scissor, and the screen is cleared to the colour.
    //
    // A frame that nobody will look at (headless tests stepping time) may pass
    // fillScreen false: every command still runs through GL as usual, but the
    // screen's own pixels are clipped to one, so the rasteriser has next to
    // nothing to fill. Render-target passes inside keep every pixel.
    void beginFrame(const Color4F& clearColor = Color4F(0, 0, 0, 1), bool fillScreen = true);

    // Textured quads. A null texture draws with the white texture (solid
    // colour); a null state uses the standard program.
    void addQuads(Texture2D* texture, const BlendFunc& blend, ProgramState* state, const Quad* quads,
                  std::size_t count);
    void addQuad(Texture2D* texture, const BlendFunc& blend, ProgramState* state, const Quad& quad) {
        addQuads(texture, blend, state, &quad, 1);
    }
    // Indexed triangles; indices count from the first of these vertices.
    void addTriangles(Texture2D* texture, const BlendFunc& blend, ProgramState* state, const Vertex* vertices,
                      std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount);
    // Runs the function at its place in the order, during flush().
    void addCustom(std::function<void()> function);
    void setColorMask(bool red, bool green, bool blue, bool alpha);
    // Clips later draws to the rectangle (in the current target's space),
    // intersected with the enclosing scissor; render-target passes inside are
    // not clipped.
    void pushScissor(const Rect& rect);
    void popScissor();
    // Draws that follow go into the buffer until the matching endTarget(),
    // optionally cleared first. Passes nest.
    void beginTarget(FrameBuffer* target);
    void beginTarget(FrameBuffer* target, const Color4F& clearColor);
    void endTarget();
    // Clears the current target (the colour mask applies, as in GL).
    void clear(const Color4F& color);

    // Size of the target now being recorded into (the design size on screen).
    Size getCurrentTargetSize() const;
    bool isRecordingIntoTarget() const { return !_recordTargets.empty(); }

    // --- execution ----------------------------------------------------------
    // Executes every command recorded so far, in order. May be called at any
    // time, also from inside a custom command.
    void flush();
    // Forgets recorded commands and the target stack without drawing (tests,
    // a lost context).
    void reset();

    // Draw calls issued since the last resetStats().
    unsigned getDrawCalls() const { return _drawCalls; }
    // Pixels those draws covered: the area of every quad and triangle, each
    // clipped to its target (the screen's in framebuffer pixels), summed, so
    // overlaps count as often as they are filled. Scissors are not taken off.
    double getFilledPixels() const { return _filledPixels; }
    void resetStats() {
        _drawCalls = 0;
        _filledPixels = 0;
    }
    std::size_t getPendingCommandCount() const { return _recording.commands.size(); }

    // Quads that a later opaque upright quad of the same target wholly
    // covers are not drawn, and one it covers across one end is cut short
    // there: the pixels are the same, the fill is less. On unless switched
    // off (tests compare the two).
    void setHidingCovered(bool on) { _hideCovered = on; }
    bool isHidingCovered() const { return _hideCovered; }

    // Drops GL objects of a context that is going away.
    void releaseGL();

  private:
    Renderer() = default;

    enum class Op : uint8_t {
        Draw,
        Custom,
        ColorMask,
        ScissorPush,
        ScissorPop,
        BeginTarget,
        EndTarget,
        Clear,
        Frame
    };
    struct Command {
        Op op = Op::Draw;
        // Draw
        Texture2D* texture = nullptr;
        ProgramState* state = nullptr;
        Program* program = nullptr;
        BlendFunc blend;
        bool opaque = false;    // every texel and vertex fully opaque under an alpha blend
        bool quadsOnly = true;  // every 4 vertices and 6 indices one quad (tl, bl, tr, br)
        bool hidden = false;    // every quad covered by later draws: nothing to draw
        double area = 0;        // pixels covered, within the target
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        // ColorMask
        bool mask[4] = {true, true, true, true};
        // ScissorPush
        Rect rect;
        // BeginTarget / Clear / Frame
        FrameBuffer* target = nullptr;
        bool hasClear = false;
        bool fillScreen = true;  // Frame
        Color4F color;
        // Custom
        uint32_t custom = 0;
    };
    struct Batch {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        std::vector<std::function<void()>> customs;
        std::vector<RefPtr<Ref>> keepAlive;
        void clear();
    };
    // What is bound while executing.
    struct TargetState {
        RefPtr<FrameBuffer> target;  // null: the screen
        std::vector<Rect> scissors;  // in the target's pixels
    };

    Command* drawCommandFor(Texture2D* texture, Program* program, ProgramState* state, const BlendFunc& blend,
                            std::size_t vertexCount);
    Program* standardProgram();
    void execute(Batch& batch);
    void hideCovered(Batch& batch);
    void uploadBatch(Batch& batch);
    void restoreState();
    void bindTarget();
    void applyScissor();
    void applyColorMask();
    Rect toTargetPixels(const Rect& rect) const;
    void projectionFor(const TargetState& t, float m[16]) const;
    // Recording: the covered area of vertices in the current target's space,
    // and the open pass's picture growing by where they lie.
    double coveredArea(const Vertex* vertices, const uint16_t* indices, std::size_t indexCount) const;
    void noteDrawnInto(const Vertex* vertices, std::size_t count);

    Size _designSize{768, 1024};
    int _viewport[4] = {0, 0, 768, 1024};

    Batch _recording;
    std::vector<Size> _recordTargets;         // sizes of open passes while recording
    std::vector<Texture2D*> _recordPictures;  // and their pictures
    bool _recordMaskAll = true;               // the colour mask recorded last is all on

    std::vector<TargetState> _targets{TargetState{}};
    bool _colorMask[4] = {true, true, true, true};
    // The frame being executed fills one pixel of the screen only.
    bool _clipScreen = false;
    bool _hideCovered = true;

    // GL objects and what is bound.
    GLuint _vertexBuffer = 0, _indexBuffer = 0;
    unsigned _generation = 0;
    GLuint _boundProgram = 0, _boundTexture = 0;
    BlendFunc _boundBlend{0, 0};
    ProgramState* _appliedState = nullptr;
    bool _projectionDirty = true;
    unsigned _uploads = 0;
    int _flushDepth = 0;
    unsigned _drawCalls = 0;
    double _filledPixels = 0;
};

}  // namespace vx
