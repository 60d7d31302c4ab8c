#pragma once
// The windowed game: `kickchain play [--scene NAME] [--size WxH] [--screenshot FILE --frames N]
// [--bench-frames N] [--data-dir DIR] [--assets DIR] [--seed N]`. argv is the whole command
// line; a leading "play" is skipped. Returns the process exit code.
int runPlay(int argc, char** argv);
