// unread_kinds_none.cpp - no kinds of file told as not read, for the build
// whose page must load within its limit (WebAssembly's): there a file of
// such a kind is read as the kinds of text are, as before.
#include "unread_kinds.h"

size_t unread_start(std::string_view, bool* complete) {
  *complete = true;
  return 0;
}

const UnreadKind* unread_kind_of(std::string_view, std::string_view, bool) { return nullptr; }

std::string unread_message(const UnreadKind&, std::string_view) { return {}; }

const UnreadKind* unread_kind_named_by(std::string_view) { return nullptr; }

std::string missing_file_hint(std::string_view) { return {}; }
