#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Unicode text handling over UTF-8 strings, backed by ICU, with fast paths for
// plain ASCII (most financial exports are ASCII). Invalid UTF-8 is read as
// U+FFFD wherever a function has to decode.
namespace tallyfold::unicode {

// Index of the first byte at or after `from` that is not ASCII, or the size.
// Most exports are ASCII, so eight bytes are checked at a time.
std::size_t skipAscii(std::string_view text, std::size_t from);
bool isAscii(std::string_view text);

// The text without Unicode White_Space (blanks, line breaks, U+00A0, U+2028 …)
// at either end. U+FEFF is not white space and stays.
std::string_view trimWhitespace(std::string_view text);

// Full, locale-independent lower-casing.
std::string toLower(std::string_view text);

// Canonical composition (NFC); texts that are already normalised come back unchanged.
std::string toNFC(std::string_view text);

// Locale-independent caseless comparison: full case folding and canonical
// equivalence, the same answer on every desktop.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool containsIgnoringCase(std::string_view haystack, std::string_view needle);

// The text cut into user-perceived characters (extended grapheme clusters).
// A carriage return followed by a line feed is one character.
std::vector<std::string_view> graphemes(std::string_view text);

// Decodes the code point at `pos` and advances `pos` past it.
char32_t nextCodePoint(std::string_view text, std::size_t& pos);

} // namespace tallyfold::unicode
