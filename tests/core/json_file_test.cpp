// JSON files: one 0 byte after the text, read back up to it.
#include <gtest/gtest.h>

#include "core/files.h"
#include "platform/files.h"

using nlohmann::json;

namespace {

TEST(json_file, save_then_load_gives_the_text_back) {
    // The large number is 2^53 + 1, which a double cannot hold; a round trip through floating
    // point would lose its last digit. None of the texts has a line break, so one found in the
    // file can only come from indenting.
    const json value = {{"a", 1}, {"b", {true, "한글", 2.5}}, {"big", 9007199254740993LL}};
    for (bool pretty : {false, true}) {
        SCOPED_TRACE(pretty ? "indented" : "compact");
        ASSERT_TRUE(json_save("round.json", value, pretty));
        auto bytes = plat::file_read(plat::data_path("round.json"));
        ASSERT_TRUE(bytes);
        auto text = json_load("round.json");
        ASSERT_TRUE(text);
        EXPECT_EQ(bytes->size(), text->size() + 1);
        EXPECT_EQ(bytes->back(), '\0');
        EXPECT_EQ(text->find('\0'), std::string::npos);
        EXPECT_EQ(*text, json_text(value, pretty));
        EXPECT_EQ(json::parse(*text), value);
        EXPECT_EQ(pretty, text->find('\n') != std::string::npos);
    }
}

TEST(json_file, load_stops_at_the_first_zero_and_accepts_none) {
    // The length is given because the text holds a 0 byte, where a plain C string would end: 7
    // bytes of JSON, the 0 and 7 bytes after it make 15.
    ASSERT_TRUE(plat::file_write(plat::data_path("z.json"), std::string("{\"a\":1}\0garbage", 15)));
    EXPECT_EQ(json_load("z.json"), "{\"a\":1}");
    ASSERT_TRUE(plat::file_write(plat::data_path("z.json"), "[1,2]"));
    EXPECT_EQ(json_load("z.json"), "[1,2]");
    EXPECT_FALSE(json_load("no_such_file.json"));
}

// The bytes ff and fe never occur in UTF-8, and the JSON library's default dump throws on them.
// Saving must still succeed and leave a file that parses as an object.
TEST(json_file, text_that_is_not_utf8_is_still_written) {
    const json value = {{"name", std::string("ok\xff\xfe")}};
    ASSERT_TRUE(json_save("bad_utf8.json", value));
    auto text = json_load("bad_utf8.json");
    ASSERT_TRUE(text);
    EXPECT_TRUE(json_parse_object(*text));
}

TEST(json_file, parse_object_rejects_everything_else) {
    const char* bad[] = {"", "[1,2]", "{\"a\":", "garbage", "3", "null", "\"text\""};
    for (const char* t : bad) EXPECT_FALSE(json_parse_object(t)) << t;
    EXPECT_TRUE(json_parse_object("{}"));
    // Nesting: our files' few levels pass, a damaged file's thousands do not; brackets inside
    // texts do not count.
    const auto nested = [](int levels) {
        // The outer object is the first level, so 64 levels are one object around 63 arrays. That
        // is the deepest text accepted.
        return "{\"a\":" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
    };
    EXPECT_TRUE(json_parse_object(nested(64)));
    EXPECT_FALSE(json_parse_object(nested(65)));
    // The 100 brackets and the escaped quote after them all belong to one text, so the real depth
    // is 1.
    EXPECT_TRUE(json_parse_object("{\"t\":\"" + std::string(100, '[') + "\\\"\"}"));
}

TEST(debug_log, answers_true) { EXPECT_TRUE(debug_log("abc")); }

}  // namespace
