#pragma once
// Registers the animator so that data files can name it, and the loader of its animation sets.
// Safe to call more than once.
namespace engine {
class Resources;
void registerAnimComponents();
void registerAnimLoaders(Resources& resources);
} // namespace engine
