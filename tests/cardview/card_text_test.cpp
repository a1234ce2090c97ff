// Words, resource fragments, effect descriptions and the stored card texts.
#include "cardview_support.h"
#include "catalogues/codes.h"

using namespace cardview_test;

using words = texts;
using fragments = texts;
using effect_texts = texts;
using card_texts = texts;

// Each kind puts only its own parameter into its phrase, and an unset one falls back to a default:
// kind 8 reads "1명" with no count and "4명" with target_cnt 4, while kind 2, which means everyone,
// ignores the same count.
TEST_F(words, target_phrases_fill_only_their_own_parameter) {
    EXPECT_EQ(target_type_name_get(8), "무작위 적 1명");
    EXPECT_EQ(target_type_name_get(36), "무작위 아군 1명");
    EXPECT_EQ(target_type_name_get(12), "[c_teal]" + cc_name_get(1) + "[/c] 아군");
    EXPECT_EQ(target_type_name_get(14), "[c_green]" + class_name_get(1) + "[/c] 아군");
    EXPECT_EQ(target_type_name_get(22), "무작위 0티어 아군");
    EXPECT_EQ(target_type_name_get_ext(25, {.tier = 3}), "3티어 아군");
    EXPECT_EQ(target_type_name_get_ext(8, {.target_cnt = 4}), "무작위 적 4명");
    // A class is passed here, yet the expected result is the literal word "missing". The COST_DOWN
    // row of one_case_per_kind meets the same word in a whole sentence, so a new wording for this
    // kind has to change both tests.
    EXPECT_EQ(target_type_name_get_ext(16, {.class_type = 2}), "missing");
    EXPECT_EQ(target_type_name_get_ext(2, {.target_cnt = 4}), "아군 전체");
}

// Lists join names with a bare comma and full texts with a line break, and an empty list gives an
// empty string rather than a stray separator. Codes without a name, such as class 0 and 6 or
// resource 10, also give an empty string, so callers can append the result unchecked.
TEST_F(words, names_lines_and_empty_codes) {
    EXPECT_EQ(cc_arr_name_get({1, 8}), cc_name_get(1) + "," + cc_name_get(8));
    EXPECT_EQ(cc_arr_name_get({}), "");
    EXPECT_EQ(cc_arr_text_get({}), "");
    const meta_cc protect = meta_cc_get(1);
    // The opening bracket is doubled because a single one starts a markup tag such as [c_teal];
    // the closing bracket needs no doubling.
    EXPECT_EQ(cc_text_get(1), "[[" + protect.name + "] " + protect.desc);
    // A status that summons is followed by the line of the card it summons.
    const meta_card ghost = meta_card_get(CARD_TYPE::CHARA, 1001);
    // Status 18 stands first on purpose: the bracketed card line must come directly after its own
    // status and before the text of status 2. The 1/1 is written out by hand, so changing the
    // stats of card 1001 breaks this and the other ghost lines in these tests.
    EXPECT_EQ(cc_arr_text_get({18, 2}), cc_text_get(18) + "\n(" + ghost.name + " 1/1 - " + card_desc_text_get(ghost) +
                                            ")\n" + cc_text_get(2));
    EXPECT_EQ(stat_name_get(2), "");
    EXPECT_EQ(stat_name_get(5), stat_name_get(4));
    EXPECT_EQ(class_name_get(0), "");
    EXPECT_EQ(class_name_get(6), "");
    EXPECT_EQ(resource_icon_name_get(9), "spr_resource_tarvish24");
    EXPECT_EQ(resource_icon_name_get(10), "");
}

// The effect e is reused and changed step by step, so the order of the assignments matters: each
// expectation sees all the fields set above it.
TEST_F(fragments, outside_the_game_room_only_the_formula_shows) {
    effect_st e;
    e.resource_type = RESOURCE_TYPE::BOOK;
    e.value = 3;
    e.stat_type = STAT_TYPE::ATK;
    live_room room;
    room.resources = {{2, 5}, {9, 4}};
    room.buffs = {{7, 4}};
    room.enter();
    // leave() clears only the inside flag and keeps the room registered as the live source. The
    // test therefore proves that in_game_room() decides whether live numbers appear, not merely
    // whether a source is set.
    room.leave();  // the counts are there, but this is not the game room
    EXPECT_EQ(card_func_type_text_get(32, e), "피해 (" + icon("book") + "x3)");
    EXPECT_EQ(card_func_type_text_get(28, e), "공격력 +(" + icon("book") + "+3)");
    e.buff_type = 7;
    e.grow_value = 1;
    // Growth counter 7 stands at 4, but outside the room it is not added: the formula keeps the
    // plain +3. Inside the room the counter does count, as the growth case of the next test shows
    // with 1 + 4 = 5.
    EXPECT_EQ(card_func_type_text_get(38, e), "공격력 +(" + icon("book") + "+3), 증가량 영구 +1");
    e.stat_type = STAT_TYPE::ATK_HP_PAIR;
    // The per-resource and plus-resource stat forms have no wording for the ATK_HP_PAIR stat and
    // return an empty string, which leaves just the trigger in the full sentence.
    EXPECT_EQ(card_func_type_text_get(31, e), "");
    e.resource_type = RESOURCE_TYPE::TARVISH;
    e.value = 1;
    // The leading space belongs to the fragment itself. Behind a trigger or a chance phrase it
    // makes the double space that the RESOURCE_GAIN rows of one_case_per_kind expect.
    EXPECT_EQ(card_func_type_text_get(26, e), " [spr_resource_tarvish24,0,0,2] +1");
    EXPECT_EQ(card_func_type_text_get(27, e), "");
}

// The amounts come from e, while the holder passed as third argument supplies the side and the
// statuses. The "value 1" in its notation never shows up in these texts.
TEST_F(fragments, live_values_are_what_the_effect_deals) {
    live_room room;
    room.resources = {{RESOURCE_TYPE::BOOK, 3}, {RESOURCE_TYPE::TARVISH, 2}, {RESOURCE_TYPE::GOLD, 2}};
    room.buffs = {{8, 4}};
    room.enter();
    effect_st e;
    e.card_func_type = CARD_FUNC_TYPE::DAMAGE_PLUS_RESOURCE;
    e.resource_type = RESOURCE_TYPE::BOOK;
    e.value = 5;
    const meta_card doubled = holder("HIT: DAMAGE -> ENEMY (value 1)", false, {CC_TYPE::SKILL_DAMAGE_DOUBLE});
    const meta_card plain = holder("HIT: DAMAGE -> ENEMY (value 1)");
    // Doubling comes last and covers the TARVISH share too: (3 BOOK + 5 + 2 TARVISH) x 2 = 20. The
    // plain holder stops at 10.
    EXPECT_EQ(card_func_type_text_get(33, e, &doubled), "피해 (" + icon("book") + "+5)[c_teal] (20)[/c]");
    EXPECT_EQ(card_func_type_text_get(33, e, &plain), "피해 (" + icon("book") + "+5)[c_teal] (10)[/c]");

    // An enemy card gets no share of the player's TARVISH, only its own line's bonus.
    const meta_card enemy = holder("HIT: DAMAGE -> ENEMY (value 1)", true);
    // The player's 2 TARVISH are left out, so 3 + 5 = 8. Once the enemy line's own bonus is 3, the
    // same call gives 11.
    EXPECT_EQ(card_func_type_text_get(33, e, &enemy), "피해 (" + icon("book") + "+5)[c_teal] (8)[/c]");
    room.enemy_line_tarvish = 3;
    EXPECT_EQ(card_func_type_text_get(33, e, &enemy), "피해 (" + icon("book") + "+5)[c_teal] (11)[/c]");

    // A damage form on TARVISH itself counts it twice: 3 x 4 + 9 + 4.
    room.resources[RESOURCE_TYPE::TARVISH] = 4;
    e.card_func_type = CARD_FUNC_TYPE::DAMAGE_PER_RESOURCE;
    e.resource_type = RESOURCE_TYPE::TARVISH;
    e.value = 3;
    e.base_value = 9;
    EXPECT_EQ(card_func_type_text_get(32, e, &plain),
              "피해 (" + icon("tarvish") + "x3+9)[c_teal] (+25)[/c]");

    // Growth: the shown value carries the growth, the live value also the count.
    effect_st g;
    g.card_func_type = CARD_FUNC_TYPE::STAT_UP_GROWING;
    g.stat_type = STAT_TYPE::ATK;
    g.resource_type = RESOURCE_TYPE::GOLD;
    g.value = 1;
    g.grow_value = 1;
    g.buff_type = 8;
    // Value 1 plus growth counter 8, which stands at 4, gives the +5 inside the formula; the 2
    // GOLD on top give the live +7. stat_effect_amount_get takes the resource count and the growth
    // as arguments and must reach the same 7.
    EXPECT_EQ(card_func_type_text_get(38, g), "공격력 +(" + icon("gold") + "+5)[c_teal] (+7)[/c], 증가량 영구 +1");
    EXPECT_EQ(stat_effect_amount_get(g, 2, 4), 7);
}

// Checks the arithmetic without any room, as every input is in the struct. A player's hit adds
// tarvish_cnt and line_tarvish, 3 + 1 = 4, so plain damage is 10 + 4 = 14; an enemy's adds only
// line_tarvish, so it is 11. Per resource it is 2 x 10 + 3 + 4 = 27. A kind that deals no damage
// returns 0, without even the TARVISH bonus.
TEST_F(fragments, damage_amounts) {
    effect_st e;
    e.value = 10;
    skill_damage_in_st in{.resource_cnt = 2, .tarvish_cnt = 3, .line_tarvish = 1, .growth = 5, .holder_total_atk = 15};
    const struct {
        int kind, base;
        bool enemy, dbl;
        int expected;
    } cases[] = {
        {CARD_FUNC_TYPE::DAMAGE, 0, false, false, 14},
        {CARD_FUNC_TYPE::DAMAGE, 0, true, false, 11},
        {CARD_FUNC_TYPE::DAMAGE, 0, false, true, 28},
        {CARD_FUNC_TYPE::DAMAGE_ATK_PERCENT, 0, false, false, 5},  // floor(15 x 10 / 100) + 4
        {CARD_FUNC_TYPE::DAMAGE_PER_RESOURCE, 3, false, false, 27},
        {CARD_FUNC_TYPE::DAMAGE_GROWING, 0, true, true, 36},       // (10 + 2 + 5 + 1) x 2
        {CARD_FUNC_TYPE::STAT_UP, 0, false, false, 0},
    };
    for (const auto& c : cases) {
        // e and in are shared by all rows, so every field that varies must be set again in each
        // pass; otherwise a row would inherit the side or the doubling of the row before it.
        e.card_func_type = c.kind;
        e.base_value = c.base;
        in.isEnemy = c.enemy;
        in.isDouble = c.dbl;
        EXPECT_EQ(skill_damage_get(e, in), c.expected) << "kind " << c.kind;
    }
}

// Each row goes from notation through the parser to the finished sentence. SetUp clears the live
// source, so rows with resources show their formula and no live number.
TEST_F(effect_texts, one_case_per_kind) {
    const std::string ghost_line = [] {
        const meta_card ghost = meta_card_get(CARD_TYPE::CHARA, 1001);
        return "(" + ghost.name + " 1/1 - " + card_desc_text_get(ghost) + ")";
    }();
    const std::string sac = cc_name_get(CC_TYPE::SACRIFICE);
    // Some rows look odd but fix the exact wording: STAT_UP on ENEMY_CNT says one enemy despite
    // target_cnt 3, whereas CC_ADD says three. A PLAYER target adds no words, STAT_COPY names its
    // factor at 2 but not at 1, and an effect without wording leaves the trigger and one trailing
    // space.
    const struct {
        const char* notation;
        std::string expected;
    } cases[] = {
        {"BATTLE_START: STAT_UP -> PLAYER (stat_type ATK, value 3)", "[c_red]전투 시작 시[/c] 공격력 +3"},
        {"SUMMON: STAT_UP -> PLAYER_CC (target_cc_type SACRIFICE, stat_type HP, value 2)",
         "[c_red]소환 시[/c] [c_teal]" + sac + "[/c] 아군 체력 +2"},
        {"TURN_START: STAT_UP -> ENEMY_CNT (target_cnt 3, stat_type ATK, value 1)",
         "[c_red]공격 시[/c] 무작위 적 1명 공격력 +1"},
        {"TURN_START: CC_ADD -> ENEMY_CNT (target_cnt 3, cc_type POISON)",
         "[c_red]공격 시[/c] 무작위 적 3명에게 [c_teal]" + cc_name_get(6) + "[/c] 부여\n[c_gray]" + cc_text_get(6) + "[/c]"},
        {"HIT: CC_ADD -> PLAYER (cc_type DEATH_SUMMON)",
         "[c_red]피해 입을 시[/c] [c_teal]" + cc_name_get(18) + "[/c] 부여\n[c_gray]" + cc_text_get(18) + "[/c]"},
        {"SUMMON: COST_DOWN -> HAND_CHARA_CLASS (target_class_type DEATH, value 1)", "[c_red]소환 시[/c] missing 코스트 1 감소"},
        {"SUMMON: DAMAGE_ATK_PERCENT -> ENEMY_CNT (target_cnt 2, value 50)",
         "[c_red]소환 시[/c] 무작위 적 2명에게 자신의 공격력 50% 만큼 피해"},
        {"DEAD: STAT_DOWN -> ENEMY_ALL (stat_type HP, value 2)", "[c_red]사망 시[/c] 적 전체 체력 -2"},
        {"HIT: DAMAGE -> ENEMY (value 15)", "[c_red]피해 입을 시[/c] 적에게 피해 15"},
        {"HIT: DAMAGE_TIMES -> ENEMY_RANDOM (value 2, times 3)", "[c_red]피해 입을 시[/c] 무작위 적에게 피해 2x3"},
        {"SUMMON: IQ_GAIN (value 4)", "[c_red]소환 시[/c] 지능 +4"},
        {"SUMMON: STAT_UP_PER_CLASS -> PLAYER (stat_type ATK, value 2)",
         "[c_red]소환 시[/c] 아군 [c_green][/c] 수 만큼 공격력 +2 부여"},
        {"SUMMON: STAT_COPY -> PLAYER_RIGHT (times 2)", "[c_red]소환 시[/c] 오른쪽 아군의 능력치를 2배로 복사"},
        {"SUMMON: STAT_COPY -> PLAYER_RIGHT (times 1)", "[c_red]소환 시[/c] 오른쪽 아군의 능력치를 복사"},
        {"KILL_ENEMY: KILL_IQ_GAIN -> ENEMY (value 2)", "[c_red]적 처치 시[/c] 적 처치하고 지능 +2"},
        {"SUMMON: CARD_COPY -> PLAYER_TIER_RANDOM (target_tier BLUE)", "[c_red]소환 시[/c] 무작위 2티어 아군 복사해서 생성"},
        {"SUMMON: CARD_DRAW (value 2)", "[c_red]소환 시[/c] 2장 드로우"},
        {"BATTLE_START: RESOURCE_GAIN (value 5, resource_type SCORE)",
         "[c_red]전투 시작 시[/c]  " + icon("score") + " +5"},
        {"SUMMON: IQ_GAIN_PER_RESOURCE (value 2, resource_type GOLD)", "[c_red]소환 시[/c] 지능 +(" + icon("gold") + "x2)"},
        {"SUMMON: STAT_UP_PLUS_RESOURCE -> PLAYER (stat_type ATK, value 4, resource_type BOOK)",
         "[c_red]소환 시[/c] 공격력 +(" + icon("book") + "+4)"},
        {"SUMMON: STAT_UP_PLUS_RESOURCE -> PLAYER_NEAR (stat_type ATK, value 4, resource_type BOOK)",
         "[c_red]소환 시[/c] 인접한 아군 공격력 +(" + icon("book") + "+4)"},
        {"SUMMON: STAT_UP_PER_RESOURCE -> PLAYER (stat_type ATK_HP_PAIR, value 2, resource_type SKULL)",
         "[c_red]소환 시[/c] "},
        {"SUMMON: DAMAGE_PER_RESOURCE -> ENEMY_CNT (target_cnt 2, value 2, base_value 5, resource_type POWER)",
         "[c_red]소환 시[/c] 무작위 적 2명에게 피해 (" + icon("power") + "x2+5)"},
        {"SUMMON: RESOURCE_GAIN_CHANCE (value 10, resource_type SCORE, chance 20)",
         "[c_red]소환 시[/c] 20% 확률로  " + icon("score") + " +10"},
        {"SUMMON: STAT_DOWN_PLUS_RESOURCE -> ENEMY_ALL (stat_type ATK, value 1, resource_type SKULL)",
         "[c_red]소환 시[/c] 적 전체 공격력 -(" + icon("skull") + "+1)"},
        {"SUMMON: SACRIFICE_CLASS_ALL_CARD_DRAW (class_type DEATH, card_cnt 2)",
         "[c_red]소환 시[/c] [c_green][[" + class_name_get(3) + "][/c] 대상을 모두 희생하고 희생한 카드마다 2장 드로우"},
        {"SUMMON: DAMAGE_GROWING -> ENEMY (value 3, resource_type SOUL, grow_value 2, buff_type 4)",
         "[c_red]소환 시[/c] 적에게 피해 (" + icon("soul") + "+3), 피해량 영구 +2"},
        {"DEAD: SUMMON (card_index 1001, count 2)",
         "[c_red]사망 시[/c] [c_teal][[" + meta_card_get(1, 1001).name + "][/c] 2장 소환\n" + ghost_line},
        {"SUMMON: SUMMON_RANGE (card_index 1001, min_count 1, max_count 3)",
         "[c_red]소환 시[/c] [c_teal][[" + meta_card_get(1, 1001).name + "][/c] 1~3장 소환\n" + ghost_line},
        {"TURN_FIRST_SUMMON: CARD_DRAW (value 1)", "[c_red]매 턴 처음 소환 시[/c] 1장 드로우"},
        {"SUMMON_TEAM_CLASS: CARD_DRAW (trigger_class_type DEATH, value 1)",
         "[c_red]" + class_name_get(3) + " 아군 소환 시[/c] 1장 드로우"},
        {"HIT_CHANCE: CARD_DRAW (trigger_chance 30, value 1)", "[c_red]피해 입을 시 30% 확률로[/c] 1장 드로우"},
        {"NO: CARD_DRAW (value 1)", "1장 드로우"},
        {"SUMMON: IQ_PLUS_ONE", "[c_red]소환 시[/c] "},
    };
    // The notation is streamed to name the failing row. If it does not parse, holder() reports the
    // parser's error and returns a card without an effect.
    for (const auto& c : cases) EXPECT_EQ(describe(holder(c.notation)), c.expected) << c.notation;
}

// The bracketed number is what remains, trigger_limit minus trigger_times: 10 - 3 = 7 in red, and
// gray once it reaches 0.
TEST_F(effect_texts, limits_iq_and_no_effect) {
    meta_card card = holder("SUMMON: CARD_DRAW (trigger_limit 10, value 1)");
    card.passive_effect->trigger_times = 3;
    EXPECT_EQ(describe(card), "[c_red]소환 시[/c] [c_red](7회)[/c] 1장 드로우");
    card.passive_effect->trigger_times = 10;
    EXPECT_EQ(describe(card), "[c_red]소환 시[/c] [c_gray](0회)[/c] 1장 드로우");
    // Without a limit the counter disappears, although trigger_times is still 10. The IQ part then
    // stands before the effect, and a negative amount brings its own minus sign.
    card.passive_effect->trigger_limit = NONE_VALUE;
    card.passive_effect->iq = 3;
    EXPECT_EQ(describe(card), "[c_red]소환 시[/c] 지능 +3, 1장 드로우");
    card.passive_effect->iq = -2;
    EXPECT_EQ(describe(card), "[c_red]소환 시[/c] 지능 -2, 1장 드로우");
    card.passive_effect.reset();
    EXPECT_EQ(describe(card), "");
    // A tool's use effect has no trigger.
    const meta_card tool = meta_card_get(CARD_TYPE::TOOL, 1);
    EXPECT_EQ(passive_effect_text_get(tool, tool.use_effect), "공격력 +(" + icon("power") + "x2+5)");
}

TEST_F(effect_texts, damage_in_and_outside_the_game_room) {
    const meta_card player = holder("HIT: DAMAGE -> ENEMY (value 15)");
    const meta_card doubled = holder("HIT: DAMAGE -> ENEMY (value 15)", false, {CC_TYPE::SKILL_DAMAGE_DOUBLE});
    const meta_card enemy = holder("HIT: DAMAGE -> ENEMY (value 15)", true);
    live_room room;
    room.resources = {{RESOURCE_TYPE::TARVISH, 3}};
    EXPECT_EQ(describe(player), "[c_red]피해 입을 시[/c] 적에게 피해 15");
    room.enter();
    // The live number follows the written one: 15 + 3 TARVISH = 18, or 36 when doubled. For the
    // enemy the result stays at 15, and no live part is expected.
    EXPECT_EQ(describe(player), "[c_red]피해 입을 시[/c] 적에게 피해 15[c_teal] (18)[/c]");
    EXPECT_EQ(describe(doubled), "[c_red]피해 입을 시[/c] 적에게 피해 15[c_teal] (36)[/c]");
    EXPECT_EQ(describe(enemy), "[c_red]피해 입을 시[/c] 적에게 피해 15");
    // IQ per resource shows what the difficulty lets through.
    room.resources[RESOURCE_TYPE::GOLD] = 3;
    // The scale applies to the product, not to the single value: 3 GOLD x 2 = 6, and 6 x 3 / 2 =
    // 9. The room is read on each call, so it can be changed after enter().
    room.iq_scale = [](int a) { return a * 3 / 2; };
    EXPECT_EQ(describe(holder("SUMMON: IQ_GAIN_PER_RESOURCE (value 2, resource_type GOLD)")),
              "[c_red]소환 시[/c] 지능 +(" + icon("gold") + "x2)[c_teal] (+9)[/c]");
}

TEST_F(effect_texts, summon_lines_follow_the_side_and_nest) {
    // An enemy summons the enemy variant; kind 43 shows the record's own stats.
    const meta_card enemy = holder("DEAD_ENEMY: SUMMON_LEFT_WITH_STATS (card_index 1002, count 1, atk 5, hp 8)", true);
    const meta_card skeleton = meta_card_get(CARD_TYPE::ENEMY, 1002, false, true);
    // The 5/8 comes from atk and hp in the notation; the player's card 1002 below shows 5/1 from
    // the catalogue.
    EXPECT_EQ(describe(enemy), "[c_red]적 사망 시[/c] 왼쪽에 [c_teal][[" + skeleton.name + "][/c] 1장 소환\n(" +
                                   skeleton.name + " 5/8)");
    const meta_card player_side = holder("DEAD: SUMMON (card_index 1002, count 1)");
    const meta_card skeleton_p = meta_card_get(CARD_TYPE::CHARA, 1002);
    EXPECT_NE(describe(player_side).find("(" + skeleton_p.name + " 5/1 - "), std::string::npos);

    // A tool that summons a card that summons again: the second line sits inside the first.
    const meta_card tool = meta_card_get(CARD_TYPE::TOOL, 65);
    const std::string text = passive_effect_text_get(tool, tool.use_effect);
    const size_t outer = text.find("\n(" + meta_card_get(CARD_TYPE::CHARA, 1023).name + " 0/10 - ");
    const size_t inner = text.find("\n(" + skeleton_p.name + " 5/1 - ");
    // These are ASSERTs because npos is the largest size_t: comparing positions after a failed
    // search would mean nothing.
    ASSERT_NE(outer, std::string::npos) << text;
    ASSERT_NE(inner, std::string::npos) << text;
    EXPECT_LT(outer, inner);
    // Two closing brackets at the very end show that the inner line closes inside the outer one,
    // and that nothing follows it.
    EXPECT_EQ(text.substr(text.size() - 2), "))");

    // A status list that summons stays gray, with the summoned card's line inside.
    meta_card multi = holder("SUMMON: CC_ADD_MULTI -> PLAYER_NEAR");
    // The status list is filled in after parsing, since this notation carries none.
    multi.passive_effect->cc_arr = {CC_TYPE::DEATH_SUMMON};
    const std::string m = describe(multi);
    EXPECT_EQ(m, "[c_red]소환 시[/c] 인접한 아군에게 [c_teal]" + cc_name_get(18) + "[/c] 부여\n[c_gray]" +
                     cc_arr_text_get({18}) + "[/c]");
}

// The ",\n" separator appears only when both parts exist: card 10 ends after its status names,
// card 1 has names and an effect. Tools and locked cards get an empty description.
TEST_F(card_texts, description_joins_status_names_and_effect) {
    card_inst_st card = card_make(CARD_TYPE::CHARA, 10);  // statuses, no effect
    EXPECT_EQ(card_desc_text_get(card), cc_arr_name_get(card.cc_arr));
    card.cc_arr.clear();
    EXPECT_EQ(card_desc_text_get(card), "");
    card = card_make(CARD_TYPE::CHARA, 1);
    EXPECT_EQ(card_desc_text_get(card), cc_arr_name_get(card.cc_arr) + ",\n" + describe(card));
    EXPECT_EQ(card_desc_text_get(card_make(CARD_TYPE::TOOL, 1)), "");
    EXPECT_EQ(card_desc_text_get(card_make(CARD_TYPE::LOCK_CHARA, 1)), "");
    EXPECT_NE(card_desc_text_get(card_make(CARD_TYPE::SKILL, 32)), "");
}

TEST_F(card_texts, hint_lines) {
    // Card 2 scales with POWER; its enemy variant and its reward card explain no resource.
    const std::string power_line = icon("power") + " " + resource_desc_get(RESOURCE_TYPE::POWER);
    EXPECT_EQ(card_hint_text_get(card_make(CARD_TYPE::CHARA, 2)), power_line);
    EXPECT_EQ(card_hint_text_get(card_make(CARD_TYPE::ENEMY, 2, true)), "");
    EXPECT_EQ(card_hint_text_get(card_make(CARD_TYPE::EVENT_CHARA, 2)), "");

    // Statuses first, then the resource, then a change of resource.
    card_inst_st card = card_make(CARD_TYPE::CHARA, 2);
    // All three sources of a hint are set at once to fix their order. The arrow runs from
    // meta_resource_type, POWER, to the new GOLD.
    card.cc_arr = {1};
    card.rt_change_type = RESOURCE_TYPE::GOLD;
    card.meta_resource_type = RESOURCE_TYPE::POWER;
    card.passive_effect->resource_type = RESOURCE_TYPE::GOLD;
    EXPECT_EQ(card_hint_text_get(card), cc_text_get(1) + "\n" + icon("gold") + " " + resource_desc_get(1) + "\n" +
                                            "속성변경 " + icon("power") + " -> " + icon("gold"));

    // A card without an effect has no resource line, never "missing".
    card_inst_st plain = card_make(CARD_TYPE::CHARA, 10);
    // Clearing the statuses removes the other source of text, so anything left would have to be a
    // resource line.
    plain.cc_arr.clear();
    EXPECT_EQ(card_hint_text_get(plain), "");

    // The reward screen's record of one resource yields exactly that line.
    meta_card record;
    record.card_type = CARD_TYPE::CHARA;
    record.passive_effect = effect_st{};
    record.passive_effect->resource_type = RESOURCE_TYPE::TARVISH;
    EXPECT_EQ(card_hint_text_get(record), icon("tarvish") + " " + resource_desc_get(9));
    EXPECT_EQ(resource_desc_get(9), "타르비쉬 - 스킬 피해 증가");

    // A tool that grants a summoning status explains the card it summons.
    card_inst_st tool = card_make(CARD_TYPE::TOOL, 1);
    // With true as second argument the notation has no trigger part, unlike the "HIT: ..." strings
    // that holder() parses with false.
    tool.use_effect = effect_parse("CC_ADD -> PLAYER (cc_type DEATH_SUMMON_PLUS1)", true);
    const meta_card ghost = meta_card_get(CARD_TYPE::CHARA, 1001);
    EXPECT_EQ(card_hint_text_get(tool), "(" + ghost.name + " 1/1 - " + card_desc_text_get(ghost) + ")");
}

TEST_F(card_texts, debug_label) {
    card_inst_st card = card_make(CARD_TYPE::ENEMY, 2, true);
    card.arr_index = 3;
    EXPECT_EQ(card_debug_name_get(card), "[적][3]" + card.name + "(-5)");
    // Only the flag changes and card_type stays ENEMY, so the side label must follow isEnemy.
    card.isEnemy = false;
    // The 8 counts bytes, not characters: two brackets plus two Hangul syllables of 3 bytes each
    // in UTF-8.
    EXPECT_EQ(card_debug_name_get(card).substr(0, 8), "[아군]");
}
