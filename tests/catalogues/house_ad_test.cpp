// The house ad of the mobile build, with the real card pictures of the catalogue.
#include <set>

#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/fade.h"
#include "core/global_vars.h"
#include "core/house_ad.h"
#include "core/kit_support.h"

namespace {

// Runs the ad in the headless room a counted number of frames at a time and reads its state
// between steps. SetUp registers the catalogues first, because the pictures come from their cards,
// and turns isMobileAD on, since ad_show creates nothing without it. The tests share vars for the
// ad flags and the click manager for the input lock, which an ad holds until it ends.
struct house_ad : kit_test::kit_fixture {
    void SetUp() override {
        kit_fixture::SetUp();
        catalogues_register();
        catalogues_hooks_set();   // the fixture starts from empty hooks
        vars = plat::create<obj_global_vars>(0, 0, 0);
        vars->isMobileAD = true;
        frames(1);
    }
    void TearDown() override {
        // The global handle outlives the fixture, so it is emptied before the base class tears
        // down the instances.
        global.vars = plat::handle_base();
        kit_fixture::TearDown();
    }
    obj_global_vars* vars = nullptr;
};

TEST_F(house_ad, the_desktop_build_shows_no_ad) {
    vars->isMobileAD = false;
    ad_show();
    EXPECT_EQ(plat::count<obj_ad>(), 0);
    EXPECT_TRUE(cm->isClickActive);
}

TEST_F(house_ad, an_ad_lasts_70_frames_and_60_more_a_second_counting_down) {
    struct row { int seconds; int frames; };
    for (const row r : {row{0, 70}, row{10, 670}, row{15, 970}}) {
        SCOPED_TRACE(r.seconds);
        // Set by hand so that the EXPECT_FALSE after the ad shows that its end clears the flag.
        vars->isTitleAD = true;
        // The call without an argument covers the default of 15 seconds.
        if (r.seconds == 15) ad_show(); else ad_show(r.seconds);
        auto* ad = plat::first<obj_ad>();
        ASSERT_TRUE(ad);
        EXPECT_EQ(ad->depth, AD_DEPTH);
        EXPECT_EQ(ad->second, r.seconds);
        EXPECT_EQ(ad->xoff, plat::ROOM_WIDTH + 100);
        frames(69);
        EXPECT_EQ(ad->second, r.seconds);
        // The strip moves 4 pixels left a frame, so 69 frames take it 276 pixels from its start.
        EXPECT_EQ(ad->xoff, plat::ROOM_WIDTH + 100 - 4 * 69);
        for (int shown = r.seconds - 1; shown >= 0; --shown) {
            frames(60);
            EXPECT_EQ(ad->second, shown);
        }
        EXPECT_EQ(plat::count<obj_ad>(), 1);
        // Brings the total to one frame before the end. For 10 seconds that is 670 - 69 - 600 - 1
        // = 0 more frames, so the count reaches 0 just before the ad goes.
        frames(r.frames - 69 - 60 * r.seconds - 1);
        EXPECT_EQ(plat::count<obj_ad>(), 1);
        frames(1);
        EXPECT_EQ(plat::count<obj_ad>(), 0);
        EXPECT_FALSE(vars->isTitleAD);
        EXPECT_TRUE(cm->isClickActive);
        frames(30);   // the light-blue screen has faded out
        EXPECT_EQ(plat::count<obj_fade>(), 0);
    }
}

TEST_F(house_ad, input_stays_off_while_it_shows_and_the_pictures_are_sixteen_cards) {
    std::vector<std::string> pool;
    for (int index : tier_arr_sum_get(0, 3)) pool.push_back(meta_card_get(CARD_TYPE::CHARA, index).spr_card);
    ad_show(2);
    auto* ad = plat::first<obj_ad>();
    ASSERT_EQ(ad->spr_arr.size(), 16u);
    EXPECT_EQ(std::set<std::string>(ad->spr_arr.begin(), ad->spr_arr.end()).size(), 16u);
    for (const auto& s : ad->spr_arr) EXPECT_NE(std::find(pool.begin(), pool.end(), s), pool.end()) << s;
    EXPECT_FALSE(cm->isClickActive);
    for (int f = 0; f < 100; ++f) {
        click_set_active(true);   // something else switches it on: the ad switches it off again
        frames(1);
        EXPECT_FALSE(cm->isClickActive) << "frame " << f;
    }
    // A 2-second ad lasts 70 + 120 = 190 frames, and the loop has used 100 of them.
    frames(90);
    EXPECT_EQ(plat::count<obj_ad>(), 0);
    EXPECT_TRUE(cm->isClickActive);
}

TEST_F(house_ad, house_ad_picture) {
    ad_show(12);
    frames(400);   // pictures across the whole screen, countdown at 6
    plat::harness::save_screen("house_ad");
}

}  // namespace
