#pragma once
// Registers the audio source so that data files can name it, and the loaders of clips and
// mixers. Safe to call more than once.
namespace engine {

class AudioSystem;
class Resources;

void registerAudioComponents();
// Mixers are loaded into `audio`, which mixes them from then on.
void registerAudioLoaders(Resources& resources, AudioSystem& audio);

} // namespace engine
