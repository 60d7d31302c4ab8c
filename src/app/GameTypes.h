#pragma once
// Registers every component type of the game (each subsystem's own list).
void registerGameComponents();
