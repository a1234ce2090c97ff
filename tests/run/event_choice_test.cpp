// The reward screen: taking tiles, the boss screen, rerolls, deck deletion, packs, the skill
// upgrade, the mobile confirm, and screenshots of each screen to look at.

#include <cmath>

#include "room_support.h"
#include "battle/economy.h"
#include "catalogues/card.h"
#include "catalogues/codes.h"
#include "cardview/cardview.h"
#include "core/effects.h"
#include "core/orlip_say.h"
#include "core/text.h"
#include "core/widgets.h"
#include "platform/particles.h"
#include "run/event_choice.h"

namespace run_test {
namespace {

// The run flow with the stage start counted instead of played.
struct counting_flow : run_flow {
    // The stage number passed in is dropped, so a test that cares which stage was reached reads
    // gm->run.now_stage, and the counter tells only how often a start was asked for.
    void phase_init(int) override { ++stage_starts; }
    int stage_starts = 0;
};

struct RewardTest : run_fixture {
    void SetUp() override {
        run_fixture::SetUp();
        // The game is handed a pointer to a member of this fixture, so the flow has to live as
        // long as frames are run against it.
        game_room_flow_set(&flow);
        frames(70);
        // A stage start made by the room during its first 70 frames must not count; from here on
        // the counter holds only the starts that the test itself causes.
        flow.stage_starts = 0;
        gm = game_manager();
        gm->run.hp = 100;
        gm->run.max_hp = 100;
    }
    // Stage and reroll count have to be set before the screen is created, because the offer is
    // built from them. The 80 frames let the tiles arrive at their resting place before a test
    // reads or clicks them.
    void open(int stage, int reroll = 0) {
        gm->run.now_stage = stage;
        gm->run.reroll_cnt = reroll;
        event_choice_create();
        frames(80);
    }
    std::vector<obj_event_choice*> tiles() const { return plat::all<obj_event_choice>(); }
    obj_event_choice* tile_of(int kind) const {
        for (auto* t : tiles())
            if (t->event.ec_type == kind) return t;
        return nullptr;
    }
    // The first tile turned into the kind asked for, priced `cost`.
    obj_event_choice* tile_as(const event_st& e, int cost) {
        // This changes the front tile in place and needs at least one tile on screen. Only the
        // event and the cost are replaced: the cost text and the discount fields keep what the
        // screen gave them, so tests that use this helper check payments and not labels.
        obj_event_choice* t = tiles().front();
        // The children belong to the old offer. They are destroyed first and the list is then
        // emptied, so that the tile keeps no handles to dead instances.
        for (const plat::handle_base& h : t->child_arr) h.destroy();
        t->child_arr.clear();
        t->event = e;
        t->cost = cost;
        return t;
    }
    // The number of the mascot line on screen, NONE_VALUE when none.
    int mascot_line() const {
        const obj_orlip_say* say = plat::first<obj_orlip_say>();
        if (!say) return NONE_VALUE;
        // The number is found by comparing the spoken text with the texts orlip_say1 to
        // orlip_say20. A line outside that range gives NONE_VALUE, just as no mascot does.
        for (int n = 1; n <= 20; ++n)
            if (say->text == text_get(TEXT_SECTION::UI, "orlip_say" + std::to_string(n))) return n;
        return NONE_VALUE;
    }
    obj_ui_but* button_on(int layer, const std::string& prefix) const {
        // The label only has to begin with the prefix, so a button that shows more after its word
        // is still found. The layer check keeps apart buttons with the same label on different
        // screens; the first match wins.
        for (obj_ui_but* b : plat::all<obj_ui_but>())
            if (b->focus_type == layer && b->text.rfind(prefix, 0) == 0) return b;
        return nullptr;
    }
    void press(const plat::instance* w) {
        // A failed assertion here leaves press() only, and the test that called it goes on without
        // the click. The check also keeps a button that was not found from being dereferenced.
        ASSERT_NE(w, nullptr);
        plat::harness::click(w->x, w->y);
        frames(1);
    }
    counting_flow flow;
    // This is a reference into flow, so flow has to be declared above it: members are initialised
    // in the order of their declaration.
    int& stage_starts = flow.stage_starts;
};

TEST_F(RewardTest, ANormalScreenShowsPricedTilesAndStaysOpenAfterAPurchase) {
    // The count is set before the screen opens because it decides the number of tiles; at 2 this
    // stage shows five.
    gm->run.shop_reward_up_cnt = 2;
    gm->run.isOptionCardpack = false;   // every tile is bought at once
    open(12);
    ASSERT_EQ(tiles().size(), 5u);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::EVENT_CHOICE);
    bool any_dc = false;
    for (auto* t : tiles()) {
        EXPECT_GT(t->cost, 0);
        EXPECT_EQ(t->text_cost, "지능 소모 " + std::to_string(t->cost));
        if (t->isDc) {
            EXPECT_EQ(t->text_dc, "(할인 " + std::to_string(t->dc_per) + "%)");
        }
        any_dc = any_dc || t->isDc;
        EXPECT_DOUBLE_EQ(t->y, 500);
    }
    // The label check in the loop runs only for discounted tiles, so without this line it could
    // pass without having looked at a single one.
    EXPECT_TRUE(any_dc);
    plat::harness::mouse_move(tiles().back()->x, tiles().back()->y);
    frames(2);
    EXPECT_FALSE(plat::harness::save_screen("reward_screen_discounts").empty());

    // A tap on a tile through the input layer takes it at once on the desktop build.
    obj_event_choice* t = tiles().front();
    // Balance and price are copied before the click, since the purchase removes the tile and t
    // must not be read afterwards.
    const double hp = gm->run.hp;
    const int cost = t->cost;
    press(t);
    frames(2);
    EXPECT_EQ(tiles().size(), 4u);
    EXPECT_DOUBLE_EQ(gm->run.hp, hp - cost);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::EVENT_CHOICE);
    EXPECT_EQ(stage_starts, 0);

    // The next-stage button closes the screen and starts the next stage.
    press(button_on(FOCUS_TYPE::EVENT_CHOICE, text_get(TEXT_SECTION::UI, "next_stage", "다음 스테이지")));
    // Focus returns to the base layer within the frame of the click, while the tiles and the stage
    // number are checked only after the closing frames have run.
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);
    frames(100);
    EXPECT_TRUE(tiles().empty());
    EXPECT_EQ(gm->run.now_stage, 13);
    EXPECT_EQ(stage_starts, 1);
}

// The price must be strictly below the IQ. At 60 against 60 the purchase is refused and changes
// neither IQ nor deck; at 61 it goes through and leaves 61 - 60 = 1. The refused tile stays alive,
// so the same pointer serves for the second try.
TEST_F(RewardTest, ATileCostingAllTheIqIsRefusedAndOneLessIsBought) {
    open(3);
    event_st unit;
    unit.ec_type = EC_TYPE::CHARA_CARD_TIER3;
    unit.card_index = tier_arr_get(3).front();
    obj_event_choice* t = tile_as(unit, 60);
    gm->run.hp = 60;
    const size_t deck = gm->battle.deck_arr.size();
    event_choice_execute(*t);
    EXPECT_EQ(mascot_line(), 2);
    EXPECT_DOUBLE_EQ(gm->run.hp, 60);
    EXPECT_EQ(gm->battle.deck_arr.size(), deck);
    gm->run.hp = 61;
    event_choice_execute(*t);
    EXPECT_DOUBLE_EQ(gm->run.hp, 1);
    ASSERT_EQ(gm->battle.deck_arr.size(), deck + 1);
    EXPECT_EQ(gm->battle.deck_arr.back().get()->card_index, unit.card_index);
    // The reward kind CHARA_CARD_TIER3 only says how the card was offered; in the deck it is an
    // ordinary DECK_CHARA card, and the gain is recorded under that type.
    EXPECT_EQ(gm->battle.deck_arr.back().get()->card_type, CARD_TYPE::DECK_CHARA);
    EXPECT_EQ(gm->run.total_gain_card_cnt, 1);
    EXPECT_EQ(record_card_gain_get(CARD_TYPE::DECK_CHARA, unit.card_index), 1);
    EXPECT_EQ(mascot_line(), 6);   // IQ below a tenth of the maximum
}

// Each row turns a tile into one reward kind, takes it for nothing and looks at what changed in
// the run or the deck. The checks capture by reference, so they see the state as it is after the
// purchase.
TEST_F(RewardTest, EachRewardKindDoesWhatItSays) {
    open(3);
    struct row {
        int kind;
        std::function<void()> check;
    };
    // The cards are taken from the catalogue's tier lists, so the test does not depend on
    // particular card numbers.
    const int tool = tool_tier_arr_get(2).front();
    const int unit = tier_arr_get(1).front();
    const std::vector<row> rows = {
        {EC_TYPE::CHARA_CARD, [&] {
             EXPECT_EQ(gm->battle.deck_arr.back().get()->card_index, unit);
             EXPECT_EQ(gm->run.delete_cost_dc_stack, 1);   // a bought card lowers the deletion price
         }},
        {EC_TYPE::TOOL_CARD, [&] {
             EXPECT_EQ(gm->battle.deck_arr.back().get()->card_type, CARD_TYPE::TOOL);
             EXPECT_EQ(record_card_gain_get(CARD_TYPE::TOOL, tool), 1);
             EXPECT_EQ(gm->run.delete_cost_dc_stack, 1);
         }},
        {EC_TYPE::RESOURCE_SMALL, [&] {
             // The small resource reward gives two of the event's first resource and one of its
             // second, which is why the event below names two different ones.
             EXPECT_EQ(gm->run.resource_get(RESOURCE_TYPE::BOOK), 2);
             EXPECT_EQ(gm->run.resource_get(RESOURCE_TYPE::SOUL), 1);
         }},
        {EC_TYPE::DIA_UP, [&] {
             EXPECT_EQ(gm->run.max_mana, 4);
             EXPECT_EQ(gm->run.shop_mana_cnt, 1);
         }},
        {EC_TYPE::REWARD_UP, [&] { EXPECT_EQ(gm->run.shop_reward_up_cnt, 1); }},
        {EC_TYPE::CARD_DRAW_UP, [&] { EXPECT_EQ(gm->run.shop_card_draw_up_cnt, 1); }},
        {EC_TYPE::STUDY, [&] {
             // Study adds 200 to both the maximum and the current IQ. It does not keep the ratio:
             // half of 300 would be 150, not 250.
             EXPECT_DOUBLE_EQ(gm->run.max_hp, 300);
             EXPECT_DOUBLE_EQ(gm->run.hp, 250);   // 50 of 100 becomes 250 of 300
         }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        // Every row starts from a fresh run; otherwise counters would add up, and the tool row
        // would find a deletion discount of 2 instead of 1. The deck is not part of run_state and
        // keeps growing, so the card rows look only at its last card.
        gm->run = run_state{};
        gm->run.hp = 50;
        gm->run.max_hp = 100;
        gm->run.now_stage = 3;
        event_st e;
        e.ec_type = r.kind;
        e.card_index = r.kind == EC_TYPE::TOOL_CARD ? tool : unit;
        e.resource_type = RESOURCE_TYPE::BOOK;
        e.resource_type2 = RESOURCE_TYPE::SOUL;
        // Each purchase uses up a tile, so the screen is opened again when none is left. Opening
        // sets the stage and reroll count but leaves the 50 of 100 IQ set above.
        if (tiles().empty()) open(3);
        // The price is 0 so that the IQ check of the study row sees the reward alone, with no
        // payment mixed in.
        obj_event_choice* t = tile_as(e, 0);
        event_choice_execute(*t);
        frames(1);
        r.check();
    }
}

TEST_F(RewardTest, ABossScreenIsFreeAndEndsWithTheFirstReward) {
    // With only 5 IQ a priced screen would offer next to nothing; the boss screen has to give its
    // reward all the same.
    gm->run.hp = 5;
    open(10);
    EXPECT_TRUE(gm->battle.isBoss);
    for (auto* t : tiles()) {
        EXPECT_EQ(t->cost, 0);
        EXPECT_FALSE(t->isDc);
    }
    EXPECT_FALSE(plat::harness::save_screen("reward_screen_boss").empty());
    // The pointer is taken before tile_as, which also works on the front tile, so study and the
    // changed tile are the same instance.
    obj_event_choice* study = tiles().front();
    event_st e;
    e.ec_type = EC_TYPE::STUDY;
    tile_as(e, 0);
    event_choice_execute(*study);
    frames(1);
    EXPECT_TRUE(tiles().empty());   // the other tiles vanish at once
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);
    EXPECT_DOUBLE_EQ(gm->run.max_hp, 300);
    frames(100);
    EXPECT_EQ(gm->run.now_stage, 11);
    EXPECT_EQ(stage_starts, 1);
}

TEST_F(RewardTest, RerollsPayAndRebuildTheSameOfferForTheSameCount) {
    open(3);
    // Offers are compared as the JSON of each tile's event, in the order of the instances. The
    // copies outlive the tiles, which the reroll destroys.
    std::vector<nlohmann::json> first;
    for (auto* t : tiles()) first.push_back(t->event.to_json());
    const double hp = gm->run.hp;
    event_choice_reroll();
    // At stage 3 with no reroll made yet the price is 21, so 100 IQ becomes 79.
    EXPECT_DOUBLE_EQ(gm->run.hp, hp - 21);
    EXPECT_EQ(gm->run.reroll_cnt, 1);
    EXPECT_EQ(gm->run.total_reroll_cnt, 1);
    frames(60);
    std::vector<nlohmann::json> second;
    for (auto* t : tiles()) second.push_back(t->event.to_json());
    EXPECT_EQ(second.size(), first.size());
    EXPECT_NE(second, first);

    // The same stage and count, built again (as after a continue), give the same offer.
    event_choice_destroy();
    frames(2);
    // The count of 1 is set directly and nothing is paid. The equal offer shows that it follows
    // from the run, the stage and the count, and not from how many random numbers were drawn
    // before.
    open(3, 1);
    std::vector<nlohmann::json> again;
    for (auto* t : tiles()) again.push_back(t->event.to_json());
    EXPECT_EQ(again, second);

    // Too little IQ: refused with mascot line 3.
    gm->run.hp = 20;
    // With the count back at 0 the price is 21 again, one more than the IQ left.
    gm->run.reroll_cnt = 0;
    event_choice_reroll();
    EXPECT_EQ(mascot_line(), 3);
    EXPECT_DOUBLE_EQ(gm->run.hp, 20);
}

TEST_F(RewardTest, ARerollOfTheLastIqEndsTheRunWithoutANewScreen) {
    int overs = 0;
    run_hooks.game_over_create = [&overs] { ++overs; };
    open(3);
    // The IQ equals the price exactly. A tile would be refused here, but a reroll is accepted,
    // brings the IQ to 0 and so ends the run.
    gm->run.hp = 21;
    event_choice_reroll();
    EXPECT_TRUE(gm->run.isGameover);
    EXPECT_EQ(overs, 1);
    // These are as many frames as a normal reroll is given to show its new tiles; here none may
    // appear, nor any card view belonging to one.
    frames(60);
    EXPECT_TRUE(tiles().empty());
    EXPECT_EQ(plat::count<obj_event_choice_card>(), 0);
}

TEST_F(RewardTest, DeletionPriceStacksAndTheOverlay) {
    const struct {
        int deleted, stack, want;
    } rows[] = {{0, 0, 100}, {1, 0, 150}, {1, 2, 0}, {3, 1, 175}, {0, 5, 0}};
    // The rows fit 100 + 50 per card deleted - 75 per discount stack, never below 0. Three
    // deletions and one stack give 250 - 75 = 175; no deletions and five stacks would be negative
    // and give 0.
    for (const auto& r : rows) EXPECT_EQ(deck_delete_cost_calc(r.deleted, r.stack), r.want);

    open(3);
    gm->run.total_delete_card_cnt = 1;
    gm->run.delete_cost_dc_stack = 2;
    gm->run.hp = 1;   // 1 > 0: the deletion is allowed and leaves 1
    event_choice_deck_delete_create();
    event_deck_delete_create();
    frames(30);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::CARD_LIST);
    const size_t deck = gm->battle.deck_arr.size();
    // The overlay shows one view for each deck card, and a click on a view deletes its card.
    EXPECT_EQ(plat::count<obj_ui_card>(), int(deck));
    EXPECT_FALSE(plat::harness::save_screen("reward_deck_delete").empty());
    obj_ui_card* view = plat::all<obj_ui_card>().front();
    press(view);
    EXPECT_EQ(gm->battle.deck_arr.size(), deck - 1);
    EXPECT_DOUBLE_EQ(gm->run.hp, 1);
    EXPECT_EQ(gm->run.total_delete_card_cnt, 2);
    // A deletion uses up the whole discount at once and raises the deletion count, so the next
    // price is 100 + 2 * 50 = 200.
    EXPECT_EQ(gm->run.delete_cost_dc_stack, 0);
    frames(75);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::EVENT_CHOICE);
    EXPECT_EQ(deck_delete_cost_get(), 200);
    // Not above the price: refused at opening.
    gm->run.hp = 200;
    event_deck_delete_create();
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::EVENT_CHOICE);
}

TEST_F(RewardTest, BrandCardsCannotBeDeleted) {
    open(3);
    // The IQ is far above the deletion price, so the overlay does open, and the empty list below
    // can only come from the brand on every card.
    gm->run.hp = 500;
    for (const card_ref& h : gm->battle.deck_arr) h.get()->cc_arr.push_back(CC_TYPE::BRAND);
    event_deck_delete_create();
    frames(5);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::CARD_LIST);
    EXPECT_EQ(plat::count<obj_ui_card>(), 0);
}

TEST_F(RewardTest, PacksPreviewOpenPickAndSkip) {
    gm->run.shop_reward_up_cnt = 1;
    open(3);
    // The fixed seed makes every run of the test draw the same pack. The loop goes on with the
    // same generator, so each try gives a new pack until a common tool pack turns up.
    plat::rng rng(7);
    event_st pack = event_choice_calc(EC_TYPE::CARD_PACK, 4, rng);
    while (pack.pack.pack_type != PACK_TYPE::TOOL_COMMON) pack = event_choice_calc(EC_TYPE::CARD_PACK, 4, rng);
    obj_event_choice* t = tile_as(pack, 24);
    // The handle can still be asked whether the tile lives after the purchase has destroyed it;
    // the raw pointer t cannot.
    const plat::handle_base tile_ref(t);
    const double hp = gm->run.hp;

    event_choice_execute(*t);
    frames(30);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::CARD_PACK);
    // Deck and skill cards are obj_card instances too, so they are subtracted and only the cards
    // laid out by the preview remain.
    EXPECT_EQ(plat::count<obj_card>() - int(gm->battle.deck_arr.size() + gm->battle.skill_arr.size()),
              int(pack.pack.card_arr.size()));
    EXPECT_FALSE(plat::harness::save_screen("reward_pack_preview").empty());
    // Closing the preview pays nothing.
    press(button_on(FOCUS_TYPE::CARD_PACK, text_get(TEXT_SECTION::UI, "close", "닫기")));
    frames(5);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::EVENT_CHOICE);
    EXPECT_DOUBLE_EQ(gm->run.hp, hp);

    // Opening the same tile again also shows that closing the preview left it on the screen,
    // unsold.
    event_choice_execute(*t);
    frames(5);
    press(button_on(FOCUS_TYPE::CARD_PACK, text_get(TEXT_SECTION::UI, "pack_open", "개봉")));
    frames(60);
    EXPECT_FALSE(plat::harness::save_screen("reward_pack_open").empty());
    std::vector<obj_card*> shown;
    for (obj_card* c : plat::all<obj_card>())
        if (c->focus_type == FOCUS_TYPE::CARD_PACK) shown.push_back(c);
    ASSERT_EQ(shown.size(), 4u);
    const int picked = shown[1]->card_index;
    press(shown[1]);
    frames(45);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::EVENT_CHOICE);
    // Payment, the new card and the removal of the tile are all checked after the pick: 100 IQ
    // less 24 leaves 76.
    EXPECT_DOUBLE_EQ(gm->run.hp, hp - 24);
    EXPECT_EQ(gm->battle.deck_arr.back().get()->card_type, CARD_TYPE::TOOL);
    EXPECT_EQ(gm->battle.deck_arr.back().get()->card_index, picked);
    EXPECT_EQ(record_card_gain_get(CARD_TYPE::TOOL, picked), 1);
    EXPECT_EQ(gm->run.delete_cost_dc_stack, 1);
    EXPECT_FALSE(tile_ref.alive());

    // A skipped pack is paid all the same and gives nothing.
    obj_event_choice* t2 = tile_as(pack, 24);
    const size_t deck = gm->battle.deck_arr.size();
    // This opens the pack directly, without the preview in between. The bought tile is gone, so
    // tile_as has changed the next one.
    event_pack_open_create(*t2);
    frames(30);
    press(button_on(FOCUS_TYPE::CARD_PACK, text_get(TEXT_SECTION::UI, "skip", "넘기기")));
    frames(45);
    EXPECT_DOUBLE_EQ(gm->run.hp, hp - 48);
    EXPECT_EQ(gm->battle.deck_arr.size(), deck);
    // The deletion discount still stands at 1 from the first pack, since a skipped pack adds no
    // card to the deck.
    EXPECT_EQ(gm->run.delete_cost_dc_stack, 1);
}

TEST_F(RewardTest, TheSkillUpgradeReplacesTheSkillAndEndsTheBossScreen) {
    open(5);
    event_st e;
    e.ec_type = EC_TYPE::SKILL_UPGRADE;
    obj_event_choice* t = tile_as(e, 0);
    // The index is read before the upgrade, because the skill card it comes from is replaced.
    const int before = gm->battle.skill_arr.front().get()->card_index;
    event_choice_execute(*t);
    frames(20);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::SKILL_EDIT);
    std::vector<int> shown;
    for (auto* c : plat::all<obj_event_choice_card>())
        if (c->card_type == CARD_TYPE::EVENT_SKILL) shown.push_back(c->card_index);
    // The order matters: the current skill is created first and the upgraded one second.
    EXPECT_EQ(shown, (std::vector<int>{before, skill_upgrade_get(before)}));
    EXPECT_FALSE(plat::harness::save_screen("reward_skill_upgrade").empty());
    press(button_on(FOCUS_TYPE::SKILL_EDIT, text_get(TEXT_SECTION::UI, "upgrade", "강화")));
    ASSERT_EQ(gm->battle.skill_arr.size(), 1u);
    EXPECT_EQ(gm->battle.skill_arr.front().get()->card_index, skill_upgrade_get(before));
    // The run keeps the skill's index beside the card itself, and the two have to change together.
    EXPECT_EQ(gm->run.skill_index, skill_upgrade_get(before));
    EXPECT_EQ(gm->run.shop_skill_upgrade_cnt, 1);
    frames(100);
    EXPECT_EQ(stage_starts, 1);

    // The chain, and a last level that upgrades to itself.
    const int chain[][3] = {{32, 41, 42}, {36, 49, 50}, {59, 60, 61}};
    for (const auto& c : chain) {
        EXPECT_EQ(skill_upgrade_get(c[0]), c[1]);
        EXPECT_EQ(skill_upgrade_get(c[1]), c[2]);
        EXPECT_EQ(skill_upgrade_get(c[2]), c[2]);
    }
}

// The battle screen shows under the board's veil: the screen's corner buttons keep clear of
// the battle screen's own, and of the piles' count badges.
TEST_F(RewardTest, TheCornerButtonsKeepClearOfTheBattleScreensOwn) {
    open(3);
    const auto overlaps = [](const plat::rect& a, const plat::rect& b) {
        // The comparisons are strict, so rectangles that only share an edge do not overlap: one
        // ending at x 100 and another beginning at 100 are clear of each other.
        return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
    };
    // A pile button with its count badge, drawn centred on the top-right corner.
    const auto with_badge = [](const plat::handle_base& h) {
        plat::rect r = h.get()->bbox();
        // A badge centred on the corner sticks out by 24 to the right and 24 upwards; y grows
        // downwards, so the top edge gets smaller.
        r.x2 += 24;
        r.y1 -= 24;
        return r;
    };
    const obj_ui_but* reroll = button_on(FOCUS_TYPE::EVENT_CHOICE, text_get(TEXT_SECTION::UI, "reroll", "새로고침"));
    const obj_ui_but* deck = button_on(FOCUS_TYPE::EVENT_CHOICE, text_get(TEXT_SECTION::UI, "deck", "덱"));
    const obj_ui_but* next = button_on(FOCUS_TYPE::EVENT_CHOICE, text_get(TEXT_SECTION::UI, "next_stage", "다음 스테이지"));
    // The bounding boxes below dereference these pointers and the room's own button handles, so
    // both sets are checked first.
    ASSERT_TRUE(reroll && deck && next);
    for (const plat::handle_base* h : {&gm->ui_but_battle_speed, &gm->ui_but_option, &gm->ui_but_draw, &gm->ui_but_discard})
        ASSERT_NE(h->get(), nullptr);
    struct row { const char* name; plat::rect ours, theirs; };
    const row rows[] = {
        {"reroll and speed", reroll->bbox(), gm->ui_but_battle_speed.get()->bbox()},
        {"reroll and options", reroll->bbox(), gm->ui_but_option.get()->bbox()},
        {"deck and draw pile", deck->bbox(), with_badge(gm->ui_but_draw)},
        {"next stage and grave", next->bbox(), with_badge(gm->ui_but_discard)},
    };
    for (const row& r : rows) EXPECT_FALSE(overlaps(r.ours, r.theirs)) << r.name;
}

// A tap on the bare board knocks on it: a puff of dust stands where it landed, and nothing is
// logged about a missing effect.
TEST_F(RewardTest, ATapOnTheBoardRaisesDustWhereItLanded) {
    open(3);
    const obj_ui_but* board = nullptr;
    // The board is itself a button without a label to search for, so it is picked out by its layer
    // and its width of 1620.
    for (obj_ui_but* b : plat::all<obj_ui_but>())
        if (b->focus_type == FOCUS_TYPE::EVENT_CHOICE && inst_width(*b) == 1620) board = b;
    ASSERT_NE(board, nullptr);
    const double x = board->x + 700, y = board->y - 290;   // a corner no tile reaches
    for (const obj_event_choice* t : tiles()) ASSERT_FALSE(t->bbox().contains(x, y));
    frames(40);   // the tiles' own puffs have ended
    // The count is taken after the tiles' own effects have ended; one that ended during the click
    // would otherwise hide the new puff.
    const int before = plat::part_system_count();
    ::testing::internal::CaptureStderr();
    plat::harness::click(x, y);
    frames(2);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("particles:"), std::string::npos) << log;
    EXPECT_EQ(plat::part_system_count(), before + 1);
    const obj_inst_ps* puff = nullptr;
    for (const obj_inst_ps* p : plat::all<obj_inst_ps>())
        if (p->isFixed && std::abs(p->fixed_x - x) <= 2 && std::abs(p->fixed_y - y) <= 2) puff = p;   // the window's scale
    ASSERT_NE(puff, nullptr);
    EXPECT_DOUBLE_EQ(puff->fixed_depth, -170);
    // An instance alone is not enough: its particle system has to exist and must already have put
    // out particles.
    EXPECT_TRUE(plat::part_system_exists(puff->ps_effect));
    EXPECT_GT(plat::part_particle_count(puff->ps_effect), 0);
}

TEST_F(RewardTest, TheMobileConfirmIsOneButtonHeldByHandle) {
    // The screen learns the build type from this handover object, so it has to exist before the
    // first tile is tapped.
    auto* v = plat::create<handover_vars>(0, 0, 0);
    v->version_type = VERSION_TYPE::MOBILE;
    gm->run.isOptionCardpack = false;
    open(3);
    auto ts = tiles();
    ASSERT_GE(ts.size(), 2u);
    const double hp = gm->run.hp;
    event_choice_execute(*ts[0]);
    // A tap on the mobile build only asks for confirmation. The second tap must leave one button,
    // standing at the second tile, and not add another.
    event_choice_execute(*ts[1]);
    frames(8);
    std::vector<obj_ui_but*> confirms;
    for (obj_ui_but* b : plat::all<obj_ui_but>())
        if (b->text == text_get(TEXT_SECTION::UI, "ok", "확인")) confirms.push_back(b);
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_NEAR(confirms[0]->x, ts[1]->x, 1);
    EXPECT_DOUBLE_EQ(gm->run.hp, hp);   // nothing bought yet
    // A reroll while it is up takes it along with the tiles.
    gm->run.hp = 1000;
    gm->run.max_hp = 1000;
    event_choice_reroll();
    frames(2);
    EXPECT_EQ(ui_get(*gm, "ui_but_ec_confirm"), nullptr);
    frames(60);
    // The reroll destroyed the tiles gathered before, so the list has to be fetched again.
    ts = tiles();
    event_choice_execute(*ts[0]);
    frames(8);
    obj_ui_but* ok = nullptr;
    for (obj_ui_but* b : plat::all<obj_ui_but>())
        if (b->text == text_get(TEXT_SECTION::UI, "ok", "확인")) ok = b;
    ASSERT_NE(ok, nullptr);
    const int cost = ts[0]->cost;
    press(ok);
    EXPECT_DOUBLE_EQ(gm->run.hp, 1000 - 21 - cost);
    v->destroy();
    // The global handle is cleared together with the object, so that no later test starts with the
    // mobile settings or a dead handle.
    global.vars = plat::handle_base();
}

}  // namespace
}  // namespace run_test
