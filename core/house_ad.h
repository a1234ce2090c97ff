#pragma once
// The house-ad overlay: shows the game's own cards for a number of seconds while the mobile
// build allows ads (obj_global_vars::isMobileAD); input is off meanwhile.

constexpr int AD_SHOW_DEFAULT_SECONDS = 15;
void ad_show(int seconds = AD_SHOW_DEFAULT_SECONDS);
