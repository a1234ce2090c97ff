#pragma once
// Named variables, children and creation of instances.
//
// An instance's named variables live in two places: numbers in the engine's variables
// (built-ins such as "x" and "image_alpha", the kind's own, and the free-form map), so tweens
// can ease them; every other value (texts, lists, records) in a record kept per instance here.
// A name reads the same through either helper. The per-instance records are dropped once
// their instance is gone. Holders that are not live instances answer the default and store
// nothing.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

// Makes an instance of the kind at (0, 0) and depth 0; its creation has run on return.
template <class T>
T* inst_create() {
    return plat::create<T>(0, 0, 0);
}

// The named value, or the default when the holder is gone (or never was) or the name holds
// nothing.
nlohmann::json struct_get_default(const plat::instance* holder, std::string_view name,
                                  const nlohmann::json& def);
nlohmann::json struct_get_default(const plat::handle_base& holder, std::string_view name,
                                  const nlohmann::json& def);

// Reads the named variable; when it holds nothing the default is stored first.
nlohmann::json inst_var_get(plat::instance& inst, std::string_view name, const nlohmann::json& def);
// The stored non-number value itself (a list pushed onto here is the instance's list); a name
// that holds nothing or a number first gets the default.
nlohmann::json& inst_var_ref(plat::instance& inst, std::string_view name, const nlohmann::json& def);
nlohmann::json inst_var_set(plat::instance& inst, std::string_view name, const nlohmann::json& value);

// child_arr: the instances a parent owns.
void inst_child_add(plat::instance& parent, const plat::handle_base& child);
void inst_child_destroy(plat::instance& parent);   // destroys each live child; the list stays

// Gives the instance the sprite scaled to cover width x height pixels.
void inst_set_sprite_nine(plat::instance& inst, const std::string& sprite, double width, double height);
