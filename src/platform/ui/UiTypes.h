#pragma once
// Registers the widget types (and the key that stands in for the finger) so that data files can
// name them, and the loader of the sprites that images and buttons show. Safe to call more than
// once.
namespace engine {

class Resources;

void registerUiComponents();
void registerUiLoaders(Resources& resources);

} // namespace engine
