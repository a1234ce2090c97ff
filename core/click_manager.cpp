/*
 * Turns pointer presses and releases into button clicks, card taps and card drags, according to
 * the focus layer in force. A press records what it hit in `inst_click` and, for a card, in
 * `inst_drag`; on_step turns a card held long enough into a drag and moves it; the release looks
 * under the pointer afresh and runs a script or hands the cards to the game room. `isPressed` and
 * `isDrag` carry the state between these calls. The game room, run screens and catalogue are
 * reached through replaceable links, which answer with defaults while unset.
 */
#include "core/click_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/fade.h"
#include "core/files.h"
#include "core/kit_hooks.h"
#include "core/network.h"
#include "core/sound_manager.h"
#include "core/user_data.h"
#include "core/widgets.h"

namespace {

// The thing whose click script is running, set and restored by click_invoke.
plat::handle_base g_invoker;

// The squared distance is enough, since it is only compared, and it saves the square root.
double dist2(const plat::instance* i, double x, double y) {
    const double dx = i->x - x, dy = i->y - y;
    return dx * dx + dy * dy;
}

// Lowest depth wins; the list is nearest first, so the first listed wins a tie.
template <class T>
T* top_of_layer(const std::vector<T*>& list, int layer) {
    T* best = nullptr;
    for (T* t : list)
        if (t->focus_type == layer && (!best || t->depth < best->depth)) best = t;
    return best;
}

constexpr const char* SND_CARD_FLIP = "snd_card_flip";

}  // namespace

// ---- hooks with their unset answers --------------------------------------------------------

namespace {
// These links are not owned: an object set here must stay alive until it is replaced or
// kit_links_reset is called.
kit_game_room* g_room = nullptr;
kit_run_screens* g_screens = nullptr;
kit_catalogue* g_catalogue = nullptr;
}  // namespace

void kit_game_room_set(kit_game_room* room) { g_room = room; }
void kit_run_screens_set(kit_run_screens* screens) { g_screens = screens; }
void kit_catalogue_set(kit_catalogue* catalogue) { g_catalogue = catalogue; }

kit_game_room& kit_game_room_get() {
    // A plain base object answers while no link is set, so callers get a usable reference and need
    // no null check.
    static kit_game_room none;
    return g_room ? *g_room : none;
}
kit_run_screens& kit_run_screens_get() {
    static kit_run_screens none;
    return g_screens ? *g_screens : none;
}
kit_catalogue& kit_catalogue_get() {
    static kit_catalogue none;
    return g_catalogue ? *g_catalogue : none;
}

void kit_links_reset() {
    g_room = nullptr;
    g_screens = nullptr;
    g_catalogue = nullptr;
}

std::optional<game_manager_view> game_manager_get() { return kit_game_room_get().game_manager(); }
bool request_pending_get() { return net_request_pending() || kit_run_screens_get().request_pending(); }

// ---- free functions -----------------------------------------------------------------------

obj_click_manager* click_manager() { return plat::first<obj_click_manager>(); }

// Without a manager the layer reads as BASE, and focus_type_set has no effect.
int focus_type_get() {
    const auto* cm = click_manager();
    return cm ? cm->focus_type : FOCUS_TYPE::BASE;
}

void focus_type_set(int layer) {
    if (auto* cm = click_manager()) cm->focus_type = layer;
}

void click_set_active(bool on) {
    if (auto* cm = click_manager()) cm->isClickActive = on;
    debug_log(std::string("isClickActive : ") + (on ? "true" : "false"));
}

void focus_destroy(int layer) {
    // Fades are not destroyed here; they get a target alpha of 0 and a negative step towards it.
    for (auto* f : plat::all<obj_fade>()) {
        if (f->focus_type != layer) continue;
        f->dest_alpha = 0;
        f->add_alpha = -0.04;
    }
    // Things close rank by rank, scrolls first and tooltips last. A thing whose close_order is
    // none of these six is left standing.
    for (close_rank rank : {close_rank::scroll, close_rank::button, close_rank::label,
                            close_rank::panel, close_rank::reward_card, close_rank::tooltip}) {
        // The list is fetched again for each rank and each entry is checked for being alive,
        // because one destroy may take other things with it.
        for (auto* m : plat::all<ui_layered>())
            if (m->is_alive() && m->focus_type == layer && m->close_order() == rank) m->destroy();
    }
}

plat::handle_base click_invoker() { return g_invoker; }

void click_invoke(ui_clickable& thing) {
    if (!thing.onClickScript) return;
    // Script and parameter are copied first, since the script may destroy the thing or give it
    // another script while it runs.
    const callback script = thing.onClickScript;
    const nlohmann::json param = thing.onClickParam;
    const plat::handle_base before = g_invoker;
    g_invoker = plat::handle_base(&thing);
    script(param);
    // Restoring the earlier value lets a script invoke another click and still find its own
    // invoker afterwards.
    g_invoker = before;
}

// The result is the share of the remaining distance a dragged card covers per step: at 0.2 a gap
// of 100 shrinks to 80, then 64. The two functions differ only at speed 3.
double drag_speed_factor_start(int battle_speed) {
    return battle_speed == 3 ? 0.5 : battle_speed == 2 ? 0.3 : 0.2;
}
double drag_speed_factor_battle(int battle_speed) {
    return battle_speed == 3 ? 0.4 : battle_speed == 2 ? 0.3 : 0.2;
}

void sort_nearest(std::vector<plat::instance*>& list, double x, double y) {
    // A stable sort keeps things at equal distance in the order they came in.
    std::stable_sort(list.begin(), list.end(), [&](const plat::instance* a, const plat::instance* b) {
        return dist2(a, x, y) < dist2(b, x, y);
    });
}

// ---- the object -----------------------------------------------------------------------------

void obj_click_manager::on_create() {
    persistent = true;
    const auto speed = user_var_get("battle_speed", 1);
    // A stored speed that is not a number counts as 1, which gives 0.2.
    drag_speed_factor = drag_speed_factor_start(speed.is_number() ? speed.get<int>() : 1);
    scratch_buttons_.reserve(16);
    scratch_cards_.reserve(32);
}

template <class T>
const std::vector<T*>& obj_click_manager::under(double mx, double my, std::vector<T*>& scratch) {
    // The result is the caller's own scratch list, so it is valid only until that list is cleared
    // or used in another lookup. Callers take out the pointers they need and then clear it.
    scratch.clear();
    for (plat::instance* i : plat::position_list(mx, my))
        if (auto* t = dynamic_cast<T*>(i)) scratch.push_back(t);
    // Nearest means the distance to the thing's own x and y; depth plays no part here.
    std::stable_sort(scratch.begin(), scratch.end(),
                     [&](const T* a, const T* b) { return dist2(a, mx, my) < dist2(b, mx, my); });
    return scratch;
}

void obj_click_manager::on_global_press() { press_at(plat::mouse_x(), plat::mouse_y()); }
void obj_click_manager::on_global_release() { release_at(plat::mouse_x(), plat::mouse_y()); }

void obj_click_manager::take_card_press(double mx, double my) {
    // A drag still held (its release came while input was off) keeps its card: the press only
    // waits for the release that drops it.
    if (isDrag) {
        isPressed = true;
        return;
    }
    card_kind* top = nullptr;
    // Unlike buttons, cards are chosen by depth: the lowest wins, and the first listed wins a tie.
    for (card_kind* c : plat::position_list<card_kind>(mx, my))
        if (!top || c->depth < top->depth) top = c;
    if (!top) return;
    isPressed = true;
    drag_frame = 0;
    // Both handles name the same card, which drag_start requires. A button press sets `inst_click`
    // alone, so it cannot turn into a drag.
    inst_drag = plat::handle<card_kind>(top);
    inst_click = plat::handle_base(top);
    sfx_play(SND_CARD_FLIP);
}

void obj_click_manager::press_at(double mx, double my) {
    if (!isClickActive || request_pending_get()) return;

    // Takes the nearest button whatever its layer and runs nothing. The script runs on release,
    // where widget_release looks for a button anew and applies the layer.
    auto take_button = [&]() {
        const auto& buttons = under(mx, my, scratch_buttons_);
        if (buttons.empty()) return false;
        isPressed = true;
        inst_click = plat::handle_base(buttons.front());
        scratch_buttons_.clear();
        return true;
    };

    switch (focus_type) {
    case FOCUS_TYPE::EVENT_CHOICE:
        if (take_button()) return;
        if (auto tiles = plat::position_list<event_tile_kind>(mx, my); !tiles.empty()) {
            isPressed = true;
            inst_click = plat::handle_base(tiles.front());
        }
        return;
    case FOCUS_TYPE::RESULT:
    case FOCUS_TYPE::CARD_LIST:
    case FOCUS_TYPE::SKILL_EDIT:
    case FOCUS_TYPE::MENU:
        take_button();
        return;
    case FOCUS_TYPE::TUTORIAL:
        // The argument is true for a press and false for a release. When the tutorial takes the
        // press, `inst_click` is emptied so that on_step finds no card to drag.
        if (kit_game_room_get().tuto_func_next(true)) {
            isPressed = true;
            inst_click = plat::handle_base();
            return;
        }
        if (take_button()) return;
        take_card_press(mx, my);
        return;
    default:
        if (take_button()) return;
        // A drag left running by a release while input was off is dropped by the next
        // release (take_card_press waits for it), also while the room takes no card press.
        if (!isDrag && !kit_game_room_get().card_press_ok()) return;
        take_card_press(mx, my);
        return;
    }
}

void obj_click_manager::drag_start() {
    card_kind* card = inst_drag.get();
    // Refuses when the card is gone or when the last press hit something else.
    if (!card || card != dynamic_cast<card_kind*>(inst_click.get())) return;
    isDrag = true;
    card->isPicked = true;
    // Cards of the same type are raised to one depth and the dragged card goes 10 lower still,
    // which puts it in front of them.
    for (card_kind* c : plat::all<card_kind>())
        if (c->kind_card_type() == card->kind_card_type()) c->depth = -100;
    card->depth = -110;
}

void obj_click_manager::on_step() {
    const double mx = plat::mouse_x(), my = plat::mouse_y();
    if (isDrag) {
        card_kind* card = inst_drag.get();
        // The card may have been destroyed while it was held; the drag then simply ends.
        if (!card) {
            isDrag = false;
            return;
        }
        card->x += (mx - card->x) * drag_speed_factor;
        card->y += (my - card->y) * drag_speed_factor;

        // The highlight is refreshed on every twelfth drag step: eleven steps raise the counter
        // from 0 to 11, and the next one resets it and does the work.
        if (col_delay > 10) {
            col_delay = 0;
            // All tints are cleared first, so a card the pointer has left does not stay green.
            for (card_kind* c : plat::all<card_kind>()) c->image_blend = plat::c_white;
            const auto& cards = under(mx, my, scratch_cards_);
            // A single card is normally the dragged one itself, so a pair needs at least two. The
            // nearest two are tinted.
            if (cards.size() > 1) {
                cards[0]->image_blend = plat::make_color_rgb(0, 255, 0);
                cards[1]->image_blend = plat::make_color_rgb(0, 255, 0);
            }
            scratch_cards_.clear();
        } else {
            ++col_delay;
        }
        return;
    }
    // The tutorial asks the player to drag a card, so holding works on its layer too.
    if (focus_type != FOCUS_TYPE::BASE && focus_type != FOCUS_TYPE::TUTORIAL) return;
    if (!isPressed) return;
    // Only a card the player may move becomes a drag; a button never does.
    auto* held = dynamic_cast<card_kind*>(inst_click.get());
    if (!held || !held->kind_controllable()) return;
    // Tested before the increment, so a press starting at 0 becomes a drag on the eighth step; a
    // shorter hold remains a tap.
    const bool ready = drag_frame > 6;
    ++drag_frame;
    if (ready) drag_start();
}

bool obj_click_manager::widget_release(double mx, double my) {
    const auto& buttons = under(mx, my, scratch_buttons_);
    if (buttons.empty()) return false;
    // May be null when the buttons here belong to other layers. The release still counts as taken,
    // so a button also shields the cards beneath it.
    ui_button_kind* best = top_of_layer(buttons, focus_type);
    // Cleared before the script runs, as the script may destroy these buttons or start another
    // lookup.
    scratch_buttons_.clear();
    if (best) click_invoke(*best);
    return true;
}

void obj_click_manager::drag_drop(double mx, double my) {
    card_kind* card = inst_drag.get();
    // The drag state is cleared before the room is called, so code run from there no longer sees a
    // drag.
    isDrag = false;
    inst_drag = plat::handle<card_kind>();
    if (!card) return;
    card->isPicked = false;
    for (card_kind* c : plat::all<card_kind>()) c->image_blend = plat::c_white;
    const auto& cards = under(mx, my, scratch_cards_);
    if (cards.size() >= 2) {
        // The partner is whichever of the two nearest is not the dragged card: with A then the
        // dragged card it is A, with the dragged card then B it is B.
        card_kind* target = cards[1] == card ? cards[0] : cards[1];
        scratch_cards_.clear();
        kit_game_room_get().card_interact_check(*card, *target);
    } else {
        scratch_cards_.clear();
        // Fewer than two cards under the pointer means there is no partner, so the room gets the
        // dragged card alone.
        kit_game_room_get().card_drag_drop(*card);
    }
}

void obj_click_manager::tap_release(double mx, double my, bool tutorial) {
    card_kind* held = inst_drag.get();
    if (held) {
        const auto& cards = under(mx, my, scratch_cards_);
        if (!cards.empty()) {
            card_kind* nearest = cards.front();
            scratch_cards_.clear();
            // Opening the description may destroy the held card, so it is reached through a handle
            // afterwards and skipped if gone.
            const plat::handle<card_kind> keep(held);
            if (tutorial) kit_game_room_get().card_desc_create(*nearest);
            sfx_play(SND_CARD_FLIP);
            if (card_kind* c = keep.get()) c->isPicked = false;
            inst_drag = plat::handle<card_kind>();
        }
        scratch_cards_.clear();
        return;
    }
    inst_drag = plat::handle<card_kind>();
}

void obj_click_manager::release_at(double mx, double my) {
    if (!isPressed) return;
    // Cleared before the input check, so a release that comes while input is off still ends the
    // press.
    isPressed = false;
    if (!isClickActive) return;

    switch (focus_type) {
    case FOCUS_TYPE::EVENT_CHOICE:
        // Tiles are asked before buttons here, the reverse of the order on press.
        if (auto tiles = plat::position_list<event_tile_kind>(mx, my); !tiles.empty()) {
            kit_run_screens_get().event_choice_execute(*tiles.front());
            return;
        }
        widget_release(mx, my);
        return;
    case FOCUS_TYPE::RESULT:
        widget_release(mx, my);
        return;
    case FOCUS_TYPE::CARD_LIST:
    case FOCUS_TYPE::SKILL_EDIT:
    case FOCUS_TYPE::CARD_PACK: {
        // A card view without a script does not take the release; the cards and then the buttons
        // get their turn.
        if (auto* view = instance_position_list_top<ui_card_view_kind>(mx, my, true);
            view && view->onClickScript) {
            click_invoke(*view);
            return;
        }
        for (card_kind* c : plat::position_list<card_kind>(mx, my)) {
            if (c->onClickScript) {
                click_invoke(*c);
                return;
            }
            break;  // any one card: the first under the pointer decides
        }
        widget_release(mx, my);
        return;
    }
    case FOCUS_TYPE::TUTORIAL:
        if (kit_game_room_get().tuto_func_next(false)) {
            // The tutorial took the release, but a dragged card still comes off the pointer.
            if (isDrag) drag_drop(mx, my);
            return;
        }
        if (widget_release(mx, my)) {
            // A button press must not leave a dragged card stuck to the pointer.
            if (isDrag) drag_drop(mx, my);
            return;
        }
        // With neither the tutorial nor a button taking the release, a drag is dropped and
        // anything else is a tap, which on this layer also opens the card's description.
        if (isDrag) drag_drop(mx, my);
        else tap_release(mx, my, true);
        return;
    default:
        // Buttons are asked only when nothing is being dragged, so dropping a card over a button
        // does not click it.
        if (!isDrag) {
            if (widget_release(mx, my)) return;
            tap_release(mx, my, false);
            return;
        }
        drag_drop(mx, my);
        return;
    }
}
