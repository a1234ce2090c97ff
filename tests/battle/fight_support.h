#pragma once
// Small formations for the automatic battle: units made to measure (attack, HP, statuses and
// an effect in the card notation), the battle started as the battle-start banner leaves it,
// and a trace of every entry the queue takes.

#include <string>
#include <vector>

#include "battle/combat.h"
#include "battle/passive.h"
#include "battle/turn_queue.h"
#include "battle_support.h"

namespace battle_test {

struct trace_row {
    int turn_type;
    int card_trigger_type;
    std::string card;   // "P0" / "E1": side and the card's own number, "-" for none
    long frame;
    bool operator==(const trace_row&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const trace_row& r) {
    os << code_name_get(TURN_TYPE::names, r.turn_type);
    if (r.card_trigger_type != NONE_VALUE) os << ":" << code_name_get(CARD_TRIGGER_TYPE::names, r.card_trigger_type);
    return os << " " << r.card << " @" << r.frame;
}

struct fight_fixture : room_fixture {
    void SetUp() override {
        room_fixture::SetUp();
        clear_cards();
        frames(1);
        gm->battle.battle_speed = 3;
        turn_handled_observer = [this](const turn_st& t) {
            const obj_card* c = t.inst.get();
            trace.push_back({t.turn_type, t.turn_type == TURN_TYPE::TRIGGER ? t.card_trigger_type : NONE_VALUE,
                             t.turn_type == TURN_TYPE::TURN_START ? (t.isEnemy ? "E" : "P") : c ? label(c) : "-",
                             frame_no});
        };
    }
    void TearDown() override {
        turn_handled_observer = nullptr;
        room_fixture::TearDown();
    }

    // A unit of a side with the given figures; `effect` in the card notation ("" for none).
    obj_card* mk(bool enemy, int atk, int hp, std::vector<int> cc = {}, const std::string& effect = "") {
        obj_card* c = card_create_obj(0, 0, enemy ? CARD_TYPE::ENEMY : CARD_TYPE::CHARA, 1007);
        card_passive_effect_delete(c);
        c->passive_effect.reset();
        if (!effect.empty()) {
            std::string err;
            c->passive_effect = effect_parse(effect, false, &err);
            EXPECT_TRUE(c->passive_effect.has_value()) << effect << ": " << err;
            card_passive_effect_register(c);
        }
        c->atk = c->atk_origin = atk;
        c->hp = c->hp_origin = hp;
        c->cc_arr = c->cc_arr_origin = cc;
        c->isBoss = false;
        card_stat_update(*c);
        cc_update(*c);
        names[c->id()] = std::string(enemy ? "E" : "P") + std::to_string(enemy ? n_enemy++ : n_player++);
        return c;
    }

    std::string label(const obj_card* c) const {
        auto it = names.find(c->id());
        return it != names.end() ? it->second : "#" + std::to_string(c->card_index);
    }

    // The battle as the banner leaves it: the queue runs from the next frame.
    void battle_go() {
        gm->battle.isBattle = true;
        gm->battle.isStart = true;
        gm->battle.delay = 0;
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            ++frame_no;
        }
    }

    // Runs until the battle has ended (or `limit` frames); answers whether it ended. With
    // `draw_every` above 1 only every so many frames are drawn, the others stepped alone: a
    // whole battle at normal speed is thousands of frames, too slow to draw each under ASan.
    bool run_to_end(int limit = 20000, int draw_every = 1) {
        for (int i = 0; i < limit; ++i) {
            if (draw_every > 1 && i % draw_every != 0) {
                plat::frame_step_only();
                ++frame_no;
            } else {
                step();
            }
            if (gm->battle.isEnd && !gm->battle.isBattle) return true;
        }
        return false;
    }

    // The trace rows of the given kinds, in order.
    std::vector<std::string> picked(std::initializer_list<int> kinds) const {
        std::vector<std::string> out;
        for (const trace_row& r : trace)
            for (int k : kinds)
                if (r.turn_type == k) {
                    std::string s(code_name_get(TURN_TYPE::names, r.turn_type));
                    if (r.card_trigger_type != NONE_VALUE)
                        s += ":" + std::string(code_name_get(CARD_TRIGGER_TYPE::names, r.card_trigger_type));
                    out.push_back(s + " " + r.card);
                }
        return out;
    }

    std::vector<trace_row> trace;
    std::map<int, std::string> names;
    int n_player = 0, n_enemy = 0;
    long frame_no = 0;
};

}  // namespace battle_test
