#pragma once
// Floating numbers over the board and the full-screen banner.
//
// obj_damage_new drops onto a struck card, shrinking from a large size, follows the card and
// ends as soon as the card is gone. obj_stat_up and obj_stat_down stand beside a card's attack
// or HP figure; a new one of the same card, stat and kind takes over the older ones' values,
// so a burst of changes shows one growing number (`stat_number_create`). obj_iq_up is a line
// with a shadow that flies off along its motion and slows down. All fade over their last 15
// frames and end by themselves.
//
// obj_prod_text is the banner that announces the battle start and each turn: the room darkens,
// a black band opens across the middle while the text slides in from the left, then the band
// closes ever faster and the text fades. Its timing follows the battle speed read from the
// game room when it is made (twice as fast at speeds 2 and 3). It leaves input alone.

#include <string>
#include <string_view>

#include "core/global.h"
#include "platform/engine.h"

constexpr double DAMAGE_NUMBER_DEPTH = -140;

// What the three numbers share: the drop onto the anchor and the shrinking text.
class obj_float_number : public plat::instance {
public:
    void on_step() override;
    void on_draw() override;
    double* var_ref(std::string_view name) override;
    plat::rect bbox() const override { return {0, 0, -1, -1}; }

    virtual std::string shown_text() const = 0;

    double value = 1;
    int lifetime = 60;
    double yoff = -50;
    double now_yoff = -50;
    int duration = 12;
    int now_frame = 0;
    double text_scale = 3;

protected:
    // Moves with what it follows; false when the number has ended.
    virtual bool follow() { return true; }
};

class obj_damage_new : public obj_float_number {
public:
    std::string_view object_name() const override { return "obj_damage_new"; }
    void on_create() override;
    std::string shown_text() const override;

    plat::handle_base inst;          // no handle: stays put (NONE_VALUE)

protected:
    bool follow() override;
};

// Damage numbers shrink through some twenty glyph sizes in their first frames; a wave of them
// would rasterise each size as it shows. Called where a battle screen opens, this prepares
// every size over the following frames.
void damage_numbers_prepare();

class obj_stat_number : public obj_float_number {
public:
    void on_create() override;

    plat::handle_base inst_card;     // the card it belongs to
    int stat_type = NONE_VALUE;      // STAT_TYPE 1 attack or 3 HP
};

class obj_stat_up : public obj_stat_number {
public:
    std::string_view object_name() const override { return "obj_stat_up"; }
    std::string shown_text() const override;
};

class obj_stat_down : public obj_stat_number {
public:
    std::string_view object_name() const override { return "obj_stat_down"; }
    std::string shown_text() const override;
};

// A stat number of kind T (obj_stat_up or obj_stat_down) for the card at (x, y) and depth.
// With `merge` (attack or HP changes) it first removes the card's numbers of the same kind
// and stat and shows the sum of their values and the amount.
template <class T>
T* stat_number_create(const plat::instance& card, int stat_type, double amount, double x, double y,
                      double depth, bool merge = true);

class obj_iq_up : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_iq_up"; }
    void on_step() override;
    void on_draw() override;
    plat::rect bbox() const override { return {0, 0, -1, -1}; }

    std::string text = "?";
    int lifetime = 90;
    double text_scale = 2.5;
    plat::color text_color = plat::c_white;
};

class obj_prod_text : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_prod_text"; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    plat::rect bbox() const override { return {0, 0, -1, -1}; }

    std::string text;
    plat::color text_color = plat::c_white;
    int now_frame = 0;
    int now_step = 0;
    double fade_bg_alpha = 0;
    double middle_bar_height = 0;
    double height_add_val = 20;
    double label_alpha = 1;
    double start_x = -500;
    double label_x = -500;
    int move_frame = 20;
    int battle_speed = 1;
};

// The phase (0 to 5) of a banner counter at a battle speed, and the counter it ends at.
int prod_text_phase(int counter, int battle_speed);
int prod_text_end(int battle_speed);

// ---- template definitions ---------------------------------------------------------------------

template <class T>
T* stat_number_create(const plat::instance& card, int stat_type, double amount, double x, double y,
                      double depth, bool merge) {
    double sum = amount;
    if (merge) {
        for (T* old : plat::all<T>()) {
            if (!old->is_alive() || old->inst_card.id() != card.id() || old->stat_type != stat_type) continue;
            sum += old->value;
            old->destroy();
        }
    }
    T* n = plat::create<T>(x, y, depth);
    n->inst_card = plat::handle_base(&card);
    n->stat_type = stat_type;
    n->value = sum;
    return n;
}
