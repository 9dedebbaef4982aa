// The error line of text that is not one JSON value, read from the text's own bytes where the
// parser stopped: the line and column, what is wrong there, and the token as the file has it.
#include <gtest/gtest.h>

#include <string>

#include "Scenario.h"
#include "support/CaseTable.h"

namespace corvane::session {
namespace {

using testing::PrintTo;

struct SyntaxErrorCase {
    const char* name;
    std::string text;
    std::string line;  ///< the whole error, after "not valid JSON: "
};

const SyntaxErrorCase kSyntaxErrors[] = {
    {"end_of_input", R"({"a": [1, )", "line 1, column 11: unexpected end of input"},
    {"end_in_string", R"({"a": "bc)",
     "line 1, column 10: invalid string: missing closing quote; last read: '\"bc'"},
    {"control_in_string", "{\"a\": \"b\tc\"}",
     R"(line 1, column 9: invalid string: control character U+0009 must be escaped; last read: '"b\t')"},
    // The parser stops at the byte that cannot continue the character, here the second.
    {"utf8_cut_short", "{\"a\": \"\xC3(\"}",
     R"(line 1, column 9: invalid string: ill-formed UTF-8; last read: '"\xc3(')"},
    {"utf8_surrogate", "[\"\xED\xA0\x80\"]",
     R"(line 1, column 4: invalid string: ill-formed UTF-8; last read: '"\xed\xa0')"},
    {"escape_unknown", R"(["a\q"])",
     R"(line 1, column 5: invalid string: invalid escape; last read: '"a\q')"},
    {"escape_short", R"(["\u12x4"])",
     R"(line 1, column 7: invalid string: \u must be followed by four hex digits; last read: '"\u12x')"},
    {"surrogate_low_alone", R"(["\uDC00"])",
     R"(line 1, column 8: invalid string: unpaired surrogate; last read: '"\uDC00')"},
    {"surrogate_high_alone", R"(["\uD800x"])",
     R"(line 1, column 9: invalid string: unpaired surrogate; last read: '"\uD800x')"},
    {"number_sign_only", "[-x]", "line 1, column 3: invalid number; last read: '-x'"},
    {"number_no_fraction", "[1.]", "line 1, column 4: invalid number; last read: '1.]'"},
    {"number_no_exponent", "[1e+]", "line 1, column 5: invalid number; last read: '1e+]'"},
    {"literal", "[nul]", "line 1, column 5: invalid literal; last read: 'nul]'"},
    {"character", "[#]", "line 1, column 2: invalid character; last read: '#'"},
    {"character_of_two_bytes", "[\xC3\xA9]",
     "line 1, column 2: invalid character; last read: '\xC3\xA9'"},
    {"unexpected_bracket", "[1,]", "line 1, column 4: unexpected ']'"},
    {"unexpected_string", R"({"a" "b"})",
     R"(line 1, column 6: unexpected string; last read: '"b"')"},
    {"unexpected_number", "[1 2]", "line 1, column 4: unexpected number; last read: '2'"},
    {"unexpected_literal", R"({true: 1})",
     "line 1, column 2: unexpected literal; last read: 'true'"},
    {"second_value", "{} {}", "line 1, column 4: unexpected '{'"},
    {"overflow", "[0, -1e999]", "line 1, column 5: number overflow parsing '-1e999'"},
    {"later_line", "{\n  \"a\": 1,\n  \"b\": x\n}",
     "line 3, column 8: invalid character; last read: 'x'"},
    {"order_mark_cut_short", "\xEF\xBB{}",
     R"(line 1, column 3: invalid byte order mark; last read: '\xef\xbb{')"},
};

class SyntaxErrorLine : public ::testing::TestWithParam<SyntaxErrorCase> {};

// Each fault is named with its place and the token that holds it; every line agrees with
// where the JSON library stopped reading.
TEST_P(SyntaxErrorLine, NamesThePlaceWhatAndTheToken) {
    try {
        parseScenario(GetParam().text);
        FAIL() << "accepted";
    } catch (const ScenarioError& e) {
        EXPECT_EQ(std::string(e.what()), "not valid JSON: " + GetParam().line);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SyntaxErrorLine, ::testing::ValuesIn(kSyntaxErrors),
                         testing::CaseName());

// A byte order mark before the value is read past, as the parser reads past it.
TEST(SyntaxErrorLine, ByteOrderMarkIsReadPast) {
    try {
        parseScenario("\xEF\xBB\xBF[");
        FAIL() << "accepted";
    } catch (const ScenarioError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "not valid JSON: line 1, column 5: unexpected end of input");
    }
}

}  // namespace
}  // namespace corvane::session
