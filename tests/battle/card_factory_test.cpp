// The card factory: what each card type is made with, gold copies, the trigger registry,
// found-card records, revives, and a destroyed card leaving every list.

#include <algorithm>

#include "battle_support.h"
#include "cardview/cardview.h"
#include "catalogues/catalogues.h"
#include "core/effects.h"
#include "core/tween.h"

namespace battle_test {
namespace {

// Searches the list of every trigger instead of just the card's own, so a card registered under an
// unexpected key counts as registered too.
bool registered(const obj_game_manager& gm, const obj_card* c) {
    for (const auto& [key, list] : gm.battle.passive_st)
        if (card_list_contains(list, c)) return true;
    return false;
}

// The empty array is the default for a record that does not exist yet, which then reads as "not
// found".
bool found(const char* key, int index) {
    const nlohmann::json arr = user_var_get(key, nlohmann::json::array());
    return std::find(arr.begin(), arr.end(), index) != arr.end();
}

using FactoryTest = room_fixture;

// One row per card type the battle engine makes as obj_card.
struct kind_case {
    // Names the row in the failure output through SCOPED_TRACE.
    const char* what;
    int card_type;
    int card_index;
    bool isEnemy;
    bool controllable;
    // Whether making the card enters it in passive_st. The card type matters, not just the index:
    // card 1 is registered as a line unit and as an enemy, but not as a deck or display unit.
    bool in_registry;
    double scale;
    double depth;
    const char* type_key;    // text key of card_type_name, "" for unit kinds
};

TEST_F(FactoryTest, EachCardTypeIsMadeWithItsFields) {
    clear_cards();
    frames(1);
    const kind_case cases[] = {
        {"line unit", CARD_TYPE::CHARA, 1, false, false, true, 0.6, CARD_DEPTH, ""},
        {"enemy unit", CARD_TYPE::ENEMY, 1, true, false, true, 0.6, CARD_DEPTH, ""},
        {"deck unit", CARD_TYPE::DECK_CHARA, 1, false, true, false, 0.6, CARD_DEPTH, ""},
        {"tool", CARD_TYPE::TOOL, 1, false, true, false, 0.6, CARD_DEPTH, "tools"},
        {"skill", CARD_TYPE::SKILL, 32, false, false, true, 0.3, CARD_SKILL_DEPTH, "skill"},
        {"display unit", CARD_TYPE::VIEW_CHARA, 1, false, false, false, 0.6, CARD_DEPTH, ""},
        {"display tool", CARD_TYPE::VIEW_TOOL, 1, false, false, false, 0.6, CARD_DEPTH, "tools"},
    };
    for (const kind_case& k : cases) {
        SCOPED_TRACE(k.what);
        obj_card* c = card_create_obj(100, 100, k.card_type, k.card_index);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->card_type, k.card_type);
        EXPECT_EQ(c->card_index, k.card_index);
        EXPECT_FALSE(c->name.empty());
        EXPECT_EQ(c->isEnemy, k.isEnemy);
        EXPECT_EQ(c->isControllable, k.controllable);
        EXPECT_EQ(registered(*gm, c), k.in_registry);
        EXPECT_DOUBLE_EQ(c->card_scale, k.scale);
        EXPECT_DOUBLE_EQ(c->depth, k.depth);
        // The condition tests the first character of the key, so the empty key of the unit kinds
        // selects an empty expected name without a text lookup.
        EXPECT_EQ(c->card_type_name, *k.type_key ? text_get(TEXT_SECTION::UI, k.type_key) : "");
        // The expected text above comes from text_get as well, so that comparison would also hold
        // if both sides were the word "missing". This line rules that out.
        EXPECT_NE(c->card_type_name, "missing");
        EXPECT_EQ(c->rt_change_type, NONE_VALUE);
        // The resource type stored on the card has to agree with the one worked out on request.
        EXPECT_EQ(c->meta_resource_type, card_resource_type_get(*c));
        EXPECT_FALSE(c->isGold);
    }

    // Where each kind went.
    EXPECT_EQ(gm->battle.chara_arr.size(), 1u);
    // Seven cards were made and five are counted here (1 + 1 + 2 + 1). The two display cards join
    // none of these lists.
    EXPECT_EQ(gm->battle.enemy_arr.size(), 1u);
    EXPECT_EQ(gm->battle.deck_arr.size(), 2u);      // the deck unit and the tool, in that order
    EXPECT_EQ(gm->battle.deck_arr[0].get()->card_type, CARD_TYPE::DECK_CHARA);
    EXPECT_EQ(gm->battle.skill_arr.size(), 1u);
    EXPECT_TRUE(gm->battle.hand_arr.empty());
    EXPECT_TRUE(gm->battle.draw_arr.empty());
}

TEST_F(FactoryTest, LooksFollowClassTierAndSide) {
    clear_cards();
    // Card 1: blue tier, supporter; card 7: golden tier, an enemy boss; card 10: common.
    obj_card* blue = unit(CARD_TYPE::CHARA, 1);
    // The same index as the boss below. On the player's side card 7 shows its golden tier, while
    // as an enemy boss it gets purple, so side and boss state take precedence over the tier.
    obj_card* gold_tier = unit(CARD_TYPE::DECK_CHARA, 7);
    obj_card* common = unit(CARD_TYPE::CHARA, 10);
    obj_card* boss = unit(CARD_TYPE::ENEMY, 7);
    obj_card* foe = unit(CARD_TYPE::ENEMY, 10);
    EXPECT_EQ(blue->border_color, global.text_color_rare_blue);
    EXPECT_EQ(gold_tier->border_color, global.text_color_rare_gold);
    EXPECT_EQ(common->border_color, plat::c_white);
    // Fatal, because the purple expected next rests on this card being a boss.
    ASSERT_TRUE(boss->isBoss);
    EXPECT_EQ(boss->border_color, global.text_color_rare_purple);
    EXPECT_EQ(foe->border_color, global.text_color_red);

    // The face background is the class frame; an enemy keeps the frame of its class.
    const int classes[][2] = {{1, 1}, {2, 2}, {3, 6}, {4, 4}, {5, 5}};
    for (obj_card* c : {blue, common, boss, foe}) {
        // Looks up the frame number paired with the card's class. Class 3 is the one whose number
        // differs: it uses frame 6, so its sprite is spr_card_bg06, and the number cannot simply
        // be taken from class_type.
        const auto* row = std::find_if(std::begin(classes), std::end(classes),
                                       [&](const int* r) { return r[0] == c->class_type; });
        ASSERT_NE(row, std::end(classes));
        EXPECT_EQ(c->sprite_index, "spr_card_bg0" + std::to_string((*row)[1]));
    }
    // A locked card gets frame 8, which no class in the table above uses.
    obj_card* lock = card_create_obj(0, 0, CARD_TYPE::LOCK_CHARA, 1);
    EXPECT_EQ(lock->sprite_index, "spr_card_bg08");
}

// A gold copy has its catalogue stats doubled once, on every unit kind, and a revive brings
// back exactly those stats.
TEST_F(FactoryTest, GoldCopiesDoubleOnceAndReviveWithTheirMadeStats) {
    clear_cards();
    const meta_card row = meta_card_get(CARD_TYPE::CHARA, 23);   // 4/14
    for (int type : {CARD_TYPE::CHARA, CARD_TYPE::ENEMY, CARD_TYPE::DECK_CHARA, CARD_TYPE::VIEW_CHARA}) {
        SCOPED_TRACE(type);
        // The last argument is true for ENEMY alone, so the expected stats are looked up for the
        // side the card is made on. The third stays false, and the doubling is done by hand below.
        const meta_card base = meta_card_get(type, 23, false, type == CARD_TYPE::ENEMY);
        obj_card* g = unit(type, 23, NONE_VALUE, true);
        EXPECT_TRUE(g->isGold);
        EXPECT_EQ(g->atk, base.atk * 2);
        EXPECT_EQ(g->hp, base.hp * 2);
        EXPECT_EQ(g->total_atk, base.atk * 2);
        EXPECT_EQ(g->total_hp, base.hp * 2);
        // The origin stats already hold the doubled values. For the player's card 23, 4/14 becomes
        // 8/28, so a revive that starts from them must not double again, or it would end at 16/56.
        EXPECT_EQ(g->atk_origin, base.atk * 2);
        EXPECT_EQ(g->hp_origin, base.hp * 2);
    }

    // The CHARA copy is the one card of the loop that stands in the player line; the others went
    // to the enemy line, to the deck or to no list.
    obj_card* g = gm->battle.chara_arr.front().get();
    ASSERT_TRUE(g->isGold);
    // Beaten down, buffed and stripped, then revived.
    g->atk = 1;
    g->hp = 0;
    // None of this bonus may survive the revive: total_atk is expected at 8, not 17.
    g->atk_bonus = 9;
    g->isLive = false;
    g->isDead = true;
    // Takes the card out of the line first, so that finding it there afterwards proves card_revive
    // put it back.
    card_list_delete(g, false);
    card_revive(g);
    EXPECT_TRUE(g->isLive);
    EXPECT_FALSE(g->isDead);
    EXPECT_EQ(g->atk, row.atk * 2);
    EXPECT_EQ(g->hp, row.hp * 2);
    EXPECT_EQ(g->total_atk, row.atk * 2);
    EXPECT_EQ(g->total_hp, row.hp * 2);
    EXPECT_TRUE(card_list_contains(gm->battle.chara_arr, g));
    EXPECT_TRUE(registered(*gm, g));
}

TEST_F(FactoryTest, ReviveRestoresStatusesWithoutReviveAndAddsSkullBonusInBattle) {
    clear_cards();
    obj_card* a = unit(CARD_TYPE::CHARA, 10);
    obj_card* b = unit(CARD_TYPE::CHARA, 32);   // 8/8 with REVIVE
    // A third unit stands behind the one that dies. Without it, returning to slot 1 could not be
    // told from being appended at the end.
    unit(CARD_TYPE::CHARA, 10);
    ASSERT_EQ(b->arr_index, 1);
    // A status gained after the card was made. The revive resets the statuses to those the card
    // was made with, less REVIVE, so this one has to go as well.
    b->cc_arr.push_back(CC_TYPE::POISON);
    card_list_delete(b, false);
    EXPECT_EQ(gm->battle.chara_arr.size(), 2u);
    // The bonus checked below belongs to a revive in a running battle, so the flag and the SKULL
    // count must both be set before card_revive is called.
    gm->battle.isStart = true;
    *gm->run.resource_ref(RESOURCE_TYPE::SKULL) = 2;
    card_revive(b);
    // The line had closed up to two units, yet the card returns to slot 1, the place it held
    // before, and not to the end.
    EXPECT_EQ(gm->battle.chara_arr[1].get(), b);
    EXPECT_EQ(a->arr_index, 0);
    EXPECT_EQ(b->arr_index, 1);
    EXPECT_TRUE(std::find(b->cc_arr.begin(), b->cc_arr.end(), CC_TYPE::REVIVE) == b->cc_arr.end());
    EXPECT_TRUE(std::find(b->cc_arr.begin(), b->cc_arr.end(), CC_TYPE::POISON) == b->cc_arr.end());
    // The flag has to follow the status list: once REVIVE is gone from cc_arr, it is off too, so
    // the card does not revive a second time on a stale flag.
    EXPECT_FALSE(b->isCcRevive);
    // With SKULL at 2 attack and health both gain 6, which is three for each point.
    EXPECT_EQ(b->atk_bonus, 6);
    EXPECT_EQ(b->hp_bonus, 6);
}

TEST_F(FactoryTest, RegistryUsesTheEffectsTriggerAndSkipsCardsWithoutEffect) {
    clear_cards();
    obj_card* with = unit(CARD_TYPE::CHARA, 1);
    ASSERT_TRUE(with->passive_effect.has_value());
    const int key = with->passive_effect->card_trigger_type;
    // Comes before the subscript below, because subscripting a standard map adds an empty list for
    // a key that is absent.
    ASSERT_TRUE(gm->battle.passive_st.count(key));
    EXPECT_TRUE(card_list_contains(gm->battle.passive_st[key], with));

    // Card 10 has no passive effect, which is why these tests also use it as a plain filler unit.
    obj_card* without = unit(CARD_TYPE::CHARA, 10);
    ASSERT_FALSE(without->passive_effect.has_value());
    EXPECT_FALSE(registered(*gm, without));

    // Dying in combat keeps the registration; the explicit removal drops it.
    card_list_delete(with, false);
    EXPECT_FALSE(card_list_contains(gm->battle.chara_arr, with));
    EXPECT_TRUE(registered(*gm, with));
    // Leaving the line and leaving the registry are separate steps. Code that wants a card's
    // effect to stop for good has to make this call as well as the list removal.
    card_passive_effect_delete(with);
    EXPECT_FALSE(registered(*gm, with));
}

TEST_F(FactoryTest, FoundCardRecordsKeepCollectibleCardsOnly) {
    clear_cards();
    // The record starts with a token, 1001, already in it, and with its numbers out of order, so
    // the test also shows what happens to old contents.
    user_var_set("chara_find_arr", nlohmann::json::array({1001, 5}));
    user_var_set("tool_find_arr", nlohmann::json::array());
    unit(CARD_TYPE::CHARA, 12);
    unit(CARD_TYPE::DECK_CHARA, 12);          // no duplicate
    unit(CARD_TYPE::CHARA, 1001);             // a token
    unit(CARD_TYPE::ENEMY, 40);               // enemies are never found
    unit(CARD_TYPE::VIEW_CHARA, 42);          // nor display cards
    card_create_obj(0, 0, CARD_TYPE::TOOL, 3);
    card_create_obj(0, 0, CARD_TYPE::VIEW_TOOL, 4);

    // From 1001, 5 the record becomes 5, 12: card 12 is entered once although it was made twice, 5
    // is kept, and the token that was there beforehand is dropped.
    EXPECT_EQ(user_var_get("chara_find_arr", {}), nlohmann::json::array({5, 12}));
    EXPECT_FALSE(found("chara_find_arr", 1001));
    EXPECT_FALSE(found("chara_find_arr", 40));
    // Tool 3 is recorded, while tool 4 was made as a display card and leaves no trace.
    EXPECT_EQ(user_var_get("tool_find_arr", {}), nlohmann::json::array({3}));
}

TEST_F(FactoryTest, DestroyingACardTakesItOutOfEveryList) {
    clear_cards();
    obj_card* taunt = unit(CARD_TYPE::CHARA, 24);   // TAUNT, registered
    ASSERT_TRUE(taunt->isCcTaunt);
    ASSERT_TRUE(card_list_contains(gm->battle.chara_taunt_arr, taunt));
    obj_card* deck = unit(CARD_TYPE::DECK_CHARA, 1);
    // Puts one card into lists it would hardly share in play, so a removal that looked just at the
    // card's usual place would leave entries behind.
    for (card_list* l : {&gm->battle.hand_arr, &gm->battle.discard_arr, &gm->battle.chara_summon_arr, &gm->battle.chara_revive_arr})
        card_list_push(*l, taunt);
    card_list_push(gm->battle.draw_arr, deck);
    card_list_push(gm->battle.hand_arr, deck);

    // Removed by the kind's own rule or by the instance going away: either way from all.
    card_destroy(taunt);
    // The second way out: the instance is destroyed directly, without card_destroy, and its
    // entries in the deck, draw and hand lists must go all the same.
    deck->destroy();
    frames(1);
    for (const card_list* l : {&gm->battle.chara_arr, &gm->battle.chara_taunt_arr, &gm->battle.hand_arr, &gm->battle.discard_arr,
                               &gm->battle.chara_summon_arr, &gm->battle.chara_revive_arr, &gm->battle.deck_arr, &gm->battle.draw_arr})
        EXPECT_TRUE(l->empty());
    // A trigger's key may stay in the registry after its last card has left. What counts is that
    // its list is empty.
    for (const auto& [key, list] : gm->battle.passive_st) EXPECT_TRUE(list.empty()) << key;
}

TEST_F(FactoryTest, BestCardRecordsBreakTiesAsTheRunCountsThem) {
    clear_cards();
    // The records are kept in the run and not on the cards, so clearing the cards is not enough;
    // they are reset here to make card 24 the first to count.
    gm->run.best_total_card_index = gm->run.best_atk_card_index = gm->run.best_hp_card_index = NONE_VALUE;
    gm->run.best_total_atk = gm->run.best_total_hp = gm->run.best_atk_atk = gm->run.best_atk_hp = 0;
    gm->run.best_hp_atk = gm->run.best_hp_hp = 0;
    // Card 24 is 2/16, card 25 also 2/16: a tie everywhere goes to the later card for the
    // total only.
    unit(CARD_TYPE::DECK_CHARA, 24);
    unit(CARD_TYPE::DECK_CHARA, 25);
    // Both totals are 18 and the later card takes the record. For attack (2 against 2) and health
    // (16 against 16) an equal value is not enough, so card 24 stays.
    EXPECT_EQ(gm->run.best_total_card_index, 25);
    EXPECT_EQ(gm->run.best_atk_card_index, 24);
    EXPECT_EQ(gm->run.best_hp_card_index, 24);
    // Card 47 is 10/10: a best attack; card 27, 10/10 too, takes nothing but the total.
    unit(CARD_TYPE::DECK_CHARA, 47);
    // An attack of 10 beats 2, so this record moves. Health of 10 stays below 16, so that one does
    // not.
    EXPECT_EQ(gm->run.best_atk_card_index, 47);
    unit(CARD_TYPE::DECK_CHARA, 27);
    EXPECT_EQ(gm->run.best_atk_card_index, 47);
    // Totals of 20 and 20 tie again, and the later card wins once more, while its equal attack
    // leaves card 47 in place above.
    EXPECT_EQ(gm->run.best_total_card_index, 27);
    EXPECT_EQ(gm->run.best_hp_card_index, 24);
    // Enemies and display cards count for nothing.
    unit(CARD_TYPE::ENEMY, 7);
    unit(CARD_TYPE::VIEW_CHARA, 7);
    EXPECT_EQ(gm->run.best_total_card_index, 27);
}

TEST_F(FactoryTest, ResourceTypeChangesOnlyCardsWithAPassiveEffect) {
    clear_cards();
    obj_card* u = unit(CARD_TYPE::CHARA, 2);   // a POWER effect
    // The change has to reach three places that must agree: the effect itself, the note of the
    // change on the card, and the type that card_resource_type_get reports.
    card_resource_type_change(*u, RESOURCE_TYPE::GOLD);
    EXPECT_EQ(u->passive_effect->resource_type, RESOURCE_TYPE::GOLD);
    EXPECT_EQ(u->rt_change_type, RESOURCE_TYPE::GOLD);
    EXPECT_EQ(card_resource_type_get(*u), RESOURCE_TYPE::GOLD);

    obj_card* tool = card_create_obj(0, 0, CARD_TYPE::TOOL, 1);
    // The tool's type is remembered and not assumed, since all that matters is that the call
    // leaves it alone.
    const int before = card_resource_type_get(*tool);
    card_resource_type_change(*tool, RESOURCE_TYPE::GOLD);
    EXPECT_EQ(tool->rt_change_type, NONE_VALUE);
    EXPECT_EQ(card_resource_type_get(*tool), before);
}

TEST_F(FactoryTest, RunResourcesJoinPlayerUnitTotalsButNeverEnemies) {
    clear_cards();
    *gm->run.resource_ref(RESOURCE_TYPE::POWER) = 2;
    *gm->run.resource_ref(RESOURCE_TYPE::HEART) = 3;
    *gm->run.resource_ref(RESOURCE_TYPE::FAITH) = 4;
    obj_card* combat = unit(CARD_TYPE::CHARA, 5);   // COMBAT 5/5
    obj_card* support = unit(CARD_TYPE::DECK_CHARA, 1);   // SUPPORTER 6/3
    obj_card* foe = unit(CARD_TYPE::ENEMY, 5);
    // The three resources were set before the units were made. POWER adds to attack, HEART to
    // health, and FAITH to both, but for the COMBAT unit alone: 11/12 here, against 8/6 for the
    // supporter.
    EXPECT_EQ(combat->total_atk, 5 + 2 + 4);
    EXPECT_EQ(combat->total_hp, 5 + 3 + 4);
    EXPECT_EQ(support->total_atk, 6 + 2);
    EXPECT_EQ(support->total_hp, 3 + 3);
    // An enemy's totals equal its own stats, whatever the run holds.
    EXPECT_EQ(foe->total_atk, foe->atk);
    EXPECT_EQ(foe->total_hp, foe->hp);
}

// Texts made in the game room show the run's counts; a skill view shows its own record.
TEST_F(FactoryTest, TextsReadTheRunAndSkillViewsShowThemselves) {
    clear_cards();
    obj_card* plain = unit(CARD_TYPE::DECK_CHARA, 2);   // damage per POWER
    *gm->run.resource_ref(RESOURCE_TYPE::POWER) = 7;
    // The same card made again after POWER was set to 7. Each passive text carries the count from
    // when its card was made, so the two texts differ.
    obj_card* strong = unit(CARD_TYPE::DECK_CHARA, 2);
    EXPECT_FALSE(plain->passive_text.empty());
    EXPECT_NE(plain->passive_text, strong->passive_text);
    EXPECT_NE(strong->hint_text.find("spr_resource_power24"), std::string::npos);

    // card_create is used here because it returns the general card record; a skill view is an
    // obj_ui_card, which the cast below confirms.
    card_inst_st* view = card_create(400, 400, CARD_TYPE::VIEW_SKILL, 32);
    auto* ui = dynamic_cast<obj_ui_card*>(view);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->shown_card(), view);
    EXPECT_EQ(view->card_index, 32);
    EXPECT_EQ(view->card_sprite, "spr_card_bg07");
    EXPECT_FALSE(registered(*gm, dynamic_cast<obj_card*>(view)));
    // Looking at a skill must not fill the skill slot, so the view stays out of the list.
    EXPECT_TRUE(gm->battle.skill_arr.empty());
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

TEST_F(FactoryTest, HidingEndsMotionAndLeavesDustRecyclingFreezesIntoTheHand) {
    clear_cards();
    obj_card* c = unit(CARD_TYPE::DECK_CHARA, 1);
    c->x = 700;
    c->y = 600;
    // Both effects run far longer than the three frames below, 60 and 30 against 3, so they are
    // still active when the card is hidden.
    inst_shake(c, 20, 60);
    inst_move(c, 700, 600, 900, 600, 30);
    frames(3);
    card_hide(c);
    EXPECT_EQ(plat::count<obj_inst_shaker>(), 0);
    // A mover that lived on would keep pulling the card away from its parking place.
    EXPECT_EQ(plat::count<obj_mover>(), 0);
    EXPECT_EQ(c->x, CARD_PARK_X);
    EXPECT_EQ(c->y, CARD_PARK_Y);
    ASSERT_EQ(plat::count<obj_inst_ps>(), 1);
    const obj_inst_ps* dust = plat::first<obj_inst_ps>();
    EXPECT_TRUE(dust->isFixed);   // stays where the card stood
    // The tolerance covers the shake and the short stretch of the move that ran in three frames.
    EXPECT_NEAR(dust->fixed_x, 700, 25);

    card_recycle(c);
    EXPECT_TRUE(card_list_contains(gm->battle.hand_arr, c));
    EXPECT_TRUE(c->isControllable);
    // Counts the entries instead of just finding one, so the second recycle below can show that no
    // duplicate was added.
    EXPECT_EQ(std::count(c->cc_arr.begin(), c->cc_arr.end(), CC_TYPE::ICE), 1);
    card_recycle(c);   // ICE is not added twice
    EXPECT_EQ(std::count(c->cc_arr.begin(), c->cc_arr.end(), CC_TYPE::ICE), 1);
    // One from card_hide and one from each of the two card_recycle calls.
    EXPECT_EQ(plat::count<obj_inst_ps>(), 3);
}

}  // namespace
}  // namespace battle_test
