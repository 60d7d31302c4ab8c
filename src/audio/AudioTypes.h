/*
 * Declares the call that registers the audio component types by name.
 */
#pragma once
void registerAudioComponents();
