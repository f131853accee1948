/*
 * Opens the SDL window or headless surface, creates its OpenGL ES 2.0 context and maps points and
 * pixels between window, frame and design space. A factory replaces the current view and lets
 * initSurface do the SDL and GL setup in order; the destructor undoes it in reverse. Each frame
 * the Director's hooks come back here: pollEvents turns mouse events into touches in design space,
 * then drawScene, an optional readFramePixels and swapBuffers run in that order. Both directions
 * rest on two shared rectangles, the design area inside the frame and the frame inside the
 * drawable, so input and drawing agree as long as updateViewport follows each size change.
 */
#include "engine/render/GLView.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace vx {

namespace {
// Set once initSurface has succeeded and cleared before teardown, so a non-null value means a view
// with a working context.
GLView* g_view = nullptr;
enum MousePhase { kBegan, kMoved, kEnded };

// Runs once per loaded library. The name is what follows the last slash; without a slash rfind
// gives npos, and npos + 1 wraps to 0, which keeps the whole string. RTLD_NOLOAD keeps dlopen from
// loading anything new.
int pinDriverLibrary(dl_phdr_info* info, size_t, void*) {
    const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const bool driver = name.starts_with("libEGL") || name.starts_with("libGLES") ||
                        name.starts_with("libglapi") || name.find("_dri.so") != std::string_view::npos;
    // Promotes the library already loaded to one that is never unloaded.
    if (driver) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    // A nonzero result would end the iteration, and several libraries may match.
    return 0;
}

// SDL unloads EGL and with it the GL driver whenever video stops, and loads
// them again for the next view. The driver keeps state for the process
// (llvmpipe's compiler among it), so it stays loaded once it was: reloading
// costs time and leaves what it kept unreachable.
void keepDriverLoaded() {
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    dl_iterate_phdr(pinDriverLibrary, nullptr);
}
}  // namespace

// Null before the first successful create, after destroyInstance and after a failed create.
GLView* GLView::getInstance() {
    return g_view;
}

// The old view goes first, so a failure here leaves no current view rather than the previous one.
// Deleting a half-built view is enough to clean up, because the destructor checks which parts
// exist.
GLView* GLView::createWithWindow(const std::string& title, int width, int height, bool resizable) {
    destroyInstance();
    auto* view = new (std::nothrow) GLView();
    if (!view || !view->initSurface(title, width, height, true, resizable)) {
        delete view;
        return nullptr;
    }
    g_view = view;
    return view;
}

GLView* GLView::createOffscreen(int width, int height) {
    destroyInstance();
    auto* view = new (std::nothrow) GLView();
    if (!view || !view->initSurface("offscreen", width, height, false, false)) {
        delete view;
        return nullptr;
    }
    g_view = view;
    return view;
}

// The pointer is cleared before the release, so code that asks for the view during teardown gets
// null and not an object being destroyed.
void GLView::destroyInstance() {
    if (!g_view) return;
    GLView* view = g_view;
    g_view = nullptr;
    view->release();
}

bool GLView::initSurface(const std::string& title, int width, int height, bool windowed, bool resizable) {
    if (width <= 0 || height <= 0) {
        logTag("view", "surface size %dx%d is not usable", width, height);
        return false;
    }
    // The driver is chosen when video starts, so the hint has to come before SDL_InitSubSystem;
    // override priority lets it win over the environment. If video is already running, its driver
    // stays.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (!windowed) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logTag("view", "SDL video does not start: %s", SDL_GetError());
            return false;
        }
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    _offscreen = !windowed;
    _frameWidth = width;
    _frameHeight = height;

    // Attributes are read when the window and context are created, so they are set before both.
    // The reset drops values left from an earlier view.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int windowWidth = width, windowHeight = height;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (windowed) {
        flags |= SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        if (resizable) flags |= SDL_WINDOW_RESIZABLE;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // Leave room for the window frame.
            double fit = std::min({1.0, usable.w * 0.95 / width, usable.h * 0.9 / height});
            // One factor for both axes keeps the aspect, and 1.0 in the minimum prevents
            // enlarging. A 1000x1800 frame on a usable area of 2000x1000 gives min(1, 1.9, 0.5) =
            // 0.5, so the window is 500x900 while the frame size stays 1000x1800.
            windowWidth = std::max(1, static_cast<int>(width * fit));
            windowHeight = std::max(1, static_cast<int>(height * fit));
        }
    } else if (driver && std::strcmp(driver, "offscreen") != 0) {
        // A headless view on a driver that was already running with real windows must not show up
        // on the screen.
        flags |= SDL_WINDOW_HIDDEN;
    }
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                               windowHeight, flags);
    if (!_window) {
        logTag("view", "no window (%s): %s", driver ? driver : "?", SDL_GetError());
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        logTag("view", "no OpenGL ES 2.0 context: %s", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Placed after context creation, since the scan can find the driver's libraries only once they
    // are loaded.
    keepDriverLoaded();
    if (!loadGLFunctions()) return false;
    // SDL leaves one error pending after creating the context.
    gl.GetError();
    setSwapInterval(windowed ? 1 : 0);

    // Until setDesignResolutionSize is called, one design unit is one frame pixel. The rectangle
    // must be filled in before updateViewport, which derives the renderer's viewport from it.
    _designSize = Size(static_cast<float>(width), static_cast<float>(height));
    _designViewport[0] = _designViewport[1] = 0;
    _designViewport[2] = static_cast<float>(width);
    _designViewport[3] = static_cast<float>(height);
    updateViewport();
    logTag("view", "%s %dx%d, %s", windowed ? "window" : "offscreen", width, height,
           reinterpret_cast<const char*>(gl.GetString(GL_VERSION)));
    return true;
}

// The Director's hooks look the view up each time, so they outlive it safely.
GLView::~GLView() {
    // A view whose setup stopped before the context existed skips the GL part and gives back the
    // window alone, if it has one.
    if (_context) {
        // Everything holding GL names must let go while the context is alive.
        TextureCache::getInstance()->removeAllTextures();
        ProgramCache::getInstance()->removeAll();
        Renderer::getInstance().releaseGL();
        unloadGLFunctions();
        SDL_GL_MakeCurrent(_window, nullptr);
        SDL_GL_DeleteContext(_context);
    }
    if (_window) SDL_DestroyWindow(_window);
}

void GLView::setSwapInterval(int interval) {
    if (_context) SDL_GL_SetSwapInterval(interval);
}

// Sizes of zero or less are ignored and the earlier design space stays. The scales and rectangle
// are computed before updateViewport reads them.
void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    _designSize = Size(width, height);
    _policy = policy;
    const float fw = static_cast<float>(_frameWidth), fh = static_cast<float>(_frameHeight);
    if (policy == ResolutionPolicy::ExactFit) {
        _scaleX = fw / width;
        _scaleY = fh / height;
        _designViewport[0] = _designViewport[1] = 0;
        _designViewport[2] = fw;
        _designViewport[3] = fh;
    } else {
        // The smaller ratio makes the whole design area fit, and the rest is split evenly into
        // bars. A 500x400 design in a 1000x600 frame gives min(2, 1.5) = 1.5, an area of 750x600
        // and an x offset of 125.
        float s = std::min(fw / width, fh / height);
        _scaleX = _scaleY = s;
        _designViewport[2] = width * s;
        _designViewport[3] = height * s;
        _designViewport[0] = (fw - _designViewport[2]) / 2;
        _designViewport[1] = (fh - _designViewport[3]) / 2;
    }
    Renderer::getInstance().setDesignSize(_designSize);
    updateViewport();
    Director::getInstance()->setDesignSize(_designSize);
}

// Fits the frame into the drawable with its aspect kept. An 800x600 frame in a 2000x1200 drawable
// gives s = min(2.5, 2) = 2, so the frame covers 1600x1200 at (200, 0). Dividing by the frame size
// is fine because initSurface refuses sizes below 1.
void GLView::updateViewport() {
    int dw = _frameWidth, dh = _frameHeight;
    if (!_offscreen && _window) SDL_GL_GetDrawableSize(_window, &dw, &dh);
    double s = std::min(static_cast<double>(dw) / _frameWidth, static_cast<double>(dh) / _frameHeight);
    int w = static_cast<int>(std::lround(_frameWidth * s)),
        h = static_cast<int>(std::lround(_frameHeight * s));
    _frameInDrawable[0] = (dw - w) / 2;
    _frameInDrawable[1] = (dh - h) / 2;
    _frameInDrawable[2] = w;
    _frameInDrawable[3] = h;
    // The design area of the frame, placed where the frame sits in the window.
    Renderer::getInstance().setViewport(
        _frameInDrawable[0] + static_cast<int>(std::lround(_designViewport[0] * s)),
        _frameInDrawable[1] + static_cast<int>(std::lround(_designViewport[1] * s)),
        static_cast<int>(std::lround(_designViewport[2] * s)),
        static_cast<int>(std::lround(_designViewport[3] * s)));
}

// The y axis flips here: view y counts down from the top, the design rectangle up from the bottom.
// Points in the bars are not clamped and come out negative or beyond the design size.
Vec2 GLView::convertViewToDesign(const Vec2& p) const {
    float x = (p.x - _designViewport[0]) / _scaleX;
    float y = (static_cast<float>(_frameHeight) - p.y - _designViewport[1]) / _scaleY;
    return Vec2(x, y);
}

Vec2 GLView::convertDesignToView(const Vec2& p) const {
    return Vec2(p.x * _scaleX + _designViewport[0],
                static_cast<float>(_frameHeight) - (p.y * _scaleY + _designViewport[1]));
}

Vec2 GLView::windowToView(float x, float y) const {
    if (_offscreen || !_window) return Vec2(x, y);
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    // Window points to drawable pixels (origin top left), then into the frame.
    float px = x * dw / std::max(1, ww), py = y * dh / std::max(1, wh);
    float left = static_cast<float>(_frameInDrawable[0]);
    // The stored rectangle counts from the lower left, mouse coordinates from the top left, so the
    // frame's top edge is the drawable height minus the rectangle's upper end.
    float top = static_cast<float>(dh - (_frameInDrawable[1] + _frameInDrawable[3]));
    return Vec2((px - left) * _frameWidth / std::max(1, _frameInDrawable[2]),
                (py - top) * _frameHeight / std::max(1, _frameInDrawable[3]));
}

// Each touch carries both the design point and the view point, and always has id 0, so listeners
// see one finger.
void GLView::dispatchMouse(int phase, float x, float y) {
    Vec2 view = windowToView(x, y);
    std::vector<TouchInput> touches{TouchInput{0, convertViewToDesign(view), view}};
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (phase == kBegan)
        dispatcher->dispatchTouchesBegan(touches);
    else if (phase == kMoved)
        dispatcher->dispatchTouchesMoved(touches);
    else
        dispatcher->dispatchTouchesEnded(touches);
}

void GLView::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Closing just sets a flag and the remaining events are still delivered; whoever
                // runs the loop has to check isEndRequested().
                _endRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) _endRequested = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateViewport();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // _mouseDown pairs the phases: a second press without a release starts no new
                // touch, and a release without a press ends none.
                if (e.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
                    _mouseDown = true;
                    dispatchMouse(kBegan, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (_mouseDown)
                    dispatchMouse(kMoved, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                    _mouseDown = false;
                    dispatchMouse(kEnded, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                }
                break;
            case SDL_KEYUP: {
                SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
                    Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(kKeyBack);
                }
                break;
            }
            default:
                break;
        }
    }
}

void GLView::drawScene(Node* root, bool fillScreen) {
    Renderer& renderer = Renderer::getInstance();
    // Design size and viewport are passed on again each frame, so a drawable that changed size is
    // picked up here too.
    renderer.setDesignSize(_designSize);
    updateViewport();
    renderer.beginFrame(Color4F(0, 0, 0, 1), fillScreen);
    if (root) root->visit(renderer, AffineTransform::identity());
    renderer.flush();
}

void GLView::swapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
    // Nothing throttles an offscreen surface the way a window's swap does:
    // without a finish the driver queues frame after frame and memory grows
    // with every second of game time.
    if (_offscreen && isGLReady()) gl.Finish();
}

// The result is sized in drawable pixels, which differ from getFrameSize() when the window is
// scaled. On false, out is left as it was.
bool GLView::readFramePixels(Image& out) {
    if (!isGLReady()) return false;
    Renderer::getInstance().flush();
    const int x = _frameInDrawable[0], y = _frameInDrawable[1];
    const int w = _frameInDrawable[2], h = _frameInDrawable[3];
    if (w <= 0 || h <= 0) return false;
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    // A render target may still be bound; framebuffer 0 is the surface itself.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    out.width = w;
    out.height = h;
    out.pixels.resize(rows.size());
    const size_t stride = static_cast<size_t>(w) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with h = 3, output row 0
    // comes from source row 2.
    for (int r = 0; r < h; ++r)
        std::memcpy(&out.pixels[static_cast<size_t>(r) * stride],
                    &rows[static_cast<size_t>(h - 1 - r) * stride], stride);
    return true;
}

void GLView::installIntoDirector() {
    installDrawHook();
    installInputPump();
}

void GLView::installDrawHook() {
    Director* director = Director::getInstance();
    director->setDesignSize(_designSize);
    director->setDrawHook([](Scene* scene) {
        GLView* view = GLView::getInstance();
        if (!view) return;
        // Capturing forces a full fill, because readFramePixels needs every pixel. It also has to
        // run before the swap, after which the back buffer's content is undefined.
        view->drawScene(scene, view->_fillScreen || view->_captureFrames);
        if (view->_captureFrames) view->readFramePixels(view->_lastFrame);
        view->swapBuffers();
    });
}

void GLView::installInputPump() {
    Director::getInstance()->setInputPump([] {
        if (GLView* view = GLView::getInstance()) view->pollEvents();
    });
}

}  // namespace vx
