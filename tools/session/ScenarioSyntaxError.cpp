#include "ScenarioSyntaxError.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/sim/QuotedText.h"

namespace corvane::session {

namespace {

constexpr std::size_t npos = std::string_view::npos;

/// A token of the text, read again after the parser stopped: the bytes from `start` up to
/// `end`. A malformed token names its fault and the byte that makes it so, `faultAt` (the end
/// of the text when the text ends too soon), and ends just past that byte.
struct Token {
    std::size_t start = 0;
    std::size_t end = 0;
    std::optional<std::string> fault{};
    std::size_t faultAt = 0;
};

Token malformed(std::size_t start, std::size_t at, std::string fault) {
    return {start, at + 1, std::move(fault), at};
}

unsigned char byteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

bool isDigit(std::string_view text, std::size_t i) {
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

/// Reads the four hex digits of a `\u` escape at `i` into `unit`; the index of the first
/// that is none (the end of the text when it ends first), else none.
std::optional<std::size_t> readCodeUnit(std::string_view text, std::size_t i, unsigned& unit) {
    unit = 0;
    for (std::size_t k = i; k < i + 4; ++k) {
        if (k >= text.size())
            return text.size();
        const char c = text[k];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return k;
        unit = unit * 16 + static_cast<unsigned>(digit);
    }
    return std::nullopt;
}

/// The string that starts with the quote at `start`.
Token readString(std::string_view text, std::size_t start) {
    const std::string hexDigits = "invalid string: \\u must be followed by four hex digits";
    const std::string unpaired = "invalid string: unpaired surrogate";
    std::size_t i = start + 1;
    for (;;) {
        if (i >= text.size())
            return malformed(start, text.size(), "invalid string: missing closing quote");
        const unsigned char byte = byteAt(text, i);
        if (byte == '"')
            return {start, i + 1};
        if (byte < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "%.4X", byte);
            return malformed(
                start, i,
                std::string("invalid string: control character U+") + code + " must be escaped");
        }
        if (byte >= 0x80) {
            const auto sequence = platform::sim::multibyteSequence(text.substr(i));
            if (!sequence.wellFormed)
                return malformed(start, i + sequence.length, "invalid string: ill-formed UTF-8");
            i += sequence.length;
            continue;
        }
        if (byte != '\\') {
            ++i;
            continue;
        }
        const char escaped = i + 1 < text.size() ? text[i + 1] : '\0';
        if (escaped != '\0' && std::string_view("\"\\/bfnrt").find(escaped) != npos) {
            i += 2;
            continue;
        }
        if (escaped != 'u')
            return malformed(start, std::min(i + 1, text.size()), "invalid string: invalid escape");
        unsigned unit = 0;
        if (const auto bad = readCodeUnit(text, i + 2, unit))
            return malformed(start, *bad, hexDigits);
        i += 6;
        // A low surrogate is refused at its last digit; a high one must be followed by the
        // escape of a low one.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return malformed(start, i - 1, unpaired);
        if (unit < 0xD800 || unit > 0xDBFF)
            continue;
        if (i >= text.size() || text[i] != '\\')
            return malformed(start, std::min(i, text.size()), unpaired);
        if (i + 1 >= text.size() || text[i + 1] != 'u')
            return malformed(start, std::min(i + 1, text.size()), unpaired);
        if (const auto bad = readCodeUnit(text, i + 2, unit))
            return malformed(start, *bad, hexDigits);
        i += 6;
        if (unit < 0xDC00 || unit > 0xDFFF)
            return malformed(start, i - 1, unpaired);
    }
}

/// The number that starts at `start` (with a digit or '-'), as long as the grammar reads it.
Token readNumber(std::string_view text, std::size_t start) {
    std::size_t i = start;
    const auto digits = [&] {
        if (!isDigit(text, i))
            return false;
        while (isDigit(text, i))
            ++i;
        return true;
    };
    if (text[i] == '-')
        ++i;
    if (isDigit(text, i) && text[i] == '0') {
        ++i;
    } else if (!digits()) {
        return malformed(start, std::min(i, text.size()), "invalid number");
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits())
            return malformed(start, std::min(i, text.size()), "invalid number");
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return malformed(start, std::min(i, text.size()), "invalid number");
    }
    return {start, i};
}

/// The literal `word` ("true", "false", "null") that the byte at `start` begins.
Token readLiteral(std::string_view text, std::size_t start, std::string_view word) {
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (start + k >= text.size() || text[start + k] != word[k])
            return malformed(start, std::min(start + k, text.size()), "invalid literal");
    }
    return {start, start + word.size()};
}

/// A byte that begins no token, with the continuation bytes that follow it, so that a
/// character of several bytes is shown whole.
Token invalidCharacter(std::string_view text, std::size_t start) {
    std::size_t last = start;
    if (byteAt(text, start) >= 0xC0) {
        while (last + 1 < text.size() && last < start + 3 && byteAt(text, last + 1) >= 0x80 &&
               byteAt(text, last + 1) <= 0xBF)
            ++last;
    }
    return {start, last + 1, "invalid character", start};
}

Token readToken(std::string_view text, std::size_t start) {
    switch (text[start]) {
        case '{':
        case '}':
        case '[':
        case ']':
        case ':':
        case ',':
            return {start, start + 1};
        case '"':
            return readString(text, start);
        case 't':
            return readLiteral(text, start, "true");
        case 'f':
            return readLiteral(text, start, "false");
        case 'n':
            return readLiteral(text, start, "null");
        default:
            if (text[start] == '-' || isDigit(text, start))
                return readNumber(text, start);
            return invalidCharacter(text, start);
    }
}

/// "line L, column C" of the byte at `at` (of the end of the text when it is beyond).
std::string placeOf(std::string_view text, std::size_t at) {
    const std::string_view before = text.substr(0, at);
    const std::size_t newline = before.rfind('\n');
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t column = newline == npos ? before.size() + 1 : before.size() - newline;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

/// The error line for `token` at `at`: what is wrong, and the token's bytes in the text.
std::string errorLine(std::string_view text, std::size_t at, const std::string& what,
                      std::size_t start, std::size_t end) {
    const std::string_view token = text.substr(start, std::min(end, text.size()) - start);
    return placeOf(text, at) + ": " + what +
           (token.empty() ? "" : "; last read: '" + std::string(token) + "'");
}

}  // namespace

std::string jsonSyntaxError(std::string_view text, std::size_t stop, bool overflow) {
    // The byte the parser stopped at; the tokens before it are well-formed.
    const std::size_t stoppedAt = std::min(stop == 0 ? 0 : stop - 1, text.size());
    std::size_t i = 0;
    // A byte order mark is skipped, as the parser skips it; the start of one cut short is the
    // fault.
    if (!text.empty() && byteAt(text, 0) == 0xEF) {
        if (!text.starts_with("\xEF\xBB\xBF")) {
            const std::size_t at = std::min<std::size_t>(
                text.size() > 1 && byteAt(text, 1) == 0xBB ? 2 : 1, text.size());
            return errorLine(text, at, "invalid byte order mark", 0, at + 1);
        }
        i = 3;
    }
    for (;;) {
        while (i < text.size() && std::string_view(" \t\n\r").find(text[i]) != npos)
            ++i;
        if (i >= text.size())
            return errorLine(text, text.size(), "unexpected end of input", i, i);
        const Token token = readToken(text, i);
        if (token.fault)
            return errorLine(text, token.faultAt, *token.fault, token.start, token.end);
        if (token.end > stoppedAt) {
            // A whole token the parser did not take where it stands.
            const std::string_view whole = text.substr(token.start, token.end - token.start);
            if (overflow)
                return placeOf(text, token.start) + ": number overflow parsing '" +
                       std::string(whole) + "'";
            if (whole.size() == 1 && std::string_view("{}[]:,").find(whole[0]) != npos)
                return placeOf(text, token.start) + ": unexpected '" + std::string(whole) + "'";
            const char* kind = whole[0] == '"' ? "unexpected string"
                               : whole[0] == 't' || whole[0] == 'f' || whole[0] == 'n'
                                   ? "unexpected literal"
                                   : "unexpected number";
            return errorLine(text, token.start, kind, token.start, token.end);
        }
        i = token.end;
    }
}

}  // namespace corvane::session
