#pragma once

#include <QString>
#include <cstddef>

// Checks the layout of one binary model of the zinnia library before the library sees it. The
// library trusts every count and offset in the file: a model whose count runs past its end, or
// whose list of features lost its end marker, makes it read beyond the file and crash.
// The layout: a 32-bit magic number (a constant XOR the file's size), the version (1), the
// number of characters, then for each a 16-byte NUL-terminated name, a 32-bit float bias and
// its features as (32-bit index, 32-bit float value) pairs, ended by the index -1. Nothing
// follows the last character.
namespace ZinniaModelCheck {

// Why `data` is not such a model, naming the place; an empty string when it is one.
QString problem(const char* data, size_t size);

} // namespace ZinniaModelCheck
