#pragma once
// One finger. Locations are in design space (origin lower left); view
// locations are in pixels with the origin at the top left.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace vx {

class Touch : public Ref {
  public:
    Touch() = default;

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    Vec2 getLocationInView() const { return _locationInView; }
    Vec2 getPreviousLocationInView() const { return _previousInView; }
    Vec2 getStartLocationInView() const { return _startInView; }

    // The first call sets the start; later calls move the current location
    // and keep the last one as the previous.
    void setTouchInfo(int id, const Vec2& location, const Vec2& locationInView) {
        _id = id;
        if (!_started) {
            _started = true;
            _start = _previous = location;
            _startInView = _previousInView = locationInView;
        } else {
            _previous = _location;
            _previousInView = _locationInView;
        }
        _location = location;
        _locationInView = locationInView;
    }

  private:
    int _id = 0;
    bool _started = false;
    Vec2 _location, _previous, _start;
    Vec2 _locationInView, _previousInView, _startInView;
};

}  // namespace vx
