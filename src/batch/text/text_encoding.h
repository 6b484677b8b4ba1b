// text_encoding.h - the 8-bit encodings of a DBF's text, named by its .cpg
// or its language byte, to UTF-8.
#pragma once

#include <string>
#include <string_view>

enum class Encoding : uint8_t { Utf8, Latin1, Windows1252, Other };

// The encoding a DBF's code page names: a .cpg's text ("UTF-8", "1252",
// "ISO-8859-1", ... in any case, blanks around it), "LDID/N" for the
// language byte N alone (87 ISO-8859-1; 3, 88 and 89 Windows-1252), or
// empty when neither says, which is ISO-8859-1. Other for any other.
Encoding encoding_named(std::string_view code_page);

// The text in UTF-8, appended to out: UTF-8 and Other as they are.
void append_utf8(std::string_view text, Encoding encoding, std::string& out);
