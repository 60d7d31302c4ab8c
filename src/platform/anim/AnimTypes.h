#pragma once
// Registers the animator so that data files can name it. Safe to call more than once.
namespace engine {
void registerAnimComponents();
}
