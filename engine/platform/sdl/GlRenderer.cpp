#include "engine/platform/sdl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/GlApi.h"
#include "engine/platform/sdl/GlObjects.h"
#include "engine/platform/sdl/GlShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/FastBloom.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

namespace engine {

static_assert(sizeof(Vertex) == 8 * sizeof(float), "Vertex is uploaded as 8 tightly packed floats");

namespace {

constexpr int MAX_POINT_LIGHTS = 4;
constexpr long long EVICT_AFTER_FRAMES = 300;  // GPU copies unused this long are freed

glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }
glm::quat toGlm(Quat q) { return glm::quat(q.w, q.x, q.y, q.z); }

float srgbToLinear(float c) { return std::pow(std::max(c, 0.0f), 2.2f); }
glm::vec3 linear(Color c) { return {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)}; }

glm::mat4 localMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), toGlm(t.localPosition()));
    m *= glm::mat4_cast(toGlm(t.localRotation()));
    return glm::scale(m, toGlm(t.localScale()));
}

glm::mat4 worldMatrix(const Transform& t) {
    glm::mat4 m = localMatrix(t);
    for (const Transform* p = t.parent(); p; p = p->parent()) m = localMatrix(*p) * m;
    return m;
}

// The engine's view is left-handed (+z forward); GL's eye space looks down -z. Mirroring z on the
// way into eye space keeps +x on the right of the screen.
glm::mat4 viewMatrix(Vec3 position, Quat rotation) {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), toGlm(position)) * glm::mat4_cast(toGlm(rotation));
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

using gl::linkProgram;

struct Plane {
    glm::vec3 n;
    float d;
};

std::array<Plane, 6> frustumPlanes(const glm::mat4& m) {
    std::array<Plane, 6> planes{};
    const glm::mat4 t = glm::transpose(m);
    const glm::vec4 rows[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (int i = 0; i < 6; ++i) {
        const float len = glm::length(glm::vec3(rows[i]));
        planes[i] = {glm::vec3(rows[i]) / len, rows[i].w / len};
    }
    return planes;
}

bool sphereVisible(const std::array<Plane, 6>& planes, glm::vec3 c, float r) {
    for (const Plane& p : planes)
        if (glm::dot(p.n, c) + p.d < -r) return false;
    return true;
}

// A colour target (texture) with an optional depth buffer, or a multisampled pair of renderbuffers.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    bool hasDepth = false;

    void release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (samples > 1) {
            if (color) glDeleteRenderbuffers(1, &color);
        } else if (color) {
            glDeleteTextures(1, &color);
        }
        if (depth) glDeleteRenderbuffers(1, &depth);
        *this = {};
    }

    void ensure(int w, int h, int s, bool withDepth) {
        if (fbo && w == width && h == height && s == samples && withDepth == hasDepth) return;
        release();
        width = w;
        height = h;
        samples = s;
        hasDepth = withDepth;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (s > 1) {
            glGenRenderbuffers(1, &color);
            glBindRenderbuffer(GL_RENDERBUFFER, color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        } else {
            color = gl::createTexture(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        }
        if (withDepth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            if (s > 1)
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
            else
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::warning("render: an offscreen target is incomplete; the picture may be missing");
    }
};

// The smaller levels of a texture, averaged here rather than by glGenerateMipmap: a software
// driver makes them by drawing, which first compiles a shader per format (slow at start-up).
void uploadMipmaps(const Texture& t) {
    static std::array<float, 256> toLinear = [] {
        std::array<float, 256> a{};
        for (int i = 0; i < 256; ++i) a[static_cast<size_t>(i)] = srgbToLinear(static_cast<float>(i) / 255.0f);
        return a;
    }();
    static std::array<std::uint8_t, 4096> toSrgb = [] {
        std::array<std::uint8_t, 4096> a{};
        for (size_t i = 0; i < a.size(); ++i)
            a[i] =
                static_cast<std::uint8_t>(std::lround(std::pow(static_cast<float>(i) / 4095.0f, 1.0f / 2.2f) * 255.0f));
        return a;
    }();
    auto toByte = [](float linearValue) {
        return toSrgb[static_cast<size_t>(std::clamp(linearValue, 0.0f, 1.0f) * 4095.0f + 0.5f)];
    };
    std::vector<std::uint8_t> level = t.rgba(), next;
    int w = t.width(), h = t.height();
    for (int mip = 1; w > 1 || h > 1; ++mip) {
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
        next.assign(static_cast<size_t>(nw) * nh * 4, 0);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                for (int c = 0; c < 4; ++c) {
                    float sum = 0.0f;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            const int sx = std::min(2 * x + dx, w - 1), sy = std::min(2 * y + dy, h - 1);
                            const std::uint8_t v = level[(static_cast<size_t>(sy) * w + sx) * 4 + c];
                            sum += c == 3 ? v / 255.0f : toLinear[v];
                        }
                    next[(static_cast<size_t>(y) * nw + x) * 4 + c] =
                        c == 3 ? static_cast<std::uint8_t>(std::lround(sum * 0.25f * 255.0f)) : toByte(sum * 0.25f);
                }
        glTexImage2D(GL_TEXTURE_2D, mip, GL_SRGB8_ALPHA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        level.swap(next);
        w = nw;
        h = nh;
    }
}

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    long long lastUsed = 0;
    bool kept = false;  // readied ahead of its first draw: not freed for being unused
};

struct GpuTexture {
    GLuint id = 0;
    long long lastUsed = 0;
    bool kept = false;  // readied ahead of its first draw: not freed for being unused
};

struct LitLocations {
    GLint model, normalMatrix, viewProj, lightViewProj, uvTransform, color, texture, emission, specular, unlit,
        cameraPos, ambientSky, ambientGround, dirLightDir, dirLightColor, pointPosRange, pointColor, pointSpot,
        shadowMap, shadowTexel, fogColor, fogRange;
};

// One compiled variant of the lit program.
enum LitVariant : unsigned { LIT_SHADOWS = 1, LIT_FOG = 2, LIT_VARIANTS = 4 };
struct LitProgram {
    GLuint id = 0;
    LitLocations loc{};
    long long stamp = -1;  // camera pass whose shared uniforms it holds
};

struct PointLight {
    glm::vec3 position;
    float range;
    glm::vec3 color;  // linear x intensity
    glm::vec3 axis;
    float cosHalf;  // -2 for a point light
};

struct DrawItem {
    const MeshRenderer* renderer;
    const Material* material;
    GpuMesh* mesh;
    glm::mat4 model;
    glm::mat3 normalMatrix;
    glm::vec3 center;
    float radius;
    std::array<int, MAX_POINT_LIGHTS> lights;
    int lightCount;
    bool blended;
};

// What one frame's passes share: the settings, what was gathered, the shadow's projection.
struct SceneFrame {
    SceneFrame(RenderSettings& s, RenderStats& st) : settings(s), quality(s.qualityLevel()), stats(st) {}
    RenderSettings& settings;
    int quality;
    RenderStats& stats;
    std::vector<Camera*> cameras;  // by depth
    const Light* sun = nullptr;    // the directional light (one that casts shadows first)
    glm::vec3 sunDir{0, -1, 0}, sunColor{0};
    std::vector<PointLight> points;
    std::vector<DrawItem> items;
    bool shadows = false;  // the shadow map was drawn this frame
    glm::mat4 lightViewProj{1.0f};
};

// One camera's pass: its projection, its eye, and the lit variant bound last.
struct CameraView {
    glm::mat4 viewProj;
    glm::vec3 eye;
    long long pass;  // tells programs whose shared uniforms are this camera's
    unsigned bound = LIT_VARIANTS;
};

// The camera's bloom effect, when it is on.
const FastBloom* bloomOf(const Camera& cam) {
    const auto* fb = cam.getComponent<FastBloom>();
    return fb && fb->isActiveAndEnabled() ? fb : nullptr;
}

}  // namespace

struct GlRenderer::Impl {
    Options options;
    GLuint depthProgram = 0, bright = 0, blur = 0, composite = 0;
    LitProgram lit[LIT_VARIANTS];
    GLint depthModel = -1, depthLightViewProj = -1;
    GLuint emptyVao = 0, white = 0;
    GLuint shadowFbo = 0, shadowTex = 0, dummyShadowTex = 0;
    int shadowSize = 0;
    Target scene, resolved, glowA, glowB;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    long long frame = 0;
    const Material defaultMaterial{};

    GpuMesh* meshFor(const Mesh& m) {
        auto it = meshes.find(m.id());
        if (it == meshes.end()) {
            GpuMesh g;
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(Vertex)),
                         m.vertices().data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * sizeof(std::uint32_t)),
                         m.indices().data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(24));
            glBindVertexArray(0);
            g.count = static_cast<GLsizei>(m.indices().size());
            it = meshes.emplace(m.id(), g).first;
        }
        it->second.lastUsed = frame;
        return &it->second;
    }

    GLuint textureFor(const Texture& t) {
        auto it = textures.find(t.id());
        if (it == textures.end()) {
            GpuTexture g;
            const GLint filter = t.smooth ? GL_LINEAR : GL_NEAREST;
            // No anisotropic filtering: on a software renderer it costs more than the whole frame.
            g.id = gl::createTexture(t.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter, filter,
                                     t.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t.rgba().data());
            if (t.mipmaps) uploadMipmaps(t);
            it = textures.emplace(t.id(), g).first;
        }
        it->second.lastUsed = frame;
        return it->second.id;
    }

    void evictUnused() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (!it->second.kept && frame - it->second.lastUsed > EVICT_AFTER_FRAMES) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (!it->second.kept && frame - it->second.lastUsed > EVICT_AFTER_FRAMES) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    bool compileLit(unsigned variant, std::string& error) {
        std::string defines;
        if (variant & LIT_SHADOWS) defines += "#define SHADOWS 1\n";
        if (variant & LIT_FOG) defines += "#define FOG 1\n";
        LitProgram& p = lit[variant];
        p.id = linkProgram(glsl::LIT_VERTEX, glsl::LIT_FRAGMENT, error, defines);
        if (!p.id) return false;
        auto L = [&](const char* n) { return glGetUniformLocation(p.id, n); };
        p.loc = {L("u_model"),         L("u_normalMatrix"), L("u_viewProj"),      L("u_lightViewProj"),
                 L("u_uvTransform"),   L("u_color"),        L("u_texture"),       L("u_emission"),
                 L("u_specular"),      L("u_unlit"),        L("u_cameraPos"),     L("u_ambientSky"),
                 L("u_ambientGround"), L("u_dirLightDir"),  L("u_dirLightColor"), L("u_pointPosRange"),
                 L("u_pointColor"),    L("u_pointSpot"),    L("u_shadowMap"),     L("u_shadowTexel"),
                 L("u_fogColor"),      L("u_fogRange")};
        glUseProgram(p.id);
        glUniform1i(p.loc.texture, 0);
        glUniform1i(p.loc.shadowMap, 1);
        return true;
    }

    // The steps of renderScene, in the order it takes them.
    void gatherCameras(Engine& engine, SceneFrame& f);
    void gatherLights(Engine& engine, SceneFrame& f);
    void gatherItems(Engine& engine, SceneFrame& f);
    glm::mat4 fitShadow(Engine& engine, const SceneFrame& f) const;
    void shadowPass(Engine& engine, SceneFrame& f);
    void beginPicture(const SceneFrame& f, int width, int height, int samples, bool offscreen, Color clear);
    bool cameraPass(const Camera& cam, SceneFrame& f, long long& pass, int width, int height);
    const LitLocations& useLit(unsigned variant, const SceneFrame& f, const CameraView& view);
    void drawItem(const DrawItem& it, SceneFrame& f, CameraView& view);
    static void setPointLights(const LitLocations& U, const DrawItem& it, const std::vector<PointLight>& points);
    void present(SceneFrame& f, int width, int height, int samples, const Camera* bloomCamera);
    void drawBloom(const FastBloom& fb, const Target& picture, int width, int height);

    void ensureShadowMap(int size) {
        if (shadowTex && shadowSize == size) return;
        if (shadowTex) glDeleteTextures(1, &shadowTex);
        if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
        shadowSize = size;
        glGenTextures(1, &shadowTex);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
};

GlRenderer::GlRenderer() : m_impl(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    // The context may already be gone when the platform failed half-way; GL names die with it.
}

unsigned GlRenderer::whiteTexture() const { return m_impl->white; }
unsigned GlRenderer::textureFor(const Texture& texture) { return m_impl->textureFor(texture); }

void GlRenderer::prepareMesh(const Mesh& mesh) {
    if (!mesh.empty()) m_impl->meshFor(mesh)->kept = true;
}

void GlRenderer::prepareTexture(const Texture& texture) {
    m_impl->textureFor(texture);
    m_impl->textures[texture.id()].kept = true;
}

void GlRenderer::prepareShaders(int qualityLevel) {
    Impl& r = *m_impl;
    std::vector<unsigned> variants{0u};
    if (qualityLevel >= 1) variants.push_back(LIT_FOG);
    if (qualityLevel >= 2) {
        variants.push_back(LIT_SHADOWS);
        variants.push_back(LIT_SHADOWS | LIT_FOG);
    }
    for (unsigned v : variants) {
        if (r.lit[v].id) continue;
        std::string error;
        if (!r.compileLit(v, error)) Log::error("render: a shader variant does not compile: " + error);
    }
}

bool GlRenderer::init(const Options& options, std::string& error) {
    Impl& r = *m_impl;
    r.options = options;
    // The other variants are compiled when first drawn with.
    if (!r.compileLit(0, error)) return false;
    r.depthProgram = linkProgram(glsl::DEPTH_VERTEX, glsl::DEPTH_FRAGMENT, error);
    if (!r.depthProgram) return false;
    r.bright = linkProgram(glsl::FULLSCREEN_VERTEX, glsl::BRIGHT_FRAGMENT, error);
    if (!r.bright) return false;
    r.blur = linkProgram(glsl::FULLSCREEN_VERTEX, glsl::BLUR_FRAGMENT, error);
    if (!r.blur) return false;
    r.composite = linkProgram(glsl::FULLSCREEN_VERTEX, glsl::COMPOSITE_FRAGMENT, error);
    if (!r.composite) return false;

    r.depthModel = glGetUniformLocation(r.depthProgram, "u_model");
    r.depthLightViewProj = glGetUniformLocation(r.depthProgram, "u_lightViewProj");

    glGenVertexArrays(1, &r.emptyVao);
    // The stand-in for "no texture" is sampled like every material texture (sRGB, repeat,
    // trilinear): software renderers compile one shader per sampler setup, so alike is cheaper.
    glGenTextures(1, &r.white);
    glBindTexture(GL_TEXTURE_2D, r.white);
    const std::vector<std::uint8_t> px(4 * 4 * 4, 255);  // 4x4 with its smaller levels, as others have
    for (int level = 0, size = 4; size >= 1; ++level, size /= 2)
        glTexImage2D(GL_TEXTURE_2D, level, GL_SRGB8_ALPHA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // A tiny depth texture stands in for the shadow map while shadows are off.
    glGenTextures(1, &r.dummyShadowTex);
    glBindTexture(GL_TEXTURE_2D, r.dummyShadowTex);
    const std::uint32_t far = 0xffffffffu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);

    return true;
}

void GlRenderer::renderEmpty(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::renderScene(Engine& engine, int width, int height) {
    Impl& r = *m_impl;
    m_stats = {};
    ++r.frame;
    if (width < 1 || height < 1) return;
    RenderSettings& settings = RenderSettings::of(engine);
    const Color screenClear = settings.takeScreenClear();
    SceneFrame f(settings, m_stats);

    r.gatherCameras(engine, f);
    r.gatherLights(engine, f);
    r.gatherItems(engine, f);
    if (f.quality >= 2 && f.sun && f.sun->shadows) r.shadowPass(engine, f);

    // Multisampling and bloom need an offscreen picture; plain frames draw straight into the window.
    const int samples = f.quality >= 2 && r.options.msaaSamples > 1 ? r.options.msaaSamples : 0;
    bool bloomWanted = false;
    if (f.quality >= 2)
        for (Camera* cam : f.cameras)
            if (bloomOf(*cam)) bloomWanted = true;
    const bool offscreen = samples > 1 || bloomWanted;
    r.beginPicture(f, width, height, samples, offscreen, screenClear);
    const Camera* bloomCamera = nullptr;
    long long pass = r.frame * 64;
    for (Camera* cam : f.cameras) {
        if (!r.cameraPass(*cam, f, pass, width, height)) continue;
        if (!bloomCamera && f.quality >= 2 && bloomOf(*cam)) bloomCamera = cam;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);

    if (offscreen) r.present(f, width, height, samples, bloomCamera);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);

    if (r.frame % 60 == 0) r.evictUnused();
}

// --- gather: what to draw --------------------------------------------------------------------------

void GlRenderer::Impl::gatherCameras(Engine& engine, SceneFrame& f) {
    f.cameras = engine.findObjectsOfType<Camera>();
    std::stable_sort(f.cameras.begin(), f.cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void GlRenderer::Impl::gatherLights(Engine& engine, SceneFrame& f) {
    for (Light* l : engine.findObjectsOfType<Light>()) {
        const Transform& t = l->transform();
        const glm::vec3 col = linear(l->color) * l->intensity;
        if (l->type == LightType::Directional) {
            if (!f.sun || (l->shadows && !f.sun->shadows)) f.sun = l;
        } else {
            const bool spot = l->type == LightType::Spot;
            f.points.push_back({toGlm(t.position()), std::max(l->range, 1e-3f), col, toGlm(t.forward().normalized()),
                                spot ? std::cos(l->spotAngle * 0.5f * DEG2RAD) : -2.0f});
        }
    }
    if (f.sun) {
        f.sunDir = glm::normalize(toGlm(f.sun->transform().forward()));
        f.sunColor = linear(f.sun->color) * f.sun->intensity;
    }
}

void GlRenderer::Impl::gatherItems(Engine& engine, SceneFrame& f) {
    for (MeshRenderer* mr : engine.findObjectsOfType<MeshRenderer>()) {
        if (!mr->mesh || mr->mesh->empty()) continue;
        DrawItem it{};
        it.renderer = mr;
        it.material = mr->material ? mr->material.get() : &defaultMaterial;
        it.mesh = meshFor(*mr->mesh);
        it.model = worldMatrix(mr->transform()) * glm::translate(glm::mat4(1.0f), toGlm(mr->offset));
        it.normalMatrix = glm::transpose(glm::inverse(glm::mat3(it.model)));
        const Bounds b = mr->mesh->bounds();
        it.center = glm::vec3(it.model * glm::vec4(toGlm(b.center()), 1.0f));
        const float scale = std::max({glm::length(glm::vec3(it.model[0])), glm::length(glm::vec3(it.model[1])),
                                      glm::length(glm::vec3(it.model[2]))});
        it.radius = glm::length(toGlm(b.size())) * 0.5f * scale;
        it.blended = it.material->color.a < 0.999f;
        // The lights that reach this object most strongly.
        std::vector<std::pair<float, int>> scored;
        for (int i = 0; i < static_cast<int>(f.points.size()); ++i) {
            const PointLight& p = f.points[static_cast<size_t>(i)];
            const float d = std::max(glm::length(p.position - it.center) - it.radius, 0.0f);
            if (d >= p.range) continue;
            const float fall = 1.0f - d / p.range;
            scored.push_back({-(fall * fall) * glm::length(p.color), i});
        }
        std::sort(scored.begin(), scored.end());
        it.lightCount = std::min<int>(static_cast<int>(scored.size()), MAX_POINT_LIGHTS);
        for (int i = 0; i < it.lightCount; ++i)
            it.lights[static_cast<size_t>(i)] = scored[static_cast<size_t>(i)].second;
        f.items.push_back(it);
    }
}

// --- shadow map ------------------------------------------------------------------------------------

glm::mat4 GlRenderer::Impl::fitShadow(Engine& engine, const SceneFrame& f) const {
    // Fit the light's box around the casters near the main camera (cleared pins far away and the
    // room do not widen it).
    const Camera* mainCam = Camera::main(engine);
    const glm::vec3 focus = mainCam ? toGlm(mainCam->transform().position()) : glm::vec3(0);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const DrawItem& it : f.items) {
        if (!it.renderer->castShadows || it.blended) continue;
        if (glm::length(it.center - focus) > 40.0f) continue;
        lo = glm::min(lo, it.center - glm::vec3(it.radius));
        hi = glm::max(hi, it.center + glm::vec3(it.radius));
    }
    if (lo.x > hi.x) return glm::mat4(1.0f);
    const glm::vec3 c = (lo + hi) * 0.5f;
    const float extent = glm::length(hi - lo) * 0.5f + 0.5f;
    const glm::vec3 up = std::fabs(f.sunDir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(c - f.sunDir * extent, c, up);
    // Tight bounds of the caster box in light space.
    glm::vec3 llo(1e9f), lhi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec3 p = glm::vec3(view * glm::vec4(corner, 1.0f));
        llo = glm::min(llo, p);
        lhi = glm::max(lhi, p);
    }
    const glm::mat4 proj = glm::ortho(llo.x, lhi.x, llo.y, lhi.y, -lhi.z - 0.5f, -llo.z + 0.5f);
    return proj * view;
}

void GlRenderer::Impl::shadowPass(Engine& engine, SceneFrame& f) {
    f.shadows = true;
    ensureShadowMap(options.shadowMapSize);
    f.lightViewProj = fitShadow(engine, f);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glUseProgram(depthProgram);
    glUniformMatrix4fv(depthLightViewProj, 1, GL_FALSE, glm::value_ptr(f.lightViewProj));
    const auto planes = frustumPlanes(f.lightViewProj);
    for (const DrawItem& it : f.items) {
        if (!it.renderer->castShadows || it.blended || !sphereVisible(planes, it.center, it.radius)) continue;
        glUniformMatrix4fv(depthModel, 1, GL_FALSE, glm::value_ptr(it.model));
        glBindVertexArray(it.mesh->vao);
        glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
        ++f.stats.drawCalls;
    }
    f.stats.shadows = true;
}

// --- camera passes ---------------------------------------------------------------------------------

void GlRenderer::Impl::beginPicture(const SceneFrame& f, int width, int height, int samples, bool offscreen,
                                    Color clear) {
    if (offscreen) scene.ensure(width, height, samples, true);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? scene.fbo : 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, f.shadows ? shadowTex : dummyShadowTex);
    glActiveTexture(GL_TEXTURE0);
}

// Draws what `cam` sees into its viewport; false (and no pass counted) when the viewport is empty.
bool GlRenderer::Impl::cameraPass(const Camera& cam, SceneFrame& f, long long& pass, int width, int height) {
    const Rect px = cam.pixelRect();
    const int x0 = static_cast<int>(std::lround(px.x)), y0 = static_cast<int>(std::lround(px.y));
    const int x1 = static_cast<int>(std::lround(px.x + px.width)), y1 = static_cast<int>(std::lround(px.y + px.height));
    const int vw = std::min(x1, width) - std::max(x0, 0), vh = std::min(y1, height) - std::max(y0, 0);
    if (vw <= 0 || vh <= 0) return false;
    ++f.stats.cameras;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glScissor(std::max(x0, 0), std::max(y0, 0), vw, vh);
    glEnable(GL_SCISSOR_TEST);
    if (cam.clearFlags == CameraClear::SolidColor) {
        const Color bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const Transform& ct = cam.transform();
    const float aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
    const glm::mat4 proj =
        glm::perspective(glm::radians(cam.effectiveFieldOfView()), aspect, cam.nearClip, cam.farClip);
    CameraView view{proj * viewMatrix(ct.position(), ct.rotation()), toGlm(ct.position()), ++pass};
    const auto planes = frustumPlanes(view.viewProj);
    std::vector<const DrawItem*> opaque, blended;
    for (const DrawItem& it : f.items) {
        if (!sphereVisible(planes, it.center, it.radius)) continue;
        (it.blended ? blended : opaque).push_back(&it);
    }
    // Near to far for opaque (cheaper depth rejection), far to near for blended.
    auto dist = [&](const DrawItem* d) { return glm::length(d->center - view.eye); };
    std::sort(opaque.begin(), opaque.end(), [&](auto* a, auto* b) { return dist(a) < dist(b); });
    std::sort(blended.begin(), blended.end(), [&](auto* a, auto* b) { return dist(a) > dist(b); });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const DrawItem* it : opaque) drawItem(*it, f, view);
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const DrawItem* it : blended) drawItem(*it, f, view);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    return true;
}

const LitLocations& GlRenderer::Impl::useLit(unsigned variant, const SceneFrame& f, const CameraView& view) {
    LitProgram& p = lit[variant];
    if (!p.id) {
        std::string error;
        if (!compileLit(variant, error)) {
            // Not expected once the plain variant compiled; say so once and draw plainly.
            Log::error("render: a shader variant does not compile: " + error);
            p = lit[0];
            p.stamp = -1;
        }
    }
    glUseProgram(p.id);
    // This frame's and this camera's uniforms, set once per program and camera.
    if (p.stamp != view.pass) {
        p.stamp = view.pass;
        const LitLocations& U = p.loc;
        const glm::vec3 ambientSky = linear(f.settings.ambientSky), ambientGround = linear(f.settings.ambientGround);
        const glm::vec3 fogColor = linear(f.settings.fogColor);
        glUniformMatrix4fv(U.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
        glUniform3fv(U.cameraPos, 1, glm::value_ptr(view.eye));
        glUniformMatrix4fv(U.lightViewProj, 1, GL_FALSE, glm::value_ptr(f.lightViewProj));
        glUniform2f(U.shadowTexel, 1.0f / std::max(shadowSize, 1), 1.0f / std::max(shadowSize, 1));
        glUniform3fv(U.ambientSky, 1, glm::value_ptr(ambientSky));
        glUniform3fv(U.ambientGround, 1, glm::value_ptr(ambientGround));
        glUniform3fv(U.dirLightDir, 1, glm::value_ptr(f.sunDir));
        glUniform3fv(U.dirLightColor, 1, glm::value_ptr(f.sunColor));
        glUniform3fv(U.fogColor, 1, glm::value_ptr(fogColor));
        glUniform2f(U.fogRange, f.settings.fogStart, f.settings.fogEnd);
    }
    return p.loc;
}

void GlRenderer::Impl::drawItem(const DrawItem& it, SceneFrame& f, CameraView& view) {
    const Material& m = *it.material;
    const unsigned variant =
        (f.shadows && it.renderer->receiveShadows && !m.unlit ? LIT_SHADOWS : 0u) | (f.settings.fog ? LIT_FOG : 0u);
    const LitLocations& U = variant == view.bound ? lit[variant].loc : useLit(variant, f, view);
    view.bound = variant;
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glUniformMatrix4fv(U.model, 1, GL_FALSE, glm::value_ptr(it.model));
    glUniformMatrix3fv(U.normalMatrix, 1, GL_FALSE, glm::value_ptr(it.normalMatrix));
    glUniform4f(U.uvTransform, m.uvScale.x, m.uvScale.y, m.uvOffset.x, m.uvOffset.y);
    const glm::vec3 c = linear(m.color);
    glUniform4f(U.color, c.r, c.g, c.b, m.color.a);
    glUniform3fv(U.emission, 1, glm::value_ptr(linear(m.emission)));
    // Glossiness 0..1 maps to a Blinn-Phong exponent of 4..512.
    glUniform2f(U.specular, m.specular, std::pow(2.0f, 2.0f + 7.0f * clamp01(m.glossiness)));
    glUniform1f(U.unlit, m.unlit ? 1.0f : 0.0f);
    glBindTexture(GL_TEXTURE_2D, m.texture ? textureFor(*m.texture) : white);
    setPointLights(U, it, f.points);
    glBindVertexArray(it.mesh->vao);
    glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
    ++f.stats.drawCalls;
    f.stats.triangles += it.mesh->count / 3;
}

void GlRenderer::Impl::setPointLights(const LitLocations& U, const DrawItem& it,
                                      const std::vector<PointLight>& points) {
    // Empty slots: no colour, a harmless range and no cone.
    float posRange[MAX_POINT_LIGHTS * 4] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    float color[MAX_POINT_LIGHTS * 4] = {};
    float spot[MAX_POINT_LIGHTS * 4] = {0, 0, 1, -2, 0, 0, 1, -2, 0, 0, 1, -2, 0, 0, 1, -2};
    for (int i = 0; i < it.lightCount; ++i) {
        const PointLight& p = points[static_cast<size_t>(it.lights[static_cast<size_t>(i)])];
        float* a = posRange + 4 * i;
        a[0] = p.position.x, a[1] = p.position.y, a[2] = p.position.z, a[3] = p.range;
        float* b = color + 4 * i;
        b[0] = p.color.r, b[1] = p.color.g, b[2] = p.color.b, b[3] = 1.0f;
        float* s = spot + 4 * i;
        s[0] = p.axis.x, s[1] = p.axis.y, s[2] = p.axis.z, s[3] = p.cosHalf;
    }
    glUniform4fv(U.pointPosRange, MAX_POINT_LIGHTS, posRange);
    glUniform4fv(U.pointColor, MAX_POINT_LIGHTS, color);
    glUniform4fv(U.pointSpot, MAX_POINT_LIGHTS, spot);
}

// --- present: the offscreen picture onto the screen ------------------------------------------------

void GlRenderer::Impl::present(SceneFrame& f, int width, int height, int samples, const Camera* bloomCamera) {
    const Target* picture = &scene;
    if (samples > 1) {
        // A multisampled picture resolves into a plain texture (the image effect reads it; formats
        // need not match the window's for the copy after).
        resolved.ensure(width, height, 0, false);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        picture = &resolved;
    }
    if (bloomCamera) {
        drawBloom(*bloomCamera->getComponent<FastBloom>(), *picture, width, height);
        f.stats.bloom = true;
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, picture->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
}

void GlRenderer::Impl::drawBloom(const FastBloom& fb, const Target& picture, int width, int height) {
    // The bright parts at a quarter of the size, blurred twice each way, laid over the picture.
    const int gw = std::max(width / 4, 1), gh = std::max(height / 4, 1);
    glowA.ensure(gw, gh, 0, false);
    glowB.ensure(gw, gh, 0, false);
    glBindVertexArray(emptyVao);
    glViewport(0, 0, gw, gh);
    glBindFramebuffer(GL_FRAMEBUFFER, glowA.fbo);
    glUseProgram(bright);
    glBindTexture(GL_TEXTURE_2D, picture.color);
    glUniform1i(glGetUniformLocation(bright, "u_source"), 0);
    glUniform2f(glGetUniformLocation(bright, "u_texel"), 1.0f / width, 1.0f / height);
    glUniform1f(glGetUniformLocation(bright, "u_threshold"), fb.threshold);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glUseProgram(blur);
    glUniform1i(glGetUniformLocation(blur, "u_source"), 0);
    const GLint stepLoc = glGetUniformLocation(blur, "u_step");
    for (int pass = 0; pass < 2; ++pass) {
        const float spread = fb.blurSize * (1.0f + static_cast<float>(pass));
        glBindFramebuffer(GL_FRAMEBUFFER, glowB.fbo);
        glBindTexture(GL_TEXTURE_2D, glowA.color);
        glUniform2f(stepLoc, spread / gw, 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindFramebuffer(GL_FRAMEBUFFER, glowA.fbo);
        glBindTexture(GL_TEXTURE_2D, glowB.color);
        glUniform2f(stepLoc, 0.0f, spread / gh);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glUseProgram(composite);
    glUniform1i(glGetUniformLocation(composite, "u_scene"), 0);
    glUniform1i(glGetUniformLocation(composite, "u_glow"), 1);
    glUniform1f(glGetUniformLocation(composite, "u_intensity"), fb.intensity);
    glBindTexture(GL_TEXTURE_2D, picture.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glowA.color);
    glActiveTexture(GL_TEXTURE0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) const {
    std::vector<std::uint8_t> rows(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    if (width < 1 || height < 1) return rows;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL rows come bottom-up; pictures are stored top-down (swapped in place). The window has no
    // alpha to keep.
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(y * stride),
                         rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                         rows.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
    for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    return rows;
}

}  // namespace engine
