/*
 * Builds and runs the reward screen shown between stages: it lays out an offer of tiles, charges
 * IQ (run.hp) for what is taken, and then stays open or closes into the next stage.
 * event_choice_create seeds the offer and fills the tiles; a chosen tile goes through
 * event_choice_execute, which applies it at once or opens a pack or skill layer that finishes the
 * job later. The layers share the click manager's focus type, and named slots on the manager hold
 * the widgets that get replaced. Delayed steps run through script_alarm, mostly with clicks
 * switched off, and look instances up again by id because these may be gone by then.
 * battle.isBoss, set when the screen is built, decides whether one pick ends the screen or several
 * purchases are possible.
 */
#include "run/event_choice.h"

#include <algorithm>
#include <cmath>

#include "battle/economy.h"
#include "battle/game_manager.h"
#include "battle/resource.h"
#include "cardview/cardview.h"
#include "catalogues/card.h"
#include "catalogues/codes.h"
#include "catalogues/pools.h"
#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/effects.h"
#include "core/fade.h"
#include "core/global_vars.h"
#include "core/helpers.h"
#include "core/inst.h"
#include "core/kit_hooks.h"
#include "core/looks_random.h"
#include "core/msg.h"
#include "core/orlip_say.h"
#include "core/scroll.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "core/widgets.h"
#include "platform/draw.h"
#include "platform/system.h"
#include "run/game_save.h"

using nlohmann::json;

namespace {

constexpr double W = plat::ROOM_WIDTH, H = plat::ROOM_HEIGHT;
// Shared by the board, the landing height of the tiles and that of their cards, so the three stay
// aligned.
constexpr double TILE_Y = 500;
constexpr double TILE_W = 125, TILE_H = 175;        // a card face at half scale
// The values step down from the overlay to the widgets, and a lower depth stands nearer the
// viewer: a card face at -176 covers its tile at -175, and buttons at -180 cover both.
constexpr double DEPTH_OVERLAY = -169, DEPTH_BOARD = -170, DEPTH_TILE = -175, DEPTH_CARD = -176,
                 DEPTH_WIDGET = -180;

std::string ui_text(std::string_view key, std::string_view def) { return text_get(TEXT_SECTION::UI, key, def); }


// With no global vars object this reports false, so event_choice_execute then works without the
// confirm step.
bool mobile_check() {
    const obj_global_vars* v = vars_get();
    return v && v->version_type == VERSION_TYPE::MOBILE;
}

// IQ is paid and gained through the economy: a payment stops at 0 and ends the run there.
double iq_pay(double amount) { return amount > 0 ? iq_use(amount) : 0; }
void iq_add(double amount) { iq_gain(amount); }
void resource_add(int resource_type, int amount) { resource_gain(resource_type, amount); }

// The test is strict: with a maximum of 1000 the line is spoken at 99 but not at 100.
void iq_low_warn() {
    const obj_game_manager* gm = game_manager();
    if (gm && gm->run.hp < gm->run.max_hp / 10) orlip_say(SAY_POS::LOWER, 6);
}

plat::instance* manager_inst() { return global.manager.get(); }

// Widgets are registered under a name on the manager instance, so a later write to the same name
// takes the place of the earlier widget. With no manager the write is skipped, and slot_get gives
// null, which callers must test.
void slot_set(plat::instance* widget, std::string_view name) {
    if (plat::instance* owner = manager_inst()) ui_set(widget, *owner, name);
}

plat::instance* slot_get(std::string_view name) {
    plat::instance* owner = manager_inst();
    return owner ? ui_get(*owner, name) : nullptr;
}

// The layer becomes the button's focus_type, the same value that focus_type_set and focus_destroy
// work with, so a button given the wrong layer would outlive its screen or not go with it.
obj_ui_but* button_make(double x, double y, double w, double h, const std::string& text, int layer,
                        double depth = DEPTH_WIDGET) {
    // The platform owns the new instance; the returned pointer is for setting it up right away,
    // and anything that runs later should keep an id or a handle.
    auto* b = plat::create<obj_ui_but>(x, y, depth);
    inst_set_sprite_nine(*b, b->sprite_index, w, h);
    b->text = text;
    b->text_scale = 1.3;
    b->focus_type = layer;
    return b;
}

void burst(const plat::instance* at, int frames = 30) { inst_ps_create_st(at, 5, frames, -1); }

// Click and alarm parameters travel as JSON and hold ids, not pointers, since the instance can be
// destroyed before the callback runs. Every caller has to handle null.
template <class T>
T* from_id(const json& id) {
    // Signed and unsigned numbers both pass this test in nlohmann::json; a string or null would
    // make get throw.
    if (!id.is_number_integer()) return nullptr;
    return plat::handle<T>(id.get<uint64_t>()).get();
}

// ---- taking ----

void collection_check(bool unit) {
    // Only sizes are compared, so the result rests on the stored list holding each card once. A
    // stored value that is not an array counts as nothing found.
    const auto found = user_var_get(unit ? "chara_find_arr" : "tool_find_arr", json::array());
    const size_t all = unit ? tier_arr_sum_get(0, 3).size() : tool_tier_arr_sum_get(0, 3).size();
    if (found.is_array() && found.size() >= all)
        plat::achievement_set(unit ? "COLLECT_ALL_CHARACTER_CARDS" : "COLLECT_ALL_ITEM_CARDS");
}

// A card joins the deck from a reward.
void reward_card_gain(int deck_card_type, int card_index, int rt_change_type) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    // NONE_VALUE leaves the card with its own resource type; tool cards and cards out of packs
    // come in that way.
    card_inst_st* c = card_create(CARD_DECK_X, CARD_DECK_Y, deck_card_type, card_index);
    if (c && rt_change_type != NONE_VALUE) card_resource_type_change(*c, rt_change_type);
    gm->run.total_gain_card_cnt += 1;
    record_card_gain_add(deck_card_type, card_index);
    collection_check(deck_card_type == CARD_TYPE::DECK_CHARA);
}

void tile_effect(obj_event_choice& tile) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    // Only event_choice_execute calls this, after the price is paid and before tile_taken destroys
    // the tile, so the reference stays valid throughout.
    const event_st& e = tile.event;
    switch (e.ec_type) {
    // An ordinary card also adds one deletion discount and then falls through to the gain; the
    // TIER3 cases enter below and give no discount. With no deletions so far, one such pick lowers
    // the deletion price from 100 to 25.
    case EC_TYPE::CHARA_CARD: event_choice_deck_delete_stack_up(true); [[fallthrough]];
    case EC_TYPE::CHARA_CARD_TIER3: reward_card_gain(CARD_TYPE::DECK_CHARA, e.card_index, e.rt_change_type); break;
    case EC_TYPE::TOOL_CARD: event_choice_deck_delete_stack_up(true); [[fallthrough]];
    case EC_TYPE::TOOL_CARD_TIER3: reward_card_gain(CARD_TYPE::TOOL, e.card_index, NONE_VALUE); break;
    case EC_TYPE::RESOURCE_SMALL:
        // The amounts 2 and 1 are written again in tile_fill for the tile's text, so both places
        // must change together.
        resource_add(e.resource_type, 2);
        resource_add(e.resource_type2, 1);
        break;
    case EC_TYPE::DIA_UP:
        // The maximum and the current mana rise together, so the extra point can be spent without
        // waiting for a refill. The shop counter is handed to the next offer through
        // offer_param_st.
        gm->run.max_mana += 1;
        gm->battle.mana += 1;
        gm->run.shop_mana_cnt += 1;
        sfx_play("snd_beep_up");
        break;
    case EC_TYPE::REWARD_UP:
        gm->run.shop_reward_up_cnt += 1;
        sfx_play("snd_beep_up");
        break;
    case EC_TYPE::STUDY:
        // The maximum is raised before the gain, so there is room for the added 200 even at full
        // IQ: 1000 of 1000 becomes 1200 of 1200.
        gm->run.max_hp += 200;
        iq_add(200);
        sfx_play("snd_beep_up");
        break;
    case EC_TYPE::CARD_DRAW_UP:
        gm->run.shop_card_draw_up_cnt += 1;
        sfx_play("snd_beep_up");
        break;
    // Packs and the skill upgrade do not arrive here, because event_choice_execute sends them to
    // their own layers first.
    default: break;
    }
}

// The screen closes and the next stage follows: a boss reward, the skill upgrade, a boss pack.
void screen_close_to_next_stage() {
    // Clicks go off first: the next stage starts only after 30 frames, and a tap in that gap could
    // otherwise act on a screen that is being taken down.
    click_set_active(false);
    event_choice_destroy();
    script_alarm([](const json&) { stage_next(); }, NONE_VALUE, 30);
    focus_type_set(FOCUS_TYPE::BASE);
}

// After a boss one pick ends the screen; otherwise only the taken tile goes and the rest stay for
// sale. The tile is destroyed on both paths, so the caller must not touch it afterwards.
void tile_taken(obj_event_choice& tile) {
    obj_game_manager* gm = game_manager();
    if (gm && gm->battle.isBoss) {
        for (obj_event_choice* t : plat::all<obj_event_choice>()) {
            // The taken tile is spared here so that event_choice_destroy can remove it with its
            // own burst. The is_alive test passes over instances that are already destroyed but
            // still listed.
            if (t == &tile || !t->is_alive()) continue;
            inst_ps_create_st(t, 5, 30, -4);
            t->destroy();
        }
        sfx_play("snd_beep_up");
        screen_close_to_next_stage();
        return;
    }
    inst_ps_create_st(&tile, 5, 30, -4);
    tile.destroy();
    sfx_play("snd_shop_purchase");
}

// ---- building ----

void tile_fill(obj_event_choice& tile) {
    // Reads the event, the tier and the position, so event_choice_create has to set these before
    // the call.
    const event_st& e = tile.event;
    using namespace EC_TYPE;
    // The word is shrunk to fit 117 by 60, the tile's width less 4 on each side, so a longer word
    // gets smaller instead of running over the edge.
    auto face = [&](const std::string& word) {
        tile.event_text = word;
        tile.s_text = std::make_unique<plat::rich_text>(word);
        tile.s_text->scale(1.6).align(plat::halign::center, plat::valign::top).fit_box(TILE_W - 8, 60);
    };
    auto hint = [&](const std::string& text) {
        tile.s_hint_text = std::make_unique<plat::rich_text>(text);
        tile.s_hint_text->align(plat::halign::center, plat::valign::middle).wrap(420);
    };
    if (event_is_card(e.ec_type)) {
        const int type = event_is_unit(e.ec_type) ? CARD_TYPE::EVENT_CHARA : CARD_TYPE::EVENT_TOOL;
        card_inst_st* c = card_create(tile.x, tile.y, type, e.card_index);
        if (c && e.rt_change_type != NONE_VALUE) {
            card_resource_type_change(*c, e.rt_change_type);
            // The hint is made again after the resource type changes, since the text made with the
            // card would still describe the old type.
            c->hint_text = card_hint_text_get(*c);
        }
        if (plat::instance* inst = card_instance_get(c)) {
            inst->depth = DEPTH_CARD;
            // Half of the 250 by 350 face gives 125 by 175, exactly TILE_W by TILE_H, so the card
            // covers its tile.
            c->card_scale = 0.5;
            auto* rc = dynamic_cast<obj_event_choice_card*>(inst);
            if (rc) {
                // The card lies in front of the tile and receives the tap, so it passes the tap on
                // by the tile's id; if the tile is gone, nothing happens.
                rc->onClickScript = [](const json& id) {
                    if (auto* t = from_id<obj_event_choice>(id)) event_choice_execute(*t);
                };
                rc->onClickParam = tile.id();
            }
            // Being in child_arr ties the card's life to the tile: on_destroy takes it along.
            tile.child_arr.emplace_back(inst);
            tile.text = c->name;
        }
    } else if (e.ec_type == RESOURCE_SMALL) {
        tile.text = ui_text("resource_gain", "자원 획득");
        // Two throwaway effects carry the amounts only to obtain the standard wording for a
        // resource gain; nothing is applied here. Their values must match what tile_effect pays
        // out.
        effect_st a, b;
        a.card_func_type = b.card_func_type = CARD_FUNC_TYPE::RESOURCE_GAIN;
        a.resource_type = e.resource_type;
        a.value = 2;
        b.resource_type = e.resource_type2;
        b.value = 1;
        tile.event_text = card_func_type_text_get(CARD_FUNC_TYPE::RESOURCE_GAIN, a) + "\n" +
                          card_func_type_text_get(CARD_FUNC_TYPE::RESOURCE_GAIN, b);
        tile.s_text = std::make_unique<plat::rich_text>(tile.event_text);
        tile.s_text->align(plat::halign::center, plat::valign::middle).fit_box(TILE_W - 12, TILE_H - 20);
        hint(resource_desc_get(e.resource_type) + "\n" + resource_desc_get(e.resource_type2));
    } else if (event_is_pack(e.ec_type)) {
        tile.text = e.pack.name;
        // A pack gets no s_text, so on_draw has to test that pointer; its face is a sprite with
        // the name above.
        hint(ui_text("hint_pack_mini", "카드팩"));
    } else {
        struct row {
            int kind;
            const char* key;
            const char* word;
            const char* hint_key;
        };
        // The word on the face is fixed, while the name and the hint go through the text table
        // with their key as fallback. An event type without a row here would be left with no name,
        // face or hint.
        static const row rows[] = {{DIA_UP, "dia_up", "DIA +1", "dia_up_hint"},
                                   {REWARD_UP, "reward_up", "RWD UP", "reward_up_hint"},
                                   {STUDY, "study", "STUDY", "study_hint"},
                                   {CARD_DRAW_UP, "card_draw_up", "DRAW +1", "card_draw_up_hint"},
                                   {SKILL_UPGRADE, "skill_upgrade", "Skill UP", "skill_upgrade_hint"}};
        for (const row& r : rows) {
            if (r.kind != e.ec_type) continue;
            tile.text = ui_text(r.key, r.key);
            face(r.word);
            // The fallback for STUDY is a template with {iq}, which the next line fills in; the
            // other rows fall back to the bare key.
            const std::string h = r.kind == STUDY ? ui_text(r.hint_key, "최대 {iq} +200%") : ui_text(r.hint_key, r.hint_key);
            hint(text_value_create(h, json{{"iq", global.iq_text}}));
        }
    }

    // The name's colour marks the value of what is offered.
    if (event_is_card(e.ec_type) || event_is_pack(e.ec_type))
        tile.text_color = tile.tier == 3   ? global.text_color_rare_gold
                          : tile.tier == 2 ? global.text_color_rare_blue
                                           : plat::c_white;
    else if (e.ec_type == RESOURCE_SMALL)
        tile.text_color = plat::make_color_rgb(0, 255, 0);
    else if (e.ec_type == SKILL_UPGRADE)
        tile.text_color = plat::c_white;
    else
        tile.text_color = global.text_color_rare_purple;
}

// Where a burst at the pointer stands.
class obj_spot : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_spot"; }
    // The right and bottom edges lie before the left and top ones, so the box holds no point and
    // cannot be hit by the pointer.
    plat::rect bbox() const override { return {0, 0, -1, -1}; }
};

void board_tap(const json&) {
    static const char* snd[] = {"snd_hit_blackboard01", "snd_hit_blackboard02", "snd_hit_blackboard03",
                                "snd_hit_blackboard04", "snd_hit_blackboard05"};
    sfx_play(snd[looks_irandom_range(0, 4)]);
    // The burst needs an instance to take its position from, so one is made at the pointer and
    // destroyed straight after.
    plat::instance* spot = plat::create<obj_spot>(plat::mouse_x(), plat::mouse_y(), DEPTH_BOARD);
    inst_ps_create_st(spot, 5, 30, 0);   // a knock on the blackboard raises a puff of chalk dust
    spot->destroy();
    // Writing null empties the slot of a waiting confirm button, so a tap beside the tiles
    // withdraws the choice.
    slot_set(nullptr, "ui_but_ec_confirm");
}

void deck_delete_button_pop(bool particles) {
    plat::instance* b = slot_get("ui_ec_deck_delete");
    if (!b) return;
    if (particles) inst_ps_create_st(b, 4, 30, -2);
    // The resting scale is read before it is enlarged, and the tweens lead back to it over 18
    // frames. Both callers rebuild the button just before, so the scale read here is the resting
    // one and not that of a pop still running.
    const double sx = b->image_xscale, sy = b->image_yscale;
    b->image_xscale = sx * 1.2;
    b->image_yscale = sy * 1.4;
    inst_var_set_changer(b, "image_xscale", sx, 18);
    inst_var_set_changer(b, "image_yscale", sy, 18);
}

}  // namespace

// ---- the tile ------------------------------------------------------------------------------------

plat::rect obj_event_choice::bbox() const {
    return {x - TILE_W / 2, y - TILE_H / 2, x + TILE_W / 2, y + TILE_H / 2};
}

void obj_event_choice::on_destroy() {
    // The children are the card face and, on mobile, the confirm button. They are held by handle,
    // so one that was already replaced or removed does no harm here.
    for (const plat::handle_base& h : child_arr) h.destroy();
    child_arr.clear();
}

void obj_event_choice::on_draw() {
    using namespace EC_TYPE;
    const double top = y - TILE_H / 2, bottom = y + TILE_H / 2;
    const double a = image_alpha;
    // Colour and alpha are global drawing state; they are put back at the end so that the next
    // instance is not drawn with this tile's settings.
    const plat::color col = plat::draw_get_color();
    const double alpha = plat::draw_get_alpha();
    draw_set_halign(plat::halign::center);
    draw_set_valign(plat::valign::middle);
    plat::draw_set_alpha(a);
    draw_text_outline(x, top - 48, text, text_color, plat::c_black, 3, 1.3);

    const int k = event.ec_type;
    // The range test relies on the codes from DIA_UP to CARD_DRAW_UP being consecutive; a code
    // added between them would be drawn with a word face too.
    const bool word_face = k == RESOURCE_SMALL || (k >= DIA_UP && k <= CARD_DRAW_UP) || k == SKILL_UPGRADE;
    if (word_face || event_is_pack(k)) {
        plat::draw_set_color(plat::c_black);
        plat::draw_set_alpha(0.5 * a);
        plat::draw_rectangle(x - TILE_W / 2 + 5, top + 5, x + TILE_W / 2 + 5, bottom + 5, false);
        draw_sprite_centred(event_is_pack(k) ? "spr_card_orlip_0004" : "spr_card_orlip_0002", 0, x, y, 0.5, 0.5,
                            plat::c_white, a);
        if (s_text) {
            // The resource text was aligned around its middle and is drawn at the tile's centre; a
            // single word was aligned to its top and hangs 24 below the upper edge.
            if (k == RESOURCE_SMALL)
                s_text->draw(x, y, plat::c_black, a);
            else
                s_text->draw(x, top + 24, plat::c_black, a);
        }
    }
    // A free tile shows neither a price nor a discount line, even if isDc is set.
    if (cost > 0) {
        draw_text_outline(x, bottom + 48, text_cost, plat::c_white, plat::c_black, 3, 1.3);
        if (isDc) draw_text_outline(x, bottom + 80, text_dc, global.text_color_rare_gold, plat::c_black, 3, 1);
    }
    // Cards are left out because the card instance in front draws its own description; drawing
    // this hint as well would double it.
    if (isEnter && s_hint_text && !event_is_card(k)) {
        // The panel grows with the text: 24 of margin at each side and 16 above and below. A text
        // 400 wide and 60 high gets a panel of 448 by 92.
        const double bw = s_hint_text->width() + 48, bh = s_hint_text->height() + 32;
        const double cy = y - 200;
        plat::draw_set_color(plat::c_black);
        plat::draw_set_alpha(0.5);
        plat::draw_rectangle(x - bw / 2 + 5, cy - bh / 2 + 5, x + bw / 2 + 5, cy + bh / 2 + 5, false);
        plat::draw_set_color(plat::c_white);
        plat::draw_set_alpha(0.9);
        plat::draw_rectangle(x - bw / 2, cy - bh / 2, x + bw / 2, cy + bh / 2, false);
        s_hint_text->draw(x, cy, plat::c_black, 1);
    }
    plat::draw_set_color(col);
    plat::draw_set_alpha(alpha);
}

// ---- the reward card --------------------------------------------------------------------------

plat::rect obj_event_choice_card::bbox() const {
    // These are half sizes that follow card_scale: at 0.5 they are 62.5 and 87.5, a box of 125 by
    // 175. The area that takes taps therefore grows and shrinks with a scale tween.
    const double w = 250 * card_scale / 2, h = 350 * card_scale / 2;
    return {x - w, y - h, x + w, y + h};
}

// Lets inst_var_set_changer reach these fields by name; pack_pick tweens card_scale this way.
// Other names go on to the base class.
double* obj_event_choice_card::var_ref(std::string_view name) {
    if (name == "card_scale") return &card_scale;
    if (name == "scroll_y") return &scroll_y;
    return ui_button_kind::var_ref(name);
}

void obj_event_choice_card::on_mouse_enter() {
    // With isMouseOverFix set the hover flag is left alone on enter and leave, which is how the
    // skill comparison keeps its descriptions up.
    if (!isMouseOverFix) isMouseOver = true;
    // Unit and skill descriptions are written anew on each hover so that they show present values;
    // tool cards keep the description they have.
    if (card_type == CARD_TYPE::EVENT_CHARA || card_type == CARD_TYPE::EVENT_SKILL)
        desc_text = card_desc_text_get(*this);
    hint_text = card_hint_text_get(*this);
    // Only the sound depends on the focused layer: a card lying under an open layer still records
    // the hover but stays silent.
    if (focus_type == focus_type_get()) sfx_play("snd_select_major_a_01");
}

void obj_event_choice_card::on_mouse_leave() {
    if (!isMouseOverFix) isMouseOver = false;
}

void obj_event_choice_card::on_draw() {
    const double w = 250 * card_scale / 2, h = 350 * card_scale / 2;
    const plat::color col = plat::draw_get_color();
    const double alpha = plat::draw_get_alpha();
    plat::draw_set_color(plat::c_black);
    plat::draw_set_alpha(0.6 * image_alpha);
    plat::draw_rectangle(x - w + 6, y - h + 6, x + w + 6, y + h + 6, false);
    // The shadow's black and its lowered alpha are undone before the card is drawn, so they do not
    // carry over into the face.
    plat::draw_set_color(col);
    plat::draw_set_alpha(alpha);
    // Movers fade image_alpha, while the card drawing has its own alpha field; copying it on every
    // draw makes the face fade along with the shadow.
    card_alpha = image_alpha;
    // 125 and 175 are the centre of the unscaled 250 by 350 face, so turning and scaling happen
    // around the card's middle.
    draw_transformed_begin(x, y, 125, 175, image_angle, card_scale, card_scale);
    draw_card(*this);
    draw_transformed_end();
    if (isMouseOver && focus_type == focus_type_get()) draw_card_desc(x, y, *this);
}

// ---- the screen --------------------------------------------------------------------------------

void event_choice_create() {
    obj_game_manager* gm = game_manager();
    if (!gm || gm->run.isGameover) return;
    run_state& run = gm->run;
    // Reseeding from the run makes the offer depend on the run's state and not on how many numbers
    // the battle happened to draw. It has to come before event_offer_make.
    gm->battle.rng_reseed(rng_offer_seed_get(run));

    sfx_play("snd_pop_brust_04");
    focus_type_set(FOCUS_TYPE::EVENT_CHOICE);
    auto* fade = plat::create<obj_fade>(0, 0, DEPTH_OVERLAY);
    // Going from 0 to 0.7 in steps of 0.02 takes 35 steps.
    fade->image_alpha = 0;
    fade->dest_alpha = 0.7;
    fade->add_alpha = 0.02;
    // Set before anything is priced. The same flag is read later by event_choice_reroll for the
    // cost and by tile_taken to decide whether one pick closes the screen.
    gm->battle.isBoss = stage_boss_check(run.now_stage);
    const bool boss = gm->battle.isBoss;

    auto* stage = button_make(170, 60, 280, 72, "Stage " + std::to_string(run.now_stage) + "/" + std::to_string(run.max_stage),
                              FOCUS_TYPE::EVENT_CHOICE);
    stage->text_color = global.text_color_brown;
    stage->text_scale = 1.4;

    // Invisible, yet still a button: it is there to catch taps that miss the tiles and send them
    // to board_tap.
    auto* board = plat::create<obj_ui_but>(W / 2, TILE_Y, DEPTH_BOARD);
    inst_set_sprite_nine(*board, board->sprite_index, 1620, 620);
    board->image_alpha = 0;   // the dark overlay is the board's look; a second blend of its area costs a frame budget
    board->image_blend = plat::make_color_rgb(40, 40, 40);
    board->text = "";
    board->onClickScript = board_tap;

    auto* iq = plat::create<obj_ui_label_iq>(W / 2, 100, DEPTH_WIDGET);
    iq->text = ui_text("my_iq", "보유 {iq} {value}%");
    iq->text_color = plat::c_white;
    iq->line_size = 3;
    iq->line_color = plat::c_black;
    iq->text_scale = iq->text_scale_start = 3;
    iq->image_xscale = 1200.0 / 24;

    // The battle screen stays in sight under the board's veil, so the corner buttons keep
    // clear of its own: the speed and options buttons at the top right, the piles and their
    // counts at the bottom corners of the hand.
    auto* next = button_make(W - 190, H - 110, 360, 100, ui_text("next_stage", "다음 스테이지"), FOCUS_TYPE::EVENT_CHOICE);
    next->text_scale = 1.6;
    next->text_xoffset = -24;
    next->onClickScript = [](const json&) { event_choice_next(); };
    auto* arrow = ui_panel_create(W - 190 + 120, H - 110 - 24, 48, 48, "spr_icon_next", DEPTH_WIDGET - 1);
    arrow->focus_type = FOCUS_TYPE::EVENT_CHOICE;

    // event_choice_reroll works the price out again from the same three values, so the charge
    // equals the label as long as none of them changes while the screen is up.
    const int reroll_price = reroll_cost_get(run.reroll_cnt, run.now_stage, boss);
    auto* reroll = button_make(W - 420, 60, 400, 72, ui_text("reroll", "새로고침") + " : " + std::to_string(reroll_price),
                               FOCUS_TYPE::EVENT_CHOICE);
    reroll->text_scale = 1.4;
    reroll->onClickScript = [](const json&) { event_choice_reroll(); };

    offer_param_st p;
    p.now_stage = run.now_stage;
    p.diff_type = run.diff_type;
    p.isOptionCardpack = run.isOptionCardpack;
    p.shop_mana_cnt = run.shop_mana_cnt;
    p.shop_reward_up_cnt = run.shop_reward_up_cnt;
    p.shop_card_draw_up_cnt = run.shop_card_draw_up_cnt;
    p.shop_skill_upgrade_cnt = run.shop_skill_upgrade_cnt;
    const offer_st offer = event_offer_make(p, gm->battle.rng);

    const int n = int(offer.tiles.size());
    // Seven tiles at 300 would put 1800 between the outer centres, more than the board's 1620; at
    // 240 it is 1440, and 1565 with the tile edges.
    const double spacing = n > 6 ? 240 : 300;
    bool any_gold = false;
    for (int i = 0; i < n; ++i) {
        const offer_tile_st& t = offer.tiles[size_t(i)];
        auto* tile = plat::create<obj_event_choice>(W / 2 + term_calc(n, spacing, i), TILE_Y, DEPTH_TILE);
        tile->event = t.event;
        tile->tier = t.tier;
        tile->cost = t.cost;
        tile->isDc = t.isDc;
        tile->dc_per = t.dc_per;
        tile->text_cost = text_value_create(ui_text("iq_cost", "지능 소모 {cost}"), json{{"cost", t.cost}});
        tile->text_dc = text_value_create(ui_text("iq_dc", "(할인 {dc_per}%)"), json{{"dc_per", t.dc_per}});
        tile_fill(*tile);
        // Each tile lands 10 frames after the one before: the first takes 20 frames, the fourth
        // 50.
        const int frames = 20 + 10 * i;
        if (obj_mover* m = inst_move(tile, tile->x, -500, tile->x, TILE_Y, frames, 2)) {
            m->start_alpha = 0;
            m->dest_alpha = 1;
        }
        // A child does not follow its tile by itself, so the card gets the same path, duration and
        // fade. Different frames here would make it drift off the tile during the fall.
        for (const plat::handle_base& h : tile->child_arr)
            if (plat::instance* c = h.get())
                if (obj_mover* m = inst_move(c, c->x, -500, c->x, TILE_Y, frames, 2)) {
                    m->start_alpha = 0;
                    m->dest_alpha = 1;
                }
        // The gold sound goes with the gold name: tier 3 counts only for cards and packs, the
        // kinds whose text colour depends on the tier.
        any_gold = any_gold || ((event_is_card(t.event.ec_type) || event_is_pack(t.event.ec_type)) && t.tier == 3);
    }
    if (any_gold) sfx_play("snd_pickup_retro_collect_beeps_10");

    auto* deck = button_make(350, H - 110, 220, 100, ui_text("deck", "덱"), FOCUS_TYPE::EVENT_CHOICE);
    deck->text_scale = 1.6;
    deck->onClickScript = [](const json&) { ui_card_list_create(CARD_LIST_TYPE::DECK); };
    event_choice_deck_delete_create();
    // Clicks come on last, once every tile and button exists; a reroll leaves them off until this
    // point.
    click_set_active(true);
}

void event_choice_destroy() {
    // Tiles are removed one by one first so that each leaves a burst, and their on_destroy takes
    // the cards along; the rest of the layer then goes in one call.
    for (obj_event_choice* t : plat::all<obj_event_choice>()) {
        if (!t->is_alive()) continue;
        inst_ps_create_st(t, 5, 30, -1);
        t->destroy();
    }
    focus_destroy(FOCUS_TYPE::EVENT_CHOICE);
}

void event_choice_reroll() {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    run_state& run = gm->run;
    // The price is taken before reroll_cnt goes up, so this reroll costs what the button shows and
    // the raised count applies from the next one.
    const int price = reroll_cost_get(run.reroll_cnt, run.now_stage, gm->battle.isBoss);
    // Having exactly the price is enough here: 100 IQ pays a reroll of 100 and ends at 0, which is
    // why the game-over flag is tested below. Buying a tile needs more than its cost.
    if (run.hp < price) {
        orlip_say(SAY_POS::LOWER, 3);
        sfx_play("snd_beep_up");
        return;
    }
    sfx_play("snd_card_flip");
    iq_pay(price);
    run.reroll_cnt += 1;
    run.total_reroll_cnt += 1;
    event_choice_destroy();
    click_set_active(false);
    // A reroll that took the last IQ has ended the run: the game-over sequence alone goes on.
    if (run.isGameover) return;
    iq_low_warn();
    script_alarm([](const json&) {
        const obj_game_manager* m = game_manager();
        // The run is looked at again because it may have ended during the 30 frames of waiting.
        if (m && !m->run.isGameover) event_choice_create();
    }, NONE_VALUE, 30);
}

void event_choice_next() {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    click_set_active(false);
    event_choice_destroy();
    sfx_play("snd_card_draw");
    // Above normal battle speed the wait before the next stage is halved to 15 frames.
    script_alarm([](const json&) { stage_next(); }, NONE_VALUE, gm->battle.battle_speed > 1 ? 15 : 30);
    focus_type_set(FOCUS_TYPE::BASE);
}

void event_choice_execute(obj_event_choice& tile, bool confirm) {
    obj_game_manager* gm = game_manager();
    if (!gm || !tile.is_alive()) return;
    // The extra confirmation exists on mobile only; elsewhere a single click takes the tile at
    // once.
    if (!mobile_check()) confirm = false;
    if (confirm) {
        auto* b = button_make(tile.x, tile.y, 200, 80, ui_text("ok", "확인"), FOCUS_TYPE::EVENT_CHOICE, tile.depth - 5);
        b->text_scale = 2;
        sfx_play("snd_beep_up");
        // The full scale is read before it is set to zero, as the tweens need it as their target.
        // In 6 frames the button grows out of the tile and moves to 260 below its centre.
        const double sx = b->image_xscale, sy = b->image_yscale;
        b->image_xscale = b->image_yscale = 0;
        inst_var_set_changer(b, "image_xscale", sx, 6);
        inst_var_set_changer(b, "image_yscale", sy, 6);
        inst_move(b, tile.x, tile.y, tile.x, tile.y + 260, 6, 2);
        b->onClickParam = tile.id();
        // The second call passes false and so gets past this block. The cost is checked again
        // then, not when the button was shown.
        b->onClickScript = [](const json& id) {
            if (auto* t = from_id<obj_event_choice>(id)) event_choice_execute(*t, false);
        };
        // Kept by handle under the manager and the tile: a tile or screen gone takes it along,
        // and a tap on another tile replaces it.
        slot_set(b, "ui_but_ec_confirm");
        tile.child_arr.emplace_back(b);
        return;
    }

    const int k = tile.event.ec_type;
    // Comes before the cost test: the upgrade opens its own layer, and taking it there charges no
    // IQ.
    if (k == EC_TYPE::SKILL_UPGRADE) {
        event_skill_upgrade_create(tile);
        return;
    }
    // A cost equal to the IQ left is refused, so a purchase cannot end the run: at 100 IQ a tile
    // for 100 is turned down, at 101 it leaves 1.
    if (tile.cost >= gm->run.hp) {
        orlip_say(SAY_POS::LOWER, 2);
        return;
    }
    // Nothing is paid yet. The list can be closed again for free; pack_done charges a normal pack
    // after it has been opened.
    if (event_is_pack(k)) {
        event_pack_list_create(tile);
        return;
    }
    // Paying comes before the effect, and the low warning after it, so IQ gained from the tile
    // counts. tile_taken has to be last because it destroys the tile.
    iq_pay(tile.cost);
    tile_effect(tile);
    iq_low_warn();
    tile_taken(tile);
}

// ---- deck deletion --------------------------------------------------------------------------------

int deck_delete_cost_calc(int total_delete_card_cnt, int delete_cost_dc_stack) {
    // Each earlier deletion adds 50 and each stacked discount takes off 75. Two deletions and one
    // discount give 100 + 100 - 75 = 125; no deletion and two discounts give -50, which is held at
    // 0.
    return std::max(0, 100 + 50 * total_delete_card_cnt - 75 * delete_cost_dc_stack);
}

int deck_delete_cost_get() {
    const obj_game_manager* gm = game_manager();
    return gm ? deck_delete_cost_calc(gm->run.total_delete_card_cnt, gm->run.delete_cost_dc_stack) : 0;
}

void event_choice_deck_delete_create() {
    if (!game_manager()) return;
    // The price is fixed into the label here, so each change to the count or the discounts needs
    // the button built again to show it.
    const std::string text = ui_text("card_delete", "카드 삭제") + "\n(" +
                             text_value_create(ui_text("iq_cost", "지능 소모 {cost}"), json{{"cost", deck_delete_cost_get()}}) +
                             ")";
    auto* b = button_make(628, H - 128, 300, 100, text, FOCUS_TYPE::EVENT_CHOICE, -170);
    b->text_scale = 1.1;
    b->onClickScript = [](const json&) { event_deck_delete_create(); };
    auto* icon = ui_panel_create(628 + 170 - 48, H - 128 - 48, 96, 96, "spr_card_delete", -171);
    icon->focus_type = FOCUS_TYPE::EVENT_CHOICE;
    // Using the same two slot names on each build puts the new button and icon in the place of the
    // old pair.
    slot_set(b, "ui_ec_deck_delete");
    slot_set(icon, "ui_ec_deck_delete_x");
}

void event_choice_deck_delete_stack_up(bool rebuild) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    gm->run.delete_cost_dc_stack += 1;
    // pack_done passes false when the screen is already closing; a button built then would stand
    // on a screen that is gone.
    if (!rebuild) return;
    event_choice_deck_delete_create();
    deck_delete_button_pop(true);
}

void deck_card_delete(obj_card* card) {
    obj_game_manager* gm = game_manager();
    // Only takes the card out of the deck list; destroying the card is left to the caller.
    if (gm && card) card_list_remove(gm->battle.deck_arr, card);
}

namespace {

void deck_delete_refuse() {
    msg_create(ui_text("not_enough_iq", "지능이 부족합니다"));
    sfx_play_pitch("snd_beep_up", 0.9);
}

void deck_delete_pick(const json& param) {
    obj_game_manager* gm = game_manager();
    auto* view = dynamic_cast<obj_ui_card*>(from_id<plat::instance>(param));
    if (!gm || !view) return;
    // The price is worked out again at the moment of the pick, with the same test as on opening
    // the list. IQ equal to the price is refused, so deleting a card cannot end the run.
    const int price = deck_delete_cost_get();
    if (gm->run.hp <= price) {
        deck_delete_refuse();
        return;
    }
    // The price was read above, before these two lines change it. With one discount the first
    // deletion costs 25; afterwards the count is 1 and the discounts are spent, so the next one
    // costs 150.
    gm->run.total_delete_card_cnt += 1;
    gm->run.delete_cost_dc_stack = 0;
    iq_pay(price);
    sfx_play("snd_coin");
    burst(view);
    // The view is only a picture that points to the real deck card. The card leaves the deck list
    // before it is destroyed, so the list does not keep an entry for a dead card.
    obj_card* card = dynamic_cast<obj_card*>(view->inst_card.get());
    if (card) {
        deck_card_delete(card);
        card_destroy(card);
    }
    view->destroy();
    // Clicks stay off for 70 frames so that no second card can be picked while the burst plays;
    // then the list closes and the button returns with its new price.
    click_set_active(false);
    script_alarm([](const json&) {
        card_list_close();
        click_set_active(true);
        event_choice_deck_delete_create();
        deck_delete_button_pop(false);
    }, NONE_VALUE, 70);
}

}  // namespace

void event_deck_delete_create() {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    if (gm->run.hp <= deck_delete_cost_get()) {
        deck_delete_refuse();
        return;
    }
    sfx_play("snd_beep_up");
    if (obj_click_manager* cm = click_manager()) {
        // The focused layer is stored before the next line overwrites it, so it is known which
        // layer lay beneath the list.
        cm->bef_focus_type = cm->focus_type;
        cm->focus_type = FOCUS_TYPE::CARD_LIST;
    }
    auto* fade = plat::create<obj_fade>(0, 0, -219);
    fade->image_alpha = 0;
    fade->dest_alpha = 0.85;
    fade->add_alpha = 0.05;
    fade->focus_type = FOCUS_TYPE::CARD_LIST;
    auto* list = plat::create<obj_card_list_manager>(W / 2, 440, -222);
    int i = 0;
    for (const card_ref& h : gm->battle.deck_arr) {
        obj_card* c = h.get();
        // Dead handles and cards with BRAND are passed over, so those cannot be deleted. i counts
        // only the cards shown, which leaves no gaps in the grid.
        if (!c || std::find(c->cc_arr.begin(), c->cc_arr.end(), CC_TYPE::BRAND) != c->cc_arr.end()) continue;
        // Two rows filled column by column: the sixth card, i = 5, stands at x 900 and y 600.
        obj_ui_card* v = card_view_create(300 + 300 * (i / 2), 300 + 300 * (i % 2), -220, plat::handle_base(c));
        v->focus_type = FOCUS_TYPE::CARD_LIST;
        v->onClickScript = deck_delete_pick;
        v->onClickParam = v->id();
        ++i;
    }
    // Ten cards make five columns and keep the list's own limit. Past that each further pair moves
    // it 300 to the left: 11 cards give -160, 12 give -460.
    if (i > 10) list->limit_left = -160 - 300 * ((i - 10) / 2);
    list->func_close = [] { card_list_close(); };
    auto* close = button_make(W / 2, H - 128, 500, 96, ui_text("close", "닫기"), FOCUS_TYPE::CARD_LIST, -221);
    close->text_scale = 1.5;
    close->onClickScript = [](const json&) { card_list_close(); };
    slot_set(close, "ui_but_close");
    click_set_active(true);
}

// ---- packs ---------------------------------------------------------------------------------------

namespace {

int view_type_of(const pack_card& c) {
    return c.card_type == CARD_TYPE::TOOL ? CARD_TYPE::VIEW_TOOL : CARD_TYPE::VIEW_CHARA;
}

void pack_layer_open(double fade_alpha) {
    sfx_play("snd_beep_up");
    if (obj_click_manager* cm = click_manager()) {
        // As with the deletion list, the layer beneath is noted before CARD_PACK takes the focus;
        // pack_layer_close clears the note again.
        cm->bef_focus_type = cm->focus_type;
        cm->focus_type = FOCUS_TYPE::CARD_PACK;
    }
    auto* fade = plat::create<obj_fade>(0, 0, -300);
    fade->image_alpha = 0;
    fade->dest_alpha = fade_alpha;
    fade->add_alpha = 0.05;
    fade->focus_type = FOCUS_TYPE::CARD_PACK;
    plat::create<obj_ui_card_desc>(0, 0, -330);
}

void pack_layer_close(int next_layer) {
    focus_destroy(FOCUS_TYPE::CARD_PACK);
    // Cards of this layer are looked for separately after focus_destroy, so that none stays on the
    // screen when the layer beneath gets the focus back.
    for (obj_card* c : plat::all<obj_card>())
        if (c->is_alive() && c->focus_type == FOCUS_TYPE::CARD_PACK) c->destroy();
    if (obj_click_manager* cm = click_manager()) cm->bef_focus_type = NONE_VALUE;
    focus_type_set(next_layer);
}

// After a pick or a skip: the pack is paid (normal) or the screen closes (boss).
void pack_done(const json& param, bool picked) {
    // The tile is looked up by id because 40 frames have passed since the tap. The layer is closed
    // before the null test, so the player is not left behind it if the tile is gone.
    auto* tile = from_id<obj_event_choice>(param.at(0));
    obj_game_manager* gm = game_manager();
    pack_layer_close(FOCUS_TYPE::EVENT_CHOICE);
    if (!gm || !tile) return;
    // A copy, not a reference: the tile is destroyed below while the event is still in use.
    const event_st e = tile->event;
    // A normal pack is paid for here, its tile goes, and the screen stays open. For the other
    // packs nothing is charged and the whole screen closes.
    if (e.ec_type == EC_TYPE::CARD_PACK) {
        iq_pay(tile->cost);
        tile->destroy();
        click_set_active(true);
        focus_type_set(FOCUS_TYPE::EVENT_CHOICE);
        if (picked) event_choice_deck_delete_stack_up(true);
    } else {
        screen_close_to_next_stage();
        if (picked) event_choice_deck_delete_stack_up(false);
    }
    // Has to come before the next line: a skip passes an array with the tile's id alone, and at(1)
    // would throw on it.
    if (!picked) return;
    const int card_type = param.at(1).get<int>(), card_index = param.at(2).get<int>();
    const int deck_type = card_type == CARD_TYPE::TOOL ? CARD_TYPE::TOOL : CARD_TYPE::DECK_CHARA;
    reward_card_gain(deck_type, card_index, NONE_VALUE);
    iq_low_warn();
}

void pack_pick(const json& param) {
    obj_card* picked = from_id<obj_card>(param.at(1));
    if (!picked) return;
    // The unpicked cards burst and go at once, while the picked one stays for its short pop.
    for (obj_card* c : plat::all<obj_card>()) {
        if (c == picked || !c->is_alive() || c->focus_type != FOCUS_TYPE::CARD_PACK) continue;
        burst(c, 90);
        c->destroy();
    }
    const int up = speed_frames(7, 4, 2), down = speed_frames(4, 2, 1);
    inst_var_set_changer(picked, "card_scale", 0.72, up);
    const json id = picked->id();
    // The shrink back to 0.6 starts when the growth to 0.72 has run its frames; started together,
    // the two tweens would pull on the same field.
    script_alarm([down](const json& pid) {
        if (auto* c = from_id<obj_card>(pid)) inst_var_set_changer(c, "card_scale", 0.6, down);
    }, id, up);
    sfx_play("snd_card_draw");
    click_set_active(false);
    const int card_type = picked->card_type == CARD_TYPE::VIEW_TOOL ? CARD_TYPE::TOOL : CARD_TYPE::CHARA;
    // The order is tile id, card type, card index, card id; pack_done reads the first three by
    // position. Type and index are copied now because the card is destroyed before pack_done runs.
    const json done = json::array({param.at(0), card_type, picked->card_index, id});
    script_alarm([](const json& p) {
        if (auto* c = from_id<obj_card>(p.at(3))) c->destroy();
        pack_done(p, true);
    }, done, 40);
}

}  // namespace

void event_pack_list_create(obj_event_choice& tile) {
    pack_layer_open(0.85);
    auto* hint = plat::create<obj_ui_but>(90, 90, -320);
    hint->sprite_index = "spr_but_hint";
    hint->image_xscale = hint->image_yscale = 1;
    hint->text = "";
    hint->focus_type = FOCUS_TYPE::CARD_PACK;
    hint->onClickScript = [](const json&) { popup_alert_create(ui_text("hint_pack", "hint_pack")); };
    auto* title = plat::create<obj_ui_label>(W / 2, 70, -320);
    title->text = ui_text("pack_card_list", "등장카드 목록");
    title->text_color = plat::c_white;
    title->text_scale = 2;
    title->image_xscale = 800.0 / 24;
    title->focus_type = FOCUS_TYPE::CARD_PACK;

    const meta_pack& pack = tile.event.pack;
    std::vector<pack_card> cards = pack.card_arr;
    // A class pack keeps its cards in three tier lists, which are joined here from tier 1 to tier
    // 3 so that the list shows them in that order. The copy above leaves the tile's pack
    // unchanged.
    if (pack.pack_type == PACK_TYPE::CHARA_CLASS) {
        cards = pack.card_arr_tier1;
        cards.insert(cards.end(), pack.card_arr_tier2.begin(), pack.card_arr_tier2.end());
        cards.insert(cards.end(), pack.card_arr_tier3.begin(), pack.card_arr_tier3.end());
    }
    auto* scroll = plat::create<obj_scroll>(W / 2, H / 2, -310);
    scroll->isHori = true;
    scroll->image_alpha = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        // Two rows again, filled column by column: i = 3 stands at x 460 and y 560. If no instance
        // comes back for a card, its place stays empty.
        card_inst_st* c = card_create(160 + 300 * double(i / 2), 260 + 300 * double(i % 2), view_type_of(cards[i]),
                                      cards[i].card_index);
        if (plat::instance* inst = card_instance_get(c)) {
            inst->depth = -315;
            scroll->scroll_child_arr.emplace_back(inst);
        }
    }
    // Called after the loop so that the limits take in all the cards just added.
    scroll->func_limit_set();

    auto* close = button_make(260, H - 90, 360, 96, ui_text("close", "닫기"), FOCUS_TYPE::CARD_PACK, -320);
    close->onClickScript = [](const json&) {
        pack_layer_close(FOCUS_TYPE::EVENT_CHOICE);
        sfx_play("snd_beep_up");
    };
    auto* open = button_make(W - 260, H - 90, 360, 96, ui_text("pack_open", "개봉"), FOCUS_TYPE::CARD_PACK, -320);
    open->text_color = plat::c_white;
    open->line_size = 3;
    open->line_color = global.text_color_brown;
    open->onClickParam = tile.id();
    open->onClickScript = [](const json& id) {
        // The list must be closed before the pack is opened: both use the CARD_PACK focus, so
        // closing afterwards would sweep away the cards just dealt.
        pack_layer_close(FOCUS_TYPE::EVENT_CHOICE);
        if (auto* t = from_id<obj_event_choice>(id)) event_pack_open_create(*t);
    };
    click_set_active(true);
}

void event_pack_open_create(obj_event_choice& tile) {
    pack_layer_open(0.85);
    auto* scroll = plat::create<obj_scroll>(W / 2, H / 2, -310);
    scroll->isHori = true;
    scroll->image_alpha = 0;
    const std::vector<pack_card>& cards = tile.event.card_arr;
    const int n = int(cards.size());
    for (int i = 0; i < n; ++i) {
        const double dx = W / 2 + term_calc(n, 350, i), dy = H / 2 - 40;
        // The cards were settled when the offer was made and are only shown here, so opening the
        // same tile again deals the same ones.
        obj_card* c = card_obj_get(card_create(dx, dy, view_type_of(cards[size_t(i)]), cards[size_t(i)].card_index));
        if (!c) continue;
        c->depth = -315;
        c->card_scale = 0.6;
        c->focus_type = FOCUS_TYPE::CARD_PACK;
        // pack_pick expects the tile's id first and the card's own id second.
        c->onClickParam = json::array({tile.id(), c->id()});
        c->onClickScript = pack_pick;
        // Cards fly in from beyond the right edge, each 10 frames slower than the one before and
        // starting 100 higher. The sound alarm keeps the same 10-frame step, so one sound goes
        // with each card.
        inst_move(c, W + 500, dy - 100 * i, dx, dy, 20 + 10 * i, 2);
        script_alarm([](const json&) { sfx_play("snd_card_draw3", true); }, NONE_VALUE, 5 + 10 * i);
        scroll->scroll_child_arr.emplace_back(c);
    }
    auto* deck = button_make(260, H - 90, 360, 96, ui_text("deck", "덱"), FOCUS_TYPE::CARD_PACK, -320);
    deck->onClickScript = [](const json&) { ui_card_list_create(CARD_LIST_TYPE::DECK); };
    auto* skip = button_make(W - 300, H - 90, 360, 96, ui_text("skip", "넘기기"), FOCUS_TYPE::CARD_PACK, -320);
    skip->text_xoffset = -24;
    auto* icon = ui_panel_create(W - 300 + 110, H - 90 - 24, 48, 48, "spr_icon_next", -321);
    icon->focus_type = FOCUS_TYPE::CARD_PACK;
    // Wrapped in an array although it is one id, because pack_done reads it with at(0).
    skip->onClickParam = json::array({tile.id()});
    skip->onClickScript = [](const json& p) {
        for (obj_card* c : plat::all<obj_card>()) {
            if (!c->is_alive() || c->focus_type != FOCUS_TYPE::CARD_PACK) continue;
            burst(c, 90);
            c->destroy();
        }
        sfx_play("snd_card_draw");
        // Clicks are off for the 40 frames until pack_done, so a second tap on the button cannot
        // run it twice.
        click_set_active(false);
        script_alarm([](const json& q) { pack_done(q, false); }, p, 40);
    };
    click_set_active(true);
}

// ---- the skill upgrade ----------------------------------------------------------------------------

namespace {

void skill_edit_close() {
    focus_destroy(FOCUS_TYPE::SKILL_EDIT);
    focus_type_set(FOCUS_TYPE::EVENT_CHOICE);
}

void skill_upgrade_take(const json&) {
    obj_game_manager* gm = game_manager();
    skill_edit_close();
    if (!gm) return;
    // The skill card in the battle decides what is upgraded; without one the index stored in the
    // run is used.
    obj_card* old = gm->battle.skill_arr.empty() ? nullptr : gm->battle.skill_arr.front().get();
    const int current = old ? old->card_index : gm->run.skill_index;
    const int next = skill_upgrade_get(current);
    // The run's index is written as well as the card, so the upgrade is there for whatever reads
    // the skill from the run and not from a card.
    gm->run.skill_index = next;
    // The old card goes before its successor is made, so card_type_move_all lays out the skill
    // area with the new one.
    if (old) card_destroy(old);
    card_create(1600, 880 + 240, CARD_TYPE::SKILL, next);
    card_type_move_all(CARD_TYPE::SKILL);
    // The next offer receives this count through offer_param_st.
    gm->run.shop_skill_upgrade_cnt += 1;
    sfx_play("snd_beep_up");
    screen_close_to_next_stage();
}

}  // namespace

void event_skill_upgrade_create(obj_event_choice&) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    sfx_play("snd_beep_up");
    focus_type_set(FOCUS_TYPE::SKILL_EDIT);
    auto* fade = plat::create<obj_fade>(0, 0, -300);
    fade->image_alpha = 0;
    fade->dest_alpha = 0.7;
    fade->add_alpha = 0.03;
    fade->focus_type = FOCUS_TYPE::SKILL_EDIT;
    auto* back = plat::create<obj_ui_but>(90, 90, -320);
    back->sprite_index = "spr_ui_back00";
    back->image_xscale = back->image_yscale = 1;
    back->focus_type = FOCUS_TYPE::SKILL_EDIT;
    back->text = "";
    back->onClickScript = [](const json&) { skill_edit_close(); };

    // Found in the same way as in skill_upgrade_take, so the card shown on the right is the one
    // the player gets.
    const obj_card* skill = gm->battle.skill_arr.empty() ? nullptr : gm->battle.skill_arr.front().get();
    const int current = skill ? skill->card_index : gm->run.skill_index;
    const double cy = 680;
    int i = 0;
    // The present skill stands on the left and its upgrade on the right, with the arrow between
    // them.
    for (int index : {current, skill_upgrade_get(current)}) {
        card_inst_st* c = card_create(i == 0 ? 420 : 1180, cy, CARD_TYPE::EVENT_SKILL, index);
        if (auto* rc = dynamic_cast<obj_event_choice_card*>(card_instance_get(c))) {
            rc->depth = -315;
            rc->card_scale = 0.8;
            // Normally on_mouse_enter writes this text, but here the hover flag is set by hand, so
            // the text must be made by hand too.
            rc->desc_text = card_desc_text_get(*rc);
            rc->isMouseOver = true;
            // Keeps the flag on when the pointer crosses or leaves the card, so both descriptions
            // can be compared.
            rc->isMouseOverFix = true;
        }
        ++i;
    }
    auto* arrow = ui_panel_create(800 - 64, cy - 64, 128, 128, "spr_ui_arrow", -315);
    arrow->focus_type = FOCUS_TYPE::SKILL_EDIT;
    auto* face = ui_panel_create(1680 - 90, cy - 260, 180, 180, "spr_orlip_say_smile_high", -315);
    face->focus_type = FOCUS_TYPE::SKILL_EDIT;
    auto* up = button_make(1680, cy, 300, 110, ui_text("upgrade", "강화"), FOCUS_TYPE::SKILL_EDIT, -320);
    up->text_scale = 2;
    up->onClickScript = skill_upgrade_take;
    click_set_active(true);
}

// ---- the lifetime gain record ----------------------------------------------------------------------

void record_card_gain_add(int card_type, int card_index) {
    // A reference into the stored user data, so the assignment below is itself the update; the
    // getter works on a copy.
    json& rec = user_var_ref("total_card_gain_st", json::object());
    const std::string key = key_two(card_type, card_index);
    // A missing entry counts as 0, so the first gain stores 1.
    const int n = rec.contains(key) ? user_number_int(rec[key], 0) : 0;
    rec[key] = n + 1;
}

int record_card_gain_get(int card_type, int card_index) {
    const json rec = user_var_get("total_card_gain_st", json::object());
    // The key must be built from the type the gain was stored under: reward_card_gain records
    // units as DECK_CHARA and tools as TOOL, so asking with another card type gives 0.
    const std::string key = key_two(card_type, card_index);
    return rec.is_object() && rec.contains(key) ? user_number_int(rec[key], 0) : 0;
}

// ---- registration -----------------------------------------------------------------------------------

void event_choice_hooks_set() {
    // Has to run before the reward screen is opened: tile_fill and event_skill_upgrade_create
    // expect card_create to give an obj_event_choice_card for these three types, and set up clicks
    // and descriptions only if it does.
    for (int type : {CARD_TYPE::EVENT_CHARA, CARD_TYPE::EVENT_TOOL, CARD_TYPE::EVENT_SKILL})
        card_maker_set(type, [](double x, double y, double depth) -> card_inst_st* {
            return plat::create<obj_event_choice_card>(x, y, depth);
        });
}
