#include "TextMatch.h"

#include <array>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace TextMatch {
namespace {

// A set with more characters than this is tested character by character rather than searched
// for as alternatives.
constexpr size_t kMostAlternatives = 8;

struct Range {
    char32_t low;
    char32_t high;
};

// One character's place in the pattern: a given character, any character, or one of a set.
struct Element {
    enum class Kind { Char, Any, Set } kind = Kind::Char;
    char32_t c = 0;
    bool invert = false;
    std::vector<Range> ranges;
};

// The elements between two run wildcards, and what the search for them looks for: byte strings
// of which one stands `anchorOffset` characters into every match (none when no short list says
// so, and then each position is tried); never more than kMostAlternatives of them.
struct Segment {
    std::vector<Element> elements;
    std::vector<std::string> anchors;
    size_t anchorOffset = 0;
};

struct Pattern {
    std::vector<Segment> segments; // one more than the pattern's run wildcards
    bool possible = true;          // false for an unclosed set, which no text can get past
    bool foldCase = false;
};

// The next character, or 0 at the end.
char32_t read(const char*& p, const char* end) {
    if (p >= end)
        return 0;
    const unsigned char lead = static_cast<unsigned char>(*p++);
    if (lead < 0xc0)
        return lead;
    char32_t c = lead < 0xe0 ? lead & 0x1f : lead < 0xf0 ? lead & 0x0f : lead & 0x07;
    while (p < end && (static_cast<unsigned char>(*p) & 0xc0) == 0x80)
        c = (c << 6) | (static_cast<unsigned char>(*p++) & 0x3f);
    return c;
}

std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | (c >> 6));
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3f));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
    return out;
}

bool isAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char32_t lower(char32_t c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

bool accepts(const Element& e, char32_t c, bool foldCase) {
    switch (e.kind) {
    case Element::Kind::Any:
        return true;
    case Element::Kind::Char:
        return e.c == c || (foldCase && e.c < 0x80 && c < 0x80 && lower(e.c) == lower(c));
    case Element::Kind::Set:
        for (const Range& r : e.ranges)
            if (c >= r.low && c <= r.high)
                return !e.invert;
        return e.invert;
    }
    return false;
}

bool isExact(const Element& e, bool foldCase) {
    return e.kind == Element::Kind::Char && !(foldCase && isAsciiLetter(e.c));
}

// What to search for: the longest run of characters that can only match themselves, as one
// string, wherever it stands; else the first character's forms: a letter in either case, or the
// members of a short set.
void chooseAnchors(Segment& s, bool foldCase) {
    std::string longest;
    for (size_t i = 0; i < s.elements.size(); ++i) {
        std::string run;
        size_t j = i;
        while (j < s.elements.size() && isExact(s.elements[j], foldCase))
            run += encode(s.elements[j++].c);
        if (run.size() > longest.size()) {
            longest = run;
            s.anchorOffset = i;
        }
        i = j;
    }
    if (!longest.empty()) {
        s.anchors = {longest};
        return;
    }
    s.anchorOffset = 0;
    if (s.elements.empty())
        return;
    const Element& first = s.elements.front();
    if (first.kind == Element::Kind::Char) {
        s.anchors = {std::string(1, char(lower(first.c))), std::string(1, char(lower(first.c) - 32))};
    } else if (first.kind == Element::Kind::Set && !first.invert) {
        std::vector<std::string> members;
        for (const Range& r : first.ranges) {
            if (r.high < r.low)
                continue;
            if (r.high - r.low >= kMostAlternatives ||
                members.size() + (r.high - r.low) + 1 > kMostAlternatives)
                return;
            for (char32_t c = r.low; c <= r.high; ++c)
                members.push_back(encode(c));
        }
        s.anchors = members;
    }
}

Pattern parse(std::string_view text, bool glob) {
    Pattern pattern;
    pattern.foldCase = !glob;
    pattern.segments.emplace_back();
    const char32_t run = glob ? '*' : '%';
    const char32_t one = glob ? '?' : '_';
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char32_t c = read(p, end);
        std::vector<Element>& elements = pattern.segments.back().elements;
        if (c == run) {
            pattern.segments.emplace_back();
        } else if (c == one) {
            elements.push_back({Element::Kind::Any});
        } else if (glob && c == '[') {
            Element set{Element::Kind::Set};
            char32_t member = read(p, end);
            if (member == '^') {
                set.invert = true;
                member = read(p, end);
            }
            if (member == ']') {
                set.ranges.push_back({']', ']'});
                member = read(p, end);
            }
            char32_t prior = 0;
            while (member != 0 && member != ']') {
                if (member == '-' && p < end && *p != ']' && prior > 0) {
                    const char32_t high = read(p, end);
                    set.ranges.push_back({prior, high});
                    prior = 0;
                } else {
                    set.ranges.push_back({member, member});
                    prior = member;
                }
                member = read(p, end);
            }
            if (member == 0) {
                pattern.possible = false;
                return pattern;
            }
            elements.push_back(std::move(set));
        } else {
            Element literal;
            literal.c = c;
            elements.push_back(literal);
        }
    }
    for (Segment& s : pattern.segments)
        chooseAnchors(s, pattern.foldCase);
    return pattern;
}

// Where a match of the segment that begins at `at` ends, or null; it reads no further than `end`.
const char* matchAt(const Segment& s, const char* at, const char* end, bool foldCase) {
    for (const Element& e : s.elements) {
        if (at >= end || !accepts(e, read(at, end), foldCase))
            return nullptr;
    }
    return at;
}

// A byte loop: the needles are a few bytes long, shorter than a call to memcmp costs.
bool sameBytes(const char* a, const char* b, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The first place in [from, end) where `needle` stands, or null.
//
// glibc's memmem steps through a text by at most the needle's length less one, and an anchor is
// mostly one character, three bytes. Here sixteen places are tried at once on the needle's last
// two bytes, which in UTF-8 are the last character's own (a Chinese character's first byte is
// shared by thousands of others), and only places where both agree are compared in full.
const char* search(const char* from, const char* end, const std::string& needle) {
    const size_t length = needle.size();
    if (from >= end || size_t(end - from) < length)
        return nullptr;
    if (length == 1)
        return static_cast<const char*>(memchr(from, needle[0], size_t(end - from)));
#ifdef __SSE2__
    const __m128i beforeLast = _mm_set1_epi8(needle[length - 2]);
    const __m128i last = _mm_set1_epi8(needle[length - 1]);
    const char* const lastStart = end - length;
    const char* at = from;
    // Each round tries the sixteen starts at .. at + 15 and reads no further than `end`.
    for (; lastStart - at >= 15; at += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + length - 2));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + length - 1));
        unsigned both = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, beforeLast), _mm_cmpeq_epi8(b, last))));
        for (; both != 0; both &= both - 1) {
            const char* start = at + __builtin_ctz(both);
            if (sameBytes(start, needle.data(), length - 2))
                return start;
        }
    }
    for (; at <= lastStart; ++at)
        if (sameBytes(at, needle.data(), length))
            return at;
    return nullptr;
#else
    return static_cast<const char*>(memmem(from, size_t(end - from), needle.data(), length));
#endif
}

// The first match of the segment inside [from, end): its start, and its end in *matchEnd.
const char* find(const Segment& s, const char* from, const char* end, bool foldCase, const char** matchEnd) {
    if (s.anchors.empty()) {
        for (const char* at = from; at < end;) {
            if (const char* e = matchAt(s, at, end, foldCase)) {
                *matchEnd = e;
                return at;
            }
            read(at, end);
        }
        return nullptr;
    }
    // One search per anchor, each ahead of the others until its find has been tried; the
    // nearest find is tried first, so that the first match found is the leftmost. This runs for
    // every row a statement reads, so the finds are kept without allocating.
    const size_t count = s.anchors.size();
    std::array<const char*, kMostAlternatives> next;
    for (size_t i = 0; i < count; ++i)
        next[i] = search(from, end, s.anchors[i]);
    for (;;) {
        size_t nearest = count;
        for (size_t i = 0; i < count; ++i)
            if (next[i] && (nearest == count || next[i] < next[nearest]))
                nearest = i;
        if (nearest == count)
            return nullptr;
        const char* found = next[nearest];
        next[nearest] = search(found + 1, end, s.anchors[nearest]);
        // The match would start as many characters before the find as the anchor stands in.
        const char* at = found;
        size_t back = 0;
        for (; back < s.anchorOffset && at > from; ++back) {
            do
                --at;
            while (at > from && (static_cast<unsigned char>(*at) & 0xc0) == 0x80);
        }
        if (back < s.anchorOffset)
            continue;
        if (const char* e = matchAt(s, at, end, foldCase)) {
            *matchEnd = e;
            return at;
        }
    }
}

bool matches(const Pattern& pattern, std::string_view text) {
    if (!pattern.possible)
        return false;
    const bool fold = pattern.foldCase;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const std::vector<Segment>& segments = pattern.segments;
    if (segments.size() == 1)
        return matchAt(segments.front(), begin, end, fold) == end;
    const char* at = matchAt(segments.front(), begin, end, fold);
    if (!at)
        return false;
    // The last piece ends the text: it starts as many characters back as it has elements.
    const char* tail = end;
    for (size_t i = 0; i < segments.back().elements.size(); ++i) {
        if (tail <= at)
            return false;
        do
            --tail;
        while (tail > at && (static_cast<unsigned char>(*tail) & 0xc0) == 0x80);
    }
    if (matchAt(segments.back(), tail, end, fold) != end)
        return false;
    for (size_t i = 1; i + 1 < segments.size(); ++i) {
        if (segments[i].elements.empty())
            continue;
        const char* matchEnd = nullptr;
        if (!find(segments[i], at, tail, fold, &matchEnd))
            return false;
        at = matchEnd;
    }
    return true;
}

// The parsed pattern is kept with the statement for as long as the same pattern comes.
void matchFunction(sqlite3_context* context, int, sqlite3_value** argv, bool glob) {
    const int limit = sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
    if (sqlite3_value_bytes(argv[0]) > limit) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    const auto* patternText = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    if (!patternText || !text)
        return;
    if (const auto* kept = static_cast<const Pattern*>(sqlite3_get_auxdata(context, 0))) {
        sqlite3_result_int(context, matches(*kept, text));
        return;
    }
    auto parsed = std::make_unique<Pattern>(parse(patternText, glob));
    sqlite3_result_int(context, matches(*parsed, text));
    // Handed over last: the engine may delete it at once when it cannot keep it.
    sqlite3_set_auxdata(context, 0, parsed.release(), [](void* p) { delete static_cast<Pattern*>(p); });
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    matchFunction(context, argc, argv, false);
}

void globFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    matchFunction(context, argc, argv, true);
}

} // namespace

bool like(std::string_view pattern, std::string_view text) {
    return matches(parse(pattern.substr(0, pattern.find('\0')), false), text.substr(0, text.find('\0')));
}

bool glob(std::string_view pattern, std::string_view text) {
    return matches(parse(pattern.substr(0, pattern.find('\0')), true), text.substr(0, text.find('\0')));
}

int install(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const int rc =
        sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_create_function_v2(db, "glob", 2, flags, nullptr, globFunction, nullptr, nullptr, nullptr);
}

} // namespace TextMatch
