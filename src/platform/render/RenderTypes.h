#pragma once
// Registers what scenes use to describe their look (camera, mesh parts, sun, fog, particle
// bursts), so data files can name them. These build headless too; the windowed renderer reads
// them. Safe to call more than once.
namespace engine {
void registerRenderComponents();
}
