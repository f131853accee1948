#pragma once
// Eases: wrap any interval action (a sequence or spawn included) and run it
// along a curve of its progress. The curves map 0 to 0 and 1 to 1 exactly, so
// an eased "to" action still ends on its value; back and elastic curves leave
// 0..1 on the way and the wrapped action follows them past its ends.
//
// reverse(): the reversed inner action under the mirrored curve (in <-> out,
// in-out stays in-out), the rate or period kept.
#include "engine/action/Action.h"
#include "engine/base/Ref.h"

namespace vx {

// The curves, progress in, eased progress out.
namespace ease {
constexpr float kBackOvershoot = 1.70158f;
float in(float t, float rate);     // t^rate
float out(float t, float rate);    // t^(1/rate)
float inOut(float t, float rate);  // t^rate on each half, mirrored
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
}  // namespace ease

class ActionEase : public ActionInterval {
  public:
    // Fails (create gives null) without an inner action.
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;
    ActionInterval* getInnerAction() const { return _inner; }

  protected:
    virtual float curve(float t) const = 0;
    RefPtr<ActionInterval> _inner;
};

// Eases with a rate (EaseIn, EaseOut, EaseInOut).
class EaseRateAction : public ActionEase {
  public:
    bool init(ActionInterval* action, float rate);
    float getRate() const { return _rate; }

  protected:
    float _rate = 2;
};

// Eases with a period (the elastic ones). 0.3 unless given.
class EaseElastic : public ActionEase {
  public:
    static constexpr float kDefaultPeriod = 0.3f;
    bool init(ActionInterval* action, float period = kDefaultPeriod);
    float getPeriod() const { return _period; }

  protected:
    float _period = kDefaultPeriod;
};

#define VX_RATE_EASE(Name)                                       \
    class Name : public EaseRateAction {                         \
      public:                                                    \
        static Name* create(ActionInterval* action, float rate); \
        Name* clone() const override;                            \
        ActionEase* reverse() const override;                    \
                                                                 \
      protected:                                                 \
        float curve(float t) const override;                     \
    };

#define VX_ELASTIC_EASE(Name)                                                                    \
    class Name : public EaseElastic {                                                            \
      public:                                                                                    \
        static Name* create(ActionInterval* action, float period = EaseElastic::kDefaultPeriod); \
        Name* clone() const override;                                                            \
        ActionEase* reverse() const override;                                                    \
                                                                                                 \
      protected:                                                                                 \
        float curve(float t) const override;                                                     \
    };

#define VX_PLAIN_EASE(Name)                          \
    class Name : public ActionEase {                 \
      public:                                        \
        static Name* create(ActionInterval* action); \
        Name* clone() const override;                \
        ActionEase* reverse() const override;        \
                                                     \
      protected:                                     \
        float curve(float t) const override;         \
    };

VX_RATE_EASE(EaseIn)
VX_RATE_EASE(EaseOut)
VX_RATE_EASE(EaseInOut)
VX_PLAIN_EASE(EaseBackIn)
VX_PLAIN_EASE(EaseBackOut)
VX_PLAIN_EASE(EaseBackInOut)
VX_PLAIN_EASE(EaseBounceIn)
VX_PLAIN_EASE(EaseBounceOut)
VX_PLAIN_EASE(EaseBounceInOut)
VX_ELASTIC_EASE(EaseElasticIn)
VX_ELASTIC_EASE(EaseElasticOut)
VX_ELASTIC_EASE(EaseElasticInOut)
VX_PLAIN_EASE(EaseSineIn)
VX_PLAIN_EASE(EaseSineOut)
VX_PLAIN_EASE(EaseSineInOut)
VX_PLAIN_EASE(EaseExponentialIn)
VX_PLAIN_EASE(EaseExponentialOut)
VX_PLAIN_EASE(EaseExponentialInOut)

#undef VX_RATE_EASE
#undef VX_ELASTIC_EASE
#undef VX_PLAIN_EASE

}  // namespace vx
