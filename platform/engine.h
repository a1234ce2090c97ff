#pragma once
// The engine: rooms, instances, events and the fixed 60-frames-a-second loop.
//
// The engine owns every instance. Game code creates an instance of an object kind (a class
// derived from `plat::instance`) with `plat::create<T>()`, which runs its `on_create` before
// returning, and keeps it only as a `plat::handle<T>`: a handle resolves to the instance while
// it lives and to nullptr once it has been destroyed, whatever happens in between, so no code
// ever holds a dangling pointer. Raw pointers returned by `create` and the queries are for use
// inside the current event only.
//
// Destroying is safe at any time, also from inside another instance's event or from inside
// the instance's own event: `destroy` runs `on_destroy` at once, unregisters the instance (its
// handles stop resolving, queries stop listing it) and frees its memory after the frame.
//
// Per frame, in this order: input events (mouse and keys, dispatched to instances), async
// events (HTTP replies, dialog answers, sound ends), alarms, step, motion (speed, direction,
// friction), end step, draw by depth (lower depth draws on top, equal depths in creation
// order), present. A pending room change happens after the frame. Every duration is counted
// in frames; nothing runs on another thread.
//
// Rooms are 1920 x 1080. Persistent instances survive room changes and restarts; every other
// instance is freed when its room ends, without its on_destroy (as if it never outlived the
// room). Position queries answer instances by their bounding box, NOONE (-4) when none.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace plat {

// What queries answer when nothing is found. Distinct from the game's NONE_VALUE (-5).
constexpr int NOONE = -4;

constexpr int ROOM_WIDTH = 1920;
constexpr int ROOM_HEIGHT = 1080;
constexpr int FRAME_RATE = 60;

struct rect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(double px, double py) const { return px >= x1 && px <= x2 && py >= y1 && py <= y2; }
    bool empty() const { return x2 < x1 || y2 < y1; }
};

// An asynchronous event, delivered to every instance's on_async in the frame it arrives.
enum class async_kind { http, dialog, sound_end };
struct async_event {
    async_kind kind;
    int id = -1;          // request id, dialog id or sound play id
    int status = 0;       // http: 0 done, 1 in progress, other failed; dialog: 1 confirmed, 0 cancelled
    int http_status = 0;  // http: the HTTP status code (0 when no reply)
    std::string result;   // http: reply body; dialog: the text typed
    std::string name;     // sound_end: the sound's name
};

class instance;

// A reference to an instance that knows when the instance is gone.
class handle_base {
public:
    handle_base() = default;
    explicit handle_base(int id) : id_(id) {}
    handle_base(const instance* inst);
    int id() const { return id_; }
    instance* get() const;                   // nullptr once destroyed
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    bool operator==(const handle_base& o) const { return id_ == o.id_; }
    void destroy() const;                    // no-op when already gone
private:
    int id_ = NOONE;
};

template <class T>
class handle : public handle_base {
public:
    handle() = default;
    handle(const T* inst) : handle_base(inst) {}
    explicit handle(int id) : handle_base(id) {}
    T* get() const { return dynamic_cast<T*>(handle_base::get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
};

// Base of every object kind. Fields are the engine's built-in variables.
class instance {
public:
    instance();
    virtual ~instance();
    instance(const instance&) = delete;
    instance& operator=(const instance&) = delete;

    // A kind's name for logs ("obj_card"); kinds override it.
    virtual std::string_view object_name() const { return "instance"; }

    // Events. Mouse events use the left button (or a touch) and the bounding box.
    virtual void on_create() {}
    virtual void on_step() {}
    virtual void on_end_step() {}
    virtual void on_draw();                  // default: draw_self()
    virtual void on_destroy() {}
    virtual void on_alarm(int index) {}
    virtual void on_mouse_enter() {}
    virtual void on_mouse_leave() {}
    virtual void on_mouse_press() {}         // pressed while over the box
    virtual void on_mouse_release() {}       // released while over the box
    virtual void on_global_press() {}        // pressed anywhere
    virtual void on_global_release() {}      // released anywhere
    virtual void on_key_press(int key) {}    // key: SDL-style keycode ('r' for R)
    virtual void on_key_release(int key) {}
    virtual void on_async(const async_event& ev) {}
    virtual void on_room_start() {}          // a persistent instance entering a new room

    // Bounding box in room coordinates for position queries and mouse events.
    // Default: the sprite's frame box at the origin, scaled (no rotation); empty without sprite.
    virtual rect bbox() const;
    // Draws the sprite with the built-in variables.
    void draw_self() const;

    // Named numeric variables for tweens: built-ins ("x", "y", "depth", "image_alpha",
    // "image_xscale", "image_yscale", "image_angle", "image_index", "speed", "direction",
    // "friction"), then what a kind exposes by overriding, then the free-form map.
    // `var_ref` answers nullptr for an unknown name; `var_ref_or_create` makes it in the map.
    virtual double* var_ref(std::string_view name);
    double* var_ref_or_create(std::string_view name, double start);

    int id() const { return id_; }
    bool is_alive() const { return alive_; }
    void destroy();

    double x = 0, y = 0;
    double xstart = 0, ystart = 0;
    double depth = 0;
    std::string sprite_index;                // "" for none
    double image_index = 0;
    double image_xscale = 1, image_yscale = 1, image_angle = 0, image_alpha = 1;
    uint32_t image_blend = 0xFFFFFF;         // colour, blue in the high byte
    double speed = 0, direction = 0, friction = 0;
    bool visible = true;
    bool persistent = false;
    std::array<int, 12> alarm;               // -1 idle; counts down, fires on reaching 0
    std::unordered_map<std::string, double> vars;

private:
    friend class engine_core;
    int id_ = NOONE;
    bool alive_ = true;
    uint64_t order_ = 0;
    bool mouse_over_ = false;
    bool takes_pointer_ = false;   // the kind has enter or leave events
    rect hover_box_{0, 0, -1, -1}; // the box hover was last looked at with
};

// ---- creating, destroying and finding instances ------------------------------------------

namespace detail {
int register_instance(std::unique_ptr<instance> inst, double x, double y, double depth, bool takes_pointer);
// Whether a kind has enter or leave events of its own (overrides either).
template <class T>
constexpr bool takes_pointer() {
    return !std::is_same_v<decltype(&T::on_mouse_enter), void (instance::*)()> ||
           !std::is_same_v<decltype(&T::on_mouse_leave), void (instance::*)()>;
}
void run_create(instance* inst);
const std::vector<instance*>& live_instances();  // creation order
// The live instances of one kind, in creation order. Kept up to date as instances come and
// go from the first time a kind is asked for, so finding them scans nothing else.
using kind_test = bool (*)(const instance*);
const std::vector<instance*>& kind_members(const std::type_info& kind, kind_test test);
template <class T>
bool is_kind(const instance* i) { return dynamic_cast<const T*>(i) != nullptr; }
template <class T>
const std::vector<instance*>& members_of() { return kind_members(typeid(T), &is_kind<T>); }
}

// Makes an instance of kind T at (x, y) and depth, runs its on_create and returns it.
template <class T, class... Args>
T* create(double x, double y, double depth, Args&&... args) {
    static_assert(std::is_base_of_v<instance, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    detail::register_instance(std::move(owned), x, y, depth, detail::takes_pointer<T>());
    detail::run_create(raw);
    return raw;
}

instance* find_by_id(int id);                // nullptr when gone or never existed

// Live instances of kind T (including kinds derived from T), in creation order. The list is
// a copy: destroying or creating while walking it is safe (check is_alive()).
template <class T>
std::vector<T*> all() {
    const std::vector<instance*>& members = detail::members_of<T>();
    std::vector<T*> out;
    out.reserve(members.size());
    for (instance* i : members) out.push_back(dynamic_cast<T*>(i));
    return out;
}
template <class T>
T* first() {
    const std::vector<instance*>& members = detail::members_of<T>();
    return members.empty() ? nullptr : dynamic_cast<T*>(members.front());
}
template <class T>
int count() { return int(detail::members_of<T>().size()); }
template <class T>
bool exists() { return first<T>() != nullptr; }

// Instances whose bounding box holds the point, in creation order.
std::vector<instance*> position_list(double x, double y);
template <class T>
std::vector<T*> position_list(double x, double y) {
    std::vector<T*> out;
    for (instance* i : position_list(x, y))
        if (auto* t = dynamic_cast<T*>(i)) out.push_back(t);
    return out;
}
// Id of the first instance of kind T under the point, NOONE (-4) when none.
template <class T>
int instance_position(double x, double y) {
    auto l = position_list<T>(x, y);
    return l.empty() ? NOONE : l.front()->id();
}

// ---- rooms -------------------------------------------------------------------------------

struct room_def {
    std::string name;
    uint32_t background = 0x000000;          // cleared to this colour each frame
    std::function<void()> creation;          // places the room's starting instances
};
void room_add(room_def def);
void room_goto(std::string_view name);       // takes effect after the current frame
void room_restart();                         // likewise
const std::string& room_current();
void game_end();                             // quit after the current frame

// ---- the loop and the clock ---------------------------------------------------------------

struct config {
    std::string title = "Sevenline";
    int window_width = 1600, window_height = 900;
    bool headless = false;                   // dummy drivers, software renderer, no pacing
    bool resizable = true;
};

// Opens the window, renderer and audio. Reports what failed on stderr and answers false when
// there is no display. A missing audio device is reported and leaves the game silent.
bool init(const config& cfg);
void start_room(std::string_view name);      // enters the first room
void run();                                  // runs frames until game_end() or window close
void frame();                                // runs exactly one frame (tests, benchmarks)
// One frame without drawing or presenting, and without advancing particles, which only show:
// what the rules and the effect objects cost (benchmarks, runs played by a machine).
void frame_step_only();
void shutdown();                             // frees everything; init may be called again
bool is_running();

int64_t frame_count();
// Milliseconds since the program started; tests can hold the clock at a value.
double current_time_ms();
void clock_override(double ms);              // pass a negative value to release it

// Pointer position in room coordinates (mapped from the window, letterbox removed).
double mouse_x();
double mouse_y();
bool mouse_held();
// Keys held down now, by SDL-style keycode.
constexpr int KEY_LSHIFT = 0x400000E1;
constexpr int KEY_RSHIFT = 0x400000E5;
bool key_held(int key);
bool shift_held();

// Frame timing of the last frame, for benchmarks: step+draw in microseconds.
double last_frame_work_us();

}  // namespace plat
