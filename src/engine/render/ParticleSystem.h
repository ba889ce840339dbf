#pragma once
// A particle effect good enough for confetti: bursts of coloured rectangles (or sprites such as
// emoji) that fly out, fall under gravity, spin and fade. Plays when enabled when playOnAwake
// is set, so showing its object starts it. World units and seconds of game time.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace peekaro {

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    Vec2 size;
    Color color;
    int spriteIndex = -1;  // into sprites, -1 for a plain rectangle
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component, public WorldDrawer {
  public:
    ParticleSystem();
    ~ParticleSystem() override;
    const char* TypeName() const override { return "ParticleSystem"; }

    bool playOnAwake = true;
    bool loop = false;
    float duration = 2.0f;   // emission time of one cycle
    int burstCount = 120;    // particles at the start of each cycle
    float emissionRate = 0;  // particles per second during the cycle, after the burst
    int maxParticles = 1000;
    Vec2 emitterSize{4, 0.2f};  // spawn rectangle around the object's position
    float minSpeed = 3, maxSpeed = 8;
    float spreadDegrees = 70;  // around straight up
    Vec2 gravity{0, -9.8f};
    float drag = 0.6f;  // velocity lost per second, as a fraction
    float minLifetime = 1.5f, maxLifetime = 3.0f;
    Vec2 minSize{0.12f, 0.06f}, maxSize{0.25f, 0.12f};
    float maxSpinDegrees = 720;    // per second, either way
    float fadeOutFraction = 0.3f;  // of the lifetime, at its end
    std::vector<Color> colors;     // picked at random; confetti colours when empty
    std::vector<Sprite> sprites;   // picked at random; plain rectangles when empty
    uint32_t seed = 0;             // 0: a fresh seed for every Play
    int sortingLayer = 5;          // "Effects"
    int sortingOrder = 0;

    void Play();
    void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
    void Clear();
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by `dt` seconds (Update calls it with the frame's game time).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    int DrawWorld(const Camera& camera, RenderQueue& queue) override;

  private:
    void Emit(int count);
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
};

}  // namespace peekaro
