#pragma once
// GLSL shared by GL 3.3 core and GLES 3.0: only the first line differs, chosen at build time of
// the program. Gamma-space colours throughout, so a material's colour is the colour on screen.

namespace engine::glsl {

inline constexpr const char* kHeaderCore = "#version 330 core\n";
inline constexpr const char* kHeaderEs = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// The sky's gradient (also the fog's colour behind each object), by the sine of the view
// direction's elevation.
inline constexpr const char* kSky = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform vec2 uSkyElevation;  // sines of the elevations of the top and bottom colours
uniform vec3 uBackground;
uniform float uHasSky;
vec3 skyColor(vec3 dir) {
    if (uHasSky < 0.5) return uBackground;
    // One gradient, up or down from the horizon: software GL runs both sides of a branch.
    float y = dir.y * inversesqrt(dot(dir, dir));
    bool up = y >= 0.0;
    return mix(uSkyHorizon, up ? uSkyTop : uSkyBottom, smoothstep(0.0, up ? uSkyElevation.x : uSkyElevation.y, abs(y)));
}
uniform vec3 uCameraPos;
uniform vec3 uFog;  // start, end, on
vec3 applyFog(vec3 color, vec3 world) {
    if (uFog.z < 0.5) return color;
    vec3 d = world - uCameraPos;
    float f = clamp((length(d) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    if (f <= 0.0) return color;
    return mix(color, skyColor(d), f);
}
uniform vec3 uBend;  // from z, sideways and downward curvature: the drawn world turns ahead
vec3 bendWorld(vec3 w) {
    float d = max(w.z - uBend.x, 0.0);
    return w + vec3(uBend.y, -uBend.z, 0.0) * (d * d);
}
)";

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#ifdef CORNERS
uniform vec4 uColor;
uniform float uUnlit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vLit;   // the lit colour
out vec4 vFog;   // the fog's colour and amount
#endif
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    world.xyz = bendWorld(world.xyz);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv;
#ifdef CORNERS
    vec3 n = normalize(vNormal);
    vLit = uUnlit > 0.5 ? uColor.rgb : uColor.rgb * (uAmbient * (0.9 + 0.1 * n.y) + uLightColor * max(dot(n, -uLightDir), 0.0));
    vec3 d = world.xyz - uCameraPos;
    float f = uFog.z < 0.5 ? 0.0 : clamp((length(d) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vFog = vec4(skyColor(d), f);
#endif
    gl_Position = uViewProj * world;
}
)";

// Plain colour, clear of the fog. TEXTURED: the material's texture multiplies the colour; FOG:
// the fog applies. On software GL the fragments are the frame's cost and the fog's sky colour is
// most of a fragment's, so the meshes wholly nearer than the fog's start are drawn without it.
// CORNERS: the light and the fog come from the corners (the material's shadedAtCorners).
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uColor;
uniform float uUnlit;
uniform sampler2D uTexture;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#ifdef CORNERS
in vec3 vLit;
in vec4 vFog;
void main() {
#ifdef FOG
    fragColor = vec4(mix(vLit, vFog.rgb, vFog.a), uColor.a);
#else
    fragColor = vec4(vLit, uColor.a);
#endif
}
#else
void main() {
#ifdef TEXTURED
    vec4 base = uColor * texture(uTexture, vUv);
#else
    vec4 base = uColor;
#endif
    vec3 c = base.rgb;
    if (uUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        float direct = max(dot(n, -uLightDir), 0.0);
        float sky = 0.9 + 0.1 * n.y;  // the open sky above lights tops a little more
        c *= uAmbient * sky + uLightColor * direct;
    }
#ifdef FOG
    c = applyFog(c, vWorld);
#endif
    fragColor = vec4(c, base.a);
}
#endif
)";

// The sky as a grid of quads coloured at their corners: the gradient changes slowly across the
// screen, so a pixel only blends its corners' colours instead of working out the sky's. Drawn
// indexed, each corner is coloured once rather than once for each of its quads' triangles.
// Below the horizon a corner may see the ground far below: its colour there, fading with the
// distance into the sky's bottom colour (a pattern on it would cost every sky pixel its lookups).
inline constexpr int kSkyColumns = 16, kSkyRows = 48;
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform ivec2 uGrid;  // columns, rows
uniform vec4 uGround;  // height, near distance, fade distance, on
uniform vec3 uGroundColor;
uniform vec3 uGroundBelow;  // the ground's colour right below, before it fades
out vec3 vColor;
void main() {
    int across = uGrid.x + 1;  // corners in a row
    vec2 p = vec2(ivec2(gl_VertexID % across, gl_VertexID / across)) / vec2(uGrid) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = far.xyz / far.w - uCameraPos;
    vec3 sky = skyColor(dir);
    vec3 n = normalize(dir);
    float t = (uGround.x - uCameraPos.y) / min(n.y, -1e-4);  // distance to the ground along the ray
    float seen = n.y < 0.0 && uCameraPos.y > uGround.x ? uGround.w : 0.0;
    vec3 ground = mix(uGroundBelow, uGroundColor, smoothstep(0.0, uGround.y, t));
    float fade = smoothstep(uGround.y, uGround.z, t);
    // A soft edge where the ground meets the horizon, whatever the grid's rows.
    vColor = mix(sky, ground, seen * (1.0 - fade) * smoothstep(0.0, 0.02, -n.y));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = bendWorld(aPosition);
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a < 0.004) discard;
    fragColor = vec4(applyFog(c.rgb, vWorld), c.a);
}
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vCorner;
out vec4 vColor;
void main() {
    vWorld = bendWorld(aPosition);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec3 vWorld;
in vec3 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (vCorner.z < 0.5) a *= 1.0 - smoothstep(0.55, 1.0, length(vCorner.xy));
    if (a < 0.01) discard;
    fragColor = vec4(applyFog(vColor.rgb, vWorld), a);
}
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::glsl
