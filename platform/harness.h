#pragma once
// The headless harness for tests and benchmarks: SDL's dummy video and audio drivers with the
// software renderer. A test starts the engine, enters a room, runs frames, moves, presses and
// releases the pointer in room coordinates, types, and reads the screen back as an image.

#include <string>

#include "engine.h"
#include "image.h"

namespace plat::harness {

bool start(int window_w = 1600, int window_h = 900);  // init(headless) on dummy drivers
void stop();
void run_frames(int n);
void mouse_move(double room_x, double room_y);
void mouse_press(double room_x, double room_y);
void mouse_release(double room_x, double room_y);
void click(double room_x, double room_y, int hold_frames = 1);   // press, frames, release
void key_press(int key);
void key_release(int key);
void text_input(const std::string& utf8);
image screenshot();                                    // the window's pixels, last frame
// Saves the last frame to <screens dir>/<name>.png and answers the path ("" on failure).
std::string save_screen(const std::string& name);
std::string screens_dir();                             // $SEVENLINE_SCREENS_DIR or ./screens
// Pushes an async event as if it had come from outside (tests of handlers).
void push_async(const async_event& ev);

}  // namespace plat::harness
