#pragma once
// The engine's two stores, as components reach them. Every game has both on its data directory
// (Game::create installs them); an engine made without them, as a test of a few components is,
// gets in-memory ones at the first call, which keep values for the run and write no file. So a
// component never checks whether a store is there.
namespace engine {

class Engine;
class SaveFile;
class SettingsStore;

SettingsStore& settingsStore(Engine& engine);
SaveFile& saveFile(Engine& engine);

} // namespace engine
