#pragma once
// The status catalogue: name and description of every status code (CC_TYPE).
//
// `meta_cc_create` builds a new record with the built-in Korean texts; `meta_cc_get` takes
// the texts of the current language (text sections 6 and 7 under the code) with the
// built-in ones as defaults. Any integer is accepted: a code without a row (4, anything
// outside 1 to 33) gives a record holding `cc_type` alone, with empty texts.

#include <string>

struct meta_cc {
    int cc_type = 0;
    std::string name;
    std::string desc;  // rich-text markup; "[[" is a literal bracket
};

meta_cc meta_cc_create(int cc_type);
meta_cc meta_cc_get(int cc_type);
