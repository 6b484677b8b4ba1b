// ascii.h - letters of ASCII in the other case, whatever the locale: the
// one case mapping of names, keywords and extensions.
#pragma once

inline char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
