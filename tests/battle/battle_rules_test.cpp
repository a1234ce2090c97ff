// The rules without the screen: a battle state set up from a few cards with no room, widget
// or window, and rule draws that no screen effect can change.

#include <vector>

#include "battle/battle_state.h"
#include "battle_support.h"
#include "core/effects.h"
#include "core/helpers.h"
#include "core/looks_random.h"
#include "core/orlip_say.h"
#include "core/sound_manager.h"

namespace battle_test {
namespace {

// No engine started: the cards exist only as instances in the store, and the state holds
// everything the rules read.
TEST(BattleStateAlone, ASmallSetupNeedsNoScreen) {
    catalogues_register();
    battle_state bs;
    run_state run;
    *run.resource_ref(RESOURCE_TYPE::POWER) = 2;

    obj_card* a = card_make(bs, &run, 0, 0, CARD_TYPE::CHARA, 1);
    obj_card* b = card_make(bs, &run, 0, 0, CARD_TYPE::CHARA, 2, {0, false});
    obj_card* e = card_make(bs, &run, 0, 0, CARD_TYPE::ENEMY, 1, {NONE_VALUE, true});
    obj_card* d = card_make(bs, &run, 0, 0, CARD_TYPE::DECK_CHARA, 3);
    obj_card* s = card_make(bs, &run, 0, 0, CARD_TYPE::SKILL, 1);

    // Lines in slot order, renumbered; the deck and skill slot; nothing on screen.
    ASSERT_EQ(bs.chara_arr.size(), 2u);
    EXPECT_EQ(bs.chara_arr[0].get(), b);
    EXPECT_EQ(bs.chara_arr[1].get(), a);
    EXPECT_EQ(a->arr_index, 1);
    EXPECT_EQ(bs.enemy_arr.front().get(), e);
    EXPECT_TRUE(e->isEnemy);
    EXPECT_EQ(bs.deck_arr.front().get(), d);
    EXPECT_EQ(bs.skill_arr.front().get(), s);
    EXPECT_FALSE(s->isControllable);
    EXPECT_EQ(a->passive_text, "");   // texts are the screen's business
    EXPECT_EQ(a->hint_text, "");

    // Stats take the run's resources for player units only; gold enemies double once.
    const meta_card m1 = meta_card_get(CARD_TYPE::CHARA, 1);
    EXPECT_EQ(a->total_atk, m1.atk + 2);
    const meta_card e1 = meta_card_get(CARD_TYPE::ENEMY, 1, true, true);
    EXPECT_EQ(e->total_atk, e1.atk * 2);

    // Line units and the skill are registered under their triggers in this state.
    for (obj_card* c : {a, b, e, s}) {
        if (!c->passive_effect) continue;
        SCOPED_TRACE(c->card_index);
        EXPECT_TRUE(card_list_contains(bs.passive_st[c->passive_effect->card_trigger_type], c));
    }
    EXPECT_FALSE(d->passive_effect && card_list_contains(bs.passive_st[d->passive_effect->card_trigger_type], d));

    // A queued entry for a card that goes away finds nothing.
    turn_st t;
    t.turn_type = TURN_TYPE::DEAD;
    t.inst = card_ref(a);
    turn_push_front(bs.turn_arr, t);
    for (obj_card* c : {a, b, e, d, s}) c->destroy();
    EXPECT_EQ(bs.turn_arr.front().inst.get(), nullptr);
}

using RulesDrawTest = room_fixture;

// Shakes, sound pitches and the mascot draw from the looks generator: a battle replayed from
// the same seed draws the same shuffles, chances and picks however long the screen shook.
TEST_F(RulesDrawTest, TheSameSeedGivesTheSameDrawsWhateverTheScreenDid) {
    auto play = [&](bool with_looks) {
        std::vector<int> out;
        gm->battle.rng_reseed(rng_stage_seed_get(gm->run));
        card_list pile = gm->battle.deck_arr;
        gm->battle.rng.shuffle(pile);
        for (const card_ref& h : pile) out.push_back(h.id());
        if (with_looks) {
            gm->shake_power = 30;
            if (!gm->battle.deck_arr.empty()) inst_shake(gm->battle.deck_arr.front().get(), 12, 30);
            for (int i = 0; i < 5; ++i) sfx_play_pitch_rand("snd_coin");
            orlip_say(1, 1);
        }
        frames(40);
        for (int i = 0; i < 30; ++i) out.push_back(random_check(gm->battle.rng, 50));
        out.push_back(array_random(gm->battle.rng, nlohmann::json{1, 2, 3, 4, 5, 6}).get<int>());
        out.push_back(int(gm->battle.rng.irandom_range(0, 1000000)));
        return out;
    };
    const plat::rng looks_before = looks_rng();
    const std::vector<int> quiet = play(false);
    const std::vector<int> busy = play(true);
    EXPECT_EQ(quiet, busy);
    plat::rng before = looks_before;
    EXPECT_NE(before.next_u32(), looks_rng().next_u32());   // the screen did draw
}

}  // namespace
}  // namespace battle_test
