// The catalogue behaviours that the row dump does not show: variant choice, frame-only
// records, independence of records, run-time fields, localisation, the notation reader's
// refusals, pools, packs, characters and difficulties at and beyond their edges.
#include <algorithm>
#include <climits>
#include <set>

#include <gtest/gtest.h>

#include "catalogues/catalogues.h"
#include "core/lang.h"
#include "core/text.h"

namespace {

// Exercises the catalogue lookups through their public functions, comparing the returned records
// with literal values and with one another. The fixture clears the shared text table before and
// after each test, so names start as the built-in ones and texts installed by one test cannot
// reach the next. Many bodies sweep the index lists instead of fixed ranges, so a new row is
// checked as soon as it is listed. Two lookups are often set against each other: meta_card_get
// takes names from the text table and carries the gold flag, while meta_card_create gives built-in
// names and leaves isGold false.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override { text_st_clear(); }
    void TearDown() override { text_st_clear(); }
};

// The fields that echo the request (type, index, side, gold) are not looked at, so a caller has to
// compare those itself. An absent tier must be NONE_VALUE and not 0, because tier 0 is a real tier
// with its own pool.
bool is_frame_only(const meta_card& c) {
    return c.name.empty() && c.spr_card.empty() && c.tier == NONE_VALUE && c.class_type == NONE_VALUE && c.atk == 0 &&
           c.hp == 0 && c.cc_arr.empty() && !c.passive_effect && !c.use_effect && c.unlock_arr.empty() && !c.isBoss;
}

// Pairs each listed index with the base type of its family. Units appear once, as CHARA; a caller
// that wants the enemy side passes the isEnemy flag to the lookup, which is why the sweeps below
// loop over both flags.
std::vector<std::pair<int, int>> every_card() {
    std::vector<std::pair<int, int>> out;
    for (int i : card_index_list_get(card_family::unit)) out.push_back({CARD_TYPE::CHARA, i});
    for (int i : card_index_list_get(card_family::tool)) out.push_back({CARD_TYPE::TOOL, i});
    for (int i : card_index_list_get(card_family::skill)) out.push_back({CARD_TYPE::SKILL, i});
    return out;
}

}  // namespace

TEST_F(Catalogue, EnemyFlagNotCardTypeChoosesTheVariant) {
    // The first three members are the request, the rest the expected answer. The rows are
    // brace-initialised in this order, so moving a member means reordering every row.
    struct row {
        int card_type, card_index;
        bool isEnemy;
        int atk, hp;
        std::vector<int> cc;
        bool isBoss;
        int class_type;
    };
    // Type and flag are crossed on purpose-built pairs: unit 7 asked for as ENEMY with the flag
    // off gives the player's 1/12, and as CHARA with the flag on gives the 20/200 boss. Unit 52
    // shows that even the class can change with the side, RESEARCH for the player and DEATH for
    // the enemy.
    const row rows[] = {
        {CARD_TYPE::ENEMY, 7, false, 1, 12, {CC_TYPE::EXHAUST}, false, CLASS_TYPE::SUPPORTER},
        {CARD_TYPE::CHARA, 7, true, 20, 200, {CC_TYPE::BULLETPROOF}, true, CLASS_TYPE::SUPPORTER},
        {CARD_TYPE::DECK_CHARA, 52, false, 5, 1, {CC_TYPE::SACRIFICE}, false, CLASS_TYPE::RESEARCH},
        {CARD_TYPE::ENEMY, 52, true, 5, 25, {}, false, CLASS_TYPE::DEATH},
        {CARD_TYPE::ENEMY, 1, true, 6, 3, {CC_TYPE::PROTECT}, false, CLASS_TYPE::SUPPORTER},  // one variant for both
        {CARD_TYPE::VIEW_CHARA, 1025, true, 5, 20, {}, true, CLASS_TYPE::SUMMON},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << r.card_type << " index " << r.card_index << " enemy " << r.isEnemy);
        const meta_card c = meta_card_get(r.card_type, r.card_index, false, r.isEnemy);
        // The type comes back as it was asked for, even when the flag selected the other side's
        // figures.
        EXPECT_EQ(c.card_type, r.card_type);
        EXPECT_EQ(c.isEnemy, r.isEnemy);
        EXPECT_EQ(c.atk, r.atk);
        EXPECT_EQ(c.hp, r.hp);
        EXPECT_EQ(c.cc_arr, r.cc);
        EXPECT_EQ(c.isBoss, r.isBoss);
        EXPECT_EQ(c.class_type, r.class_type);
    }
    // Row 1 is one variant for both flags: same effect on both sides; tier, name and picture
    // never differ by side.
    EXPECT_EQ(meta_card_get(1, 1, false, false).passive_effect, meta_card_get(1, 1, false, true).passive_effect);
    // The sweep leaves class_type out, since unit 52 above has a different class on each side.
    for (int index : card_index_list_get(card_family::unit)) {
        const meta_card p = meta_card_create(CARD_TYPE::CHARA, index, false, false);
        const meta_card e = meta_card_create(CARD_TYPE::CHARA, index, false, true);
        EXPECT_EQ(p.tier, e.tier) << index;
        EXPECT_EQ(p.name, e.name) << index;
        EXPECT_EQ(p.spr_card, e.spr_card) << index;
        // A boss mark belongs to the enemy variant alone; the player's side of the same unit must
        // not carry it.
        EXPECT_FALSE(p.isBoss) << index;
    }
}

// The vectors are compared with their order, so this also relies on card_index_list_get returning
// indexes in ascending order.
TEST_F(Catalogue, BossesAreTheTwelveMarkedEnemyVariants) {
    std::vector<int> bosses;
    for (int index : card_index_list_get(card_family::unit))
        if (meta_card_get(CARD_TYPE::ENEMY, index, false, true).isBoss) bosses.push_back(index);
    EXPECT_EQ(bosses, (std::vector<int>{7, 21, 22, 39, 57, 59, 61, 79, 82, 1025, 1026, 1028}));
}

TEST_F(Catalogue, AnyIntegerGivesAFrameOnlyRecordWhereThereIsNoRow) {
    // The pairs cover gaps inside the numbering (units 41 and 81), values beyond the ends, both
    // int limits, and types that own no rows. Others use an index that exists only in another
    // family: 1007 is a unit, so TOOL 1007 must find nothing, and SKILL 1 must not fall through to
    // unit 1 or tool 1.
    const std::pair<int, int> cases[] = {
        {CARD_TYPE::CHARA, 41},   {CARD_TYPE::ENEMY, 81},      {CARD_TYPE::CHARA, 0},     {CARD_TYPE::CHARA, -5},
        {CARD_TYPE::CHARA, 120},  {CARD_TYPE::CHARA, 1000},    {CARD_TYPE::CHARA, 1033},  {CARD_TYPE::CHARA, 1040},
        {CARD_TYPE::CHARA, INT_MAX}, {CARD_TYPE::CHARA, INT_MIN}, {CARD_TYPE::TOOL, 17},  {CARD_TYPE::VIEW_TOOL, 24},
        {CARD_TYPE::LOCK_TOOL, 38}, {CARD_TYPE::TOOL, 0},      {CARD_TYPE::EVENT_TOOL, 68}, {CARD_TYPE::TOOL, 100000},
        {CARD_TYPE::SKILL, 1},    {CARD_TYPE::VIEW_SKILL, 21}, {CARD_TYPE::SKILL, 31},    {CARD_TYPE::EVENT_SKILL, 62},
        {CARD_TYPE::SKILL, -1},   {CARD_TYPE::HAND, 1},        {0, 1},                    {-5, 18},
        {INT_MAX, 7},             {INT_MIN, 32},               {CARD_TYPE::TOOL, 1007},   {CARD_TYPE::SKILL, 1},
    };
    for (const auto& [type, index] : cases) {
        for (bool isEnemy : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " index " << index << " enemy " << isEnemy);
            // Gold is requested here to show that the flag is carried over even when there is no
            // row to attach it to.
            const meta_card c = meta_card_get(type, index, true, isEnemy);
            EXPECT_TRUE(is_frame_only(c));
            EXPECT_EQ(c.card_type, type);
            EXPECT_EQ(c.card_index, index);
            EXPECT_EQ(c.isEnemy, isEnemy);
            EXPECT_TRUE(c.isGold);
        }
    }
}

TEST_F(Catalogue, SideWithoutVariantKeepsOnlyNameTierClassAndPicture) {
    struct row {
        int index;
        bool isEnemy;
        int tier, class_type;
    };
    // The first four rows ask for the enemy side and the last two for the player side, so the
    // missing variant is tested in both directions.
    const row rows[] = {
        {12, true, TIER::COMMON, CLASS_TYPE::DEATH},   {86, true, TIER::BLUE, CLASS_TYPE::DEATH},
        {119, true, TIER::GOLDEN, CLASS_TYPE::DEATH},  {1013, true, TIER::BASE, CLASS_TYPE::SUMMON},
        {1006, false, TIER::BASE, CLASS_TYPE::SUMMON}, {1028, false, TIER::BASE, CLASS_TYPE::COMBAT},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        const meta_card c = meta_card_get(CARD_TYPE::CHARA, r.index, false, r.isEnemy);
        // A filled name is what separates this case from a frame-only record: the row exists, only
        // the variant for this side does not.
        EXPECT_FALSE(c.name.empty());
        EXPECT_EQ(c.tier, r.tier);
        EXPECT_EQ(c.class_type, r.class_type);
        // The picture is read again from the opposite side, because it belongs to the unit and not
        // to a variant.
        EXPECT_EQ(c.spr_card, meta_card_get(CARD_TYPE::CHARA, r.index, false, !r.isEnemy).spr_card);
        EXPECT_EQ(c.atk, 0);
        EXPECT_EQ(c.hp, 0);
        EXPECT_TRUE(c.cc_arr.empty());
        EXPECT_FALSE(c.passive_effect);
        EXPECT_FALSE(c.isBoss);
    }
}

TEST_F(Catalogue, RecordsAreIndependentOfEachOtherAndOfLaterLookups) {
    meta_card a = meta_card_get(CARD_TYPE::CHARA, 74, false, true);
    const meta_card b = meta_card_get(CARD_TYPE::CHARA, 74, false, true);
    // This has to be an ASSERT, since the next lines dereference the effect and would have nothing
    // to work on if it were absent.
    ASSERT_TRUE(a.passive_effect);
    a.passive_effect->trigger_times = 9;
    a.passive_effect->resource_type = RESOURCE_TYPE::SOUL;
    a.cc_arr.push_back(CC_TYPE::WIND);
    a.name = "changed";
    // Record b was fetched before the edit, so a shared effect would read 9 here.
    EXPECT_EQ(b.passive_effect->trigger_times, 0);
    // A fresh lookup after the edit covers the other direction: had the write reached the table, c
    // would differ from b, which was taken earlier.
    const meta_card c = meta_card_get(CARD_TYPE::CHARA, 74, false, true);
    EXPECT_EQ(c, b);

    meta_card tool = meta_card_get(CARD_TYPE::TOOL, 1);
    tool.use_effect->resource_type = RESOURCE_TYPE::GOLD;
    // The same check for the effect of a tool: POWER must still be read after the first copy was
    // set to GOLD.
    EXPECT_EQ(meta_card_get(CARD_TYPE::TOOL, 1).use_effect->resource_type, RESOURCE_TYPE::POWER);

    std::vector<int> pool = tier_arr_get(2);
    std::reverse(pool.begin(), pool.end());
    // Tier 2 starts with unit 1, so a list reversed in place would show its last entry here.
    EXPECT_EQ(tier_arr_get(2).front(), 1);
    meta_pack pack = meta_pack_get(3);
    std::reverse(pack.card_arr.begin(), pack.card_arr.end());
    EXPECT_EQ(meta_pack_get(3).card_arr.front(), (pack_card{CARD_TYPE::CHARA, 1}));
    meta_char ch = meta_char_get(1);
    ch.deck_arr.clear();
    // This counts deck entries, not cards: the 4 entries of character 1 add up to 14 cards through
    // their counts.
    EXPECT_EQ(meta_char_get(1).deck_arr.size(), 4u);
}

TEST_F(Catalogue, GoldFlagChangesNothingButIsGold) {
    for (const auto& [type, index] : every_card()) {
        for (bool isEnemy : {false, true}) {
            meta_card gold = meta_card_get(type, index, true, isEnemy);
            EXPECT_TRUE(gold.isGold);
            // The separate gold effect stays empty even for a gold request; the catalogue does not
            // fill it.
            EXPECT_FALSE(gold.passive_effect_gold);
            // With the one expected difference put back, the whole-record comparison below covers
            // all the other compared fields at once.
            gold.isGold = false;
            EXPECT_EQ(gold, meta_card_get(type, index, false, isEnemy)) << type << ":" << index;
            // meta_card_create takes the same gold argument but does not put it in the record,
            // unlike meta_card_get.
            EXPECT_FALSE(meta_card_create(type, index, true, isEnemy).isGold);
        }
    }
}

TEST_F(Catalogue, FamiliesShareOneRowAndToolsAndSkillsHaveNoVariants) {
    for (int index : card_index_list_get(card_family::unit))
        for (int type : {CARD_TYPE::ENEMY, CARD_TYPE::DECK_CHARA, CARD_TYPE::EVENT_CHARA, CARD_TYPE::VIEW_CHARA, CARD_TYPE::LOCK_CHARA}) {
            // meta_card_create is used because it ignores the text rules: with meta_card_get a
            // LOCK_CHARA may carry a different name from the other types once a text table is
            // loaded.
            meta_card c = meta_card_create(type, index, false, false);
            // The type is the only field allowed to differ within the family, so it is levelled
            // before the records are compared.
            c.card_type = CARD_TYPE::CHARA;
            EXPECT_EQ(c, meta_card_create(CARD_TYPE::CHARA, index, false, false)) << type << ":" << index;
        }
    for (int index : card_index_list_get(card_family::tool)) {
        const meta_card t = meta_card_create(CARD_TYPE::TOOL, index, false, false);
        EXPECT_FALSE(t.passive_effect) << index;
        ASSERT_TRUE(t.use_effect) << index;
        // A tool's effect is fired by using the tool, so it has no trigger. The notation reader
        // depends on the same rule when it is told that a text is a use effect.
        EXPECT_EQ(t.use_effect->card_trigger_type, NONE_VALUE) << index;
        meta_card e = meta_card_create(CARD_TYPE::TOOL, index, false, true);
        // Only the echoed side is reset; if a tool had a separate enemy variant, some other field
        // would still differ.
        e.isEnemy = false;
        EXPECT_EQ(e, t) << index;
    }
    for (int index : card_index_list_get(card_family::skill)) {
        const meta_card s = meta_card_create(CARD_TYPE::SKILL, index, false, false);
        EXPECT_EQ(s.tier, TIER::BASE);
        EXPECT_TRUE(s.cc_arr.empty());
        ASSERT_TRUE(s.passive_effect) << index;
        // Skills are the reverse of tools: their effect is passive and has to name the trigger
        // that starts it.
        EXPECT_NE(s.passive_effect->card_trigger_type, NONE_VALUE);
    }
}

TEST_F(Catalogue, EffectKeysReadTheirDefaultsWhereARowLeavesThemOut) {
    const effect_st e = *meta_card_get(CARD_TYPE::CHARA, 4).passive_effect;  // ENEMY_CNT with target_cnt 2
    EXPECT_EQ(e.target_cnt, 2);
    EXPECT_EQ(e.base_value, 0);
    // has() tells a key that was written from one that merely reads its default: base_value gives
    // 0 although the row does not hold it, while target_cnt was written as 2.
    EXPECT_FALSE(e.has("base_value"));
    EXPECT_TRUE(e.has("target_cnt"));
    // Defaults are not all zero: target_cnt reads 1 here, while trigger_times and iq read 0.
    const effect_st enemy4 = *meta_card_get(CARD_TYPE::ENEMY, 4, false, true).passive_effect;
    EXPECT_EQ(enemy4.target_cnt, 1);
    EXPECT_EQ(enemy4.trigger_times, 0);
    EXPECT_EQ(enemy4.iq, 0);
    EXPECT_EQ(meta_card_get(CARD_TYPE::ENEMY, 74, false, true).passive_effect->trigger_limit, 10);
    // Both variants of unit 74 have an effect, but only the enemy's sets a limit of 10. The
    // player's reads NONE_VALUE, so code that compares against trigger_limit must test for that
    // value first.
    EXPECT_EQ(meta_card_get(CARD_TYPE::CHARA, 74).passive_effect->trigger_limit, NONE_VALUE);
    // Some units have no passive effect at all, so the holder has to be tested before it is
    // dereferenced.
    EXPECT_FALSE(meta_card_get(CARD_TYPE::CHARA, 10).passive_effect);
    EXPECT_FALSE(meta_card_get(CARD_TYPE::CHARA, 54).passive_effect);
    const effect_st summon = *meta_card_get(CARD_TYPE::CHARA, 45).passive_effect;
    // The summoned unit is named by its index, and such an effect has no target, which reads as
    // NONE_VALUE and not as a valid target code.
    EXPECT_EQ(summon.card_index, 1004);
    EXPECT_EQ(summon.target_type, NONE_VALUE);
}

TEST_F(Catalogue, NotationReaderRefusesMalformedTextAndReadsCanonicalTextBack) {
    // Each text must be refused as a whole, with no partly filled effect returned. The value
    // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647, and must be
    // rejected instead of wrapping. Keys also have one fixed order.
    const char* bad[] = {
        "",
        "BATTLE_START CC_ADD -> PLAYER (cc_type PROTECT)",   // no colon
        "NOT_A_TRIGGER: CC_ADD",
        "BATTLE_START: NOT_A_FUNC",
        "BATTLE_START: CC_ADD -> NOWHERE",
        "BATTLE_START: CC_ADD -> PLAYER (cc_type PROTECT",   // unclosed
        "BATTLE_START: CC_ADD -> PLAYER (colour 3)",
        "BATTLE_START: CC_ADD -> PLAYER (cc_type)",
        "BATTLE_START: CC_ADD -> PLAYER (cc_type SHINY)",
        "HIT: DAMAGE (value x)",
        "HIT: DAMAGE (value 99999999999)",
        "HIT: DAMAGE (value 1, value 2)",                   // repeated
        "HIT: STAT_UP (value 1, stat_type ATK)",            // out of order
    };
    for (const char* text : bad) {
        std::string why;
        EXPECT_FALSE(effect_parse(text, false, &why)) << text;
        // A refusal must also give its reason through the third argument, which callers may leave
        // out, as the calls below do.
        EXPECT_FALSE(why.empty()) << text;
    }
    EXPECT_FALSE(effect_parse("HIT: DAMAGE (value 1)", true));  // a use effect has no trigger
    for (const auto& [type, index] : every_card())
        for (bool isEnemy : {false, true}) {
            const meta_card c = meta_card_create(type, index, false, isEnemy);
            // Pointers let one loop body serve both effect holders without copying them; either
            // may be empty and is then skipped.
            for (const auto* e : {&c.passive_effect, &c.use_effect}) {
                if (!*e) continue;
                // The second argument tells the reader whether to expect a trigger, so it is
                // derived from the effect itself: NONE_VALUE means a use effect, printed without
                // one.
                const auto back = effect_parse(effect_notation_get(**e), (*e)->card_trigger_type == NONE_VALUE);
                ASSERT_TRUE(back) << effect_notation_get(**e);
                // Printing and reading back must give an equal effect, so a key known to only one
                // of the two directions fails here.
                EXPECT_EQ(*back, **e);
            }
        }
}

TEST_F(Catalogue, InitSetsTheRunTimeFieldsOfEachCardType) {
    struct row {
        int card_type, card_index;
        int cost;
        // These do not follow one rule for all families: VIEW and LOCK units and tools are not
        // controllable, yet VIEW_SKILL is and EVENT_SKILL is not. Only CHARA and ENEMY start live.
        bool isControllable, isLive;
        // atk_origin is filled for any unit type, but total_atk only for units in play. Unit 18 as
        // DECK_CHARA gives 10 and 0, as CHARA 10 and 10.
        int atk_origin, total_atk;
    };
    // Unit 18 is 10/10, tool 15 has no stats.
    const row rows[] = {
        {CARD_TYPE::TOOL, 15, 1, true, false, 0, 0},         {CARD_TYPE::EVENT_TOOL, 15, 1, true, false, 0, 0},
        {CARD_TYPE::LOCK_TOOL, 15, 1, false, false, 0, 0},   {CARD_TYPE::VIEW_TOOL, 15, 1, false, false, 0, 0},
        {CARD_TYPE::DECK_CHARA, 18, 1, true, false, 10, 0},  {CARD_TYPE::EVENT_CHARA, 18, 1, true, false, 10, 0},
        {CARD_TYPE::VIEW_CHARA, 18, 1, false, false, 10, 0}, {CARD_TYPE::LOCK_CHARA, 18, 1, false, false, 10, 0},
        {CARD_TYPE::CHARA, 18, 0, false, true, 10, 10},      {CARD_TYPE::ENEMY, 18, 0, false, true, 2, 2},
        {CARD_TYPE::EVENT_SKILL, 32, 0, false, false, 0, 0}, {CARD_TYPE::SKILL, 32, 0, true, false, 0, 0},
        {CARD_TYPE::VIEW_SKILL, 32, 0, true, false, 0, 0},   {CARD_TYPE::HAND, 18, 0, true, false, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.card_type);
        card_st card;
        // Starting from 0 means that a cost of 1 can only have come from the init call.
        card.cost = 0;
        // Only the ENEMY row sets the side flag, which is why unit 18 has attack 2 there and 10
        // elsewhere.
        meta_card_init(card, r.card_type, r.card_index, false, r.card_type == CARD_TYPE::ENEMY);
        EXPECT_EQ(card.card_type, r.card_type);
        EXPECT_EQ(card.card_index, r.card_index);
        EXPECT_EQ(card.cost, r.cost);
        // The original cost must agree with the current one, since nothing has modified the card
        // yet.
        EXPECT_EQ(card.cost_origin, r.cost);
        EXPECT_EQ(card.isControllable, r.isControllable);
        EXPECT_EQ(card.isLive, r.isLive);
        EXPECT_FALSE(card.isDead);
        EXPECT_EQ(card.atk_origin, r.atk_origin);
        EXPECT_EQ(card.total_atk, r.total_atk);
        EXPECT_EQ(card.atk_bonus, 0);
    }
    card_st gold;
    meta_card_init(gold, CARD_TYPE::DECK_CHARA, 18, true, false);
    EXPECT_TRUE(gold.isGold);
    EXPECT_EQ(gold.atk, 10);  // the card factory doubles a gold card, not the catalogue
    // A card object may be reused after a death, so init has to overwrite both state flags and not
    // rely on the defaults of a new card. Unit 1 then starts with its full 3 health.
    card_st fallen;
    fallen.isLive = false;
    fallen.isDead = true;
    meta_card_init(fallen, CARD_TYPE::CHARA, 1, false, false);
    EXPECT_TRUE(fallen.isLive);
    EXPECT_FALSE(fallen.isDead);
    EXPECT_EQ(fallen.hp_origin, 3);
    EXPECT_EQ(fallen.total_hp, 3);
}

TEST_F(Catalogue, NamesFollowTheTextTableExceptOnSilhouettes) {
    // Both names are read while the table is still empty; after text_st_set the same calls would
    // return the replacements.
    const std::string built_in18 = meta_card_get(CARD_TYPE::CHARA, 18).name;
    const std::string built_in1018 = meta_card_get(CARD_TYPE::CHARA, 1018).name;
    // Sections are keyed by number: 2 units, 3 tools, 4 skills, 6 statuses, 11 packs, and 1 for
    // shared words and templates. Inside a section the key is the index written as a string.
    text_st_set({{"2", {{"18", "Charon"}, {"1018", "Branded"}, {"41", "Nobody"}}},
                 {"3", {{"15", "Golem kit"}}},
                 {"4", {{"32", "Blood guard"}}},
                 {"6", {{"1", "Shield"}}},
                 {"1", {{"class_type_death", "Death"}, {"diff_effect_deck_card_add", "Add {card_cnt} [{card_name}]"}}},
                 {"11", {{"7", "{class_name} pack"}, {"3", "Blue pack"}}}});
    EXPECT_EQ(meta_card_get(CARD_TYPE::VIEW_CHARA, 18).name, "Charon");
    EXPECT_EQ(meta_card_get(CARD_TYPE::ENEMY, 18, false, true).name, "Charon");
    // The LOCK types ignore the table and keep the built-in name, for units here and for tools
    // below.
    EXPECT_EQ(meta_card_get(CARD_TYPE::LOCK_CHARA, 18).name, built_in18);
    EXPECT_EQ(meta_card_get(CARD_TYPE::EVENT_TOOL, 15).name, "Golem kit");
    EXPECT_NE(meta_card_get(CARD_TYPE::LOCK_TOOL, 15).name, "Golem kit");
    EXPECT_EQ(meta_card_get(CARD_TYPE::VIEW_SKILL, 32).name, "Blood guard");
    EXPECT_EQ(meta_card_get(CARD_TYPE::CHARA, 41).name, "Nobody");  // a name without a row
    EXPECT_TRUE(meta_card_create(CARD_TYPE::CHARA, 18, false, false).name == built_in18);
    // A character has no name entry of its own: character 1 takes the name of unit 18, so renaming
    // that unit renames the character too.
    EXPECT_EQ(meta_char_get(1).name, "Charon");
    EXPECT_EQ(meta_char_create(1).name, built_in18);
    EXPECT_EQ(meta_cc_get(1).name, "Shield");
    // Status 2 is missing from the installed table, so its lookup falls back to the built-in name
    // one entry at a time.
    EXPECT_EQ(meta_cc_get(2).name, meta_cc_create(2).name);
    // The template is filled at lookup: {card_cnt} becomes 1 and {card_name} the current name of
    // unit 1018, itself taken from the table.
    EXPECT_EQ(meta_diff_get(8).diff_desc_arr, std::vector<std::string>{"Add 1 [Branded]"});
    EXPECT_EQ(meta_pack_get_ext(7, {CLASS_TYPE::DEATH}).name, "Death pack");
    // With no class given there is nothing to fill in, so the placeholder stays in the name.
    EXPECT_EQ(meta_pack_get(7).name, "{class_name} pack");
    EXPECT_EQ(meta_pack_get(3).name, "Blue pack");
    // Clearing the table must take effect on the next lookup, so neither the template nor the card
    // name inside it may be cached.
    text_st_clear();
    EXPECT_EQ(meta_diff_get(8).diff_desc_arr, std::vector<std::string>{"덱에 [" + built_in1018 + "] 1장 추가"});
}

TEST_F(Catalogue, SkillLevelsChainTakeTheirStartNameAndPicture) {
    // Each pair holds a starting skill and its first upgrade. The second upgrade is the next
    // index, so 32 goes to 41, then to 42, and stays there.
    const std::pair<int, int> chains[] = {{32, 41}, {33, 43}, {34, 45}, {35, 47}, {36, 49},
                                          {37, 51}, {38, 53}, {39, 55}, {40, 57}, {59, 60}};
    for (const auto& [start, first] : chains) {
        SCOPED_TRACE(start);
        EXPECT_EQ(skill_upgrade_get(start), first);
        EXPECT_EQ(skill_upgrade_get(first), first + 1);
        // The last level returns itself, which lets a caller recognise the top by comparing the
        // result with its input.
        EXPECT_EQ(skill_upgrade_get(first + 1), first + 1);
        const meta_card s = meta_card_get(CARD_TYPE::SKILL, start);
        // Upgrade names are the starting skill's name plus a suffix, so renaming the start carries
        // through its chain.
        EXPECT_EQ(meta_card_get(CARD_TYPE::SKILL, first).name, s.name + "+1");
        EXPECT_EQ(meta_card_get(CARD_TYPE::SKILL, first + 1).name, s.name + "+2");
        EXPECT_EQ(meta_card_get(CARD_TYPE::SKILL, first + 1).spr_card, s.spr_card);
        EXPECT_TRUE(meta_card_get(CARD_TYPE::SKILL, first).unlock_arr.empty());
    }
    // An index without a skill row comes back unchanged as well, so an unchanged result alone does
    // not prove that the skill exists.
    for (int other : {0, 1, 31, 62, -5, INT_MAX, INT_MIN}) EXPECT_EQ(skill_upgrade_get(other), other);
    int locked = 0;
    for (int index : card_index_list_get(card_family::skill)) locked += !meta_card_get(CARD_TYPE::SKILL, index).unlock_arr.empty();
    EXPECT_EQ(locked, 7);
    EXPECT_EQ(meta_card_get(CARD_TYPE::SKILL, 61).spr_card, "spr_card_skill_0059");
}

TEST_F(Catalogue, StatusesWithoutARowHaveNoTexts) {
    for (int code : {0, 4, 34, 49, -5, INT_MAX, INT_MIN}) {
        const meta_cc c = meta_cc_get(code);
        // An unknown code is still echoed in the record; only the texts are empty.
        EXPECT_EQ(c.cc_type, code);
        EXPECT_TRUE(c.name.empty() && c.desc.empty()) << code;
    }
    std::set<std::string> names;
    for (const auto& row : CC_TYPE::names) {
        const meta_cc c = meta_cc_get(row.code);
        EXPECT_FALSE(c.desc.empty()) << row.name;
        // insert reports false in second when the name is already in the set, so two statuses
        // sharing a name fail here.
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
    }
    // Card and status names inside a description are bracketed with the escaped bracket.
    for (int code : {CC_TYPE::DEATH_SUMMON, CC_TYPE::DEATH_SUMMON_PLUS1, CC_TYPE::DEATH_SUMMON_PLUS2})
        EXPECT_NE(meta_cc_get(code).desc.find("[[" + meta_card_get(CARD_TYPE::CHARA, 1001).name + "]"), std::string::npos);
    EXPECT_NE(meta_cc_get(CC_TYPE::RECYCLE).desc.find("[[" + meta_cc_get(CC_TYPE::ICE).name + "]"), std::string::npos);
}

TEST_F(Catalogue, PoolsHoldEachCollectibleCardOnceInItsOwnTier) {
    // Both arrays are indexed by tier. They add up to the totals checked below: 3 + 38 + 60 + 19 =
    // 120 units, 117 without tier 0, and 0 + 20 + 26 + 12 = 58 tools.
    const size_t unit_sizes[] = {3, 38, 60, 19}, tool_sizes[] = {0, 20, 26, 12};
    // These sets live across all four tiers, so a card listed in two different pools is caught as
    // well as one listed twice in the same pool.
    std::set<int> units, tools;
    for (int tier = 0; tier < 4; ++tier) {
        EXPECT_EQ(tier_arr_get(tier).size(), unit_sizes[tier]);
        EXPECT_EQ(tool_tier_arr_get(tier).size(), tool_sizes[tier]);
        for (int index : tier_arr_get(tier)) {
            EXPECT_EQ(meta_card_get(CARD_TYPE::CHARA, index).tier, tier) << index;
            EXPECT_TRUE(units.insert(index).second) << index;
        }
        for (int index : tool_tier_arr_get(tier)) {
            EXPECT_EQ(meta_card_get(CARD_TYPE::TOOL, index).tier, tier) << index;
            EXPECT_TRUE(tools.insert(index).second) << index;
        }
    }
    std::set<int> regular;
    // Units from 1000 up stay out of the pools, apart from these three. A new one that should be
    // collectible has to be added here.
    for (int index : card_index_list_get(card_family::unit))
        if (index < 1000 || index == 1007 || index == 1008 || index == 1018) regular.insert(index);
    EXPECT_EQ(units, regular);
    const auto tool_rows = card_index_list_get(card_family::tool);
    EXPECT_EQ(tools, std::set<int>(tool_rows.begin(), tool_rows.end()));

    EXPECT_EQ(tier_arr_sum_get(0, 3).size(), 120u);
    EXPECT_EQ(tier_arr_sum_get(1, 3).size(), 117u);
    EXPECT_EQ(tool_tier_arr_sum_get(0, 3).size(), 58u);
    EXPECT_EQ(tier_arr_sum_get(2, 2), tier_arr_get(2));
    // A range wider than the tiers acts as if cut to 0..3, while a reversed range gives an empty
    // list instead of being swapped.
    EXPECT_EQ(tier_arr_sum_get(-3, 9), tier_arr_sum_get(0, 3));
    EXPECT_TRUE(tier_arr_sum_get(3, 1).empty());
    for (int tier : {-1, 4, 99, NONE_VALUE, INT_MAX, INT_MIN}) {
        EXPECT_TRUE(tier_arr_get(tier).empty()) << tier;
        EXPECT_TRUE(tool_tier_arr_get(tier).empty()) << tier;
        EXPECT_TRUE(pack_tier_arr_get(tier).empty()) << tier;
    }
}

TEST_F(Catalogue, PacksOfEveryTypeAndClass) {
    // Passing a class must not bring an unknown pack type to life: the type is echoed and the rest
    // stays empty.
    for (int pack : {0, 8, 19, -5, INT_MAX, INT_MIN}) {
        const meta_pack p = meta_pack_get_ext(pack, {CLASS_TYPE::COMBAT});
        EXPECT_EQ(p.pack_type, pack);
        EXPECT_TRUE(p.name.empty() && p.card_arr.empty() && p.tier == NONE_VALUE) << pack;
    }
    // Asked for without a class, the class pack has a name and a tier but no cards, so it cannot
    // be opened until a class is supplied.
    const meta_pack none = meta_pack_get(PACK_TYPE::CHARA_CLASS);
    EXPECT_EQ(none.class_type, NONE_VALUE);
    EXPECT_EQ(none.tier, 1);
    EXPECT_TRUE(none.card_arr.empty() && none.card_arr_tier1.empty() && none.card_arr_tier2.empty() && none.card_arr_tier3.empty());
    EXPECT_NE(none.name.find("{class_name}"), std::string::npos);

    const meta_pack research = meta_pack_get_ext(PACK_TYPE::CHARA_CLASS, {CLASS_TYPE::RESEARCH});
    EXPECT_EQ(research.class_type, CLASS_TYPE::RESEARCH);
    // Unit 52 is RESEARCH only on the player's side, so finding it here shows that the pack goes
    // by the player variant's class.
    EXPECT_NE(std::find(research.card_arr.begin(), research.card_arr.end(), pack_card{CARD_TYPE::CHARA, 52}), research.card_arr.end());
    EXPECT_EQ(research.name.find("{class_name}"), std::string::npos);
    EXPECT_NE(research.name.find(class_word_get(CLASS_TYPE::RESEARCH)), std::string::npos);
    // A class code that matches no unit gives an empty pack and not an error.
    const meta_pack odd = meta_pack_get_ext(PACK_TYPE::CHARA_CLASS, {42});
    EXPECT_TRUE(odd.card_arr.empty());
    // 0 and 6 lie just outside the five classes, numbered 1 to 5, and give an empty word.
    EXPECT_EQ(class_word_get(0), "");
    EXPECT_EQ(class_word_get(6), "");
}

TEST_F(Catalogue, CharactersAndDifficultiesAtAndBeyondTheirEdges) {
    for (int char_index = 1; char_index <= 3; ++char_index) {
        const meta_char ch = meta_char_get(char_index);
        int cards = 0;
        // Entries carry a count, so the deck size is the sum of the counts and not the length of
        // the array.
        for (const auto& e : ch.deck_arr) cards += e.count;
        EXPECT_EQ(cards, 14) << char_index;
        EXPECT_EQ(ch.name, meta_card_get(CARD_TYPE::CHARA, char_card_index_get(char_index)).name);
        for (int skill : ch.skill_index_arr) EXPECT_FALSE(meta_card_get(CARD_TYPE::SKILL, skill).name.empty()) << skill;
    }
    EXPECT_TRUE(meta_char_get(1).unlock_arr.empty());
    EXPECT_EQ(meta_char_get(3).unlock_arr, (std::vector<unlock_st>{{UNLOCK_TYPE::STAGE_CHAR, 30, 2}}));
    for (int char_index : {0, 4, -5, INT_MAX, INT_MIN}) {
        const meta_char ch = meta_char_get(char_index);
        EXPECT_EQ(ch.char_index, char_index);
        EXPECT_TRUE(ch.name.empty() && ch.sprite.empty() && ch.skill_index_arr.empty() && ch.deck_arr.empty());
        // The card index for an unknown character is 0, which has no unit row, so looking it up
        // gives a frame-only record.
        EXPECT_EQ(char_card_index_get(char_index), 0);
    }
    // Entry 0 is a filler that lets the difficulty number index the array directly. Difficulty 1
    // has two lines and difficulty 2 has none, so an empty list is valid for a real difficulty.
    const size_t lines[] = {0, 2, 0, 1, 1, 1, 1, 1, 1, 1};
    for (int diff = 1; diff <= 9; ++diff) EXPECT_EQ(meta_diff_get(diff).diff_desc_arr.size(), lines[diff]) << diff;
    EXPECT_EQ(meta_diff_get(9).text, "VELMARK+5");
    // The colour is packed with its first component in the lowest byte: 128 + 0 + 128 * 65536 =
    // 8388736.
    EXPECT_EQ(meta_diff_create(3).line_color, 128 | (0 << 8) | (128 << 16));
    for (int diff : {0, 10, -5, INT_MAX, INT_MIN}) {
        const meta_diff d = meta_diff_get(diff);
        EXPECT_EQ(d.diff_type, diff);
        EXPECT_TRUE(d.text.empty() && d.diff_desc_arr.empty());
    }
}

TEST_F(Catalogue, TextFillNamesEveryCardStatusAndPackOnce) {
    nlohmann::json table = nlohmann::json::object();
    catalogues_text_fill(table);
    EXPECT_EQ(table["2"].size(), 149u);
    EXPECT_EQ(table["3"].size(), 58u);
    EXPECT_EQ(table["4"].size(), 30u);
    EXPECT_EQ(table["6"].size(), 32u);
    EXPECT_EQ(table["7"].size(), 32u);
    EXPECT_EQ(table["11"].size(), 7u);
    // The filled table keeps the placeholder, because the class is only known when the pack is
    // looked up.
    EXPECT_EQ(table["11"]["7"], "{class_name} 캐릭터 팩");
    EXPECT_FALSE(table["2"].contains("41"));
    EXPECT_FALSE(table["4"].contains("31"));
    for (const char* section : {"2", "3"}) {
        // The set starts afresh for each section, so names must be unique among units and among
        // tools, but a tool may share a name with a unit.
        std::set<std::string> seen;
        for (const auto& [key, name] : table[section].items()) EXPECT_TRUE(seen.insert(name.get<std::string>()).second) << section << ":" << key;
    }
    std::set<std::string> pictures;
    for (const auto& [type, index] : every_card()) pictures.insert(meta_card_get(type, index).spr_card);
    EXPECT_EQ(meta_card_get(CARD_TYPE::TOOL, 54).spr_card, "spr_card_chara_1020");
    // 149 units have a picture each, 57 of the 58 tools have their own because tool 54 borrows
    // that of unit 1020, and the 30 skills form 10 chains of three sharing one picture, 216 in
    // all.
    EXPECT_EQ(pictures.size(), 149u + 57u + 10u);  // a tool and every skill level reuse a picture
}

// The catalogue's fallbacks for UI words must be the built-in texts themselves, or a name
// would change when the text table is loaded.
TEST_F(Catalogue, FallbackWordsAgreeWithTheBuiltInTable) {
    // The words and lines have to be collected before text_st_set below; afterwards the fallbacks
    // would no longer be the ones answering.
    std::vector<std::string> without_table;
    for (int cls = 1; cls <= 5; ++cls) without_table.push_back(class_word_get(cls));
    std::vector<std::vector<std::string>> lines_without;
    for (int diff = 1; diff <= 9; ++diff) lines_without.push_back(meta_diff_get(diff).diff_desc_arr);

    nlohmann::json table = nlohmann::json::object();
    // Both sources are merged into one table before it is installed, since words such as class
    // names come from the core sections and card names from the catalogue.
    lang_builtin_core_sections(table);
    catalogues_text_fill(table);
    text_st_set(table);
    // Classes count from 1 and the vector from 0, hence the offset.
    for (int cls = 1; cls <= 5; ++cls) EXPECT_EQ(class_word_get(cls), without_table[cls - 1]) << cls;
    for (int diff = 1; diff <= 9; ++diff) EXPECT_EQ(meta_diff_get(diff).diff_desc_arr, lines_without[diff - 1]) << diff;
    // With the table loaded, meta_card_get must still agree with the built-in name from
    // meta_card_create, so loading it changes no card name on either route.
    for (const auto& [type, index] : every_card())
        EXPECT_EQ(meta_card_get(type, index).name, meta_card_create(type, index, false, false).name) << type << ":" << index;
}
