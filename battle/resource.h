#pragma once
// The run's resource counters, growth counters and the IQ factor of the difficulty, as the
// rest of the game reads them. Outside the game room every reader answers the neutral value.
// The readers without a run read the game room's (battle/room.cpp); the rules read their own
// run (run_state::resource_get, buff_get).

#include <string>

struct run_state;

// The count of a run resource (RESOURCE_TYPE 1 to 9); 0 for any other code or room.
int resource_cnt_get(int resource_type);
// The counter field of a resource on the manager, nullptr for any other code.
int* resource_cnt_ref(int resource_type);
// The growth counter of a buff kind; 0 when absent or outside the game room.
double buff_get(int buff_type);
// An IQ gain scaled by the difficulty (game room only).
double iq_calc(double amount);
// The same for a run held anywhere (no game room needed).
double iq_calc(const run_state& run, double amount);
