/*
 * Emits, moves and draws short-lived particles. Play seeds the generator and fires a burst; Update
 * runs Simulate, which adds timed emission, restarts or ends the cycle, moves the particles and
 * removes expired ones. DrawWorld turns those in view into screen-space quads grouped by texture.
 * Registration with RenderSystem lasts from OnEnable to OnDisable. Positions are fixed in world
 * space at emission, so moving the object later doesn't drag existing particles along.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace peekaro {

namespace {

constexpr float kPi = 3.14159265358979f;

const std::vector<Color>& ConfettiColors() {
    static const std::vector<Color> colors = {
        Color::FromRgba8(255, 82, 82),  Color::FromRgba8(255, 193, 7),
        Color::FromRgba8(76, 175, 80),  Color::FromRgba8(33, 150, 243),
        Color::FromRgba8(156, 39, 176), Color::FromRgba8(255, 128, 171),
        Color::FromRgba8(0, 188, 212)};
    return colors;
}

// Bounds are put in order first, since uniform_real_distribution requires a <= b; a reversed min
// and max or a negative emitter size still works.
float Uniform(std::mt19937& rng, float a, float b) {
    if (b < a) std::swap(a, b);
    return std::uniform_real_distribution<float>(a, b)(rng);
}

}  // namespace

ParticleSystem::ParticleSystem() : rng_(1) {}
// Covers destruction without an earlier OnDisable, so RenderSystem isn't left holding this
// pointer.
ParticleSystem::~ParticleSystem() {
    RenderSystem::UnregisterWorldDrawer(this);
}

void ParticleSystem::OnEnable() {
    RenderSystem::RegisterWorldDrawer(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    RenderSystem::UnregisterWorldDrawer(this);
    Stop(true);
}

void ParticleSystem::Play() {
    // A non-zero seed restarts the same random sequence on every Play. Live particles are kept,
    // and the burst is added to them.
    rng_.seed(seed != 0 ? seed : std::random_device{}());
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

// Particles beyond maxParticles are dropped, not postponed.
void ParticleSystem::Emit(int count) {
    const Vec2 origin = transform() ? transform()->position().xy() : Vec2{};
    const auto& palette = colors.empty() ? ConfettiColors() : colors;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin + Vec2{Uniform(rng_, -emitterSize.x / 2, emitterSize.x / 2),
                                   Uniform(rng_, -emitterSize.y / 2, emitterSize.y / 2)};
        // With spreadDegrees 70 the angle falls between 55 and 125 degrees, where 90 is straight
        // up.
        float angle = (90 + Uniform(rng_, -spreadDegrees / 2, spreadDegrees / 2)) * kPi / 180;
        float speed = Uniform(rng_, minSpeed, maxSpeed);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.rotation = Uniform(rng_, 0, 360);
        p.angularVelocity = Uniform(rng_, -maxSpinDegrees, maxSpinDegrees);
        // One factor for both axes, so width and height vary together.
        float k = Uniform(rng_, 0, 1);
        p.size = Vec2::Lerp(minSize, maxSize, k);
        p.color = palette[std::uniform_int_distribution<size_t>(0, palette.size() - 1)(rng_)];
        p.spriteIndex = sprites.empty() ? -1
                                        : static_cast<int>(std::uniform_int_distribution<size_t>(
                                              0, sprites.size() - 1)(rng_));
        p.lifetime = Uniform(rng_, minLifetime, maxLifetime);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (playing_) {
        cycleTime_ += dt;
        if (emissionRate > 0) {
            // Fractions carry over between steps: at 6 per second and dt 0.25, the first step
            // reaches 1.5, emits 1 and keeps 0.5; the second reaches 2 and emits 2.
            emitCarry_ += emissionRate * dt;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= n;
            Emit(n);
        }
        if (cycleTime_ >= duration) {
            if (loop) {
                // Keeps the overshoot: 2.5 with duration 2 continues at 0.5. The lower bound
                // avoids fmod by zero. A step spanning several cycles still gives one burst.
                cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
                Emit(burstCount);
            } else {
                playing_ = false;
            }
        }
    }
    // Clamped at zero so that a long step or strong drag stops a particle instead of reversing it.
    // Drag 0.6 with dt 0.5 keeps 0.7 of the velocity.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

int ParticleSystem::DrawWorld(const Camera& camera, RenderQueue& queue) {
    if (particles_.empty() || !isActiveAndEnabled()) return 0;
    // Masking the layer with 31 keeps the shift count between 0 and 31.
    if (!((camera.cullingMask >> (sceneObject()->layer & 31)) & 1u)) return 0;
    const Rect view = camera.ViewRect();
    const float ppu = camera.PixelsPerUnit();
    const DrawOrder order{sortingLayer, sortingOrder, transform()->position().z};
    // One submission per texture keeps confetti to a batch or two.
    struct Run {
        std::shared_ptr<Texture> texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Run> runs;
    // The returned reference holds only until another texture is added, as runs may reallocate;
    // the loop below fetches it anew for each particle.
    auto runFor = [&](const std::shared_ptr<Texture>& tex) -> Run& {
        for (Run& r : runs)
            if (r.texture == tex) return r;
        runs.push_back({tex, {}, {}});
        return runs.back();
    };
    int drawn = 0;
    for (const Particle& p : particles_) {
        const float reach = std::max(p.size.x, p.size.y);
        if (p.position.x + reach < view.x || p.position.x - reach > view.xMax() ||
            p.position.y + reach < view.y || p.position.y - reach > view.yMax())
            continue;
        float alpha = 1;
        // With lifetime 2 and fraction 0.3 the fade starts at age 1.4, and at age 1.7 alpha is
        // 0.5.
        const float fadeStart = p.lifetime * (1 - fadeOutFraction);
        if (fadeOutFraction > 0 && p.age > fadeStart)
            alpha = math::Clamp01(1 - (p.age - fadeStart) / (p.lifetime - fadeStart));
        const Sprite* sprite = p.spriteIndex >= 0 && sprites[p.spriteIndex].valid()
                                   ? &sprites[p.spriteIndex]
                                   : nullptr;
        Color c = sprite ? Color{1, 1, 1, alpha}
                         : Color{p.color.r, p.color.g, p.color.b, p.color.a * alpha};
        Vec2 size = p.size;
        Vec2 uv[4] = {};
        if (sprite) {
            // Keep the sprite's proportions at the particle's width.
            Vec2 ss = sprite->size();
            // A 2 by 1 sprite on a particle 0.2 wide becomes 0.2 by 0.1; the particle's own height
            // is ignored.
            size = ss * (p.size.x / std::max(ss.x, 1e-6f));
            // Same corner order as local below, counter-clockwise from bottom left, so v1 lands at
            // the bottom.
            uv[0] = {sprite->u0(), sprite->v1()};
            uv[1] = {sprite->u1(), sprite->v1()};
            uv[2] = {sprite->u1(), sprite->v0()};
            uv[3] = {sprite->u0(), sprite->v0()};
        }
        const float rad = p.rotation * kPi / 180, cs = std::cos(rad), sn = std::sin(rad);
        const Vec2 local[4] = {{-size.x / 2, -size.y / 2},
                               {size.x / 2, -size.y / 2},
                               {size.x / 2, size.y / 2},
                               {-size.x / 2, size.y / 2}};
        Run& run = runFor(sprite ? sprite->texture : nullptr);
        const int base = static_cast<int>(run.vertices.size());
        for (int i = 0; i < 4; ++i) {
            Vec2 w{p.position.x + local[i].x * cs - local[i].y * sn,
                   p.position.y + local[i].x * sn + local[i].y * cs};
            run.vertices.push_back({{(w.x - view.x) * ppu, (w.y - view.y) * ppu}, c, uv[i]});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) run.indices.push_back(base + k);
        ++drawn;
    }
    for (const Run& r : runs) queue.SubmitTriangles(r.texture, r.vertices, r.indices, order);
    return drawn;
}

}  // namespace peekaro
