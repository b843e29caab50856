#pragma once

#include <string_view>

struct sqlite3;

// LIKE and GLOB as the engine defines them, matched by searching for the pattern's literal runs
// instead of trying the pattern at every character.
//
// The engine's own matcher reads the text a character at a time and starts the rest of the
// pattern wherever the character after a wildcard turns up; a search through every explanation
// for a short word then costs a few milliseconds per pattern. Here a run of characters that
// must match exactly is found with a byte search (UTF-8 lets a whole character's bytes be
// searched for without decoding what lies between), and the pieces between wildcards are placed
// left to right, each at its first fit, which is where any match can put them.
//
// The meaning is the engine's, for well-formed UTF-8: in LIKE, "%" is any run of characters,
// "_" any one character, and ASCII letters match either case; in GLOB, "*" and "?" likewise,
// "[...]" one character of a set ("^" first inverts it, "]" first is itself, "a-z" a range), and
// case counts. No escape character. Text and pattern end at their first NUL, as the engine's do.
namespace TextMatch {

bool like(std::string_view pattern, std::string_view text);
bool glob(std::string_view pattern, std::string_view text);

// Puts both, with two arguments, in place of the engine's on this connection; LIKE with ESCAPE
// stays the engine's. The engine uses an index for a LIKE prefix only with its own function, so
// this belongs on a connection that only scans. Returns the engine's result code.
int install(sqlite3* db);

} // namespace TextMatch
