// unread_kinds.h - the kinds of file contour-areas does not read, told from
// their first bytes (and for a few, from the name), each named in a message
// that says what to do with it, rather than misread as a point list.
#pragma once

#include <string>
#include <string_view>

struct UnreadKind {
  const char* name;
  // Whether a file that begins with these bytes (as many as the first read
  // gave) and has this name ("" for standard input) is of this kind.
  bool (*identify)(std::string_view start, std::string_view file_name);
  // Whether it is told even when a kind that is read claims the same bytes:
  // a .shx, whose header is a .shp's.
  bool over_read_kinds;
  // The extensions of its name, separated by blanks ("" for none): a file
  // so named that gives no contour, or whose first fails, is named as this
  // kind after all, whatever its first bytes were.
  const char* extensions;
  // What its fault advises (unread_message), and the text that says it;
  // for one of a Shapefile's files, what it is, and its role beside the .shp.
  enum class Advice { Text, Convert, Shapefile, Gunzip } advice;
  const char* advice_text;
  const char* role = "";
};

// How many of the first bytes of a file (those read so far) its kind not
// read is told from, the same however the reads cut them: up to the second
// LF after the first byte that is no blank, or 1 KiB past that byte; 1 KiB
// from the start, when those bytes hold a control character (no text's, as
// binary data has). complete: false when more bytes may still count.
size_t unread_start(std::string_view start, bool* complete);

// The first kind not read that the file is, or nullptr: claimed, when a
// kind that is read claims the bytes, only one told over those.
const UnreadKind* unread_kind_of(std::string_view start, std::string_view file_name, bool claimed);

// What the fault says of a file of that kind, given its name ("" for
// standard input).
std::string unread_message(const UnreadKind& kind, std::string_view file_name);

// The kind not read whose extension the name has, or nullptr.
const UnreadKind* unread_kind_named_by(std::string_view file_name);

// For a file that cannot be opened (for a cause other than being a
// directory): what to add to the message when a Shapefile was named
// without its .shp and NAME.shp lies there; else "".
std::string missing_file_hint(std::string_view file_name);
