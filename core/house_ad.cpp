#include "core/house_ad.h"

#include <string>

#include "core/files.h"

// The overlay itself comes later; until then a request only reaches the debug console.
void ad_show(int seconds) { debug_log("ad_show " + std::to_string(seconds)); }
