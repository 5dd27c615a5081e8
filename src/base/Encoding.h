// Conversion between the Windows-1250 bytes that every text inside the program is kept in
// and the UTF-8 that fonts, the keyboard and the terminal speak.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

/// UTF-8 form of a Windows-1250 text. Bytes that the code page leaves undefined become U+FFFD.
std::string cp1250ToUtf8(std::string_view text);

/// Windows-1250 form of a UTF-8 text written in the source code (the program's own Slovak texts);
/// a character the code page lacks becomes "?".
std::string W(std::string_view utf8);

/// Windows-1250 form of a UTF-8 text, or nothing when the text holds a character the code page lacks
/// or is not valid UTF-8. When `badOffset` is given it receives the byte offset of the first such character.
std::optional<std::string> utf8ToCp1250(std::string_view text, std::size_t* badOffset = nullptr);

/// The Windows-1250 byte of one Unicode code point, or nothing when the code page lacks it.
std::optional<unsigned char> codePointToCp1250(char32_t cp);

/// The Unicode code point of one Windows-1250 byte; U+FFFD for the undefined bytes.
char32_t cp1250ToCodePoint(unsigned char byte);

/// Decodes one UTF-8 sequence at `pos`; advances `pos`. Returns U+FFFD and steps one byte on bad input.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

/// Appends the UTF-8 form of `cp` to `out`.
void appendUtf8(std::string& out, char32_t cp);

/// The text with "<", ">", "&" and '"' written as HTML entities, for text and attribute values of a page.
std::string HtmlEscape(std::string_view text);

} // namespace tk
