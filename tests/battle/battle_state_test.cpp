// The battle state on its own: the turn queue's order, entries that outlive their cards, and
// the resource counters by code.

#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "battle_support.h"

namespace battle_test {
namespace {

// Reduces a queue to its turn types, front first, so one vector comparison checks both the
// contents and the order.
std::vector<int> kinds(const turn_queue& q) {
    std::vector<int> out;
    for (const turn_st& t : q) out.push_back(t.turn_type);
    return out;
}

// Sets the type alone and leaves the other fields at their defaults, so a test fills in just the
// ones it is about.
turn_st entry(int turn_type) {
    turn_st t;
    t.turn_type = turn_type;
    return t;
}

TEST(TurnQueue, FollowUpsRunFirstAndABlockKeepsItsOrder) {
    turn_queue q;
    // An empty queue gives an empty optional.
    EXPECT_FALSE(turn_take_front(q).has_value());

    turn_push_back(q, entry(TURN_TYPE::TURN_START));
    turn_push_front(q, entry(TURN_TYPE::DEAD));
    // The block goes in front as a unit. The queue grows from DEAD, TURN_START to TRIGGER, SUMMON,
    // DEAD, TURN_START; pushing the two singly would put SUMMON before TRIGGER.
    turn_push_front_block(q, {entry(TURN_TYPE::TRIGGER), entry(TURN_TYPE::SUMMON)});
    turn_push_back(q, entry(TURN_TYPE::TRIGGER));
    EXPECT_EQ(kinds(q), (std::vector<int>{TURN_TYPE::TRIGGER, TURN_TYPE::SUMMON, TURN_TYPE::DEAD,
                                          TURN_TYPE::TURN_START, TURN_TYPE::TRIGGER}));

    const auto first = turn_take_front(q);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->turn_type, TURN_TYPE::TRIGGER);
    EXPECT_EQ(q.size(), 4u);
}

TEST(RunState, ResourcesAreCountedByCodeUnderTheirSaveKeys) {
    const struct { int code; const char* key; } cases[] = {
        {RESOURCE_TYPE::GOLD, "resource_gold"},   {RESOURCE_TYPE::BOOK, "resource_book"},
        {RESOURCE_TYPE::FAITH, "resource_faith"}, {RESOURCE_TYPE::SKULL, "resource_skull"},
        {RESOURCE_TYPE::POWER, "resource_power"}, {RESOURCE_TYPE::HEART, "resource_heart"},
        {RESOURCE_TYPE::SCORE, "resource_score"}, {RESOURCE_TYPE::SOUL, "resource_soul"},
        {RESOURCE_TYPE::TARVISH, "resource_tarvish"},
    };
    run_state run;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(resource_key_get(c.code), c.key);
        // Fatal on null, because the next line writes through the pointer.
        ASSERT_NE(run.resource_ref(c.code), nullptr);
        *run.resource_ref(c.code) = c.code * 10;
    }
    // Reads start after all the writes, so two codes sharing one counter would show up: the first
    // would read back the later one's value.
    for (const auto& c : cases) EXPECT_EQ(run.resource_get(c.code), c.code * 10);
    for (int bad : {0, 10, NONE_VALUE}) {
        EXPECT_EQ(run.resource_ref(bad), nullptr);
        EXPECT_EQ(run.resource_get(bad), 0);
        EXPECT_EQ(resource_key_get(bad), "");
    }
    // A buff that was never added reads as 0, and adds accumulate: 0, then 2, then 3.
    EXPECT_EQ(run.buff_get(7), 0);
    run.buff_add(7, 2);
    run.buff_add(7, 1);
    EXPECT_EQ(run.buff_get(7), 3);
}

using TurnEntryTest = room_fixture;

// A queued entry keeps handles: a card destroyed before its entry runs is simply gone.
TEST_F(TurnEntryTest, AnEntryWhoseCardIsGoneFindsNothingAndListsItAsGone) {
    clear_cards();
    obj_card* a = unit(CARD_TYPE::CHARA, 1);
    obj_card* b = unit(CARD_TYPE::ENEMY, 1);
    turn_st t = entry(TURN_TYPE::DEAD_DRAW);
    t.inst = card_ref(a);
    // The doomed card and a surviving one share the list, so the entry at index 1 must still
    // resolve after the first has gone.
    t.inst_arr = {card_ref(a), card_ref(b)};
    t.card_cnt = 2;
    turn_push_back(gm->battle.turn_arr, t);

    a->destroy();
    const turn_st& queued = gm->battle.turn_arr.front();
    EXPECT_EQ(queued.inst.get(), nullptr);
    EXPECT_EQ(queued.inst_arr[1].get(), b);

    // In the JSON a vanished card is written with the id NOONE and a live one with its own id.
    // This entry sets no effect, so that key is left out.
    const nlohmann::json j = turn_to_json(queued);
    EXPECT_EQ(j["turn_type"], TURN_TYPE::DEAD_DRAW);
    EXPECT_EQ(j["inst"]["id"], plat::NOONE);
    EXPECT_EQ(j["inst_arr"][1]["id"], b->id());
    EXPECT_EQ(j["card_cnt"], 2);
    EXPECT_FALSE(j.contains("effect"));
    EXPECT_EQ(turn_type_name_get(TURN_TYPE::DEAD_DRAW), "TURN_TYPE.DEAD_DRAW");
}

}  // namespace
}  // namespace battle_test
