/*
 * Resolves a status code to its display texts in two layers. A linear search of a fixed table
 * supplies the built-in name and description, and the getter then passes each of them to the text
 * lookup as the default under the same code. The table is constant, so calls share no changing
 * state.
 */
#include "catalogues/cc.h"

#include "catalogues/codes.h"
#include "core/text.h"

namespace {

// The texts are string literals, so the pointers stay valid for the whole run. A code added to
// CC_TYPE needs a row here too, or its record comes out with empty texts.
struct cc_row {
    int cc_type;
    const char* name;
    const char* desc;
};

// The descriptions that name a card or a status write its name in brackets; the opening
// bracket is doubled because a single one starts a markup tag.
constexpr cc_row cc_rows[] = {
    {CC_TYPE::PROTECT, "보호막", "다음에 받는 0보다 큰 피해를 0으로 만들고 사라집니다."},
    {CC_TYPE::TAUNT, "도발", "상대의 공격과 적을 고르는 효과가 이 카드를 먼저 노립니다."},
    {CC_TYPE::REVIVE, "부활", "죽으면 한 번, 원래 자리에 처음 능력치로 되살아납니다."},
    {CC_TYPE::WIND, "질풍", "차례가 올 때마다 두 번 공격합니다."},
    {CC_TYPE::POISON, "맹독", "0보다 큰 전투 피해를 준 상대를 보스가 아니면 처치하고, 이 상태는 사라집니다."},
    {CC_TYPE::SMASH, "강타", "공격이 대상의 양옆 카드도 함께 때립니다."},
    {CC_TYPE::SACRIFICE, "희생", "필드의 아군 카드 위에 내려 그 카드를 희생시켜야만 소환할 수 있습니다."},
    {CC_TYPE::EXHAUST, "소멸", "사용하면 무덤 대신 소멸 더미로 가며, 다음 스테이지에 덱으로 돌아옵니다."},
    {CC_TYPE::OFFERING, "제물", "소환의 제물로 죽으면 새 카드가 이 카드의 공격력과 체력을 얻습니다."},
    {CC_TYPE::BULLETPROOF, "방탄", "받는 스킬 피해가 절반(올림)으로 줄어듭니다."},
    {CC_TYPE::TEAM_BATTLE_START_PLUS, "전술", "같은 편의 전투 시작 효과가 한 번 더 발동합니다."},
    {CC_TYPE::TEAM_SUMMON_PLUS, "증폭", "이 줄에 소환된 카드의 소환 효과가 한 번 더 발동합니다."},
    {CC_TYPE::GENIUS, "천재", "점수 자원을 얻을 때마다 1 더 얻습니다."},
    {CC_TYPE::DRAW_PLUS, "추가 드로우", "카드를 뽑을 때마다 1장 더 뽑습니다."},
    {CC_TYPE::SKILL_DAMAGE_DOUBLE, "마력 증폭", "이 카드가 주는 스킬 피해가 두 배가 됩니다."},
    {CC_TYPE::IRON_WALL, "철벽", "받는 전투 피해가 절반(올림)으로 줄어듭니다."},
    {CC_TYPE::DEATH_SUMMON, "망령", "죽으면 그 자리에 [[새끼 유령] 1장을 소환합니다."},
    {CC_TYPE::DEATH_SUMMON_PLUS1, "망령+1", "죽으면 그 자리에 [[새끼 유령] 2장을 소환합니다."},
    {CC_TYPE::DEATH_SUMMON_PLUS2, "망령+2", "죽으면 그 자리에 [[새끼 유령] 3장을 소환합니다."},
    {CC_TYPE::DEAD_PLUS, "유언 강화", "죽을 때 자신의 죽음 효과와 죽음 상태가 한 번 더 발동합니다."},
    {CC_TYPE::BRAND, "낙인", "덱에서 삭제할 수 없습니다."},
    {CC_TYPE::CHARGE, "충전", "자신의 전투 시작 효과가 한 번 더 발동합니다."},
    {CC_TYPE::POVERTY, "빈곤", "다이아 대신 손패의 다른 카드 1장을 무작위로 버려 사용하며, 손패에 이 카드뿐이면 쓸 수 없습니다."},
    {CC_TYPE::RECYCLE, "재활용", "효과로 손패에서 버려지면 곧 손패로 돌아와 [[빙결]을 얻습니다."},
    {CC_TYPE::ICE, "빙결", "다이아 없이 사용하며, 원래 가진 상태가 아니면 스테이지가 시작될 때 사라집니다."},
    {CC_TYPE::DECOMPO, "분해", "사용하면 손패의 재활용 카드 1장을 무작위로 버립니다."},
    {CC_TYPE::GROWTH, "성장", "시간이 흐를수록 강해집니다."},
    {CC_TYPE::GROWTH_PLUS1, "성장+1", "시간이 흐를수록 더 빨리 강해집니다."},
    {CC_TYPE::GROWTH_PLUS2, "성장+2", "시간이 흐를수록 훨씬 빨리 강해집니다."},
    {CC_TYPE::REINCARNATION, "환생", "죽어도 새로운 모습으로 다시 태어납니다."},
    {CC_TYPE::NO_ABILITY, "능력 없음", "특별한 능력이 없습니다."},
    {CC_TYPE::EXPLOSION, "폭발", "죽으면 같은 편의 살아 있는 다른 카드 모두에게 스킬 피해 1을 줍니다."},
};

}  // namespace

meta_cc meta_cc_create(int cc_type) {
    meta_cc r;
    r.cc_type = cc_type;
    // The codes have a gap at 4, so a row's position is not its code: WIND has code 5 but is the
    // fourth row. That is why the search compares codes instead of indexing.
    for (const auto& row : cc_rows)
        if (row.cc_type == cc_type) {
            r.name = row.name;
            r.desc = row.desc;
            break;
        }
    return r;
}

meta_cc meta_cc_get(int cc_type) {
    meta_cc r = meta_cc_create(cc_type);
    // Both sections use the plain decimal code as key, so POISON is looked up under "6" in each.
    const std::string key = std::to_string(cc_type);
    r.name = text_get(TEXT_SECTION::CC_NAME, key, r.name);
    r.desc = text_get(TEXT_SECTION::CC_DESC, key, r.desc);
    return r;
}
