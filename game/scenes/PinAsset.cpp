#include "game/scenes/PinAsset.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/CompoundCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MultiSphereCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/lane/Pin.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/LaneMaterials.h"

namespace Alleycraft {

using engine::Vec2;
using engine::Vec3;

const std::vector<Vec2>& PinAsset::profile() {
    // The regulation table, inches converted (height, diameter); the head is capped by a sphere.
    static const std::vector<Vec2> p = {
        {0.0f, 0.0516f},     {0.01905f, 0.0718f}, {0.05715f, 0.0992f}, {0.08573f, 0.1146f}, {0.1143f, 0.1211f},
        {0.14923f, 0.1159f}, {0.18415f, 0.0941f}, {0.21908f, 0.0628f}, {0.23813f, 0.0499f}, {0.254f, 0.0456f},
        {0.27623f, 0.0475f}, {0.29845f, 0.0532f}, {0.32068f, 0.0611f}, {0.3429f, 0.0647f},  {0.355f, 0.0636f},
        {0.365f, 0.0560f},   {0.373f, 0.0426f},   {0.378f, 0.0272f},   {0.381f, 0.0f}};
    return p;
}

std::vector<std::vector<Vec3>> PinAsset::hulls() {
    const std::vector<Vec2>& prof = profile();
    const int last = static_cast<int>(prof.size()) - 1;
    // Profile rows of each hull: the body is convex up to 0.219 m; the neck's hollow needs two pieces.
    const int pieces[4][2] = {{0, 7}, {7, 9}, {9, 12}, {12, last}};
    // Rows that change a hull by under a millimetre; fewer points make every contact cheaper.
    auto thin = [](int row) { return row == 3 || row == 5 || row == 13 || row == 16; };
    const float c = std::cos(engine::PI / SIDES);
    std::vector<std::vector<Vec3>> out;
    for (const auto& piece : pieces) {
        std::vector<Vec3> pts;
        for (int row = piece[0]; row <= piece[1]; ++row) {
            if (thin(row) && row != piece[0] && row != piece[1]) continue;
            const float h = prof[static_cast<size_t>(row)].x, r = 0.5f * prof[static_cast<size_t>(row)].y;
            const float y = h - LaneDimensions::PIN_HEIGHT;  // the origin is the crown
            if (row == last) {
                pts.push_back({0.0f, y - MARGIN, 0.0f});
                continue;
            }
            // The margin grows the hull outward, so the points sit inside the profile: on average
            // around the polygon, and at the base so that the rounded rim pivots at the true radius
            // (a pin tipped 9 degrees rights itself, 9.5 falls; 10.1 for a true circle).
            const float radius = row == 0 ? (r - MARGIN * 0.17f) / c : (r - MARGIN) * 2.0f / (1.0f + c);
            const float yy = row == 0 ? y + MARGIN : y;
            for (int k = 0; k < SIDES; ++k) {
                // Half a facet turned, so that facets, not edges, face along the rack's lines.
                const float a = 2.0f * engine::PI * (static_cast<float>(k) + 0.5f) / SIDES;
                pts.push_back({radius * std::cos(a), yy, radius * std::sin(a)});
            }
        }
        out.push_back(std::move(pts));
    }
    return out;
}

namespace {

// Radius of the profile at height h above the base, metres.
float radiusAt(float h) {
    const std::vector<Vec2>& prof = PinAsset::profile();
    for (size_t i = 1; i < prof.size(); ++i)
        if (h <= prof[i].x) {
            const float t = (h - prof[i - 1].x) / (prof[i].x - prof[i - 1].x);
            return 0.5f * (prof[i - 1].y + t * (prof[i].y - prof[i - 1].y));
        }
    return 0.0f;
}

// The solid of revolution at even density, sliced: volume, first moment about the base, and the
// second moments needed for the inertia about a height `about`.
struct Slices {
    double volume = 0, firstMoment = 0, axial = 0, across = 0;
    explicit Slices(double about) {
        const int n = 4000;
        const double dh = LaneDimensions::PIN_HEIGHT / n;
        for (int i = 0; i < n; ++i) {
            const double h = (i + 0.5) * dh, r = radiusAt(static_cast<float>(h));
            const double dv = engine::PI * r * r * dh, arm = h - about;
            volume += dv;
            firstMoment += dv * h;
            axial += 0.5 * dv * r * r;
            across += dv * (0.25 * r * r + arm * arm);
        }
    }
};

// Distance from the point (0, h) on the axis to the profile's outline, in the (radius, height) plane:
// the radius of the largest sphere centred there that stays inside the pin.
float inscribedRadius(float h) {
    const std::vector<Vec2>& prof = PinAsset::profile();
    float best = h;  // nor through the base
    for (size_t i = 1; i < prof.size(); ++i) {
        const Vec2 a{0.5f * prof[i - 1].y, prof[i - 1].x}, b{0.5f * prof[i].y, prof[i].x};
        const Vec2 ab = b - a, ap = Vec2{0.0f, h} - a;
        const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
        const Vec2 d = ap - ab * t;
        best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y));
    }
    return best;
}

}  // namespace

float PinAsset::centerOfMassHeight() {
    const Slices s(0.0);
    return static_cast<float>(s.firstMoment / s.volume);
}

Vec3 PinAsset::inertia() {
    const Slices s(centerOfMassHeight());
    const double density = MASS / s.volume;
    return {static_cast<float>(s.across * density), static_cast<float>(s.axial * density),
            static_cast<float>(s.across * density)};
}

float PinAsset::balanceDegrees() { return std::atan2(BASE_RADIUS, centerOfMassHeight()) * engine::RAD2DEG; }

std::vector<std::vector<engine::Sphere>> PinAsset::sphereChains() {
    // Sphere centres on the axis (height above the base). The body below the neck is convex, so one
    // hull of its spheres stays inside it; the neck's hollow takes two more pieces. Each sphere is
    // the largest that fits at its height plus a millimetre, so that between spheres the hull comes
    // out as close outside the profile as inside it.
    constexpr float BODY[] = {0.04f, 0.075f, 0.11f, 0.145f, 0.18f, 0.205f};
    constexpr float NECK = 0.254f, HEAD = 0.349f;  // the head sphere reaches the crown
    constexpr float FIT = 0.001f;
    auto sphere = [](float h, float grow) {
        float r = inscribedRadius(h) + grow;
        r = std::min(r, h - 0.003f);  // clear of the deck: the pin stands on its flat base
        return engine::Sphere{{0.0f, h - LaneDimensions::PIN_HEIGHT, 0.0f}, r};
    };
    std::vector<engine::Sphere> body;
    for (float h : BODY) body.push_back(sphere(h, FIT));
    const engine::Sphere neck = sphere(NECK, FIT);
    engine::Sphere head = sphere(HEAD, 0.0f);
    head.radius = LaneDimensions::PIN_HEIGHT - HEAD;
    return {body, {body.back(), neck}, {neck, head}};
}

engine::GameObject& PinAsset::create(engine::Engine& engine, engine::GameObject* parent, int number, Vec3 base,
                                     float yaw, PinShape shape) {
    static const std::vector<std::vector<Vec3>> hullShape = hulls();
    static const std::vector<std::vector<engine::Sphere>> chains = sphereChains();
    static const Vec3 moments = inertia();
    static const float comHeight = centerOfMassHeight();
    static const float balance = balanceDegrees();
    static const float belly = [] {
        float widest = 0.0f;
        for (const engine::Vec2 p : profile()) widest = std::max(widest, p.y);
        return widest * 0.5f;
    }();
    engine::GameObject& o = engine.createObject("Pin" + std::to_string(number), parent);
    o.transform().setPosition(base + Vec3{0.0f, LaneDimensions::PIN_HEIGHT, 0.0f});
    o.transform().setRotation(engine::Quat::angleAxis(yaw, Vec3::up()));
    auto surface = [](engine::Collider& c) {
        c.material = LaneMaterials::pin();
        c.layer = LaneMaterials::PIN_LAYER;
    };
    if (shape == PinShape::Hulls) {
        auto& collider = o.addComponent<engine::CompoundCollider>(hullShape);
        collider.margin = MARGIN;
        surface(collider);
    } else {
        // The flat base: its rounded rim is grown so that a tipped pin pivots at the true radius
        // near its balance angle (the rim's round touches the deck at about a sixth of its radius in).
        auto& foot = o.addComponent<engine::CylinderCollider>(BASE_RADIUS + 0.83f * BASE_MARGIN, BASE_HEIGHT);
        foot.center = {0.0f, BASE_HEIGHT * 0.5f - LaneDimensions::PIN_HEIGHT, 0.0f};
        foot.margin = BASE_MARGIN;
        surface(foot);
        for (const auto& chain : chains) {
            auto& piece = o.addComponent<engine::MultiSphereCollider>(chain);
            piece.margin = MARGIN;
            surface(piece);
        }
    }
    auto& rb = o.addComponent<engine::RigidBody>();
    rb.mass = MASS;
    rb.centerOfMass = {0.0f, comHeight - LaneDimensions::PIN_HEIGHT, 0.0f};
    rb.inertia = moments;
    rb.drag = 0.0f;
    rb.angularDrag = 0.0f;
    rb.continuousCollision = true;
    Pin& pin = o.addComponent<Pin>();
    pin.balanceDegrees = balance;
    pin.pitStartZ = LaneDimensions::DECK_END_Z;
    pin.pitTopY = 0.0f;  // the deck's surface
    pin.length = LaneDimensions::PIN_HEIGHT;
    pin.bellyRadius = belly;
    // No point of the pin is farther from its centre of mass than its crown.
    pin.reach = LaneDimensions::PIN_HEIGHT - comHeight;
    return o;
}

void PinAsset::registerTemplates(engine::Engine& engine, PinShape shape) {
    for (int rack = 1; rack <= 2; ++rack)
        engine.registerTemplate("Pins" + std::to_string(rack), [rack, shape](engine::Engine& e) {
            engine::GameObject& root = e.createObject("Pins");
            for (int n = 1; n <= 10; ++n) {
                const float yaw = rack == 1 ? 0.0f : static_cast<float>(n % 3) * (360.0f / SIDES);
                create(e, &root, n, LaneDimensions::pinSpot(n), yaw, shape);
            }
            return &root;
        });
}

}  // namespace Alleycraft
