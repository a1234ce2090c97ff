// Prices of the reward screen, the offer's kinds and contents, and its determinism.

#include <gtest/gtest.h>

#include <set>

#include "catalogues/catalogues.h"
#include "catalogues/card.h"
#include "catalogues/codes.h"
#include "battle/card.h"
#include "run/event_offer.h"

namespace {

// The catalogues are registered once, before the first test of the suite. The offer tests need
// them because they look cards up by index; the price tests work on plain numbers and run without
// this fixture.
struct catalogue_env : ::testing::Test {
    static void SetUpTestSuite() { catalogues_register(); }
};

using PriceTest = ::testing::Test;

// The steps run in a fixed order, each rounded to a whole number before the next: base x (60 +
// stage) / 60 rounded up, the difficulty rise rounded down, the discount rounded up. Rounding only
// once at the end can give another price.
TEST(PriceTest, EveryStepIsExact) {
    struct row {
        int base, stage, diff;
        bool boss;
        int dc, want;
    };
    const row rows[] = {
        {20, 10, 2, false, 0, 24},    // 23.3 rounded up
        {40, 10, 7, false, 30, 36},   // 47, then 51 (51.7 down), then 35.7 up
        {20, 0, 2, false, 70, 6},     // 20 x 0.3 is whole: not pushed to 7
        {20, 6, 2, false, 0, 22},     // 20 x 66/60 is whole: not 23
        {60, 2, 2, false, 0, 62},     // 60 x 62/60 is whole
        {60, 1, 2, false, 0, 61},
        {60, 30, 2, false, 0, 90},
        {60, 5, 9, true, 50, 0},      // boss screens are free
        {20, 1, 6, false, 0, 21},     // the rise starts at difficulty 7
        {20, 1, 7, false, 0, 23},     // 21 x 1.1 = 23.1 down
    };
    for (const row& r : rows) {
        // Names the row in a failure message, since every row fails at the same line.
        SCOPED_TRACE(::testing::Message() << r.base << " stage " << r.stage << " diff " << r.diff << " dc " << r.dc);
        EXPECT_EQ(event_price_calc(r.base, r.stage, r.diff, r.boss, r.dc), r.want);
    }
}

TEST(PriceTest, RerollAndBasePrices) {
    EXPECT_EQ(reroll_cost_get(0, 3, false), 21);
    // The 44 fits a base of 40 at stage 5: 40 x 65/60 = 43.3, rounded up before the boss factor
    // applies.
    EXPECT_EQ(reroll_cost_get(1, 5, true), 110);   // 44 x 2.5
    EXPECT_EQ(reroll_cost_get(2, 6, false), 66);   // 60 x 66/60 exactly
    using namespace EC_TYPE;
    // Tiers 0 and 1 share one price; kinds without a tier pass NONE_VALUE and are priced by kind
    // alone.
    EXPECT_EQ(event_base_price_get(CHARA_CARD, 0), 20);
    EXPECT_EQ(event_base_price_get(CHARA_CARD, 1), 20);
    EXPECT_EQ(event_base_price_get(TOOL_CARD, 2), 40);
    EXPECT_EQ(event_base_price_get(CARD_PACK, 3), 60);
    EXPECT_EQ(event_base_price_get(RESOURCE_SMALL, NONE_VALUE), 40);
    EXPECT_EQ(event_base_price_get(STUDY, NONE_VALUE), 30);
}

using OfferTest = catalogue_env;

// Comparing whole vectors pins the order and the repeats, not just which kinds occur. One p is
// changed step by step, so each expectation builds on the settings before it.
TEST_F(OfferTest, KindListsFollowTheOptionAndTheShopCounters) {
    using namespace EC_TYPE;
    offer_param_st p;
    EXPECT_EQ(event_kind_arr_get(p, false),
              (std::vector<int>{4, 5, 18, 18, 18, 18, 10, 10}));
    p.isOptionCardpack = false;
    EXPECT_EQ(event_kind_arr_get(p, false), (std::vector<int>{4, 4, 4, 5, 5, 5, 10, 10}));
    EXPECT_EQ(event_kind_arr_get(p, true), (std::vector<int>{7, 8, 14, 12, 13, 15, 17}));
    p.isOptionCardpack = true;
    p.shop_mana_cnt = 1;
    p.shop_reward_up_cnt = p.shop_card_draw_up_cnt = p.shop_skill_upgrade_cnt = 2;
    EXPECT_EQ(event_kind_arr_get(p, true), (std::vector<int>{19, 14}));
}

TEST_F(OfferTest, SameSeedSameOfferAndTheTilesFollowTheirRules) {
    // Stages 5 and 10 are boss screens, 3 and 12 are not, so both branches below run with and
    // without packs.
    for (int stage : {3, 5, 10, 12}) {
        for (bool pack : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "stage " << stage << " packs " << pack);
            offer_param_st p;
            p.now_stage = stage;
            p.isOptionCardpack = pack;
            p.shop_reward_up_cnt = 2;
            // Two generators with equal seeds: a shared one would already have advanced when the
            // second offer is made.
            plat::rng a(1234 + stage), b(1234 + stage);
            const offer_st x = event_offer_make(p, a), y = event_offer_make(p, b);
            ASSERT_EQ(x.tiles.size(), 5u);
            EXPECT_EQ(x.isBoss, stage % 5 == 0);
            bool any_dc = false;
            for (size_t i = 0; i < x.tiles.size(); ++i) {
                const offer_tile_st& t = x.tiles[i];
                EXPECT_EQ(t.event.to_json(), y.tiles[i].event.to_json());
                EXPECT_EQ(t.cost, y.tiles[i].cost);
                EXPECT_EQ(t.dc_per, y.tiles[i].dc_per);
                // Compares each tile with those before it, so five tiles give ten pairs, each
                // checked once.
                for (size_t j = 0; j < i; ++j) EXPECT_FALSE(event_dup_check(x.tiles[j].event, t.event));
                any_dc = any_dc || t.isDc;
                if (x.isBoss) {
                    EXPECT_EQ(t.cost, 0);
                    EXPECT_FALSE(t.isDc);
                } else {
                    // Both sides are booleans: the flag is set exactly when the percentage is not
                    // zero.
                    EXPECT_EQ(t.dc_per == 0, !t.isDc);
                    EXPECT_TRUE(t.dc_per == 0 || (t.dc_per >= 20 && t.dc_per <= 70 && t.dc_per % 10 == 0));
                    // p leaves the difficulty at its default, so the 2 here must price as that
                    // default does.
                    EXPECT_EQ(t.cost, event_price_calc(event_base_price_get(t.event.ec_type, t.tier), stage, 2,
                                                       false, t.dc_per));
                }
                if (event_is_pack(t.event.ec_type)) {
                    EXPECT_LE(t.event.card_arr.size(), 5u);
                    EXPECT_FALSE(t.event.card_arr.empty());
                }
                // NONE_VALUE marks a unit that keeps its own resource type. A changed type must
                // really differ from the card's own, and cards that gain resources never get one.
                if (event_is_unit(t.event.ec_type) && t.event.rt_change_type != NONE_VALUE) {
                    EXPECT_NE(t.event.rt_change_type, RESOURCE_TYPE::SCORE);
                    EXPECT_NE(t.event.rt_change_type,
                              card_resource_type_get_meta(CARD_TYPE::CHARA, t.event.card_index));
                    const int f = card_card_func_type_get_meta(CARD_TYPE::CHARA, t.event.card_index);
                    EXPECT_NE(f, CARD_FUNC_TYPE::RESOURCE_GAIN);
                    EXPECT_NE(f, CARD_FUNC_TYPE::RESOURCE_GAIN_CHANCE);
                }
            }
            EXPECT_TRUE(x.isBoss || any_dc);   // one tile is always discounted
        }
    }
}

// With one STUDY and two packs at most, a five-tile offer needs at least two fallback units.
TEST_F(OfferTest, BossKindsAtTheirLimitsFallBackToTier3Units) {
    offer_param_st p;
    p.now_stage = 5;
    p.shop_mana_cnt = 1;
    p.shop_reward_up_cnt = p.shop_card_draw_up_cnt = p.shop_skill_upgrade_cnt = 2;
    for (uint64_t seed = 0; seed < 20; ++seed) {
        plat::rng rng(seed);
        const offer_st o = event_offer_make(p, rng);
        // A multiset keeps repeats, which the limits below have to count.
        std::multiset<int> kinds;
        for (const auto& t : o.tiles) kinds.insert(t.event.ec_type);
        // At most one STUDY and two tier-3 packs (pack types 5 and 6); the rest fall back.
        EXPECT_LE(kinds.count(EC_TYPE::STUDY), 1u);
        EXPECT_LE(kinds.count(EC_TYPE::CARD_PACK_TIER3), 2u);
        for (int k : kinds)
            EXPECT_TRUE(k == EC_TYPE::STUDY || k == EC_TYPE::CARD_PACK_TIER3 || k == EC_TYPE::CHARA_CARD_TIER3);
        // The kind alone is not enough: the tile's tier, which sets its price, must be 3 as well.
        for (const auto& t : o.tiles) {
            if (event_is_unit(t.event.ec_type)) {
                EXPECT_EQ(t.tier, 3);
            }
        }
    }
}

TEST_F(OfferTest, ClassPacksDrawTheirClassAndNeverRepeatACard) {
    for (uint64_t seed = 0; seed < 200; ++seed) {
        plat::rng rng(seed);
        const event_st e = event_choice_calc(EC_TYPE::CARD_PACK, 5, rng);
        // The pack type is drawn from the seed, so many seeds are tried and other types skipped.
        if (e.pack.pack_type != PACK_TYPE::CHARA_CLASS) continue;
        SCOPED_TRACE(seed);
        EXPECT_GE(e.pack.class_type, 1);
        EXPECT_LE(e.pack.class_type, 4);
        std::set<int> seen;
        for (const pack_card& c : e.card_arr) {
            // insert reports false in second when the index is already in the set, which exposes a
            // repeated card.
            EXPECT_TRUE(seen.insert(c.card_index).second);
            EXPECT_EQ(meta_card_get(CARD_TYPE::CHARA, c.card_index).class_type, e.pack.class_type);
        }
    }
}

}  // namespace
