#pragma once
// The crown puzzle the hair salon lays over itself when a crown is picked:
// the crown's pieces lie on a tray and the player drags each onto its place.
// A piece near its own place snaps, takes its colour, sparkles and fills the
// bar; the last one brings praise and sparkles, and 3 s later the puzzle
// closes and the salon puts the crown on the bride. The back button closes
// it at once without a crown.
//
// It hands back through SetBand (true once every piece is placed) and by
// scheduling the salon's char_scal 1.0 s after it has closed.
#include "bride/Hairband_PopupData.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace vx {
class Scene;
}
class ParticleSetup;

class Hairband_Popup : public vx::Layer {
  public:
    static constexpr int kMaxPieces = crown_puzzle_data::kMaxPieces;

    // The puzzle alone in a scene of its own (nothing in the game uses it).
    static vx::Scene* createScene();
    static Hairband_Popup* create();
    ~Hairband_Popup() override;
    bool init() override;

    void update(float dt) override {}
    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;

    void Start_Vocal();
    void EnabledKeyBack();
    void Touch_Enable();
    void Touch_Disable();
    void partical_two_method();
    // Closes the puzzle; the salon below gets char_scal 1.0 s later.
    void navigate();
    void Tap_Sound();
    void Entry_Sound();

    // --- what tests and the salon look at ------------------------------------------
    int band() const { return _band; }
    int pieceCount() const { return _pieces; }
    // k = 1..pieceCount().
    vx::Sprite* piece(int k) const { return _piece[k - 1].get(); }
    vx::Sprite* silhouette(int k) const { return _silhouette[k - 1].get(); }
    vx::Sprite* pieceShadow(int k) const { return _shadow[k - 1].get(); }
    vx::Vec2 target(int k) const { return _target[k - 1]; }
    vx::Vec2 start(int k) const { return _start[k - 1]; }
    bool holding() const { return _held; }
    int heldPiece() const { return _heldPiece; }
    int placedCount() const { return _placed; }
    vx::Sprite* backButton() const { return _back.get(); }
    vx::ProgressTimer* bar() const { return _bar.get(); }
    vx::ParticleSystem* barSparkle() const { return _barSparkle.get(); }
    vx::Sprite* background() const { return _background.get(); }
    vx::Sprite* base() const { return _base.get(); }
    vx::Sprite* crownPicture() const { return _crownPicture.get(); }
    ParticleSetup* particleLayer() const { return _particles.get(); }

  private:
    void place(int k);
    void complete();

    int _band = 0;
    int _pieces = 0;
    vx::Vec2 _target[kMaxPieces], _start[kMaxPieces];
    vx::RefPtr<vx::Sprite> _silhouette[kMaxPieces], _piece[kMaxPieces], _shadow[kMaxPieces];
    bool _held = false;
    int _heldPiece = 0;
    int _placed = 0;
    int _sparkleCounter = 0;
    bool _completed = false;
    bool _closing = false;
    vx::RefPtr<vx::Sprite> _back, _barBack, _background, _table, _base, _crownPicture, _tray;
    vx::RefPtr<vx::ProgressTimer> _bar;
    vx::RefPtr<vx::ParticleSystem> _barSparkle;
    vx::RefPtr<ParticleSetup> _particles;
    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;
    vx::Vec2 _touchPoint;
};
