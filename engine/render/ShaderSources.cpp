/*
 * Holds the GLSL text for lit surfaces, depth alone from the camera or the sun, the outline hull
 * and flat UI elements. Each vertex stage hands its outputs to a fragment stage by matching names
 * and types. Attribute and uniform names are looked up as strings from C++, so renaming one here
 * must be matched there.
 */
#include "engine/render/ShaderSources.h"

namespace engine {

// The texture transform scales by xy, then shifts by zw: a coordinate of 0.5 with scale 2 and
// offset 0.25 becomes 1.25. The normal leaves here at any length and is normalized per fragment,
// since interpolation would shorten it anyway.
const char* const ShaderSources::kLitVertex = R"(
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform vec4 u_uvTransform;
out vec3 v_worldPos;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
invariant gl_Position;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_color = a_color;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    gl_Position = u_viewProj * world;
}
)";

// u_lightDir points towards the light, and back faces flip their normal so both sides shade alike.
// Points outside the shadow map count as lit. The depth bias grows at grazing angles to avoid
// self-shadowing: 0.0008 facing the light, 0.0028 at ndl 0.2. With strength 0.6, full shadow keeps
// 0.4 of the diffuse light but no highlight. Fog runs from u_fog.x to u_fog.y when z is above 0.5:
// from 50 to 150, a distance of 100 blends halfway; the 0.001 floor prevents division by zero.
const char* const ShaderSources::kLitFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
uniform vec4 u_color;
uniform mat4 u_lightViewProj;
uniform vec3 u_emission;
uniform float u_gloss;
uniform int u_unlit;
uniform int u_opaque;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform int u_shadows;
uniform float u_shadowStrength;
uniform vec2 u_shadowTexel;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPos;
uniform vec4 u_fog;
uniform vec3 u_fogColor;
out vec4 fragColor;

float Shadow(float ndl) {
    if (u_shadows == 0) return 1.0;
    // The sun's projection is orthographic: its position here is as exact as one interpolated.
    vec4 light = u_lightViewProj * vec4(v_worldPos, 1.0);
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = 0.0008 + 0.0025 * (1.0 - ndl);
#if SOFT_SHADOWS
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            sum += texture(u_shadowMap, vec3(p.xy + vec2(float(x), float(y)) * u_shadowTexel, p.z - bias));
        }
    }
    return sum / 9.0;
#else
    return texture(u_shadowMap, vec3(p.xy, p.z - bias));
#endif
}

void main() {
    vec4 base = v_color * u_color * texture(u_texture, v_uv);
    vec3 color;
    if (u_unlit == 1) {
        color = base.rgb + u_emission;
    } else {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        vec3 viewDir = normalize(u_cameraPos - v_worldPos);
        float ndl = dot(n, u_lightDir);
        float diffuse = max(ndl, 0.0);
        float lit = diffuse > 0.0 ? Shadow(diffuse) : 1.0;
        float direct = diffuse * mix(1.0 - u_shadowStrength, 1.0, lit);
        vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
        vec3 halfway = normalize(u_lightDir + viewDir);
        float shine = pow(max(dot(n, halfway), 0.0), mix(12.0, 90.0, u_gloss)) * u_gloss * lit * step(0.0, ndl);
        float rim = pow(1.0 - max(dot(n, viewDir), 0.0), 3.0) * 0.25 * u_gloss;
        color = base.rgb * (ambient + u_lightColor * direct) + u_lightColor * shine * 0.6 + u_ambientSky * rim +
                u_emission;
    }
    if (u_fog.z > 0.5) {
        float d = distance(u_cameraPos, v_worldPos);
        float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
        color = mix(color, u_fogColor, f);
    }
    fragColor = vec4(color, u_opaque == 1 ? 1.0 : base.a);
}
)";

// Keep this arithmetic, including going through world space first, identical to kLitVertex:
// invariant only promises equal depths for equal expressions, and differing depths would make lit
// surfaces fail or flicker against the pre-pass.
const char* const ShaderSources::kDepthVertex = R"(
in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProj;
invariant gl_Position;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    gl_Position = u_viewProj * world;
}
)";

const char* const ShaderSources::kShadowVertex = R"(
in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProj;
void main() {
    gl_Position = u_lightViewProj * u_model * vec4(a_position, 1.0);
}
)";

// The colour goes nowhere in a ShadowMap framebuffer, whose draw buffer is GL_NONE; only the depth
// is kept.
const char* const ShaderSources::kShadowFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// The push is in pixels whatever the distance: 2 / u_viewport turns pixels into normalized device
// units, and multiplying by clip.w cancels the later perspective divide. A width of 3 on a
// 1200-pixel-wide view moves a vertex 0.005 sideways. A normal with almost no screen direction
// leaves its vertex in place instead of dividing by zero.
const char* const ShaderSources::kOutlineVertex = R"(
in vec3 a_position;
in vec3 a_smoothNormal;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform vec2 u_viewport;
uniform float u_width;
void main() {
    vec4 clip = u_viewProj * u_model * vec4(a_position, 1.0);
    vec4 normalClip = u_viewProj * vec4(mat3(u_model) * a_smoothNormal, 0.0);
    vec2 direction = normalClip.xy;
    float len = length(direction);
    if (len > 1e-6) direction /= len;
    clip.xy += direction * u_width * 2.0 / u_viewport * clip.w;
    gl_Position = clip;
}
)";

const char* const ShaderSources::kOutlineFragment = R"(
uniform vec4 u_color;
out vec4 fragColor;
void main() {
    fragColor = u_color;
}
)";

const char* const ShaderSources::kUiVertex = R"(
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec4 a_glow;
in float a_dissolve;
uniform mat4 u_transform;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_glow;
out float v_dissolve;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_glow = a_glow;
    v_dissolve = a_dissolve;
    gl_Position = u_transform * vec4(a_position, 0.0, 1.0);
}
)";

// The grain lies in [0, 1), so a dissolve of 0.25 drops about a quarter of the pixels and 1 drops
// them all. Glow is added after the tint and scaled by its own alpha, leaving the output alpha
// unchanged.
const char* const ShaderSources::kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_glow;
in float v_dissolve;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    vec4 color = texture(u_texture, v_uv) * v_color;
    if (v_dissolve > 0.0) {
        // A fixed grain per screen pixel: the element crumbles away as dissolve goes to 1.
        float grain = fract(sin(dot(floor(gl_FragCoord.xy), vec2(12.9898, 78.233))) * 43758.5453);
        if (grain < v_dissolve) discard;
    }
    color.rgb += v_glow.rgb * v_glow.a;
    fragColor = color;
}
)";

}  // namespace engine
