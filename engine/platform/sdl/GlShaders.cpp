#include "engine/platform/sdl/GlShaders.h"

namespace engine::glsl {

std::string withHeader(const char* body, Dialect dialect, const std::string& defines) {
    if (dialect == Dialect::Es300)
        return std::string(
                   "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                   "precision highp sampler2DShadow;\n") +
               defines + body;
    return std::string("#version 330 core\n") + defines + body;
}

const char* const LIT_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
uniform vec4 u_uvTransform;   // scale xy, offset zw

// Lamps (point and spot lights) light the vertices; the pixels blend between them. Per pixel they
// would cost a software renderer more than all the rest of the shading together.
const int MAX_POINT_LIGHTS = 4;
// Every slot is used: a light that is not there has no colour. A fixed count lets the loop unroll
// with constant indices.
uniform vec4 u_pointPosRange[MAX_POINT_LIGHTS];   // position, range
uniform vec4 u_pointColor[MAX_POINT_LIGHTS];      // linear colour x intensity
uniform vec4 u_pointSpot[MAX_POINT_LIGHTS];       // spot axis, cos of the half angle (-2: point light)

out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_lightPos;
out vec3 v_lamps;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    vec3 n = normalize(u_normalMatrix * a_normal);
    v_normal = n;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    v_lightPos = u_lightViewProj * world;
    vec3 lamps = vec3(0.0);
    for (int i = 0; i < MAX_POINT_LIGHTS; ++i) {
        vec3 d = u_pointPosRange[i].xyz - world.xyz;
        float dist = length(d);
        vec3 pl = d / max(dist, 1e-4);
        float fall = clamp(1.0 - dist / u_pointPosRange[i].w, 0.0, 1.0);
        float cone = clamp((dot(-pl, u_pointSpot[i].xyz) - u_pointSpot[i].w) * 4.0 / (1.0 - u_pointSpot[i].w), 0.0, 1.0);
        // Light from both sides, so that thin panels lit from behind are not black in front.
        lamps += u_pointColor[i].rgb * (abs(dot(n, pl)) * fall * fall * cone);
    }
    v_lamps = lamps;
    gl_Position = u_viewProj * world;
}
)";

const char* const LIT_FRAGMENT = R"(
// Variants: SHADOWS and FOG are defined (to 1) or not. Software renderers run both sides of a
// branch, so features that are off are compiled out rather than skipped at run time. Unlit surfaces
// use the same code (one compiled shader fewer at start-up) and blend the lighting away.
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_lightPos;
in vec3 v_lamps;
out vec4 o_color;

uniform vec4 u_color;            // linear rgb, alpha
uniform sampler2D u_texture;     // sRGB texture (decoded on sampling); white when none
uniform vec3 u_emission;         // linear
uniform vec2 u_specular;         // strength, exponent
uniform float u_unlit;           // 1: colour x texture + emission, lights ignored
uniform vec3 u_cameraPos;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_dirLightDir;      // direction the light travels
uniform vec3 u_dirLightColor;
uniform sampler2DShadow u_shadowMap;
uniform vec2 u_shadowTexel;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;         // start, end

// x^n without pow (Schlick's rational form): close enough for highlights, and cheap.
float highlight(float x, float n) { return x / (n - n * x + x); }

#ifdef SHADOWS
float shadowFactor(vec3 n, vec3 l) {
    vec3 p = v_lightPos.xyz / v_lightPos.w * 0.5 + 0.5;
    // Slope-scaled bias keeps lit faces from shadowing themselves.
    float z = p.z - (0.0008 + 0.0025 * (1.0 - clamp(dot(n, l), 0.0, 1.0)));
    vec2 o = 0.5 * u_shadowTexel;
    float s = texture(u_shadowMap, vec3(p.xy + vec2(-o.x, -o.y), z));
    s += texture(u_shadowMap, vec3(p.xy + vec2(o.x, -o.y), z));
    s += texture(u_shadowMap, vec3(p.xy + vec2(-o.x, o.y), z));
    s += texture(u_shadowMap, vec3(p.xy + vec2(o.x, o.y), z));
    // Outside the map nothing is shadowed.
    vec2 inside = step(vec2(0.0), p.xy) * step(p.xy, vec2(1.0));
    return mix(1.0, s * 0.25, inside.x * inside.y * step(p.z, 1.0));
}
#endif

void main() {
    vec4 base = u_color * texture(u_texture, v_uv);
    vec3 n = normalize(v_normal);
    n = gl_FrontFacing ? n : -n;
    vec3 l = -u_dirLightDir;
    float ndl = max(dot(n, l), 0.0);
#ifdef SHADOWS
    float lit = shadowFactor(n, l);
#else
    float lit = 1.0;
#endif
    vec3 diffuse = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5) + v_lamps + u_dirLightColor * (ndl * lit);
    vec3 c = base.rgb * diffuse + u_emission;
    vec3 v = normalize(u_cameraPos - v_worldPos);
    vec3 spec = u_dirLightColor * (highlight(max(dot(n, normalize(l + v)), 0.0), u_specular.y) * lit * step(0.0001, ndl));
    // The lamps' sheen, seen as a broad glow along the mirror direction.
    spec += v_lamps * (highlight(max(dot(reflect(-v, n), vec3(0.0, 1.0, 0.0)), 0.0), u_specular.y * 0.25) * 0.5);
    c += spec * u_specular.x;
    c = mix(c, base.rgb + u_emission, u_unlit);
#ifdef FOG
    float f = clamp((u_fogRange.y - length(u_cameraPos - v_worldPos)) / max(u_fogRange.y - u_fogRange.x, 1e-3), 0.0, 1.0);
    c = mix(u_fogColor, c, f);
#endif
    // Gamma 2 on the way out: a square root is far cheaper than pow on a software renderer.
    o_color = vec4(sqrt(clamp(c, 0.0, 1.0)), base.a);
}
)";

const char* const DEPTH_VERTEX = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProj;
void main() { gl_Position = u_lightViewProj * (u_model * vec4(a_position, 1.0)); }
)";

const char* const DEPTH_FRAGMENT = R"(
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

const char* const FULLSCREEN_VERTEX = R"(
out vec2 v_uv;
void main() {
    // One triangle that covers the target: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const BRIGHT_FRAGMENT = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_texel;
uniform float u_threshold;
void main() {
    // Four taps: a 2x2 box filter on the way down to a quarter of the size.
    vec3 c = texture(u_source, v_uv + vec2(-1.0, -1.0) * u_texel).rgb;
    c += texture(u_source, v_uv + vec2(1.0, -1.0) * u_texel).rgb;
    c += texture(u_source, v_uv + vec2(-1.0, 1.0) * u_texel).rgb;
    c += texture(u_source, v_uv + vec2(1.0, 1.0) * u_texel).rgb;
    c *= 0.25;
    float b = max(c.r, max(c.g, c.b));
    float k = clamp((b - u_threshold) / max(1.0 - u_threshold, 1e-3), 0.0, 1.0);
    o_color = vec4(c * k, 1.0);
}
)";

const char* const BLUR_FRAGMENT = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_step;   // one tap's offset, in uv
void main() {
    vec3 c = texture(u_source, v_uv).rgb * 0.2270270;
    c += texture(u_source, v_uv + u_step * 1.3846154).rgb * 0.3162162;
    c += texture(u_source, v_uv - u_step * 1.3846154).rgb * 0.3162162;
    c += texture(u_source, v_uv + u_step * 3.2307692).rgb * 0.0702703;
    c += texture(u_source, v_uv - u_step * 3.2307692).rgb * 0.0702703;
    o_color = vec4(c, 1.0);
}
)";

const char* const COMPOSITE_FRAGMENT = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_scene;
uniform sampler2D u_glow;
uniform float u_intensity;
void main() {
    vec3 c = texture(u_scene, v_uv).rgb + texture(u_glow, v_uv).rgb * u_intensity;
    o_color = vec4(min(c, vec3(1.0)), 1.0);
}
)";

const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 a_position;   // pixels from the bottom-left
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const UI_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_texture;
void main() { o_color = v_color * texture(u_texture, v_uv); }
)";

}  // namespace engine::glsl
