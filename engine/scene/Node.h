#pragma once
// The scene-graph node: transform, tree, order, identity, colour and opacity,
// life cycle, and the per-node hooks for actions, timers and drawing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace vx {

class Action;
class ActionManager;
class Scheduler;
class Scene;
class Renderer;
class EventDispatcher;

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();

    // --- transform --------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }
    // Position names the lower-left corner; scale and rotation still pivot on the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    // Scales read back exactly as set. getScale() is the x scale.
    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    // Local transform: node space -> parent space.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    // Node space -> world (through every ancestor, the scene included).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // False when this node or an ancestor is squashed flat (scale 0), where no
    // world point lies inside the node.
    bool convertToNodeSpaceIfInvertible(const Vec2& worldPoint, Vec2& nodePoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // Axis-aligned box of the content rectangle in the parent's space, with a
    // positive size also when mirrored. A node at scale 0 (either axis) gets
    // the zero-size box at kNowhere, which no on-screen point or box meets.
    virtual Rect getBoundingBox() const;
    static constexpr Vec2 kNowhere{-1e30f, -1e30f};

    // --- tree -------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    Node* getParent() const { return _parent; }
    const std::vector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    // The first child added with this tag.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Children sorted by local z, equal z in the order added (stable).
    void sortAllChildren();

    // --- order and identity ----------------------------------------------
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setGlobalZOrder(float z) { _globalZOrder = z; }
    float getGlobalZOrder() const { return _globalZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(intptr_t data) { _userData = data; }
    intptr_t getUserData() const { return _userData; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject.get(); }
    // Order of arrival among siblings; keeps equal-z sorting stable.
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    // --- visibility, colour, opacity --------------------------------------
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    // False when this node or any ancestor is invisible.
    bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    // Called by the parent with its displayed values (or 255/white).
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    // Hook run after displayed colour or opacity changed.
    virtual void updateColor() {}

    // --- life cycle -------------------------------------------------------
    // The base enter resumes this node's actions, timers and listeners and
    // recurses; the base exit pauses them. Clean-up stops every action and
    // timer of the subtree.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return _running; }
    // The scene this node is in, or null.
    Scene* getScene() const;

    // --- actions ----------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    // Looks only at this node's top-level running actions.
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    ActionManager* getActionManager() const;

    // --- timers -----------------------------------------------------------
    // Per-frame update(dt) while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    using Callback = std::function<void(float)>;
    // One timer per (node, key): scheduling an existing key replaces its timing.
    // repeat is the number of extra runs after the first (kRepeatForever = endless).
    static constexpr unsigned kRepeatForever = 0xfffffffeu;
    void schedule(Callback callback, const std::string& key);  // every frame
    void schedule(Callback callback, float interval, const std::string& key);
    void schedule(Callback callback, float interval, unsigned repeat, float delay, const std::string& key);
    // A pending one-shot under the same key is re-armed with the new delay.
    void scheduleOnce(Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pause and resume this node's actions, timers and event listeners.
    void pause();
    void resume();
    Scheduler* getScheduler() const;

    // --- drawing ----------------------------------------------------------
    // Visits the subtree in draw order: children with z < 0, this node's own
    // draw, then the others. Invisible nodes, and nodes with a scale of 0 on
    // either axis, are skipped with their subtree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}

    // Run-time type tests the game uses.
    virtual bool isLayer() const { return false; }
    virtual bool isScene() const { return false; }

  protected:
    Node();
    ~Node() override;
    // Scenes and layers: the window's size, centred anchor, position naming
    // the lower-left corner.
    void becomeWindowSized();
    // Marks the cached local transform stale.
    void transformChanged() { _transformDirty = true; }
    void childOrderChanged() { _reorderChildDirty = true; }
    void insertChild(Node* child, int z);

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    float _skewX = 0, _skewY = 0;
    bool _ignoreAnchorPointForPosition = false;

    Node* _parent = nullptr;
    std::vector<Node*> _children;  // each retained
    int _localZOrder = 0;
    float _globalZOrder = 0;
    uint64_t _orderOfArrival = 0;
    bool _reorderChildDirty = false;

    int _tag = kInvalidTag;
    std::string _name;
    intptr_t _userData = 0;
    RefPtr<Ref> _userObject;

    bool _visible = true;
    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE, _displayedColor = Color3B::WHITE;
    bool _cascadeOpacityEnabled = false, _cascadeColorEnabled = false;

    bool _running = false;

  private:
    void detachChild(Node* child, bool cleanup);

    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    uint64_t _addedSerial = 0;  // when it was added to its parent; never renewed
    bool _transitionFinished = false;
};

}  // namespace vx
