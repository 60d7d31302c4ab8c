/*
 * Declares the call that registers the run's components.
 */
#pragma once
void registerRunComponents();
