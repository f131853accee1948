#pragma once
// The GL surface: a desktop window or a headless offscreen surface (SDL's
// offscreen video driver on EGL), with an OpenGL ES 2.0 context.
//
// Three spaces meet here:
//   frame    the surface in pixels as configured (getFrameSize()), known before
//            the design size is set;
//   view     frame pixels with the origin at the top left (touch input);
//   design   design units with the origin at the lower left (the scene).
// With exact fit each axis is stretched on its own: design = view / scale per
// axis, y flipped. A desktop window may be resized or shown smaller than the
// frame; the frame is then letterboxed inside the window, keeping its aspect.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace vx {

class Node;
class Scene;

enum class ResolutionPolicy {
    ExactFit,  // each axis stretched on its own
    ShowAll,   // aspect kept, bars at the sides
};

class GLView : public Ref {
  public:
    // The current view, or null.
    static GLView* getInstance();

    // A desktop window for a frame of width x height pixels. The window opens
    // at that size, or scaled down to fit the screen keeping the aspect.
    // Replaces any earlier view. Null when SDL or GL cannot start (logged).
    static GLView* createWithWindow(const std::string& title, int width, int height, bool resizable = true);
    // A headless surface of any pixel size (SDL's offscreen driver unless video
    // is already running another driver). Replaces any earlier view.
    static GLView* createOffscreen(int width, int height);
    // Closes the current view: GL objects die with its context, so the texture
    // cache, program cache and renderer are emptied first.
    static void destroyInstance();

    Size getFrameSize() const {
        return Size(static_cast<float>(_frameWidth), static_cast<float>(_frameHeight));
    }
    bool isOffscreen() const { return _offscreen; }
    SDL_Window* getWindow() const { return _window; }

    // Sets the design space and tells the Director and the renderer.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // Frame pixels per design unit, per axis.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // View point (frame pixels, origin top left) to design space (origin lower left).
    Vec2 convertViewToDesign(const Vec2& viewPoint) const;
    Vec2 convertDesignToView(const Vec2& designPoint) const;

    // Installs into the Director the draw hook (visit the running scene,
    // flush, optionally capture, swap) and the input pump (pollEvents). The
    // hooks find the current view each time, so they survive a new view.
    void installIntoDirector();
    void installDrawHook();
    void installInputPump();

    // Delivers pending SDL events: the mouse is touch 0 (down, moves while
    // pressed, up), Escape and Backspace release the back key (6), closing
    // the window requests the end.
    void pollEvents();
    bool isEndRequested() const { return _endRequested; }
    void requestEnd() { _endRequested = true; }
    void clearEndRequest() { _endRequested = false; }

    // One frame without the swap: clear, visit the scene (may be null), flush.
    // With fillScreen false the frame goes through the whole draw path but
    // fills only one pixel of the screen (render targets keep every pixel).
    void drawScene(Node* root, bool fillScreen = true);
    void swapBuffers();
    // 0: no vsync (headless, benchmarks), 1: vsync.
    void setSwapInterval(int interval);

    // The frame as drawn so far (call before the swap), rows top first, exactly
    // as stored. Flushes the renderer first.
    bool readFramePixels(Image& out);
    // When on, the draw hook keeps a copy of every frame before swapping.
    void setFrameCapture(bool enabled) { _captureFrames = enabled; }
    // When off, the frames the draw hook draws fill one pixel of the screen
    // only, unless frames are captured: for headless runs whose frames no one
    // reads (tests stepping time). On by default.
    void setFillScreen(bool enabled) { _fillScreen = enabled; }
    bool fillsScreen() const { return _fillScreen; }
    const Image& getLastFrame() const { return _lastFrame; }

    ~GLView() override;

  private:
    GLView() = default;
    bool initSurface(const std::string& title, int width, int height, bool windowed, bool resizable);
    void updateViewport();
    // Window coordinates (SDL mouse events) to view (frame pixel) coordinates.
    Vec2 windowToView(float x, float y) const;
    void dispatchMouse(int phase, float x, float y);

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _offscreen = false;
    int _frameWidth = 0, _frameHeight = 0;
    // Where the frame sits inside the window's drawable, in drawable pixels
    // (origin lower left, as GL counts).
    int _frameInDrawable[4] = {0, 0, 0, 0};
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::ExactFit;
    float _scaleX = 1, _scaleY = 1;
    // The design area inside the frame, frame pixels (origin lower left).
    float _designViewport[4] = {0, 0, 0, 0};
    bool _endRequested = false;
    bool _mouseDown = false;
    bool _captureFrames = false;
    bool _fillScreen = true;
    Image _lastFrame;
};

}  // namespace vx
