// The literal sections of the built-in Korean text table: interface words (1), trigger
// phrases (5), effect templates (8), target phrases (9) and unlock conditions (10). Card,
// status and pack names (2, 3, 4, 6, 7, 11) come from the catalogues' providers.
#include "core/lang.h"

using nlohmann::json;

namespace {

// The section is built on the first call and reused afterwards. The braces become a JSON object
// only because each entry is a pair whose first element is a string; a single entry of another
// shape would turn the whole list into an array, and update in lang_builtin_core_sections would
// throw. If a key is written twice, the first entry wins and the later one is silently dropped, so
// search for a key before adding it. The order of the entries has no effect on lookups.
const json& section_ui() {
    // Names in braces are a contract with the code that fills them: a renamed or misspelled one
    // turns into an empty string without an error. The texts calculate nothing. In
    // "reward_max_bonus" the 5 is plain text, so left_turn 3 and max_value 15 read "+(5x3) = 15",
    // and max_value has to be worked out by the caller. A change to that factor must be made in
    // both places. Percent signs are ordinary characters here, since only braces are special to
    // text_value_create.
    static const json s = {
        // title and menus
        {"game_start", "게임시작"},
        {"continue", "이어하기"},
        {"game_end", "게임종료"},
        {"dict", "백과사전"},
        {"chara_select", "캐릭터 선택"},
        {"chara", "캐릭터"},
        {"tools", "도구"},
        {"skill", "능력"},
        {"skill_select", "능력 선택"},
        {"difficulty", "난이도"},
        {"unlock_cond", "해금조건"},
        {"language", "언어"},
        {"sound", "소리"},
        {"game", "게임"},
        {"option_cardpack", "카드팩 활성화"},
        {"return_main", "메인으로"},
        {"restart", "재시작"},
        {"close", "닫기"},
        {"next", "다음"},
        {"upgrade", "강화"},
        // options messages
        {"option_cardpack_off_desc", "새로운 게임부터 카드팩이 등장하지 않습니다."},
        {"wrong_format", "잘못된 형식입니다"},
        {"success_input", "입력 성공"},
        // game room
        {"turn_end", "턴 종료"},
        {"battle_start", "전투시작"},
        {"grave", "묘지"},
        {"draw", "드로우"},
        {"deck", "덱"},
        {"skip", "넘기기"},
        {"reroll", "새로고침"},
        {"card_delete", "카드 삭제"},
        {"resource_gain", "자원 획득"},
        {"rt_change_type", "속성변경"},
        {"pack_open", "개봉"},
        {"pack_card_list", "등장카드 목록"},
        // refusals
        {"not_enough_iq", "지능이 부족합니다"},
        {"not_enough_dia", "다이아가 부족합니다"},
        {"not_correct_target", "올바른 대상이 아닙니다"},
        {"full_field", "필드가 가득찼습니다"},
        {"need_victim", "희생할 카드가 필요합니다. 희생시킬 카드 위에 소환하세요."},
        {"not_enough_turn", "남은 턴이 없습니다"},
        {"full_hand", "패가 가득찼습니다"},
        {"not_enough_discard", "버릴 카드가 없습니다"},
        {"clear_before_diff", "이전 난이도를 클리어해야 해금됩니다"},
        // battle reward panel
        {"reward_iq_up", "지능 상승 +{value}"},
        {"reward_win_bonus", "승리 보너스 +{value}"},
        {"reward_draw_bonus", "무승부 보너스 +{value}"},
        {"reward_max_bonus", "남은 턴 보너스 - 최대 지능 +(5x{left_turn}) = {max_value}"},
        // reward screen
        {"my_iq", "보유 {iq} {value}%"},
        {"iq_cost", "지능 소모 {cost}"},
        {"iq_dc", "(할인 {dc_per}%)"},
        {"dia_up", "다이아 강화"},
        {"dia_up_hint", "최대 다이아 수 증가"},
        {"study", "공부"},
        {"study_hint", "최대 {iq} +200%"},
        {"reward_up", "보상 강화"},
        {"reward_up_hint", "상점 항목 수 +1"},
        {"card_draw_up", "드로우 강화"},
        {"card_draw_up_hint", "턴 시작 시 드로우 카드 수 +1"},
        {"skill_upgrade", "스킬 강화"},
        {"skill_upgrade_hint", "캐릭터의 스킬을 강화합니다"},
        {"hint_pack_mini", "목록에서 무작위로 카드 한 장을 얻습니다"},
        {"hint_pack",
         "목록의 카드 중 무작위로 3장이 등장하고, 그중 한 장을 얻습니다.\n\n"
         "(개봉은 되돌릴 수 없으며, 보상 강화를 할 때마다 등장하는 카드가 늘어납니다)"},
        // words
        {"iq", "지능"},
        {"stat_atk", "공격력"},
        {"stat_hp", "체력"},
        {"stat_atk_hp", "공격력,체력"},
        {"class_type_combat", "전투"},
        {"class_type_research", "연구"},
        {"class_type_death", "죽음"},
        {"class_type_supporter", "서포터"},
        {"class_type_summon", "소환"},
        {"left_times", "{left_limit}회"},
        {"times_get", "{times}회 획득"},
        // resource lines: word - effect
        {"resource_desc1", "힘 - 아군 공격력 증가"},
        {"resource_desc2", "하트 - 아군 체력 증가"},
        {"resource_desc3", "골드 - 효과로 카드를 드로우할 때 지능 획득"},
        {"resource_desc4", "책 - 적 처치 시 초과 피해로 얻는 최대 지능 증가 (기본 9)"},
        {"resource_desc5", "신앙 - 전투 중 아군 공격력, 체력 증가"},
        {"resource_desc6", "해골 - 전투 중 부활한 아군 공격력, 체력 +3"},
        {"resource_desc7", "점수 - 10개 모일 때마다 무작위 자원 1개 획득"},
        {"resource_desc8", "영혼 - 전투 중 소환된 소환 아군 공격력, 체력 +3"},
        {"resource_desc9", "타르비쉬 - 스킬 피해 증가"},
        // result screen and game over
        {"win", "승리"},
        {"lose", "패배"},
        {"result", "결과"},
        {"score", "점수"},
        {"result_iq_gain", "획득한 지능"},
        {"max_iq", "최대 지능"},
        {"result_iq_use", "사용한 지능"},
        {"result_iq_lose", "잃은 지능"},
        {"seed", "시드"},
        {"gain_card_cnt", "획득한 카드"},
        {"delete_card_cnt", "삭제한 카드"},
        {"reroll_cnt", "새로고침 횟수"},
        {"total_turn_end_cnt", "턴 종료 횟수"},
        {"total_resource_score", "총 점수 자원"},
        {"char_stop_think", "{name}{josa} 이내 생각을 그만두었다."},
        // difficulty lines
        {"diff_effect_max_iq_up", "최대 지능 +{value}"},
        {"diff_effect_max_iq_down", "최대 지능 -{value}"},
        {"diff_effect_iq_gain_bonus", "지능 획득량 +{value}%"},
        {"diff_effect_iq_gain_down", "지능 획득량 -{value}%"},
        {"diff_effect_enemy_atk_hp_up", "적 공격력,체력 +{value}%"},
        {"diff_effect_enemy_atk_up", "적 공격력 +{value}%"},
        {"diff_effect_boss_hp_up", "보스 체력 +{value}%"},
        {"diff_effect_shop_cost_up", "상점 가격 +{value}%"},
        {"diff_effect_deck_card_add", "덱에 [{card_name}] {card_cnt}장 추가"},
        // mascot lines (there is no line 7)
        {"orlip_say0", "아야! 함부로 누르지 마세요!"},
        {"orlip_say1", "유닛의 공격력이 적의 체력보다 높으면 이길 수 있어요."},
        {"orlip_say2", "지능이 부족할 때는 카드를 사지 마세요."},
        {"orlip_say3", "지능이 없을 때는 새로고침하지 마세요."},
        {"orlip_say4", "황금 카드는 훨씬 강해요. 보이면 꼭 얻으세요!"},
        {"orlip_say5", "덱이 커질수록 원하는 카드가 나올 확률이 낮아져요."},
        {"orlip_say6", "지능이 너무 적으면 싸우다가 갑자기 사라질 수도 있어요."},
        {"orlip_say8", "새로운 학생이군요! 튜토리얼을 진행할까요?"},
        {"orlip_say9", "좋아요! 그럼 차근차근 알려드릴게요."},
        {"orlip_say10", "알겠어요. 혼자서도 잘 해낼 거예요."},
        {"orlip_say11", "턴이 시작되면 카드 5장을 드로우해요."},
        {"orlip_say12", "카드를 필드로 드래그하면 사용되고, 다이아가 소모돼요."},
        {"orlip_say13", "다이아를 모두 쓰면 더 이상 카드를 사용할 수 없어요."},
        {"orlip_say14", "턴 종료를 누르면 다음 턴이 시작돼요."},
        {"orlip_say15", "턴 종료 대신 전투 시작을 누르면 남은 턴만큼 보너스를 받아요."},
        {"orlip_say16", "가장 왼쪽의 카드끼리 번갈아 싸워요.\n항상 플레이어가 먼저 공격해요."},
        {"orlip_say17", "적을 처치하고 남은 피해만큼 지능을 얻어요.\n반대로 초과 피해를 받으면 지능을 잃어요."},
        {"orlip_say18", "튜토리얼은 옵션에서 다시 켤 수 있어요."},
    };
    // The reference stays valid for the rest of the run, and being const it keeps callers from
    // changing the built-in texts; the table receives copies.
    return s;
}

// Keys are numbers written as strings, because text_get looks entries up by string. The numbering
// has gaps: 7, 11, 16 and 24 have no phrase, so looking one of them up gives the caller's default.
const json& section_trigger() {
    // Most phrases are complete as they stand, but some need a value: cc_name in 17, 30, 32 and
    // 33, class_name in 22, 23, 29 and 31, and chance in 37 and 38. With chance 30, entry 37 reads
    // "피해 입을 시 30% 확률로". Passing values to a phrase without braces does no harm, as nothing in it
    // is replaced.
    static const json s = {
        {"5", "전투 시작 시"},
        {"6", "적 처치 시"},
        {"8", "사망 시"},
        {"9", "아군 소환 시"},
        {"10", "소환 시"},
        {"12", "공격 시"},
        {"13", "피해 입을 시"},
        {"14", "아군 사망 시"},
        {"15", "아군 피해 입을 시"},
        {"17", "{cc_name} 부여 시"},
        {"18", "아군 공격 시"},
        {"19", "아군 부활 시"},
        {"20", "부활 시"},
        {"21", "도구 사용 시"},
        {"22", "{class_name} 아군이 적 처치 시"},
        {"23", "{class_name} 아군 공격 시"},
        {"25", "적 사망 시"},
        {"26", "드로우 시"},
        {"27", "적 소환 시"},
        {"28", "아군이 적 처치 시"},
        {"29", "{class_name} 아군 소환 시"},
        {"30", "{cc_name} 아군 사망 시"},
        {"31", "{class_name} 아군 사망 시"},
        {"32", "{cc_name} 아군 공격 시"},
        {"33", "{cc_name} 아군 소환 시"},
        {"34", "전투 중 소환 시"},
        {"35", "스테이지 시작 시"},
        {"36", "전투 중 사망 시"},
        {"37", "피해 입을 시 {chance}% 확률로"},
        {"38", "소환 시 {chance}% 확률로"},
    };
    return s;
}

// A key is a number, in places with a suffix that selects a variant. The _self forms leave out the
// target, and the _game forms add real_value beside the written value: "12_game" with value 3 and
// real_value 5 ends in 3 followed by a coloured (5). Not every number has every form, and some,
// such as 31 and 38, exist only as _cf_text pieces, so a lookup by the bare number finds nothing
// there.
const json& section_effect() {
    // Templates with {cf_text} are filled in two passes, the inner one first. With stat_name 공격력
    // and value 2, "28_cf_text" gives "공격력 +(...+2)", which then goes into "28" after the target.
    // In the other order the inner braces would stay visible. Signs belong to the templates, so
    // value is passed as a magnitude: entry 11 with 2 reads -2, with -2 it would read --2.
    // {base_value} follows {value} with nothing between them, so it must bring its own sign: 2 and
    // "+5" read "x2+5", and leaving it out gives "x2".
    static const json s = {
        {"5", "{target_name} {stat_name} +{value}"},
        {"5_self", "{stat_name} +{value}"},
        {"6", "[c_teal][[{card_name}][/c] {count}장 소환"},
        {"9", "{target_name}에게 [c_teal]{cc_name}[/c] 부여"},
        {"9_self", "[c_teal]{cc_name}[/c] 부여"},
        {"11", "{target_name} {stat_name} -{value}"},
        {"11_self", "{stat_name} -{value}"},
        {"12", "{target_name}에게 피해 {value}"},
        {"12_game", "{target_name}에게 피해 {value}[c_teal] ({real_value})[/c]"},
        {"13", "{target_name}에게 피해 {value}x{times}"},
        {"14", "{iq} +{value}"},
        {"18", "{target_name}의 능력치를 복사"},
        {"18_times", "{target_name}의 능력치를 {times}배로 복사"},
        {"21", "{target_name} 처치하고 {iq} +{value}"},
        {"23", "{value}장 드로우"},
        {"24", "{target_name} 처치하고 {value}장 드로우"},
        {"28", "{target_name} {cf_text}"},
        {"28_cf_text", "{stat_name} +([{icon_name},0,0,2]+{value})"},
        {"28_cf_text_game", "{stat_name} +([{icon_name},0,0,2]+{value})[c_teal] (+{real_value})[/c]"},
        {"29", "대상을 희생하고 {target_name} {cf_text}"},
        {"30", "대상을 희생하고 {cf_text}"},
        {"31_cf_text", "{stat_name} +([{icon_name},0,0,2]x{value}{base_value})"},
        {"31_cf_text_game", "{stat_name} +([{icon_name},0,0,2]x{value}{base_value})[c_teal] (+{real_value})[/c]"},
        {"32_cf_text", "피해 ([{icon_name},0,0,2]x{value}{base_value})"},
        {"32_cf_text_game", "피해 ([{icon_name},0,0,2]x{value}{base_value})[c_teal] (+{real_value})[/c]"},
        {"33", "{target_name}에게 {cf_text}"},
        {"33_cf_text", "피해 ([{icon_name},0,0,2]+{value})"},
        {"33_cf_text_game", "피해 ([{icon_name},0,0,2]+{value})[c_teal] ({real_value})[/c]"},
        {"34", "{chance}% 확률로 {resource_text}"},
        {"35", "{target_name} {cf_text}"},
        {"35_cf_text", "{stat_name} -([{icon_name},0,0,2]+{value})"},
        {"35_cf_text_game", "{stat_name} -([{icon_name},0,0,2]+{value})[c_teal] (+{real_value})[/c]"},
        {"36", "대상을 희생하고 [c_teal][[{card_name}][/c] {count}장 소환"},
        {"38_cf_text", "{stat_name} +([{icon_name},0,0,2]+{value}), 증가량 영구 +{grow_value}"},
        {"38_cf_text_game",
         "{stat_name} +([{icon_name},0,0,2]+{value})[c_teal] (+{real_value})[/c], 증가량 영구 +{grow_value}"},
        {"39", "[c_green][[{class_name}][/c] 대상을 희생하고 {target_name}에게 대상의 {stat_name} 부여"},
        {"40", "[c_green][[{class_name}][/c] 대상을 모두 희생하고 희생한 카드마다 {card_cnt}장 드로우"},
        {"41_cf_text", "피해 ([{icon_name},0,0,2]+{value}), 피해량 영구 +{grow_value}"},
        {"41_cf_text_game",
         "피해 ([{icon_name},0,0,2]+{value})[c_teal] ({real_value})[/c], 피해량 영구 +{grow_value}"},
        {"43", "왼쪽에 [c_teal][[{card_name}][/c] {count}장 소환"},
        {"44", "[c_teal][[{cc_name}][/c] 대상을 희생하고 {target_name}에게 대상의 {stat_name} 부여"},
        {"45", "{chance}% 확률로 [c_teal][[{card_name}][/c] {count}장 소환"},
        {"46", "왼쪽에 [c_teal][[{card_name}][/c] {count}장 소환"},
        {"47", "[c_teal][[{card_name}][/c] {min_count}~{max_count}장 소환"},
    };
    // Square brackets pass through text_value_create unchanged. Each colour tag above is closed by
    // [/c] within the same text, which keeps the colour from depending on what is joined after it.
    return s;
}

// As with the triggers, the numbers have gaps: 5, 6, 16, 17 and 24 have no phrase here.
const json& section_target() {
    // A phrase with braces of its own must be filled before it is used as target_name in an
    // effect. Entry 8 with target_cnt 2 gives "무작위 적 2명", and effect 12 with value 3 then gives
    // "무작위 적 2명에게 피해 3". The particle 에게 has the same form after any noun, so the effect templates
    // can attach it to whichever phrase arrives.
    static const json s = {
        {"1", "자신"},
        {"2", "아군 전체"},
        {"3", "남은 아군"},
        {"4", "소환 대상"},
        {"7", "무작위 적"},
        {"8", "무작위 적 {target_cnt}명"},
        {"9", "인접한 아군"},
        {"10", "무작위 아군"},
        {"11", "적 전체"},
        {"12", "[c_teal]{cc_name}[/c] 아군"},
        {"13", "대상"},
        {"14", "[c_green]{class_name}[/c] 아군"},
        {"15", "적, 아군 전체"},
        {"18", "체력이 가장 높은 아군"},
        {"19", "공격력이 가장 높은 아군"},
        {"20", "체력이 가장 낮은 아군"},
        {"21", "공격력이 가장 낮은 아군"},
        {"22", "무작위 {tier}티어 아군"},
        {"23", "티어당 하나의 카드에만"},
        {"25", "{tier}티어 아군"},
        {"26", "처음 적"},
        {"27", "왼쪽 아군"},
        {"28", "오른쪽 아군"},
        {"29", "부활한 카드"},
        {"30", "적"},
        {"31", "마지막 아군"},
        {"32", "소환 대상 오른쪽"},
        {"33", "마지막 적"},
        {"34", "소환 대상 인접"},
        {"35", "대상 오른쪽"},
        {"36", "무작위 아군 {target_cnt}명"},
    };
    return s;
}

const json& section_unlock() {
    // The entries need different values: stage for 1 and 2, name for 2 and 5, count for 3 and 4,
    // score for 6. Entry 1 with stage 10 reads "아무 난이도 스테이지 10단계 클리어".
    static const json s = {
        {"1", "아무 난이도 스테이지 {stage}단계 클리어"},
        {"2", "[c_green][[{name}][/c]로 아무 난이도 스테이지 {stage}단계 클리어"},
        {"3", "캐릭터 카드 {count} 종류 수집"},
        {"4", "도구 카드 {count} 종류 수집"},
        {"5", "[c_green][[{name}][/c] 난이도 클리어"},
        {"6", "점수 {score} 달성 후 클리어"},
    };
    return s;
}

}  // namespace

// The table must be an object or null, since indexing any other JSON type by a string key throws.
// A missing section is created as null by the lookup, and update turns it into an object. Keys
// already in these sections stay unless the same key appears here, in which case the text from
// here replaces the earlier one.
void lang_builtin_core_sections(json& table) {
    // The section strings have to match the TEXT_SECTION numbers, because text_get builds its key
    // from that number; a mismatch would show up only as default texts.
    table["1"].update(section_ui());
    table["5"].update(section_trigger());
    // Targets go in before effects without consequence: each call touches only its own section,
    // and templates are joined only when a text is filled.
    table["9"].update(section_target());
    table["8"].update(section_effect());
    table["10"].update(section_unlock());
}
