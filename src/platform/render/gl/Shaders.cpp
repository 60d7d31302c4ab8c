/*
 * Holds the GLSL text of the mesh, depth, sky, particle, widget and text programs, each a vertex
 * and fragment pair joined by matching out and in variables. The depth pair draws the scene from
 * the light, and the mesh pair compares against that depth through the same uLightViewProj.
 * Attribute locations are fixed in the text, so vertex buffers must be laid out to match them.
 */
#include "platform/render/gl/Shaders.h"

namespace engine::shaders {

// Normals get their own matrix because uModel would tilt them off the surface under uneven
// scaling. vShadowPos is passed on in the light's clip space; the fragment stage divides it by w
// and maps it to 0..1.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aStripes;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vStripes;
out vec4 vShadowPos;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vStripes = aStripes;
    vShadowPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Points outside the shadow box count as lit, and faces turned from the light skip the lookup
// since their diffuse term is zero anyway. uToLight must have unit length and point towards the
// light. Stripes appear only on faces looking up: with 8 bands, y = 0.1 gives floor(0.6 * 8) = 4,
// even, so brighter; y = 0.2 gives 5, so darker. Fog grows linearly: with uFogRange (50, 0.02), a
// point 75 units away is half fogged, and a second component of 0 turns fog off.
const char* const kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vStripes;
in vec4 vShadowPos;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColor;

float sunVisible() {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    // One lookup: the linear filter of the depth comparison already softens the edge over
    // four texels, and a software rasteriser pays for every extra tap.
    return texture(uShadowMap, p);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb;
    // Mown stripes: bands across the part's own z (x = how many, y = where along it).
    if (vStripes.x > 0.5 && n.y > 0.5) {
        float band = floor((vStripes.y + 0.5) * vStripes.x);
        base *= mod(band, 2.0) < 0.5 ? 1.07 : 0.93;
    }
    float diffuse = max(dot(n, uToLight), 0.0);
    float sun = uShadows != 0 && diffuse > 0.0 ? sunVisible() : 1.0;
    float skyward = 0.5 + 0.5 * n.y;
    vec3 light = uAmbient * (0.6 + 0.4 * skyward) + uLightColor * diffuse * sun;
    vec3 color = base * light;
    float fog = clamp((length(vWorldPos - uCameraPos) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// Places vertices through the same two matrices as kMeshVertex. Both passes need equal values in
// them, or the shadows come away from the objects that cast them.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0);
}
)";

// Depth is written from gl_Position without the shader's help, but OpenGL ES still requires a
// fragment stage to link.
const char* const kDepthFragment = R"(
void main() {
}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one
// triangle that covers the whole screen. Draw it with exactly three vertices.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    // Just inside the far plane (on it, it would be clipped), so that it only fills what the
    // scene left empty.
    gl_Position = vec4(p, 0.99999, 1.0);
}
)";

// Turns each pixel back into a point on the far plane; the division by w undoes the perspective.
// The full sky colour is reached at dir.y = 1 / 2.2, about 27 degrees up, and everything below the
// horizon keeps the horizon colour. The square root makes the change quickest near the horizon.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = clamp(dir.y * 2.2, 0.0, 1.0);
    fragColor = vec4(mix(uHorizonColor, uSkyColor, sqrt(up)), 1.0);
}
)";

// Positions arrive already in world space, so there is no model matrix and the fog distance can
// use them as they are.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec4 vColor;
void main() {
    vWorldPos = aPosition;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The fog formula is that of kMeshFragment; change both together, or particles will stand out from
// the meshes around them. Fog alters the colour only, not the alpha.
const char* const kParticleFragment = R"(
in vec3 vWorldPos;
in vec4 vColor;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
layout(location = 0) out vec4 fragColor;
void main() {
    float fog = clamp((length(vWorldPos - uCameraPos) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)";

// Maps pixels counted from the bottom left to clip space: on a screen 800 wide, x = 200 becomes
// 200 / 800 * 2 - 1 = -0.5. uOffset moves the vertices without rewriting their buffer.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
uniform vec2 uOffset;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4((aPosition + uOffset) / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uRect is the lower left corner and size, uClip the lower left and upper right corners, both in
// gl_FragCoord pixels with y upwards. A uRadial of 0 or more keeps that share of a turn, clockwise
// from the top, so 0.25 leaves the upper right quarter; a negative value keeps everything. dist is
// the signed distance to the rounded edge, negative inside. For half size (50, 20) and radius 10,
// a point 50 right of the centre has q = (10, -10) and dist 0, hence half alpha: the edge fades
// over one pixel.
const char* const kUiFragment = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTexture;
uniform vec4 uRect;
uniform float uRadius;
uniform vec4 uClip;
uniform float uRadial;
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < uClip.x || p.y < uClip.y || p.x > uClip.z || p.y > uClip.w) {
        discard;
    }
    vec2 halfSize = uRect.zw * 0.5;
    vec2 centre = uRect.xy + halfSize;
    if (uRadial >= 0.0) {
        vec2 d = p - centre;
        float turn = atan(d.x, d.y);
        if (turn < 0.0) {
            turn += 6.2831853;
        }
        if (turn > uRadial * 6.2831853) {
            discard;
        }
    }
    float r = min(uRadius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p - centre) - (halfSize - vec2(r));
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    vec4 color = uColor;
    if (uTextured != 0) {
        color *= texture(uTexture, vUv);
    }
    fragColor = vec4(color.rgb, color.a * clamp(0.5 - dist, 0.0, 1.0));
}
)";

// The layer travels with each vertex so that one draw can hold all three. It and the glyph's atlas
// rectangle are flat because they belong to the whole quad, and GLSL demands flat for an integer
// input. Adding 0.5 before the cut to int rounds to the nearest layer.
const char* const kTextVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aGlyph;
layout(location = 3) in float aLayer;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vGlyph;
flat out int vLayer;
void main() {
    vUv = aUv;
    vGlyph = aGlyph;
    vLayer = int(aLayer + 0.5);
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Layer 0 is the shadow and 2 the fill, one look-up each. Layer 1 is the outline: the glyph
// looked up at eight points round a circle of uOutline pixels, each laid over the others as a
// copy of the glyph drawn there would be, and nothing outside the glyph's own part of the atlas.
const char* const kTextFragment = R"(
in vec2 vUv;
flat in vec4 vGlyph;
flat in int vLayer;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform vec4 uShadowColor;
uniform float uOutline;
uniform vec2 uAtlasPerPixel;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
float coverage(vec2 offsetPixels) {
    vec2 uv = vUv - offsetPixels * uAtlasPerPixel;
    float inside = step(vGlyph.x, uv.x) * step(uv.x, vGlyph.z) * step(vGlyph.y, uv.y) *
                   step(uv.y, vGlyph.w);
    return texture(uTexture, uv).r * inside;
}
void main() {
    float own = texture(uTexture, vUv).r;
    if (vLayer == 0) {
        fragColor = vec4(uShadowColor.rgb, uShadowColor.a * own);
        return;
    }
    if (vLayer == 2) {
        fragColor = vec4(uColor.rgb, uColor.a * own);
        return;
    }
    float clear = 1.0;
    for (int i = 0; i < 8; ++i) {
        float a = 6.2831853 * float(i) / 8.0;
        clear *= 1.0 - uOutlineColor.a * coverage(vec2(cos(a), sin(a)) * uOutline);
    }
    fragColor = vec4(uOutlineColor.rgb, 1.0 - clear);
}
)";

} // namespace engine::shaders
