// Effect descriptions and the resource fragments inside them.
#include <string>

#include <nlohmann/json.hpp>

#include "cardview/cardview.h"
#include "cardview/text_kit.h"
#include "catalogues/codes.h"
#include "core/lang.h"
#include "core/text.h"

using nlohmann::json;

namespace cardview_detail {

// Finds the built-in wording of a key and hands it to text_get as the default. The built-in table
// is filled once, on the first call, and later calls only search it.
std::string text_builtin_get(int section, std::string_view key) {
    static const json builtin = [] {
        json t = json::object();
        lang_builtin_core_sections(t);
        return t;
    }();
    static const std::string missing = "missing";
    const std::string sec = std::to_string(section);
    const std::string* def = &missing;
    // A section or key that is absent, or a value that is not a string, leaves the default at
    // "missing". The pointer refers to static data, so no copy is needed.
    if (auto s = builtin.find(sec); s != builtin.end())
        if (auto k = s->find(key); k != s->end() && k->is_string()) def = k->get_ptr<const std::string*>();
    return text_get(section, key, *def);
}

std::string summoned_card_line(const meta_card& card) {
    std::string line = "(" + card.name + " " + std::to_string(card.atk) + "/" + std::to_string(card.hp);
    // The description may itself name a summoned card: card_desc_text_get leads through
    // summon_body back to this function. The nesting ends only at a card that summons nothing, so
    // a chain of summoning cards in the catalogue has to be finite.
    const std::string desc = card_desc_text_get(card);
    if (!desc.empty()) line += " - " + desc;
    return line + ")";
}

// Resource 1 gives "[spr_resource_gold24,0,0,2]". The code should be 1 to 9, since others leave
// the sprite name empty.
std::string icon_tag(int resource_type) { return "[" + resource_icon_name_get(resource_type) + ",0,0,2]"; }

}  // namespace cardview_detail

using cardview_detail::text_builtin_get;

namespace {

// The live inputs of a skill-damage amount for the described card (none on the reward screen).
skill_damage_in_st damage_live_in(const effect_st& e, const meta_card* card) {
    // Each live count read below is 0 outside the game room, so this may be called anywhere.
    skill_damage_in_st in;
    in.resource_cnt = card_live_resource_cnt(e.resource_type);
    in.tarvish_cnt = card_live_resource_cnt(RESOURCE_TYPE::TARVISH);
    in.growth = card_live_buff(e.buff_type);
    // Without a card the effect counts as the player's and is not doubled.
    in.isEnemy = card && card->isEnemy;
    // Must follow the line that sets isEnemy, which selects whose line is summed.
    in.line_tarvish = card_live_line_tarvish(in.isEnemy);
    in.isDouble = card && skill_damage_double_is(card->cc_arr);
    return in;
}

std::string base_value_text(int base_value) {
    // Only a positive base is shown: 3 gives "+3", while 0 or less gives no text, so the template
    // can hold the placeholder in every case.
    return base_value > 0 ? "+" + std::to_string(base_value) : std::string();
}

std::string fragment(int form, const std::string& suffix, const json& values) {
    // The key joins form and suffix, so form 28 in the game room reads "28_cf_text_game" in
    // section 8. Each form going through here needs one entry per suffix.
    return text_value_create(text_builtin_get(8, std::to_string(form) + suffix), values);
}

}  // namespace

std::string card_func_type_text_get(int form, const effect_st& e, const meta_card* card) {
    using namespace CARD_FUNC_TYPE;
    const std::string icon = resource_icon_name_get(e.resource_type);
    // Needs no live value, so it is built directly and reads the same inside and outside the game
    // room. The leading space is part of the result.
    if (form == RESOURCE_GAIN) return " " + cardview_detail::icon_tag(e.resource_type) + " +" + std::to_string(e.value);

    const bool game = card_live_in_game();
    // Two sets of templates exist because only the game room has a live result to show beside the
    // formula.
    const std::string suffix = game ? "_cf_text_game" : "_cf_text";
    const int count = card_live_resource_cnt(e.resource_type);
    // The live value is what the effect of this form deals, whatever kind the record names.
    auto as_form = [&] {
        // The form is written into a copy, as the caller's record is const and may name another
        // kind: the sacrifice effects pass a fresh record whose kind was not set.
        effect_st f = e;
        f.card_func_type = form;
        return f;
    };
    switch (form) {
        case STAT_UP_PLUS_RESOURCE:
        case STAT_DOWN_PLUS_RESOURCE:
            return fragment(form, suffix,
                            {{"stat_name", stat_name_get(e.stat_type)}, {"icon_name", icon}, {"value", e.value},
                             {"real_value", game ? stat_effect_amount_get(as_form(), count, 0) : e.value}});
        case STAT_UP_PER_RESOURCE: {
            // The pair code is refused here too, because this fragment has room for one value
            // only.
            if (e.stat_type != STAT_TYPE::ATK && e.stat_type != STAT_TYPE::HP && e.stat_type != STAT_TYPE::ATK_HP)
                return "";
            json v = {{"stat_name", stat_name_get(e.stat_type)}, {"icon_name", icon}, {"value", e.value},
                      {"base_value", base_value_text(e.base_value)}};
            if (game) v["real_value"] = stat_effect_amount_get(as_form(), count, 0);
            return fragment(form, suffix, v);
        }
        case STAT_UP_GROWING: {
            // The growth so far is added to the shown value: value 2 with growth 3 reads as 5.
            // Outside the game room growth is 0 and the catalogue value shows.
            const int growth = card_live_buff(e.buff_type);
            return fragment(form, suffix,
                            {{"stat_name", stat_name_get(e.stat_type)}, {"icon_name", icon},
                             {"grow_value", e.grow_value}, {"value", e.value + growth},
                             {"real_value", stat_effect_amount_get(as_form(), count, growth)}});
        }
        case DAMAGE_PER_RESOURCE: {
            json v = {{"icon_name", icon}, {"value", e.value}, {"base_value", base_value_text(e.base_value)}};
            v["real_value"] = game ? skill_damage_get(as_form(), damage_live_in(e, card)) : e.value;
            return fragment(form, suffix, v);
        }
        case DAMAGE_PLUS_RESOURCE: {
            json v = {{"icon_name", icon}, {"value", e.value}};
            if (game) v["real_value"] = skill_damage_get(as_form(), damage_live_in(e, card));
            return fragment(form, suffix, v);
        }
        case DAMAGE_GROWING: {
            if (!game) return fragment(form, suffix, {{"icon_name", icon}, {"value", e.value}, {"grow_value", e.grow_value}});
            // Read once and used for both the grown value and the damage, so the two numbers in
            // the text rest on the same growth.
            const skill_damage_in_st in = damage_live_in(e, card);
            return fragment(form, suffix,
                            {{"icon_name", icon}, {"grow_value", e.grow_value}, {"value", e.value + in.growth},
                             {"real_value", skill_damage_get(as_form(), in)}});
        }
        default: return "";
    }
}

namespace {

// Which target codes a kind fills its phrase for.
enum target_fill : unsigned {
    // The flags are bits joined with "|". With T_NONE the phrase keeps the defaults of
    // target_param_st whatever the record holds.
    T_NONE = 0,
    T_CNT8 = 1,
    T_CNT36 = 2,
    T_CC12 = 4,
    T_CLASS14 = 8,
    T_CLASS16 = 16,
    T_TIER = 32,  // 22 and 25
};

// A field is copied only if the target code uses it and the calling kind allows it. ENEMY_CNT with
// a count of 3 reads 3 under T_CNT8, but 1 without that flag.
std::string target_text(const effect_st& e, unsigned fill) {
    using namespace TARGET_TYPE;
    target_param_st p;
    const int t = e.target_type;
    if ((t == ENEMY_CNT && (fill & T_CNT8)) || (t == PLAYER_RANDOM_CNT && (fill & T_CNT36))) p.target_cnt = e.target_cnt;
    if (t == PLAYER_CC && (fill & T_CC12)) p.cc_type = e.target_cc_type;
    if ((t == PLAYER_CLASS && (fill & T_CLASS14)) || (t == HAND_CHARA_CLASS && (fill & T_CLASS16)))
        p.class_type = e.target_class_type;
    if ((t == PLAYER_TIER_RANDOM || t == PLAYER_TIER) && (fill & T_TIER)) p.tier = e.target_tier;
    return target_type_name_get_ext(t, p);
}

std::string trigger_prefix(const effect_st& e) {
    using namespace CARD_TRIGGER_TYPE;
    const int t = e.card_trigger_type;
    // Codes below 5, above 38, and 7, 11 and 16 give no prefix. A new trigger code has to be added
    // here, or its text will not appear.
    const bool shown = t == 5 || t == 6 || (t >= 8 && t <= 10) || (t >= 12 && t <= 15) || (t >= 17 && t <= 38);
    if (!shown) return "";
    const std::string key = std::to_string(t);
    // This trigger carries its default wording in the call, so an entry in the built-in table
    // would not change it.
    std::string phrase = t == TURN_FIRST_SUMMON ? text_get(5, key, "매 턴 처음 소환 시") : text_builtin_get(5, key);
    phrase = "[c_red]" + phrase + "[/c]";
    // Only triggers whose phrase depends on a status, a class or a chance are filled; the others
    // keep their phrase as it was read.
    switch (t) {
        case CC_GRANT:
        case DEAD_TEAM_CC:
        case TURN_START_TEAM_CC:
        case SUMMON_TEAM_CC: phrase = text_value_create(phrase, {{"cc_name", cc_name_get(e.trigger_cc_type)}}); break;
        case KILL_ENEMY_CLASS:
        case TURN_START_TEAM_CLASS:
        case SUMMON_TEAM_CLASS:
        case DEAD_TEAM_CLASS:
            phrase = text_value_create(phrase, {{"class_name", class_name_get(e.trigger_class_type)}});
            break;
        case HIT_CHANCE:
        case SUMMON_CHANCE: phrase = text_value_create(phrase, {{"chance", e.trigger_chance}}); break;
        default: break;
    }
    // The space belongs to the prefix, so an effect without one starts directly with its next
    // part.
    return phrase + " ";
}

std::string limit_text(const effect_st& e) {
    // A limit of 0 or less means that no counter is shown.
    if (e.trigger_limit <= 0) return "";
    const int left = e.trigger_limit - e.trigger_times;
    const std::string counter = text_value_create(text_builtin_get(1, "left_times"), {{"left_limit", left}});
    // With limit 3 and one use, 2 are left and the counter is red. After three uses 0 are left and
    // it turns gray.
    return (left > 0 ? "[c_red](" : "[c_gray](") + counter + ")[/c] ";
}

std::string iq_text(const effect_st& e) {
    if (e.iq > 0) return text_builtin_get(1, "iq") + " +" + std::to_string(e.iq) + ", ";
    // No sign is added because to_string writes the minus itself: -2 reads " -2" where 2 reads "
    // +2".
    if (e.iq < 0) return text_builtin_get(1, "iq") + " " + std::to_string(e.iq) + ", ";
    return "";
}

std::string tmpl(std::string_view key, const json& values) {
    return text_value_create(text_builtin_get(8, key), values);
}

// Fills a phrase written in this code, whereas tmpl looks its phrase up in text section 8.
std::string fixed(std::string_view text, const json& values) { return text_value_create(text, values); }

// The summon template's card and the line of that card after the template.
std::string summon_body(const meta_card& holder, const effect_st& e, std::string_view key, json values) {
    const bool enemy = holder.isEnemy;
    // The holder's side picks the catalogue kind, so an enemy's effect describes an enemy record
    // and not the player unit of the same index.
    meta_card summoned = meta_card_get(enemy ? CARD_TYPE::ENEMY : CARD_TYPE::CHARA, e.card_index, false, enemy);
    // These kinds carry their own stats, which must replace the catalogue's before the line is
    // built: a 1/1 record with effect stats 3 and 4 reads 3/4.
    if (e.card_func_type == CARD_FUNC_TYPE::SUMMON_WITH_STATS ||
        e.card_func_type == CARD_FUNC_TYPE::SUMMON_LEFT_WITH_STATS) {
        summoned.atk = e.atk;
        summoned.hp = e.hp;
    }
    values["card_name"] = summoned.name;
    return tmpl(key, values) + "\n" + cardview_detail::summoned_card_line(summoned);
}

// Picks the template by effect kind and fills it. A kind without a case gives "", though trigger,
// limit and IQ parts may still appear in front of it.
std::string body_text(const meta_card& card, const effect_st& e) {
    using namespace CARD_FUNC_TYPE;
    // An effect on the card itself uses wording without a target name, so several kinds below
    // choose between two templates.
    const bool self = e.target_type == TARGET_TYPE::PLAYER;
    const unsigned stat_fill = T_CNT36 | T_CC12 | T_CLASS14 | T_TIER;
    const unsigned sacrifice_fill = T_CC12 | T_CLASS14 | T_CNT36;
    auto T = [&](unsigned fill) { return target_text(e, fill); };
    auto S = [&] { return stat_name_get(e.stat_type); };
    // Passing the card on matters for damage forms, which read its side and its doubling status.
    auto F = [&](int form) { return card_func_type_text_get(form, e, &card); };
    switch (e.card_func_type) {
        case STAT_UP:
            return self ? tmpl("5_self", {{"stat_name", S()}, {"value", e.value}})
                        : tmpl("5", {{"target_name", T(stat_fill)}, {"stat_name", S()}, {"value", e.value}});
        case SUMMON:
        case SUMMON_WITH_STATS: return summon_body(card, e, "6", {{"count", e.count}});
        case COST_DOWN:
            return fixed("{target_name} 코스트 {value} 감소", {{"target_name", T(T_CLASS16)}, {"value", e.value}});
        case DAMAGE_ATK_PERCENT:
            return fixed("{target_name}에게 자신의 공격력 {value}% 만큼 피해",
                         {{"target_name", T(T_CNT8)}, {"value", e.value}});
        case CC_ADD: {
            json v = {{"cc_name", cc_name_get(e.cc_type)}};
            if (!self) v["target_name"] = T(T_CNT8 | stat_fill);
            // The status is explained in gray on a line of its own, under the sentence that grants
            // it.
            return tmpl(self ? "9_self" : "9", v) + "\n[c_gray]" + cc_text_get(e.cc_type) + "[/c]";
        }
        case CC_ADD_MULTI:
            return fixed("{target_name}에게 [c_teal]{cc_name}[/c] 부여",
                         {{"target_name", T(T_CNT8)}, {"cc_name", cc_arr_name_get(e.cc_arr)}}) +
                   "\n[c_gray]" + cc_arr_text_get(e.cc_arr) + "[/c]";
        case STAT_DOWN:
            return self ? tmpl("11_self", {{"stat_name", S()}, {"value", e.value}})
                        : tmpl("11", {{"target_name", T(T_NONE)}, {"stat_name", S()}, {"value", e.value}});
        case DAMAGE: {
            // The live damage is shown for player cards only; an enemy's text gives the plain
            // value even in the game room.
            if (!card.isEnemy && card_live_in_game())
                return tmpl("12_game", {{"target_name", T(T_CNT8)},
                                        {"value", e.value},
                                        {"real_value", skill_damage_get(e, damage_live_in(e, &card))}});
            return tmpl("12", {{"target_name", T(T_CNT8)}, {"value", e.value}});
        }
        case DAMAGE_TIMES: return tmpl("13", {{"target_name", T(T_CNT8)}, {"value", e.value}, {"times", e.times}});
        case IQ_GAIN: return tmpl("14", {{"iq", text_builtin_get(1, "iq")}, {"value", e.value}});
        case STAT_UP_PER_CLASS: {
            if (!self)
                return fixed("{target_name} {stat_name} {value} 영구 증가",
                             {{"target_name", T(T_CC12 | T_CLASS14)}, {"stat_name", S()}, {"value", e.value}});
            // This is the class being counted, a field apart from the class that narrows the
            // target.
            const std::string cls = class_name_get(e.stat_class_type);
            if (e.stat_type == STAT_TYPE::ATK || e.stat_type == STAT_TYPE::HP || e.stat_type == STAT_TYPE::ATK_HP)
                return fixed("아군 [c_green]{class_name}[/c] 수 만큼 {stat_name} +{value} 부여",
                             {{"class_name", cls}, {"stat_name", S()}, {"value", e.value}});
            // The pair form takes its two numbers from atk and hp and leaves value unused.
            if (e.stat_type == STAT_TYPE::ATK_HP_PAIR)
                return fixed("아군 [c_green]{class_name}[/c] 수 만큼 {stat_name} +{value1}/{value2} 부여",
                             {{"class_name", cls}, {"stat_name", S()}, {"value1", e.atk}, {"value2", e.hp}});
            return "";
        }
        case STAT_COPY:
            // A count of 0 or 1 reads as a single copy, so the number appears only from 2 up.
            return e.times <= 1 ? tmpl("18", {{"target_name", T(T_NONE)}})
                                : tmpl("18_times", {{"target_name", T(T_NONE)}, {"times", e.times}});
        case KILL_IQ_GAIN:
            return tmpl("21", {{"target_name", T(T_NONE)}, {"iq", text_builtin_get(1, "iq")}, {"value", e.value}});
        case CARD_COPY: return fixed("{target_name} 복사해서 생성", {{"target_name", T(T_TIER)}});
        case CARD_DRAW: return tmpl("23", {{"value", e.value}});
        case KILL_CARD_DRAW: return tmpl("24", {{"target_name", T(T_NONE)}, {"value", e.value}});
        case KILL_STAT_UP:
            return fixed("{target_name} 처치하고 {stat_target_name} {stat_name} {value} 증가",
                         {{"target_name", T(T_NONE)},
                          {"stat_target_name", target_type_name_get(e.stat_target_type)},
                          {"stat_name", S()},
                          {"value", e.value}});
        case RESOURCE_GAIN: return F(RESOURCE_GAIN);
        case IQ_GAIN_PER_RESOURCE: {
            const json v = {{"icon_name", resource_icon_name_get(e.resource_type)},
                            {"value", e.value},
                            {"real_value", card_live_iq_calc(iq_effect_amount_get(e, card_live_resource_cnt(e.resource_type)))}};
            return card_live_in_game() ? fixed("지능 +([{icon_name},0,0,2]x{value})[c_teal] (+{real_value})[/c]", v)
                                       : fixed("지능 +([{icon_name},0,0,2]x{value})", v);
        }
        case STAT_UP_PLUS_RESOURCE:
        case STAT_UP_PER_RESOURCE:
        case STAT_UP_GROWING: {
            // For these three kinds the kind itself is the fragment's form. Aimed at the card
            // itself, the fragment is the whole sentence.
            const int form = e.card_func_type;
            return self ? F(form) : tmpl("28", {{"target_name", T(stat_fill)}, {"cf_text", F(form)}});
        }
        case SACRIFICE_STAT_UP_PLUS_RESOURCE:
        case SACRIFICE_STAT_UP_PER_RESOURCE: {
            // A sacrifice effect borrows the fragment of the matching plain stat effect. Only the
            // fields that fragment reads are copied, and base_value only for the per-resource
            // form; the rest keep their defaults.
            effect_st part;
            part.stat_type = e.stat_type;
            part.resource_type = e.resource_type;
            part.value = e.value;
            int form = STAT_UP_PLUS_RESOURCE;
            if (e.card_func_type == SACRIFICE_STAT_UP_PER_RESOURCE) {
                part.base_value = e.base_value;
                form = STAT_UP_PER_RESOURCE;
            }
            return tmpl("29", {{"target_name", T(sacrifice_fill)}, {"cf_text", card_func_type_text_get(form, part, &card)}});
        }
        case SACRIFICE_RESOURCE_GAIN: return tmpl("30", {{"cf_text", F(RESOURCE_GAIN)}});
        case DAMAGE_PER_RESOURCE:
        case DAMAGE_PLUS_RESOURCE:
        case DAMAGE_GROWING:
            return tmpl("33", {{"target_name", T(T_CNT8)}, {"cf_text", F(e.card_func_type)}});
        // The chance wraps the same fragment a certain gain uses, so both describe the resource
        // alike.
        case RESOURCE_GAIN_CHANCE: return tmpl("34", {{"chance", e.chance}, {"resource_text", F(RESOURCE_GAIN)}});
        case STAT_DOWN_PLUS_RESOURCE:
            return self ? F(STAT_DOWN_PLUS_RESOURCE)
                        : fixed("{target_name} {cf_text}", {{"target_name", T(T_CC12 | T_CLASS14 | T_TIER)},
                                                            {"cf_text", F(STAT_DOWN_PLUS_RESOURCE)}});
        case SACRIFICE_SUMMON: return summon_body(card, e, "36", {{"count", e.count}});
        case SACRIFICE_CLASS_GIVE_STAT:
            return tmpl("39", {{"class_name", class_name_get(e.class_type)}, {"stat_name", S()}, {"target_name", T(sacrifice_fill)}});
        case SACRIFICE_CLASS_ALL_CARD_DRAW:
            return tmpl("40", {{"class_name", class_name_get(e.class_type)}, {"card_cnt", e.card_cnt}});
        case SUMMON_LEFT_WITH_STATS: return summon_body(card, e, "43", {{"count", e.count}});
        case SACRIFICE_CC_GIVE_STAT:
            return tmpl("44", {{"cc_name", cc_name_get(e.cc_type)}, {"stat_name", S()}, {"target_name", T(sacrifice_fill)}});
        case SUMMON_CHANCE: return summon_body(card, e, "45", {{"count", e.count}, {"chance", e.chance}});
        case SUMMON_LEFT: return summon_body(card, e, "46", {{"count", e.count}});
        case SUMMON_RANGE:
            // The number of cards is a range here, so the template gets two bounds in place of one
            // count.
            return summon_body(card, e, "47", {{"min_count", e.min_count}, {"max_count", e.max_count}});
        default: return "";
    }
}

}  // namespace

std::string passive_effect_text_get(const meta_card& card, const std::optional<effect_st>& effect) {
    if (!effect) return "";
    // Each of the first three parts ends with its own separator or is empty, so they join without
    // stray spaces. An effect with only IQ 2 in front reads as the IQ word, " +2, " and then the
    // body.
    return trigger_prefix(*effect) + limit_text(*effect) + iq_text(*effect) + body_text(card, *effect);
}
