#pragma once
// Registers the engine's own component types (widgets, animator, and those of the services) so
// that data files can name them. Safe to call more than once.
namespace engine {
void registerCoreComponents();
}
