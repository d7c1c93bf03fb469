#include "engine/platform/sdl/FrameSignature.h"

#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FastBloom.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// FNV-1a over the bytes of each value: fast, and a missed change would take a 64-bit collision.
class Hasher {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) m_h = (m_h ^ p[i]) * 0x100000001b3ull;
    }
    template <class T>
    Hasher& operator<<(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
        return *this;
    }
    Hasher& operator<<(std::string_view s) {
        *this << s.size();
        bytes(s.data(), s.size());
        return *this;
    }
    std::uint64_t value() const { return m_h; }

private:
    std::uint64_t m_h = 0xcbf29ce484222325ull;
};

// The whole parent chain: a parent's move moves the child's picture too.
void pose(Hasher& h, const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent())
        h << at->localPosition() << at->localRotation() << at->localScale();
}

void material(Hasher& h, const Material* m) {
    h << m;
    if (!m) return;
    h << m->color << m->uvScale << m->uvOffset << m->specular << m->glossiness << m->emission << m->unlit
      << m->doubleSided << (m->texture ? m->texture->id() : 0ull);
}

void canvasTree(Hasher& h, const GameObject& object) {
    h << &object << object.activeSelf();
    if (!object.activeSelf()) return;
    h << ui::CanvasGroup::effectiveAlpha(object);
    if (const auto* rt = object.getComponent<ui::RectTransform>()) h << rt->rect();
    if (const auto* img = object.getComponent<ui::Image>())
        h << img->isActiveAndEnabled() << img->color << img->outlineWidth << img->outlineColor;
    if (const auto* line = object.getComponent<ui::Polyline>()) {
        h << line->isActiveAndEnabled() << line->width << line->markerSize << line->color << line->points.size();
        for (const Vec2 p : line->points) h << p;
    }
    if (const auto* t = object.getComponent<ui::Text>())
        h << t->isActiveAndEnabled() << std::string_view(t->text) << t->fontSize << t->color << t->alignment;
    for (const Transform* child : object.transform().children()) canvasTree(h, child->gameObject());
}

}  // namespace

std::uint64_t frameSignature(Engine& engine, int width, int height) {
    Hasher h;
    h << width << height;
    const RenderSettings& s = RenderSettings::of(engine);
    h << s.qualityLevel() << s.fog << s.fogColor << s.fogStart << s.fogEnd << s.ambientSky << s.ambientGround
      << s.peekScreenClear();
    for (const Camera* c : engine.findObjectsOfType<Camera>()) {
        h << c << c->fieldOfView << c->minimumAspect << c->nearClip << c->farClip << c->viewport << c->clearFlags
          << c->backgroundColor << c->depth;
        pose(h, c->transform());
        const auto* bloom = c->getComponent<FastBloom>();
        h << (bloom && bloom->isActiveAndEnabled());
        if (bloom) h << bloom->threshold << bloom->intensity << bloom->blurSize;
    }
    for (const Light* l : engine.findObjectsOfType<Light>()) {
        h << l << l->type << l->color << l->intensity << l->range << l->spotAngle << l->shadows;
        pose(h, l->transform());
    }
    for (const MeshRenderer* r : engine.findObjectsOfType<MeshRenderer>()) {
        h << r << (r->mesh ? r->mesh->id() : 0ull) << r->offset << r->castShadows << r->receiveShadows;
        material(h, r->material.get());
        pose(h, r->transform());
    }
    for (const ui::Canvas* c : engine.findObjectsOfType<ui::Canvas>()) {
        h << c->sortingOrder << c->scaleFactor(width, height) << c->pixelRect(width, height);
        canvasTree(h, c->gameObject());
    }
    return h.value();
}

}  // namespace engine
