// The language the game starts in on a first run comes from the system's locale.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/system.h"

namespace {

// Runs os_get_language against a table of LANG values and checks the language code it answers.
// Each saved_env puts its variable back when the test's scope ends, so later tests in the process
// see the environment they would have had.
class saved_env {
public:
    explicit saved_env(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v, had_ = true;
    }
    ~saved_env() {
        if (had_) setenv(name_, value_.c_str(), 1);
        else unsetenv(name_);
    }
private:
    const char* name_;
    std::string value_;
    bool had_ = false;
};

TEST(system_language, two_lower_case_letters_or_english) {
    saved_env lang("LANG"), language("LANGUAGE");
    // Cleared so that LANG is the one of these two variables that varies between cases.
    unsetenv("LANGUAGE");
    struct locale_case { const char* lang; const char* want; };
    const locale_case cases[] = {
        {"ko_KR.UTF-8", "ko"}, {"ja_JP.UTF-8", "ja"}, {"pt_BR", "pt"}, {"ZH_TW.UTF-8", "zh"},
        {"C", "en"}, {"", "en"}, {nullptr, "en"},
    };
    for (const auto& c : cases) {
        if (c.lang) setenv("LANG", c.lang, 1);
        else unsetenv("LANG");
        EXPECT_EQ(plat::os_get_language(), c.want) << (c.lang ? c.lang : "(unset)");
    }
}

}  // namespace
