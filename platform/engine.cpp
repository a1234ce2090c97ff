// The engine core: instance registry, rooms, the per-frame event order, the window and the
// clock. Everything runs on the main thread; "after the frame" means at the end of frame().

#include "platform/engine.h"
#include "platform/files.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <thread>
#include <typeindex>

#include "platform/core_internal.h"
#include "platform/internal.h"
#include "platform/system.h"
#include "platform/workers.h"

namespace plat {

namespace {

using clock_type = std::chrono::steady_clock;
const clock_type::time_point program_start = clock_type::now();

double real_ms() {
    return std::chrono::duration<double, std::milli>(clock_type::now() - program_start).count();
}

struct engine_state {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool initialised = false;
    bool headless = false;
    bool running = false;
    bool quit_requested = false;

    // Ids start high so that they never meet small codes the game compares them with.
    int next_id = 100000;
    uint64_t next_order = 0;
    std::unordered_map<int, std::unique_ptr<instance>> owned;
    std::vector<instance*> live;
    // Kinds asked for by all<T>() and the like, each with its live members in creation order.
    struct kind_list {
        detail::kind_test test = nullptr;
        std::vector<instance*> members;
    };
    std::unordered_map<std::type_index, kind_list> kinds;                       // creation order
    // The instances with pointer enter or leave events, in creation order: hover is tracked
    // for them alone.
    std::vector<instance*> hover;
    // The instances a stage walks. One copy of the live list is taken per frame; a later stage
    // adds the instances made since (the live list's tail) instead of copying it again. The
    // destroyed stay in it and are skipped: their memory is freed only after the frame.
    std::vector<instance*> walk;
    bool walk_taken = false;
    uint64_t walk_next_order = 0;   // the first order the walk has not seen
    double hover_x = 0, hover_y = 0;
    bool hover_in_window = false;
    std::vector<std::unique_ptr<instance>> graveyard;  // freed after the frame

    std::map<std::string, room_def, std::less<>> rooms;
    std::string current_room;
    uint32_t background = 0;
    bool room_change_pending = false;
    std::string next_room;

    std::deque<async_event> async_queue;

    double mouse_x = 0, mouse_y = 0;
    bool mouse_held = false;
    bool mouse_in_window = true;
    std::vector<int> keys_held;

    int64_t frames = 0;
    double override_ms = -1;
    double last_work_us = 0;
};

engine_state& st() {
    static engine_state s;
    return s;
}

void report(const std::string& what) { std::fprintf(stderr, "sevenline: %s\n", what.c_str()); }

}  // namespace

// Registry operations that need the instance's private fields.
class engine_core {
public:
    static void set_identity(instance* i, int id, uint64_t order, bool takes_pointer) {
        i->id_ = id;
        i->order_ = order;
        i->takes_pointer_ = takes_pointer;
    }
    static uint64_t order(const instance* i) { return i->order_; }
    static bool& mouse_over(instance* i) { return i->mouse_over_; }
    static rect& hover_box(instance* i) { return i->hover_box_; }
    static void mark_dead(instance* i) { i->alive_ = false; }

    // Takes the instance out of every list; its memory waits in the graveyard.
    static void unregister(instance* i) {
        auto& s = st();
        auto& l = s.live;
        l.erase(std::remove(l.begin(), l.end(), i), l.end());
        if (i->takes_pointer_) std::erase(s.hover, i);
        for (auto& [kind, list] : s.kinds)
            if (list.test(i)) {
                auto& m = list.members;
                if (auto at = std::find(m.begin(), m.end(), i); at != m.end()) m.erase(at);
            }
        auto it = s.owned.find(i->id_);
        if (it != s.owned.end()) {
            s.graveyard.push_back(std::move(it->second));
            s.owned.erase(it);
        }
    }
};

// ---- instances ------------------------------------------------------------------------------

handle_base::handle_base(const instance* inst) : id_(inst ? inst->id() : NOONE) {}
instance* handle_base::get() const { return find_by_id(id_); }
void handle_base::destroy() const {
    if (instance* i = get()) i->destroy();
}

instance::instance() { alarm.fill(-1); }
instance::~instance() = default;

void instance::on_draw() { draw_self(); }

rect instance::bbox() const {
    if (sprite_index.empty() || !sprite_exists(sprite_index)) return {0, 0, -1, -1};
    const double w = sprite_get_width(sprite_index), h = sprite_get_height(sprite_index);
    const double xo = sprite_get_xoffset(sprite_index), yo = sprite_get_yoffset(sprite_index);
    const double ax = x + (0 - xo) * image_xscale, bx = x + (w - xo) * image_xscale;
    const double ay = y + (0 - yo) * image_yscale, by = y + (h - yo) * image_yscale;
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

void instance::draw_self() const {
    if (sprite_index.empty()) return;
    draw_sprite_ext(sprite_index, int(std::floor(image_index)), x, y, image_xscale, image_yscale,
                    image_angle, image_blend, image_alpha);
}

double* instance::var_ref(std::string_view name) {
    struct builtin {
        std::string_view name;
        double instance::*field;
    };
    static const builtin builtins[] = {
        {"x", &instance::x},
        {"y", &instance::y},
        {"depth", &instance::depth},
        {"image_alpha", &instance::image_alpha},
        {"image_xscale", &instance::image_xscale},
        {"image_yscale", &instance::image_yscale},
        {"image_angle", &instance::image_angle},
        {"image_index", &instance::image_index},
        {"speed", &instance::speed},
        {"direction", &instance::direction},
        {"friction", &instance::friction},
    };
    for (const auto& b : builtins)
        if (b.name == name) return &(this->*b.field);
    auto it = vars.find(std::string(name));
    return it == vars.end() ? nullptr : &it->second;
}

double* instance::var_ref_or_create(std::string_view name, double start) {
    if (double* p = var_ref(name)) return p;
    return &(vars[std::string(name)] = start);
}

void instance::destroy() {
    if (!alive_) return;
    alive_ = false;
    on_destroy();
    engine_core::unregister(this);
}

namespace detail {

int register_instance(std::unique_ptr<instance> inst, double x, double y, double depth, bool takes_pointer) {
    auto& s = st();
    instance* raw = inst.get();
    const int id = s.next_id++;
    engine_core::set_identity(raw, id, s.next_order++, takes_pointer);
    if (takes_pointer) s.hover.push_back(raw);
    raw->x = raw->xstart = x;
    raw->y = raw->ystart = y;
    raw->depth = depth;
    s.live.push_back(raw);
    for (auto& [kind, list] : s.kinds)
        if (list.test(raw)) list.members.push_back(raw);
    s.owned.emplace(id, std::move(inst));
    return id;
}

const std::vector<instance*>& kind_members(const std::type_info& kind, kind_test test) {
    auto& s = st();
    auto [it, added] = s.kinds.try_emplace(std::type_index(kind));
    if (added) {
        it->second.test = test;
        for (instance* i : s.live)
            if (test(i)) it->second.members.push_back(i);
    }
    return it->second.members;
}

void run_create(instance* inst) {
    if (inst->is_alive()) inst->on_create();
}

const std::vector<instance*>& live_instances() { return st().live; }

void async_push(async_event ev) { st().async_queue.push_back(std::move(ev)); }

SDL_Renderer* renderer() { return st().renderer; }
SDL_Window* window() { return st().window; }

}  // namespace detail

instance* find_by_id(int id) {
    auto& s = st();
    auto it = s.owned.find(id);
    if (it == s.owned.end() || !it->second->is_alive()) return nullptr;
    return it->second.get();
}

std::vector<instance*> position_list(double px, double py) {
    std::vector<instance*> out;
    for (instance* i : st().live)
        if (i->is_alive() && i->bbox().contains(px, py)) out.push_back(i);
    return out;
}

// ---- rooms ------------------------------------------------------------------------------------

void room_add(room_def def) {
    std::string name = def.name;
    st().rooms[name] = std::move(def);
}

void room_goto(std::string_view name) {
    auto& s = st();
    if (s.rooms.find(name) == s.rooms.end()) {
        log_line("room_goto: no room named " + std::string(name));
        return;
    }
    s.room_change_pending = true;
    s.next_room = std::string(name);
}

void room_restart() {
    auto& s = st();
    if (s.current_room.empty()) return;
    s.room_change_pending = true;
    s.next_room = s.current_room;
}

const std::string& room_current() { return st().current_room; }

void game_end() { st().quit_requested = true; }

namespace {

// The room's own instances go without their on_destroy: they never outlive the room.
void end_room() {
    auto& s = st();
    std::vector<instance*> leaving;
    for (instance* i : s.live)
        if (!i->persistent) leaving.push_back(i);
    s.walk_taken = false;
    for (instance* i : leaving) {
        engine_core::mark_dead(i);
        engine_core::unregister(i);
    }
    s.graveyard.clear();
    detail::particles_clear();
}

void enter_room(const std::string& name) {
    auto& s = st();
    auto it = s.rooms.find(name);
    if (it == s.rooms.end()) {
        log_line("room: no room named " + name);
        return;
    }
    std::vector<instance*> survivors;
    for (instance* i : s.live)
        if (i->persistent) survivors.push_back(i);
    end_room();
    s.current_room = name;
    s.background = it->second.background;
    detail::draw_reset_state();
    // A copy: the creation function may add or replace rooms.
    const auto creation = it->second.creation;
    if (creation) creation();
    for (instance* i : survivors)
        if (i->is_alive()) i->on_room_start();
}

// The instances alive when the calling stage began, in creation order (see engine_state::walk).
// Walk it by index up to the size it has on return (a later stage grows it), and no further
// than it is long (a room ended meanwhile takes it again).
const std::vector<instance*>& snapshot() {
    auto& s = st();
    if (!s.walk_taken) {
        s.walk.assign(s.live.begin(), s.live.end());
        s.walk_taken = true;
    } else {
        auto first_new = s.live.end();
        while (first_new != s.live.begin() && engine_core::order(*(first_new - 1)) >= s.walk_next_order) --first_new;
        s.walk.insert(s.walk.end(), first_new, s.live.end());
    }
    s.walk_next_order = s.next_order;
    return s.walk;
}

// Calls fn for each instance of the stage's walk that is still alive when its turn comes.
template <class F>
void each_alive(F&& fn) {
    const std::vector<instance*>& list = snapshot();
    const size_t n = list.size();
    for (size_t k = 0; k < n && k < list.size(); ++k)
        if (list[k]->is_alive()) fn(list[k]);
}

}  // namespace

void start_room(std::string_view name) { enter_room(std::string(name)); }

// ---- init and shutdown ------------------------------------------------------------------------

namespace {

// Terminating signals that SDL leaves alone (it turns INT and TERM into a quit): the terminal
// or session going away (HUP), the keyboard's quit key (QUIT), the power failing (PWR) and
// the CPU-time limit's warning (XCPU). Each ends the game as closing the window does, so the
// user data is written first. Not taken: the faults (SEGV, BUS, ILL, FPE, ABRT), after which
// nothing can be trusted; PIPE, which a closed connection raises and which must not end the
// game; XFSZ, which a full file-size limit raises where a write should simply fail; ALRM,
// PROF, VTALRM, USR1 and USR2, which libraries, profilers and debuggers use. A signal already
// ignored (nohup) or handled by someone else is left so. The handler only notes the signal;
// the loop ends at the end of that frame. It lasts for one signal: a second one of the kind
// does what it always does, so a game that no longer runs its frames can still be ended.
constexpr int QUIT_SIGNALS[] = {SIGHUP, SIGQUIT,
#ifdef SIGPWR
                                SIGPWR,
#endif
                                SIGXCPU};
volatile std::sig_atomic_t quit_signal = 0;
struct sigaction kept_actions[std::size(QUIT_SIGNALS)];
bool kept_action_set[std::size(QUIT_SIGNALS)] = {};

extern "C" void on_quit_signal(int sig) { quit_signal = sig; }

void quit_signals_catch() {
    quit_signal = 0;
    for (size_t i = 0; i < std::size(QUIT_SIGNALS); ++i) {
        struct sigaction old {};
        if (sigaction(QUIT_SIGNALS[i], nullptr, &old) != 0) continue;
        const bool untouched = !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_DFL;
        if (!untouched) continue;
        struct sigaction act {};
        act.sa_handler = on_quit_signal;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_RESTART | SA_RESETHAND;
        if (sigaction(QUIT_SIGNALS[i], &act, nullptr) == 0) {
            kept_actions[i] = old;
            kept_action_set[i] = true;
        }
    }
}

void quit_signals_release() {
    for (size_t i = 0; i < std::size(QUIT_SIGNALS); ++i) {
        if (kept_action_set[i]) sigaction(QUIT_SIGNALS[i], &kept_actions[i], nullptr);
        kept_action_set[i] = false;
    }
}

// At the end of each frame: a caught signal asks for the quit.
void quit_signal_check() {
    const int sig = quit_signal;
    if (sig == 0) return;
    quit_signal = 0;
    report(std::string("signal ") + std::to_string(sig) + " (" + strsignal(sig) + "): the game ends as if closed");
    st().quit_requested = true;
}
}  // namespace

// glibc gives each thread that allocates while another holds the main arena an arena of its
// own, up to eight per core, and keeps each one's freed pages: the pool of workers that paint
// pictures and synthesise sounds left some thirty megabytes so at the first room's peak. One
// arena: the threads' small allocations come from their own caches, and the frame measured
// no slower for it.
static void allocator_bound() {
#ifdef __GLIBC__
    static const bool bounded = mallopt(M_ARENA_MAX, 1) != 0;
    (void)bounded;
#endif
}

bool init(const config& cfg) {
    auto& s = st();
    if (s.initialised) shutdown();
    allocator_bound();
    s.headless = cfg.headless;
    if (cfg.headless) {
        // Over whatever the environment names: headless means no real display, ever. Audio
        // stays on the dummy driver unless the environment names one (a test of a missing
        // device names one that does not exist).
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const char* audio = SDL_getenv("SDL_AUDIODRIVER");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, audio && *audio ? audio : "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    }
    // Touches reach the game as SDL's synthesised left-button events, so one path serves both.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        report(std::string("cannot open a display (") + SDL_GetError() +
               "). Run the game from a desktop session.");
        return false;
    }
    // Without a desktop session SDL falls back to its offscreen driver: a window nobody can
    // see. Only a driver asked for by name (tests, benchmarks) may be one without a display.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!cfg.headless && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        report("no display found (SDL fell back to its \"" + driver +
               "\" driver). Run the game from a desktop session.");
        SDL_Quit();
        return false;
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        report("no display found. Run the game from a desktop session.");
        SDL_Quit();
        return false;
    }
    // Threads the game keeps start before the mixer library loads on a worker below: a thread
    // started while a library loads waits for the loader's lock.
    detail::set_write_behind(!cfg.headless);
    detail::workers_start(!cfg.headless);
    // The device (and the mixer library) open on a worker while the window and the renderer
    // come up here.
    const bool audio_started = detail::audio_init(!cfg.headless);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Made for OpenGL from the start where it can be: the renderer would otherwise make the
    // window again for it, unloading the GL driver on the way (and with it what the driver
    // still pointed to, which a leak check then reports as lost).
    if (cfg.headless) flags |= SDL_WINDOW_HIDDEN;
    else flags |= SDL_WINDOW_OPENGL;
    // On X11 the window's visual fixes the multisampling its GL context gets, so the four
    // samples the renderer asks for are asked for here already; without them, none.
    if (!cfg.headless) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    }
    s.window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                cfg.window_width, cfg.window_height, flags);
    if (!s.window && !cfg.headless) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        s.window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    cfg.window_width, cfg.window_height, flags);
    }
    if (!s.window && !cfg.headless) {
        // No OpenGL at all (a driver without it): the renderer makes do without.
        flags &= ~Uint32(SDL_WINDOW_OPENGL);
        s.window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    cfg.window_width, cfg.window_height, flags);
    }
    if (!s.window) {
        report(std::string("cannot open the window: ") + SDL_GetError());
        detail::audio_shutdown();
        SDL_Quit();
        return false;
    }
    s.renderer = detail::renderer_open(s.window, cfg.headless);
    if (!s.renderer) {
        report(std::string("cannot create a renderer: ") + SDL_GetError());
        detail::audio_shutdown();
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_Quit();
        return false;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    detail::loaded_libraries_keep();
    quit_signals_catch();
    detail::set_skip_unready_pictures(!cfg.headless);
    if (!audio_started) report("no audio device: the game plays silent");
    s.initialised = true;
    s.running = true;
    s.quit_requested = false;
    s.frames = 0;
    s.mouse_held = false;
    // Nothing is hovered until the pointer has been seen over the window.
    s.mouse_in_window = false;
    detail::update_screen_mapping();
    if (!cfg.headless) SDL_ShowCursor(SDL_ENABLE);
    return true;
}

// The system libraries loaded for the display, GL and sound (X11, Mesa, ALSA, D-Bus) keep
// caches in their globals until the program ends; SDL unloads them when it is done with them
// (a renderer or audio driver it tried, its shutdown), and then the only pointers to those
// caches are gone and a leak check reports them as lost. Kept mapped instead: they are small,
// and an engine started again finds them loaded.
void detail::loaded_libraries_keep() {
    std::vector<std::string> names;
    dl_iterate_phdr([](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
    }, &names);
    // Outside the walk, which holds the loader's lock.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

void shutdown() {
    auto& s = st();
    if (!s.initialised) return;
    // Freed without on_destroy: the program is ending, not the instances' story.
    for (instance* i : s.live) engine_core::mark_dead(i);
    s.live.clear();
    s.kinds.clear();
    s.hover.clear();
    s.walk.clear();
    s.walk_taken = false;
    for (auto& [id, inst] : s.owned) s.graveyard.push_back(std::move(inst));
    s.owned.clear();
    s.graveyard.clear();
    s.async_queue.clear();
    s.rooms.clear();
    s.current_room.clear();
    s.room_change_pending = false;
    // Input held when the engine stopped is not held by the next one.
    s.keys_held.clear();
    s.mouse_held = false;
    file_writes_wait();
    detail::loaded_libraries_keep();
    detail::particles_clear();
    detail::text_shutdown();
    detail::http_shutdown();
    detail::audio_shutdown();
    detail::draw_shutdown();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    SDL_Quit();
    quit_signals_release();
    s.initialised = false;
    s.running = false;
}

bool is_running() { return st().running; }
int64_t frame_count() { return st().frames; }

double current_time_ms() {
    const double o = st().override_ms;
    return o >= 0 ? o : real_ms();
}
void clock_override(double ms) { st().override_ms = ms; }

double mouse_x() { return st().mouse_x; }
double mouse_y() { return st().mouse_y; }
bool mouse_held() { return st().mouse_held; }
bool key_held(int key) {
    const auto& keys = st().keys_held;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
bool shift_held() { return key_held(KEY_LSHIFT) || key_held(KEY_RSHIFT); }
double last_frame_work_us() { return st().last_work_us; }

// ---- the frame --------------------------------------------------------------------------------

namespace {

void set_pointer(int wx, int wy) {
    auto& s = st();
    const auto& m = detail::screen_mapping();
    // Mouse events come in window points; drawing happens in output pixels.
    const double px = m.win_w > 0 ? wx * double(m.out_w) / m.win_w : wx;
    const double py = m.win_h > 0 ? wy * double(m.out_h) / m.win_h : wy;
    s.mouse_x = (px - m.off_x) / m.scale;
    s.mouse_y = (py - m.off_y) / m.scale;
}

void dispatch_press(bool pressed) {
    auto& s = st();
    s.mouse_held = pressed;
    const std::vector<instance*>& list = snapshot();
    const size_t n = list.size();
    for (size_t k = 0; k < n && k < list.size(); ++k)
        if (list[k]->is_alive()) pressed ? list[k]->on_global_press() : list[k]->on_global_release();
    for (size_t k = 0; k < n && k < list.size(); ++k) {
        instance* i = list[k];
        if (!i->is_alive() || !i->bbox().contains(s.mouse_x, s.mouse_y)) continue;
        pressed ? i->on_mouse_press() : i->on_mouse_release();
    }
}

void process_input() {
    auto& s = st();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            s.quit_requested = true;
            continue;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_CLOSE) s.quit_requested = true;
            if (ev.window.event == SDL_WINDOWEVENT_LEAVE) s.mouse_in_window = false;
            if (ev.window.event == SDL_WINDOWEVENT_ENTER) s.mouse_in_window = true;
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) detail::update_screen_mapping();
            continue;
        default:
            break;
        }
        if (detail::dialog_handle_event(ev)) continue;
        switch (ev.type) {
        case SDL_MOUSEMOTION:
            s.mouse_in_window = true;
            set_pointer(ev.motion.x, ev.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button != SDL_BUTTON_LEFT) break;
            set_pointer(ev.button.x, ev.button.y);
            dispatch_press(ev.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_KEYDOWN:
            if (std::find(s.keys_held.begin(), s.keys_held.end(), ev.key.keysym.sym) ==
                s.keys_held.end())
                s.keys_held.push_back(ev.key.keysym.sym);
            if (!ev.key.repeat) each_alive([&](instance* i) { i->on_key_press(ev.key.keysym.sym); });
            break;
        case SDL_KEYUP:
            std::erase(s.keys_held, ev.key.keysym.sym);
            each_alive([&](instance* i) { i->on_key_release(ev.key.keysym.sym); });
            break;
        default:
            break;
        }
    }
}

// Only the instances with enter or leave events are asked for their box, and whether the
// pointer is over one is looked at again only when the pointer or that box moved.
void track_hover() {
    auto& s = st();
    const bool pointer_moved =
        s.mouse_in_window != s.hover_in_window || s.mouse_x != s.hover_x || s.mouse_y != s.hover_y;
    s.hover_in_window = s.mouse_in_window;
    s.hover_x = s.mouse_x;
    s.hover_y = s.mouse_y;
    if (s.hover.empty()) return;
    // A copy: enter and leave events may make and destroy instances.
    thread_local std::vector<instance*> list;
    list.assign(s.hover.begin(), s.hover.end());
    for (instance* i : list) {
        if (!i->is_alive()) continue;
        const rect box = i->bbox();
        rect& seen = engine_core::hover_box(i);
        const bool box_moved = box.x1 != seen.x1 || box.y1 != seen.y1 || box.x2 != seen.x2 || box.y2 != seen.y2;
        if (!pointer_moved && !box_moved) continue;
        seen = box;
        const bool over = s.mouse_in_window && box.contains(s.mouse_x, s.mouse_y);
        bool& was = engine_core::mouse_over(i);
        if (over == was) continue;
        was = over;
        over ? i->on_mouse_enter() : i->on_mouse_leave();
    }
}

void deliver_async() {
    auto& s = st();
    // Only what had arrived when the stage began: handlers that start new requests or
    // dialogs see their answers next frame.
    std::deque<async_event> batch;
    batch.swap(s.async_queue);
    for (const async_event& ev : batch) each_alive([&](instance* i) { i->on_async(ev); });
}

void run_alarms() {
    const std::vector<instance*>& list = snapshot();
    const size_t n = list.size();
    for (size_t k = 0; k < n && k < list.size(); ++k) {
        instance* i = list[k];
        // Most instances run no alarm: one pass over the counters, then on to the next.
        bool any = false;
        for (int v : i->alarm) any |= v > 0;
        if (!any) continue;
        for (int a = 0; a < int(i->alarm.size()) && i->is_alive(); ++a) {
            if (i->alarm[a] <= 0) continue;
            if (--i->alarm[a] == 0) {
                i->alarm[a] = -1;  // a handler may set it again
                i->on_alarm(a);
            }
        }
    }
}

// Friction first, then the move, as the game's motion expects.
void run_motion() {
    constexpr double deg = 3.14159265358979323846 / 180.0;
    for (instance* i : st().live) {
        if (i->friction != 0 && i->speed != 0) {
            if (i->speed > 0) i->speed = std::max(0.0, i->speed - i->friction);
            else i->speed = std::min(0.0, i->speed + i->friction);
        }
        if (i->speed == 0) continue;
        i->x += i->speed * std::cos(i->direction * deg);
        i->y -= i->speed * std::sin(i->direction * deg);
    }
}

void draw_all() {
    auto& s = st();
    struct entry {
        double depth;
        uint64_t order;
        instance* inst;
        int ps;
    };
    thread_local std::vector<entry> list;   // kept: its room is needed again next frame
    list.clear();
    list.reserve(s.live.size() + 8);
    for (instance* i : s.live)
        if (i->visible) list.push_back({i->depth, engine_core::order(i), i, -1});
    // Systems at the same depth as an instance draw in front of it.
    for (const auto& [d, ps] : detail::particle_draw_list())
        list.push_back({d, UINT64_MAX, nullptr, ps});
    std::stable_sort(list.begin(), list.end(), [](const entry& a, const entry& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    for (const entry& e : list) {
        if (e.inst) {
            if (e.inst->is_alive()) e.inst->on_draw();
        } else {
            detail::particle_draw(e.ps);
        }
    }
}

}  // namespace

namespace {
constexpr double text_ahead_budget_us = 3000;

void frame_run(bool draw) {
    auto& s = st();
    if (!s.initialised) return;
    const auto t0 = clock_type::now();
    s.walk_taken = false;

    process_input();
    track_hover();
    detail::http_poll();
    detail::audio_poll();
    deliver_async();
    run_alarms();
    each_alive([](instance* i) { i->on_step(); });
    run_motion();
    each_alive([](instance* i) { i->on_end_step(); });
    // Particles only show: a frame that draws nothing leaves them where they are.
    if (draw) detail::particles_step();

    if (draw) {
        detail::draw_begin_frame(s.background);
        draw_all();
        detail::dialog_draw();
        detail::draw_end_frame();
        SDL_RenderPresent(s.renderer);
        // Only now: nothing the first frame shows needs it, and the window is up.
        if (s.frames == 0) detail::http_preload();
        // Glyphs asked for ahead take a slice of the frame after it is shown.
        detail::text_prepare_step(text_ahead_budget_us);
    }

    s.last_work_us = std::chrono::duration<double, std::micro>(clock_type::now() - t0).count();
    ++s.frames;
    s.graveyard.clear();
    if (s.room_change_pending) {
        s.room_change_pending = false;
        enter_room(s.next_room);
    }
    quit_signal_check();
    if (s.quit_requested) s.running = false;
}
}  // namespace

void frame() { frame_run(true); }
void frame_step_only() { frame_run(false); }

void run() {
    auto& s = st();
    using namespace std::chrono;
    const auto period = duration_cast<clock_type::duration>(duration<double>(1.0 / FRAME_RATE));
    auto next = clock_type::now();
    while (s.running && s.initialised) {
        frame();
        if (s.headless) continue;
        next += period;
        const auto now = clock_type::now();
        // After a stall (a dragged window, a breakpoint) start counting again instead of
        // racing through the missed frames.
        if (now > next + 4 * period) next = now;
        // Sleep to the deadline; the kernel wakes a sleeper some tens of microseconds late, so
        // only the last sliver before it is waited out awake.
        constexpr auto awake = microseconds(150);
        if (next > now + awake) std::this_thread::sleep_until(next - awake);
        while (clock_type::now() < next) std::this_thread::yield();
    }
}

// ---- window and display -------------------------------------------------------------------

int display_get_width() {
    SDL_DisplayMode m;
    const int d = st().window ? SDL_GetWindowDisplayIndex(st().window) : 0;
    return SDL_GetDesktopDisplayMode(std::max(0, d), &m) == 0 ? m.w : 0;
}
int display_get_height() {
    SDL_DisplayMode m;
    const int d = st().window ? SDL_GetWindowDisplayIndex(st().window) : 0;
    return SDL_GetDesktopDisplayMode(std::max(0, d), &m) == 0 ? m.h : 0;
}
void window_set_size(int w, int h) {
    if (!st().window || w <= 0 || h <= 0) return;
    SDL_SetWindowSize(st().window, w, h);
    detail::update_screen_mapping();
}
void window_center() {
    if (st().window) SDL_SetWindowPosition(st().window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}
int window_get_width() {
    int w = 0;
    if (st().window) SDL_GetWindowSize(st().window, &w, nullptr);
    return w;
}
int window_get_height() {
    int h = 0;
    if (st().window) SDL_GetWindowSize(st().window, nullptr, &h);
    return h;
}

}  // namespace plat
