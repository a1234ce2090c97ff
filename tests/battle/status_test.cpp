// Statuses and stat changes: grants, removals and refreshes with their flags and taunt lists,
// every stat change kind with its floating numbers, the stat effect kinds and the skill
// damage kinds with the run's counts.

#include <string>

#include "battle/economy.h"
#include "battle/resource.h"
#include "battle/status.h"
#include "battle/target.h"
#include "battle_support.h"
#include "cardview/cardview.h"
#include "core/float_text.h"

namespace battle_test {
namespace {

using StatusTest = room_fixture;

// Makes a card of index 1007 with no statuses and the given base figures. The fields are written
// directly, so card_stat_update must then bring the totals into line and cc_update the status
// flags; without them both would still reflect the catalogue row.
obj_card* plain(int type, int atk = 3, int hp = 4) {
    obj_card* c = card_create_obj(0, 0, type, 1007);
    c->cc_arr.clear();
    c->atk = atk;
    c->hp = hp;
    card_stat_update(*c);
    cc_update(*c);
    return c;
}

// Keeps list order, which the taunt list tests depend on. It also accepts a braced list of
// references, so expected and actual lists go through the same conversion.
std::vector<int> ids(const card_list& list) {
    std::vector<int> out;
    for (const card_ref& h : list) out.push_back(h.id());
    return out;
}

// Collects the values of the floating numbers of class T that belong to one card and one stat,
// matched by card id. An empty result means none is showing. The order is whatever plat::all
// yields, so callers here compare at most one value.
template <class T>
std::vector<double> numbers_of(const obj_card* card, int stat_type) {
    std::vector<double> out;
    for (T* n : plat::all<T>())
        if (n->inst_card.id() == card->id() && n->stat_type == stat_type) out.push_back(n->value);
    return out;
}

TEST_F(StatusTest, EachFlaggedStatusIsGrantedAndRemovedWithItsFlag) {
    clear_cards();
    frames(1);
    obj_card* c = plain(CARD_TYPE::CHARA);
    // Pairs a status code with a pointer to its flag member, so one loop can check every flag on
    // the same card.
    struct flag_case {
        int cc;
        bool card_inst_st::*flag;
    };
    const flag_case cases[] = {
        {CC_TYPE::PROTECT, &card_inst_st::isCcProtect}, {CC_TYPE::TAUNT, &card_inst_st::isCcTaunt},
        {CC_TYPE::REVIVE, &card_inst_st::isCcRevive},   {CC_TYPE::WIND, &card_inst_st::isCcWind},
        {CC_TYPE::POISON, &card_inst_st::isCcPoison},   {CC_TYPE::SACRIFICE, &card_inst_st::isCcSacrifice},
        {CC_TYPE::ICE, &card_inst_st::isCcIce},         {CC_TYPE::RECYCLE, &card_inst_st::isCcRecycle},
        {CC_TYPE::DECOMPO, &card_inst_st::isCcDecompo},
    };
    for (const flag_case& k : cases) {
        SCOPED_TRACE(std::string(code_name_get(CC_TYPE::names, k.cc)));
        cc_add(nullptr, c, k.cc);
        EXPECT_TRUE(c->*k.flag);
        // Comparing the whole list, not just looking for the code, also proves that the previous
        // case left nothing behind.
        EXPECT_EQ(c->cc_arr, std::vector<int>{k.cc});
        // The grant must refresh the description as well, so the card's text names the new status
        // without a separate call.
        EXPECT_NE(c->desc_text.find(cc_name_get(k.cc)), std::string::npos);
        cc_add(nullptr, c, k.cc);   // a second grant changes nothing
        EXPECT_EQ(c->cc_arr, std::vector<int>{k.cc});
        cc_delete(c, k.cc);
        EXPECT_FALSE(c->*k.flag);
        EXPECT_TRUE(c->cc_arr.empty());
    }
    // A code no table knows is not granted.
    cc_add(nullptr, c, 4);
    cc_add(nullptr, c, 99);
    EXPECT_TRUE(c->cc_arr.empty());
    // A status without a flag, and an unknown code from a save, set none.
    cc_add(nullptr, c, CC_TYPE::SMASH);
    // Pushed straight into the list because cc_add refuses this code, as shown just above.
    // cc_update must then cope with it by setting no flag and leaving it in place.
    c->cc_arr.push_back(99);
    cc_update(*c);
    EXPECT_FALSE(c->isCcProtect || c->isCcTaunt || c->isCcRevive || c->isCcWind || c->isCcPoison ||
                 c->isCcSacrifice || c->isCcIce || c->isCcRecycle || c->isCcDecompo);
    // Removing a status the card lacks is harmless.
    cc_delete(c, CC_TYPE::WIND);
    // The list is unchanged: removing WIND neither drops nor reorders the two codes that are
    // there.
    EXPECT_EQ(c->cc_arr, (std::vector<int>{CC_TYPE::SMASH, 99}));
}

TEST_F(StatusTest, TauntListsFollowGrantsRemovalsAndTheLine) {
    clear_cards();
    frames(1);
    obj_card* a = plain(CARD_TYPE::CHARA);
    obj_card* b = plain(CARD_TYPE::CHARA);
    obj_card* c = plain(CARD_TYPE::CHARA);
    obj_card* e = plain(CARD_TYPE::ENEMY);
    gm->battle.isBattle = true;
    cc_add(nullptr, a, CC_TYPE::TAUNT);
    cc_add(nullptr, c, CC_TYPE::TAUNT);
    // The expected ids are listed in line order, a before c, which is the order in which plain()
    // created the cards.
    EXPECT_EQ(ids(gm->battle.chara_taunt_arr), ids({card_ref(a), card_ref(c)}));
    EXPECT_TRUE(gm->battle.enemy_taunt_arr.empty());
    // Granted in line order, whatever the order of the grants.
    cc_add(nullptr, b, CC_TYPE::TAUNT);
    EXPECT_EQ(ids(gm->battle.chara_taunt_arr), ids({card_ref(a), card_ref(b), card_ref(c)}));
    cc_delete(b, CC_TYPE::TAUNT);
    EXPECT_EQ(ids(gm->battle.chara_taunt_arr), ids({card_ref(a), card_ref(c)}));
    // Another status on a taunting card keeps it listed once.
    cc_add(nullptr, a, CC_TYPE::PROTECT);
    EXPECT_EQ(ids(gm->battle.chara_taunt_arr), ids({card_ref(a), card_ref(c)}));
    // The enemy side keeps its own list.
    cc_add(nullptr, e, CC_TYPE::TAUNT);
    EXPECT_EQ(ids(gm->battle.enemy_taunt_arr), ids({card_ref(e)}));
    // A hand card that is given TAUNT is no line unit and never joins a taunt list.
    obj_card* hand = card_create_obj(0, 0, CARD_TYPE::DECK_CHARA, 1007);
    // The card is placed in the hand list explicitly, so the grant reaches a card that has a place
    // in the battle but not on a line.
    gm->battle.hand_arr = {card_ref(hand)};
    cc_add(nullptr, hand, CC_TYPE::TAUNT);
    EXPECT_EQ(ids(gm->battle.chara_taunt_arr), ids({card_ref(a), card_ref(c)}));
    // A card that leaves its line leaves the taunt list.
    card_list_delete(a, false);
    EXPECT_EQ(ids(gm->battle.chara_taunt_arr), ids({card_ref(c)}));
}

TEST_F(StatusTest, AGrantRaisesItsReactionsOnlyWhenNew) {
    clear_cards();
    frames(1);
    obj_card* watcher = plain(CARD_TYPE::CHARA);
    obj_card* c = plain(CARD_TYPE::CHARA);
    // A reaction to a status grant that asks for PROTECT alone; the WIND grant at the end relies
    // on this filter.
    effect_st e;
    e.card_trigger_type = CARD_TRIGGER_TYPE::CC_GRANT;
    e.card_func_type = CARD_FUNC_TYPE::STAT_UP;
    e.trigger_cc_type = CC_TYPE::PROTECT;
    // The old effect is unregistered before it is overwritten, and the new one registered after.
    // Assigning the field alone would leave the registration out of step with the effect the card
    // now holds.
    card_passive_effect_delete(watcher);
    watcher->passive_effect = e;
    card_passive_effect_register(watcher);

    cc_add(nullptr, c, CC_TYPE::PROTECT);
    // Measured after the first grant, so the later checks compare against a queue that already
    // holds the reaction. Only a minimum of one entry is required.
    const size_t queued = gm->battle.turn_arr.size();
    EXPECT_GE(queued, 1u);
    EXPECT_EQ(gm->battle.delay, 5);
    // Cleared so that a second grant which wrongly raised reactions would show by setting the
    // delay again.
    gm->battle.delay = 0;
    cc_add(nullptr, c, CC_TYPE::PROTECT);
    EXPECT_EQ(gm->battle.turn_arr.size(), queued);
    EXPECT_EQ(gm->battle.delay, 0);
    // Another code raises nothing for this holder.
    cc_add(nullptr, c, CC_TYPE::WIND);
    EXPECT_EQ(gm->battle.turn_arr.size(), queued);
}

// A battle of its own (a headless one) keeps its own taunt list and raises nothing in the room.
TEST_F(StatusTest, AStateOfItsOwnKeepsItsOwnTauntList) {
    clear_cards();
    frames(1);
    battle_state bs;
    // Both cards are made in the local state, with a ahead of b on its line. The cc_add and
    // cc_delete overloads that take a state must then work on that state and not on the room's
    // battle.
    obj_card* a = card_make(bs, nullptr, 0, 0, CARD_TYPE::CHARA, 1007);
    obj_card* b = card_make(bs, nullptr, 0, 0, CARD_TYPE::CHARA, 1007);
    // The length of the room's queue before the grants; it must be the same afterwards, since
    // these grants belong to another battle.
    const size_t queued = gm->battle.turn_arr.size();
    cc_add(bs, nullptr, b, CC_TYPE::TAUNT);
    cc_add(bs, nullptr, a, CC_TYPE::TAUNT);
    // b was granted TAUNT first, yet a comes first: the list follows the line here too.
    EXPECT_EQ(ids(bs.chara_taunt_arr), ids({card_ref(a), card_ref(b)}));
    EXPECT_TRUE(gm->battle.chara_taunt_arr.empty());
    EXPECT_EQ(gm->battle.turn_arr.size(), queued);
    cc_delete(bs, a, CC_TYPE::TAUNT);
    EXPECT_EQ(ids(bs.chara_taunt_arr), ids({card_ref(b)}));
    EXPECT_FALSE(a->isCcTaunt);
}

TEST_F(StatusTest, StatChangesOfEveryKind) {
    clear_cards();
    frames(1);
    using namespace STAT_TYPE;
    struct up_case {
        const char* what;
        int stat;
        int atk_bonus, hp_bonus;
    };
    const up_case ups[] = {
        {"attack", ATK, 5, 0}, {"HP", HP, 0, 5}, {"both", ATK_HP, 5, 5},
    };
    for (const up_case& k : ups) {
        SCOPED_TRACE(k.what);
        obj_card* c = plain(CARD_TYPE::CHARA, 3, 4);
        EXPECT_TRUE(stat_up(c, k.stat, 5));
        // A gain is stored in the bonus and leaves the base alone. For the HP row, base 4 with
        // bonus 5 gives a total of 9 while hp stays 4.
        EXPECT_EQ(c->atk_bonus, k.atk_bonus);
        EXPECT_EQ(c->hp_bonus, k.hp_bonus);
        EXPECT_EQ(c->total_atk, 3 + k.atk_bonus);
        EXPECT_EQ(c->total_hp, 4 + k.hp_bonus);
        EXPECT_EQ(c->atk, 3);
        EXPECT_EQ(c->hp, 4);
    }
    {
        SCOPED_TRACE("pair");
        obj_card* c = plain(CARD_TYPE::CHARA, 3, 4);
        // One call with two separate amounts: attack 3 + 2 = 5 and HP 4 + 7 = 11. Each stat gets
        // its own floating number.
        EXPECT_TRUE(stat_up_pair(c, 2, 7));
        EXPECT_EQ(c->total_atk, 5);
        EXPECT_EQ(c->total_hp, 11);
        EXPECT_EQ(numbers_of<obj_stat_up>(c, ATK), std::vector<double>{2});
        EXPECT_EQ(numbers_of<obj_stat_up>(c, HP), std::vector<double>{7});
    }

    struct down_case {
        const char* what;
        int stat, value;
        int atk, hp;        // base stats after the loss
        int total_atk, total_hp;
    };
    // Unlike a gain, a loss is taken from the base. The total stops at 1: attack 3 less 5 would be
    // -2 but ends at 1, and with no bonus the base ends at 1 as well.
    const down_case downs[] = {
        {"attack", ATK, 2, 1, 4, 1, 4},
        {"attack past the floor", ATK, 5, 1, 4, 1, 4},
        {"HP past the floor", HP, 9, 3, 1, 3, 1},
        {"both", ATK_HP, 3, 1, 1, 1, 1},
    };
    for (const down_case& k : downs) {
        SCOPED_TRACE(k.what);
        obj_card* c = plain(CARD_TYPE::CHARA, 3, 4);
        stat_down_temp(c, k.stat, k.value);
        EXPECT_EQ(c->atk, k.atk);
        EXPECT_EQ(c->hp, k.hp);
        EXPECT_EQ(c->total_atk, k.total_atk);
        EXPECT_EQ(c->total_hp, k.total_hp);
        EXPECT_EQ(c->atk_bonus, 0);
        EXPECT_EQ(c->hp_bonus, 0);
        // The number shows the loss asked for, not what the floor let through.
        if (k.stat != HP) {
            EXPECT_EQ(numbers_of<obj_stat_down>(c, ATK), std::vector<double>{double(k.value)});
        }
    }

    {
        SCOPED_TRACE("bonuses on top of the base survive a loss");
        obj_card* c = plain(CARD_TYPE::CHARA, 3, 4);
        stat_up(c, ATK, 2);
        stat_down_temp(c, ATK, 10);
        EXPECT_EQ(c->total_atk, 1);
        EXPECT_EQ(c->atk_bonus, 2);
        // The floor holds for the total, not the base. The total of 3 + 2 = 5 can only fall to 1,
        // and since the bonus of 2 is kept, the base must become 1 - 2 = -1.
        EXPECT_EQ(c->atk, -1);
    }
    {
        SCOPED_TRACE("quick changes show one growing number");
        obj_card* c = plain(CARD_TYPE::CHARA, 9, 9);
        stat_down_temp(c, ATK, 2);
        stat_down_temp(c, ATK, 3);
        // No frame passes between the two calls, so the first number is still showing and takes in
        // the second amount: 2 + 3 = 5, not two numbers.
        EXPECT_EQ(numbers_of<obj_stat_down>(c, ATK), std::vector<double>{5});
        stat_up(c, HP, 2);
        stat_up(c, HP, 3);
        EXPECT_EQ(numbers_of<obj_stat_up>(c, HP), std::vector<double>{5});
    }
    {
        SCOPED_TRACE("a card that is not alive takes no gain");
        obj_card* c = plain(CARD_TYPE::CHARA, 3, 4);
        c->isLive = false;
        // The false return is how a caller learns that nothing was applied; the total stays at 3
        // and no number appears.
        EXPECT_FALSE(stat_up(c, ATK, 5));
        EXPECT_FALSE(stat_up_pair(c, 1, 1));
        EXPECT_EQ(c->total_atk, 3);
        EXPECT_TRUE(numbers_of<obj_stat_up>(c, ATK).empty());
    }
    {
        SCOPED_TRACE("a copy lands at once; its numbers show it later");
        obj_card* model = plain(CARD_TYPE::CHARA, 6, 2);
        stat_up(model, HP, 3);
        obj_card* c = plain(CARD_TYPE::CHARA, 1, 1);
        // The model's totals are copied, bonus included: attack 6 and HP 2 + 3 = 5. The last
        // argument multiplies them.
        stat_copy(c, model, 1);
        EXPECT_EQ(c->total_atk, 6);
        EXPECT_EQ(c->total_hp, 5);
        // The figures have already changed, but their numbers need some frames to appear, so the
        // test checks before and after running six.
        EXPECT_TRUE(numbers_of<obj_stat_up>(c, ATK).empty());
        frames(6);
        EXPECT_EQ(numbers_of<obj_stat_up>(c, ATK), std::vector<double>{6});
        EXPECT_EQ(numbers_of<obj_stat_up>(c, HP), std::vector<double>{5});
        // The card is source and target at once, so the result must be built from its figures as
        // they were before the change: 6 x 2 = 12 and 5 x 2 = 10.
        stat_copy(c, c, 2);   // copying itself twice over doubles its own figures
        EXPECT_EQ(c->total_atk, 12);
        EXPECT_EQ(c->total_hp, 10);
    }
}

TEST_F(StatusTest, StatEffectKindsChangeByTheirAmounts) {
    clear_cards();
    frames(1);
    using namespace CARD_FUNC_TYPE;
    *gm->run.resource_ref(RESOURCE_TYPE::BOOK) = 3;
    gm->run.buff_st[7] = 4;
    obj_card* holder = plain(CARD_TYPE::CHARA, 1, 1);
    holder->class_type = CLASS_TYPE::DEATH;
    // A second DEATH card beside the holder, so the per-class kinds multiply by two and can be
    // told apart from a plain gain.
    obj_card* other = plain(CARD_TYPE::CHARA, 1, 1);
    other->class_type = CLASS_TYPE::DEATH;

    struct kind_case {
        int kind;
        int stat_type;
        int want_atk_change;   // on a target with attack 10 and no bonus
        int want_hp_change;
        double growth_after;   // counter of buff kind 7 afterwards
    };
    // STAT_UP_GROWING adds the BOOK count as well as the counter: 2 + 3 + 4 = 9. The last column
    // shows that it alone moves the counter.
    const kind_case cases[] = {
        {STAT_UP, STAT_TYPE::ATK, 2, 0, 4},
        {STAT_DOWN, STAT_TYPE::ATK, -2, 0, 4},
        {STAT_UP_PER_CLASS, STAT_TYPE::ATK_HP, 4, 4, 4},           // 2 x two DEATH cards
        {STAT_UP_PER_CLASS, STAT_TYPE::ATK_HP_PAIR, 10, 14, 4},    // (5, 7) x two
        {STAT_UP_PLUS_RESOURCE, STAT_TYPE::HP, 0, 5, 4},            // 2 + BOOK 3
        {SACRIFICE_STAT_UP_PLUS_RESOURCE, STAT_TYPE::HP, 0, 5, 4},
        {STAT_DOWN_PLUS_RESOURCE, STAT_TYPE::ATK, -5, 0, 4},
        {STAT_UP_PER_RESOURCE, STAT_TYPE::ATK, 7, 0, 4},            // 2 x 3 + 1
        {SACRIFICE_STAT_UP_PER_RESOURCE, STAT_TYPE::ATK, 7, 0, 4},
        {STAT_UP_GROWING, STAT_TYPE::ATK, 9, 0, 5},                 // 2 + 3 + 4, then +1
        {DAMAGE, STAT_TYPE::ATK, 0, 0, 4},                          // not a stat kind
    };
    for (const kind_case& k : cases) {
        SCOPED_TRACE(std::string(code_name_get(CARD_FUNC_TYPE::names, k.kind)) + " " +
                     std::string(code_name_get(STAT_TYPE::names, k.stat_type)));
        // Put back for every row, because the growing kind leaves it at 5.
        gm->run.buff_st[7] = 4;
        // Every field is filled whatever the kind, so a kind that read a field not meant for it
        // would give a wrong figure.
        effect_st e;
        e.card_func_type = k.kind;
        e.stat_type = k.stat_type;
        e.value = 2;
        e.base_value = 1;
        e.resource_type = RESOURCE_TYPE::BOOK;
        e.stat_class_type = CLASS_TYPE::DEATH;
        e.atk = 5;
        e.hp = 7;
        e.buff_type = 7;
        e.grow_value = 1;
        // Base figures of 10 keep the largest loss, 5, clear of the floor at 1, so the whole
        // change can be measured.
        obj_card* target = plain(CARD_TYPE::ENEMY, 10, 10);
        stat_effect_apply(holder, e, {card_ref(target)});
        EXPECT_EQ(target->total_atk - 10, k.want_atk_change);
        EXPECT_EQ(target->total_hp - 10, k.want_hp_change);
        EXPECT_DOUBLE_EQ(buff_get(7), k.growth_after);
        // Removed at the end of each pass, so that targets do not pile up on the enemy line across
        // the eleven rows.
        card_destroy(target);
    }

    // The growth counter grows once per use, not once per target.
    effect_st grow;
    grow.card_func_type = STAT_UP_GROWING;
    grow.stat_type = STAT_TYPE::ATK;
    grow.buff_type = 7;
    grow.grow_value = 2;
    gm->run.buff_st[7] = 0;
    stat_effect_apply(holder, grow, {card_ref(holder), card_ref(other)});
    // Two targets and a growth of 2 leave the counter at 2; growing once per target would have
    // made it 4.
    EXPECT_DOUBLE_EQ(buff_get(7), 2);
}

TEST_F(StatusTest, SkillDamageKindsWithTheRunsCounts) {
    clear_cards();
    frames(1);
    using namespace CARD_FUNC_TYPE;
    *gm->run.resource_ref(RESOURCE_TYPE::SKULL) = 3;
    *gm->run.resource_ref(RESOURCE_TYPE::TARVISH) = 2;
    gm->run.buff_st[4] = 5;
    obj_card* holder = plain(CARD_TYPE::CHARA, 30, 1);
    obj_card* mate = plain(CARD_TYPE::CHARA, 1, 1);
    // The bonus sits on another card than the holder, which shows that it is gathered from the
    // line and not read from the card that deals the damage.
    mate->tarvish = 1;   // the line's own bonus
    obj_card* enemy = plain(CARD_TYPE::ENEMY, 30, 1);

    struct damage_case {
        int kind;
        int player, enemy_side;   // damage for the player holder and for the enemy holder
    };
    // Player: + TARVISH 2 + line 1; enemy: + nothing (its line has no bonus).
    const damage_case cases[] = {
        {DAMAGE, 4 + 3, 4},
        {DAMAGE_TIMES, 4 + 3, 4},
        {DAMAGE_ATK_PERCENT, 12 + 3, 12},              // floor(30 x 40 / 100)
        {DAMAGE_PER_RESOURCE, 4 * 3 + 6 + 3, 4 * 3 + 6},
        {DAMAGE_PLUS_RESOURCE, 4 + 3 + 3, 4 + 3},
        {DAMAGE_GROWING, 4 + 3 + 5 + 3, 4 + 3 + 5},
        {STAT_UP, 0, 0},
    };
    for (const damage_case& k : cases) {
        SCOPED_TRACE(std::string(code_name_get(CARD_FUNC_TYPE::names, k.kind)));
        effect_st e;
        e.card_func_type = k.kind;
        // For the percentage kind the value is a percentage of the holder's attack, 30 here, so it
        // needs a larger figure than the flat amounts.
        e.value = k.kind == DAMAGE_ATK_PERCENT ? 40 : 4;
        // Only DAMAGE_PER_RESOURCE adds this: 4 x 3 + 6 = 18, then 3 more for the player, 21. In
        // the other rows it must have no effect.
        e.base_value = 6;
        e.resource_type = RESOURCE_TYPE::SKULL;
        e.buff_type = 4;
        e.grow_value = 2;
        // Only asks for the amount, so the growth counter still reads 5 when the enemy holder is
        // checked next. STAT_UP is no damage kind and gives 0, without even the player's bonus of
        // 3.
        EXPECT_EQ(skill_damage_now(gm->battle, gm->run, holder, e), k.player);
        EXPECT_EQ(skill_damage_now(gm->battle, gm->run, enemy, e), k.enemy_side);
    }

    // SKILL_DAMAGE_DOUBLE doubles the whole damage, the bonus included.
    effect_st d;
    d.card_func_type = DAMAGE;
    d.value = 4;
    holder->cc_arr.push_back(CC_TYPE::SKILL_DAMAGE_DOUBLE);
    // The order of the steps matters: (4 + 3) x 2 = 14, while doubling before the bonus would give
    // 4 x 2 + 3 = 11.
    EXPECT_EQ(skill_damage_now(gm->battle, gm->run, holder, d), 14);

    // Dealing a growing volley grows its counter; asking for the amount does not.
    effect_st g;
    g.card_func_type = DAMAGE_GROWING;
    g.value = 1;
    g.buff_type = 4;
    g.grow_value = 2;
    g.resource_type = RESOURCE_TYPE::SKULL;
    // The result is dropped on purpose, since only the counter is of interest here.
    skill_damage_now(gm->battle, gm->run, enemy, g);
    EXPECT_DOUBLE_EQ(buff_get(4), 5);
    // The counter is read before it grows: 1 + SKULL 3 + counter 5 = 9, and only then does the
    // counter go from 5 to 7.
    EXPECT_EQ(skill_damage_take(gm->battle, gm->run, enemy, g), 1 + 3 + 5);
    EXPECT_DOUBLE_EQ(buff_get(4), 7);
}

}  // namespace
}  // namespace battle_test
