#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::session {

/// Why `text` is not one JSON value, read from its own bytes at the place where the parser
/// stopped: "line L, column C: WHAT; last read: 'TOKEN'". `stop` is the number of bytes the
/// parser read, so that it stopped at `text[stop - 1]` (at the end of the text when that is
/// beyond it); `overflow` when it stopped at a number beyond the range of a double. TOKEN is
/// the token's bytes as they stand, from its first byte to the one that makes it malformed;
/// the place is that byte, or the first byte of a whole token that cannot stand where it is.
/// Columns count bytes from 1.
std::string jsonSyntaxError(std::string_view text, std::size_t stop, bool overflow);

}  // namespace corvane::session
