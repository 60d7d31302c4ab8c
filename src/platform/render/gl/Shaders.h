#pragma once
// GLSL sources of the renderer, in the common subset of GLSL 3.30 core and GLSL ES 3.00
// (ShaderProgram adds the version line and precisions).
namespace engine::shaders {

// Lit mesh parts: sun with shadow map, hemisphere ambient, mown stripes, distance fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, into the sun's shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// A gradient from the fog colour at the horizon to the sky colour overhead.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Particle quads with per-vertex colour, fogged.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Widgets: rounded rectangles, sprites, partial fills, and glyphs of the font atlas.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// A text label in one draw: its glyphs' shadow, outline and fill quads in that order (aLayer).
extern const char* const kTextVertex;
extern const char* const kTextFragment;

} // namespace engine::shaders
