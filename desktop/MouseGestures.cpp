/*
 * Turns SDL mouse and finger events into touch events in two stages. Events are first sorted as
 * they arrive and queued by phase in _pending; deliver later hands the queue to the dispatcher in
 * the same order. Finger moves only update _fingers and set _fingersMoved, so those between two
 * deliveries merge into one event, while moves of the mouse gesture are queued one by one.
 * Positions go through the two converter functions given at construction, which by default ask the
 * current GLView.
 */
#include "desktop/MouseGestures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GLView.h"

namespace desktop {

namespace {

// The view's frame sits letterboxed in the window's drawable, centred and
// keeping its aspect; mouse coordinates are window points.
MouseGestures::Point windowToDesign(float x, float y) {
    vx::GLView* view = vx::GLView::getInstance();
    if (!view) return {vx::Vec2(x, y), vx::Vec2(x, y)};
    vx::Vec2 inView(x, y);
    if (SDL_Window* window = view->getWindow(); window && !view->isOffscreen()) {
        const vx::Size frame = view->getFrameSize();
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // Worked example: a 768x1024 frame in a 1920x1080 drawable gives s = min(2.5, 1.055), so w
        // = 810, h = 1080, left = 555 and top = 0. Drawable x 960 then maps to (960 - 555) * 768 /
        // 810 = 384, the middle of the frame.
        const double s = std::min(dw / frame.width, dh / frame.height);
        const float w = static_cast<float>(std::lround(frame.width * s)),
                    h = static_cast<float>(std::lround(frame.height * s));
        const float left = (dw - w) / 2, top = dh - ((dh - h) / 2 + h);
        // Window points and drawable pixels can differ on high-density displays, so the mouse is
        // scaled to pixels before the bars, which are measured in pixels, are subtracted.
        const float px = x * dw / std::max(1, ww), py = y * dh / std::max(1, wh);
        inView = vx::Vec2((px - left) * frame.width / std::max(1.0f, w),
                          (py - top) * frame.height / std::max(1.0f, h));
    }
    return {view->convertViewToDesign(inView), inView};
}

vx::Vec2 fingerToWindow(float x, float y) {
    vx::GLView* view = vx::GLView::getInstance();
    if (!view) return vx::Vec2(x, y);
    int ww = 1, wh = 1;
    if (SDL_Window* window = view->getWindow(); window && !view->isOffscreen()) {
        SDL_GetWindowSize(window, &ww, &wh);
    } else {
        // Without a window the frame size stands in for it; windowToDesign then takes its input as
        // view points, so the two conversions agree.
        const vx::Size frame = view->getFrameSize();
        ww = static_cast<int>(frame.width);
        wh = static_cast<int>(frame.height);
    }
    return vx::Vec2(x * ww, y * wh);
}

bool gestureModifier() {
    return (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT)) != 0;
}

}  // namespace

MouseGestures::MouseGestures() : MouseGestures(&windowToDesign, &fingerToWindow) {}

MouseGestures::MouseGestures(Convert convert, FingerToWindow toWindow)
    : _convert(std::move(convert)), _fingerToWindow(std::move(toWindow)) {}

std::vector<vx::TouchInput> MouseGestures::gestureTouches(const Point& mouse) const {
    // Point reflection, done separately in both coordinate spaces: with the pivot at (100, 100)
    // and the mouse at (130, 90) the mirror is at (70, 110). At the press the mouse is the pivot,
    // so both touches begin on the same spot.
    const Point mirror{_pivot.design * 2 - mouse.design, _pivot.view * 2 - mouse.view};
    return {{0, mouse.design, mouse.view}, {kMirrorTouch, mirror.design, mirror.view}};
}

std::vector<vx::TouchInput> MouseGestures::fingerTouches() const {
    std::vector<vx::TouchInput> all;
    for (const auto& [id, touch] : _fingers) all.push_back(touch);
    return all;
}

void MouseGestures::push(Phase phase, std::vector<vx::TouchInput> touches) {
    _pending.push_back({phase, std::move(touches)});
}

bool MouseGestures::take(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            if (e.type == SDL_MOUSEBUTTONDOWN && !_gesture && gestureModifier()) {
                _gesture = true;
                _pivot = _convert(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                push(Phase::Began, gestureTouches(_pivot));
                return true;
            }
            if (e.type == SDL_MOUSEBUTTONUP && _gesture) {
                _gesture = false;
                push(Phase::Ended, gestureTouches(_convert(static_cast<float>(e.button.x),
                                                           static_cast<float>(e.button.y))));
                return true;
            }
            // False outside a gesture, which leaves plain left presses and releases to the view.
            return _gesture;  // a second press while the gesture runs
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (!_gesture) return false;
            push(Phase::Moved,
                 gestureTouches(_convert(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case of the mouse check above: SDL can also make finger events from the
            // mouse, and these would add a second touch to each click.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const vx::Vec2 w = _fingerToWindow(e.tfinger.x, e.tfinger.y);
            const Point p = _convert(w.x, w.y);
            auto it = _fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // Takes the lowest free number: with touches 2 and 3 down, lifting 2 lets the next
                // finger be 2 again.
                int id = kFirstFingerTouch;
                auto taken = [&](int n) {
                    return std::any_of(_fingers.begin(), _fingers.end(),
                                       [n](const auto& f) { return f.second.id == n; });
                };
                while (taken(id)) ++id;
                vx::TouchInput touch{id, p.design, p.view};
                _fingers[e.tfinger.fingerId] = touch;
                push(Phase::Began, {touch});
            } else if (it != _fingers.end()) {
                it->second.location = p.design;
                it->second.locationInView = p.view;
                if (e.type == SDL_FINGERMOTION) {
                    _fingersMoved = true;
                } else {
                    // Moves this frame are sent before the finger lifts.
                    if (_fingersMoved) push(Phase::Moved, fingerTouches());
                    // The moves just queued include the lifting finger at its final position,
                    // since that was stored first; clearing the flag keeps deliver from sending
                    // them again.
                    _fingersMoved = false;
                    push(Phase::Ended, {it->second});
                    _fingers.erase(it);
                }
            }
            return true;
        }
        default:
            return false;
    }
}

void MouseGestures::deliver(vx::EventDispatcher* dispatcher) {
    if (_fingersMoved && !_fingers.empty()) push(Phase::Moved, fingerTouches());
    _fingersMoved = false;
    std::vector<Pending> work;
    // The queue is emptied before dispatching, so events taken during a callback collect in
    // _pending for the next call and cannot disturb this loop.
    work.swap(_pending);
    for (const Pending& p : work) {
        switch (p.phase) {
            case Phase::Began:
                dispatcher->dispatchTouchesBegan(p.touches);
                break;
            case Phase::Moved:
                dispatcher->dispatchTouchesMoved(p.touches);
                break;
            case Phase::Ended:
                dispatcher->dispatchTouchesEnded(p.touches);
                break;
        }
    }
}

int MouseGestures::filter(void* self, SDL_Event* event) {
    // SDL drops an event when its filter returns 0 and keeps it on 1, hence the inversion.
    return static_cast<MouseGestures*>(self)->take(*event) ? 0 : 1;
}

void MouseGestures::install() {
    if (_installed) return;
    // SDL keeps the bare pointer, so this object must stay alive and in place until uninstall.
    SDL_SetEventFilter(&MouseGestures::filter, this);
    _installed = true;
}

void MouseGestures::uninstall() {
    if (!_installed) return;
    SDL_SetEventFilter(nullptr, nullptr);
    _installed = false;
}

}  // namespace desktop
