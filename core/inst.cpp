/*
 * Splits an instance's named values between the engine, for numbers, and a JSON record found by
 * instance id, for everything else. Reads try the record first and fall back to the engine, so a
 * write that changes a value's type clears the side it leaves. Child lists are record entries too
 * and hold ids, not pointers, so a child that has died leaves nothing dangling.
 */
#include "core/inst.h"

#include <algorithm>
#include <unordered_map>

#include "platform/draw.h"

using nlohmann::json;

namespace {

// Keyed by id; the address guards against an id met again after an engine restart.
struct inst_record {
    const plat::instance* owner = nullptr;
    json vars = json::object();
};

std::unordered_map<int, inst_record>& records() {
    static std::unordered_map<int, inst_record> map;
    return map;
}

// Drops the records of instances that are gone, whenever the store has doubled.
void prune() {
    static size_t next_prune = 256;
    auto& map = records();
    if (map.size() < next_prune) return;
    for (auto it = map.begin(); it != map.end();) {
        if (plat::find_by_id(it->first) == nullptr) it = map.erase(it);
        else ++it;
    }
    // With 300 survivors the next sweep waits for 600 records, with 100 it waits for 256; a call
    // in between pays only for the size check.
    next_prune = std::max<size_t>(256, map.size() * 2);
}

json& record_of(const plat::instance& inst) {
    prune();
    inst_record& rec = records()[inst.id()];
    // A new record has no owner and one left under a reused id has the wrong owner; both start
    // empty here, so an instance never sees another's values.
    if (rec.owner != &inst || !rec.vars.is_object()) rec = inst_record{&inst, json::object()};
    return rec.vars;
}

const json* record_find(const plat::instance& inst) {
    auto it = records().find(inst.id());
    if (it == records().end() || it->second.owner != &inst) return nullptr;
    return &it->second.vars;
}

}  // namespace

json struct_get_default(const plat::instance* holder, std::string_view name, const json& def) {
    if (!holder || !holder->is_alive()) return def;
    if (const json* rec = record_find(*holder)) {
        auto it = rec->find(name);
        // A stored null counts as nothing and lets the engine's number answer.
        if (it != rec->end() && !it->is_null()) return *it;
    }
    if (double* v = const_cast<plat::instance*>(holder)->var_ref(name)) return *v;
    return def;
}

json struct_get_default(const plat::handle_base& holder, std::string_view name, const json& def) {
    return struct_get_default(holder.get(), name, def);
}

json inst_var_get(plat::instance& inst, std::string_view name, const json& def) {
    json value = struct_get_default(&inst, name, json());
    if (!value.is_null()) return value;
    // Storing through inst_var_set puts a numeric default in the engine, not in the record.
    inst_var_set(inst, name, def);
    return def;
}

json& inst_var_ref(plat::instance& inst, std::string_view name, const json& def) {
    json& rec = record_of(inst);
    json& slot = rec[std::string(name)];
    if (slot.is_null()) slot = def;
    return slot;
}

json inst_var_set(plat::instance& inst, std::string_view name, const json& value) {
    if (value.is_number()) {
        // Numbers live with the engine so that tweens see them.
        if (const json* rec = record_find(inst); rec && rec->contains(name))
            record_of(inst).erase(std::string(name));
        *inst.var_ref_or_create(name, 0) = value.get<double>();
    } else {
        inst.vars.erase(std::string(name));
        record_of(inst)[std::string(name)] = value;
    }
    return value;
}

void inst_child_add(plat::instance& parent, const plat::handle_base& child) {
    json& arr = inst_var_ref(parent, "child_arr", json::array());
    if (!arr.is_array()) arr = json::array();
    arr.push_back(child.id());
}

void inst_child_destroy(plat::instance& parent) {
    json& arr = inst_var_ref(parent, "child_arr", json::array());
    if (!arr.is_array()) return;
    const json ids = arr;  // a child's destruction may add to the parent's list
    for (const auto& id : ids)
        if (id.is_number_integer()) plat::handle_base(id.get<int>()).destroy();
}

void inst_set_sprite_nine(plat::instance& inst, const std::string& sprite, double width, double height) {
    inst.sprite_index = sprite;
    const int w = plat::sprite_get_width(sprite), h = plat::sprite_get_height(sprite);
    // A sprite 100 pixels wide asked to cover 1700 gets scale 17; one without a size keeps 1,
    // which avoids dividing by zero.
    inst.image_xscale = w > 0 ? width / w : 1;
    inst.image_yscale = h > 0 ? height / h : 1;
}
