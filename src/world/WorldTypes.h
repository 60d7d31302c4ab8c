/*
 * Declares the call that registers the world's component types with the engine.
 */
#pragma once
void registerWorldComponents();
