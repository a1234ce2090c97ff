/*
 * Fills a reward offer in stages: a kind is picked for each tile, content is drawn for that kind,
 * repeats are drawn again, and discounts and prices come last. event_offer_make drives this, and
 * the other functions keep no changing state between calls. They share the caller's generator by
 * reference, so adding, removing or reordering a draw changes what the same seed yields
 * afterwards. A tile's tier is read back from its finished content and sets the base price that
 * event_price_calc turns into the cost.
 */
#include "run/event_offer.h"

#include <algorithm>

#include "battle/card.h"
#include "battle/economy.h"
#include "catalogues/card.h"
#include "catalogues/codes.h"
#include "core/helpers.h"

using nlohmann::json;

namespace {

// The resource types a reward may give or a card may be changed to: every one but SCORE.
const std::vector<int>& reward_resource_arr() {
    // The order counts as well as the content: shuffles and index picks start from it, so
    // rearranging the codes changes the offers of a given seed.
    static const std::vector<int> arr = {1, 2, 3, 4, 5, 6, 8, 9};
    return arr;
}

// Works on its own copy, so the caller's list keeps its order. The list must not be empty, which
// unit_pick and tool_pick check first.
template <class T>
T random_first(std::vector<T> list, plat::rng& rng) {
    rng.shuffle(list);
    return list.front();
}

// The list must hold at least one entry, and the result refers into it, so it must not outlive the
// list. An entry listed several times is picked proportionally more often; the kind lists rely on
// this for their weights.
template <class T>
const T& random_pick(const std::vector<T>& list, plat::rng& rng) {
    return list[size_t(rng.irandom_range(0, int64_t(list.size()) - 1))];
}

int unit_pick(int tier, plat::rng& rng) {
    const std::vector<int> pool = tier_arr_get(tier);
    return pool.empty() ? NONE_VALUE : random_first(pool, rng);
}

int tool_pick(int tier, plat::rng& rng) {
    const std::vector<int> pool = tool_tier_arr_get(tier);
    return pool.empty() ? NONE_VALUE : random_first(pool, rng);
}

// A unit whose effect uses a resource, other than by gaining it, may come with another one.
int rt_change_roll(int card_index, plat::rng& rng) {
    const int own = card_resource_type_get_meta(CARD_TYPE::CHARA, card_index);
    const int func = card_card_func_type_get_meta(CARD_TYPE::CHARA, card_index);
    // Leaving here takes nothing from the generator, so the draws used by a unit tile depend on
    // which card it got.
    if (own == NONE_VALUE || func == CARD_FUNC_TYPE::RESOURCE_GAIN ||
        func == CARD_FUNC_TYPE::RESOURCE_GAIN_CHANCE)
        return NONE_VALUE;
    if (!random_check(rng, 25)) return NONE_VALUE;
    std::vector<int> other;
    for (int t : reward_resource_arr())
        if (t != own) other.push_back(t);
    return random_pick(other, rng);
}

// The pack keeps its full card list in catalogue order; only the copy is shuffled and cut. A pack
// with fewer than event_cnt cards gives all of them.
void pack_draw_plain(event_st& e, int pack_type, int event_cnt, plat::rng& rng) {
    e.pack = meta_pack_get(pack_type);
    std::vector<pack_card> list = e.pack.card_arr;
    rng.shuffle(list);
    if (int(list.size()) > event_cnt) list.resize(size_t(event_cnt));
    e.card_arr = std::move(list);
}

// Each slot rolls its own tier, and all the tiers are rolled before a card is taken. `taken`
// counts the cards used from each shuffled tier list, so no list entry is handed out twice.
void pack_draw_class(event_st& e, int event_cnt, plat::rng& rng) {
    const int class_type = int(rng.irandom_range(1, 4));
    e.pack = meta_pack_get_ext(PACK_TYPE::CHARA_CLASS, {class_type});
    std::vector<pack_card> by_tier[3] = {e.pack.card_arr_tier1, e.pack.card_arr_tier2,
                                         e.pack.card_arr_tier3};
    for (auto& list : by_tier) rng.shuffle(list);
    std::vector<int> slot_tier;
    for (int i = 0; i < event_cnt; ++i) slot_tier.push_back(event_tier_roll(rng));
    size_t taken[3] = {0, 0, 0};
    for (int tier : slot_tier) {
        // A tier that is used up gives way to the one below; a used-up tier 1 leaves the slot out.
        for (int t = tier; t >= 1; --t) {
            // With rolls 3, 3 and a single tier 3 card, the first slot takes it and the second
            // moves on to the tier 2 list.
            auto& list = by_tier[t - 1];
            if (taken[t - 1] < list.size()) {
                e.card_arr.push_back(list[taken[t - 1]++]);
                break;
            }
        }
    }
}

}  // namespace

json event_st::to_json() const {
    json a = json::array({ec_type});
    if (event_is_unit(ec_type)) {
        a.push_back(card_index);
        a.push_back(rt_change_type);
    } else if (event_is_tool(ec_type)) {
        a.push_back(card_index);
    } else if (ec_type == EC_TYPE::RESOURCE_SMALL) {
        a.push_back(resource_type);
        a.push_back(resource_type2);
    } else if (event_is_pack(ec_type)) {
        a.push_back(json{{"pack_type", pack.pack_type}, {"class_type", pack.class_type}});
        json cards = json::array();
        for (const pack_card& c : card_arr)
            cards.push_back(json{{"card_type", c.card_type}, {"card_index", c.card_index}});
        a.push_back(cards);
    }
    return a;
}

bool event_is_unit(int t) { return t == EC_TYPE::CHARA_CARD || t == EC_TYPE::CHARA_CARD_TIER3; }
bool event_is_tool(int t) { return t == EC_TYPE::TOOL_CARD || t == EC_TYPE::TOOL_CARD_TIER3; }
bool event_is_card(int t) { return event_is_unit(t) || event_is_tool(t); }
bool event_is_pack(int t) { return t == EC_TYPE::CARD_PACK || t == EC_TYPE::CARD_PACK_TIER3; }

// Fields that a kind does not use stay NONE_VALUE on both sides and so compare equal; a kind
// without parameters, such as STUDY, therefore always repeats itself. The resource pair is
// ordered: 1 then 2 differs from 2 then 1, since the first type gains more. Two class packs count
// as repeats even when their classes differ.
bool event_dup_check(const event_st& a, const event_st& b) {
    if (a.ec_type != b.ec_type) return false;
    if (event_is_pack(a.ec_type)) return a.pack.pack_type == b.pack.pack_type;
    return a.card_index == b.card_index && a.rt_change_type == b.rt_change_type &&
           a.resource_type == b.resource_type && a.resource_type2 == b.resource_type2;
}

int event_cnt_get(int shop_reward_up_cnt) { return 3 + std::max(0, shop_reward_up_cnt); }

bool stage_boss_check(int now_stage) { return now_stage % 5 == 0; }

std::vector<int> event_kind_arr_get(const offer_param_st& p, bool isBoss) {
    using namespace EC_TYPE;
    // Repeated entries are weights: with packs on, 4 of the 8 entries are packs, so a tile has an
    // even chance of being one.
    if (!isBoss) {
        if (p.isOptionCardpack)
            return {CHARA_CARD, TOOL_CARD, CARD_PACK, CARD_PACK, CARD_PACK, CARD_PACK, RESOURCE_SMALL,
                    RESOURCE_SMALL};
        return {CHARA_CARD, CHARA_CARD, CHARA_CARD, TOOL_CARD, TOOL_CARD, TOOL_CARD, RESOURCE_SMALL,
                RESOURCE_SMALL};
    }
    // The upgrades below leave the list once their counter reaches its limit, so late in a run
    // only the kinds named here may remain.
    std::vector<int> kinds = p.isOptionCardpack ? std::vector<int>{CARD_PACK_TIER3, STUDY}
                                                : std::vector<int>{CHARA_CARD_TIER3, TOOL_CARD_TIER3, STUDY};
    if (p.shop_mana_cnt < 1) kinds.push_back(DIA_UP);
    if (p.shop_reward_up_cnt < 2) kinds.push_back(REWARD_UP);
    if (p.shop_card_draw_up_cnt < 2) kinds.push_back(CARD_DRAW_UP);
    if (p.shop_skill_upgrade_cnt < 2) kinds.push_back(SKILL_UPGRADE);
    return kinds;
}

int event_tier_roll(plat::rng& rng) {
    const int r = int(rng.irandom_range(0, 99));
    return r < 3 ? 3 : r < 22 ? 2 : 1;
}

event_st event_choice_calc(int ec_type, int event_cnt, plat::rng& rng) {
    using namespace EC_TYPE;
    event_st e;
    e.ec_type = ec_type;
    switch (ec_type) {
    case CHARA_CARD:
    case CHARA_CARD_TIER3: {
        // The roll is made even when the next line replaces it; dropping it for the tier 3 kind
        // would shift all later draws.
        int tier = event_tier_roll(rng);
        if (ec_type == CHARA_CARD_TIER3) tier = 3;
        e.card_index = unit_pick(tier, rng);
        e.rt_change_type = rt_change_roll(e.card_index, rng);
        break;
    }
    case TOOL_CARD:
    case TOOL_CARD_TIER3: {
        int tier = event_tier_roll(rng);
        if (ec_type == TOOL_CARD_TIER3) tier = 3;
        e.card_index = tool_pick(tier, rng);
        break;
    }
    case RESOURCE_SMALL: {
        std::vector<int> types = reward_resource_arr();
        // Taking the first two entries after a shuffle guarantees two different types.
        rng.shuffle(types);
        e.resource_type = types[0];
        e.resource_type2 = types[1];
        break;
    }
    case CARD_PACK: {
        const int pack_type = random_pick(pack_tier_arr_get(event_tier_roll(rng)), rng);
        if (pack_type == PACK_TYPE::CHARA_CLASS)
            pack_draw_class(e, event_cnt, rng);
        else
            pack_draw_plain(e, pack_type, event_cnt, rng);
        break;
    }
    case CARD_PACK_TIER3:
        pack_draw_plain(e, random_pick(pack_tier_arr_get(3), rng), event_cnt, rng);
        break;
    // The remaining kinds carry no content and draw nothing.
    default: break;
    }
    return e;
}

int event_tier_get(const event_st& e) {
    if (event_is_unit(e.ec_type)) return meta_card_get(CARD_TYPE::CHARA, e.card_index).tier;
    if (event_is_tool(e.ec_type)) return meta_card_get(CARD_TYPE::TOOL, e.card_index).tier;
    if (event_is_pack(e.ec_type)) return e.pack.tier;
    return NONE_VALUE;
}

// The final 30 is for the kinds without cards or resources, which are offered only on boss
// screens, where the price ends up 0.
int event_base_price_get(int ec_type, int tier) {
    if (event_is_card(ec_type) || event_is_pack(ec_type)) return tier >= 3 ? 60 : tier == 2 ? 40 : 20;
    if (ec_type == EC_TYPE::RESOURCE_SMALL) return 40;
    return 30;
}

namespace {
// ceil(n / d) for n >= 0, d > 0.
int64_t ceil_div(int64_t n, int64_t d) { return (n + d - 1) / d; }
}  // namespace

// The order of the steps affects rounding: the difficulty rise rounds down and the discount rounds
// up. A price of 45 after the stage rise becomes 495 / 10 = 49, and 30 percent off gives 3430 /
// 100, rounded up to 35. dc_per must not exceed 100, since ceil_div needs a non-negative
// numerator.
int event_price_calc(int base, int now_stage, int diff_type, bool isBoss, int dc_per) {
    int64_t price = cost_up_calc(base, now_stage);
    if (diff_type >= DIFF_TYPE::VELMARK_PLUS_3) price = price * 11 / 10;
    if (isBoss) return 0;
    if (dc_per > 0) price = ceil_div(price * (100 - dc_per), 100);
    return int(price);
}

// The base grows 20, 40, 60 with each reroll before the stage rise. A boss screen charges two and
// a half times the result, rounded up: 45 becomes 113.
int reroll_cost_get(int reroll_cnt, int now_stage, bool isBoss) {
    const int64_t price = cost_up_calc(20 + 20 * reroll_cnt, now_stage);
    return int(isBoss ? ceil_div(price * 5, 2) : price);
}

offer_st event_offer_make(const offer_param_st& p, plat::rng& rng) {
    offer_st offer;
    offer.isBoss = stage_boss_check(p.now_stage);
    const int n = event_cnt_get(p.shop_reward_up_cnt);
    const std::vector<int> kinds = event_kind_arr_get(p, offer.isBoss);

    std::vector<int> tile_kind;
    for (int i = 0; i < n; ++i) tile_kind.push_back(random_pick(kinds, rng));

    // Counts repeats over the whole offer, not per tile: 30 on one tile and 20 on the next make
    // that next tile fall back. Only a fallback resets it.
    int dup_cnt = 0;
    for (int i = 0; i < n; ++i) {
        for (;;) {
            event_st e = event_choice_calc(tile_kind[size_t(i)], n, rng);
            const bool dup = std::any_of(offer.tiles.begin(), offer.tiles.end(),
                                         [&](const offer_tile_st& t) { return event_dup_check(t.event, e); });
            if (!dup) {
                offer_tile_st tile;
                tile.event = std::move(e);
                // Must read tile.event, because `e` has just been moved from.
                tile.tier = event_tier_get(tile.event);
                offer.tiles.push_back(std::move(tile));
                break;
            }
            // Too many repeats: the tile falls back to a card kind, which always has room.
            if (++dup_cnt >= 50) {
                // This ends the loop for kinds that cannot vary: a second STUDY tile would repeat
                // forever, and after enough tries becomes a tier 3 unit instead.
                tile_kind[size_t(i)] = offer.isBoss ? EC_TYPE::CHARA_CARD_TIER3 : EC_TYPE::CHARA_CARD;
                dup_cnt = 0;
            }
        }
    }

    // One tile is chosen to be discounted whatever its roll says, so a normal screen has at least
    // one discount.
    const int always = int(rng.irandom_range(0, n - 1));
    for (int i = 0; i < n; ++i) {
        // Rolled into a variable first, because inside the || below the chosen tile would skip its
        // draw and shift the following ones.
        const bool roll = random_check(rng, 20);
        offer.tiles[size_t(i)].isDc = i == always || roll;
    }
    for (offer_tile_st& t : offer.tiles) {
        if (offer.isBoss) t.isDc = false;   // a free tile shows no discount
        // Gives 20 to 70 percent in steps of ten. Only discounted tiles draw here, so a boss
        // screen, with its flags just cleared, draws no percents and keeps dc_per at 0.
        if (t.isDc) t.dc_per = 10 * int(rng.irandom_range(2, 7));
        t.cost = event_price_calc(event_base_price_get(t.event.ec_type, t.tier), p.now_stage, p.diff_type,
                                  offer.isBoss, t.dc_per);
    }
    return offer;
}
