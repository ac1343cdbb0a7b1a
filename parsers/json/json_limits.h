// The bounds of the JSON readers, in one place: whatever a device sends,
// a reader's memory stays below them and what they cut is reported.
#pragma once

#include <cstddef>

namespace kelo::parsers::json {

// Open arrays and objects the streaming reader follows. A container opened
// deeper is skipped whole (with its contents) and reported; the levels above
// it are read on.
inline constexpr std::size_t kMaxStreamNesting = 20;
// Open arrays and objects the tree reader accepts; deeper text is refused.
// Larger than the streaming bound because a tree costs no fixed stack, but
// bounded so that callers that walk a tree recursively stay shallow.
inline constexpr std::size_t kMaxTreeNesting = 256;

// The token buffer of the streaming reader: its size after a reset, and the
// most characters of one string, number or literal it keeps (the rest of a
// longer token is dropped and reported once per token).
inline constexpr std::size_t kTokenBufferStart = 8192;
inline constexpr std::size_t kMaxTokenCharacters = 524287;

// What a \u escape becomes when the text's code page cannot hold it: the
// code point 0, a lone surrogate, a character the page lacks.
inline constexpr char kReplacementCharacter = '?';

}  // namespace kelo::parsers::json
