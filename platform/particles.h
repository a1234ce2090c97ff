#pragma once
// Particle systems made from numbered particle effects (1 to 12), defined in one table in
// particles.cpp. A system is placed and layered by depth among the instances, moved each
// frame, and destroyed by its owner (or by the room's end). An unknown effect number logs
// one line and makes nothing.

namespace plat {

// A new system emitting effect `effect` at (x, y), drawn at `depth`. -1 when it cannot be made.
int part_system_create(int effect, double x, double y, double depth);
bool part_system_exists(int ps);
void part_system_position(int ps, double x, double y);
void part_system_depth(int ps, double depth);
// Turns the system: effects that fly one way (a blow's burst) fly along this angle,
// counter-clockwise in degrees as image_angle; 0 (the start) is to the right.
void part_system_angle(int ps, double degrees);
void part_system_destroy(int ps);
int part_system_count();                  // live systems (tests)
int part_particle_count(int ps);          // live particles of one system (tests)

}  // namespace plat
