// The kill point of a test that kills a program while it writes its files,
// at a moment that each run hits alike.
//
// With the environment variable KELO_TEST_KILL_AT_WRITE set to
// "<commits>:<bytes>:<text>", the process kills itself (SIGKILL) in the
// writes to the files whose path holds the text, counted together in the
// order they come: once that many commits are written (a commit ends with
// its header, the write at offset 0) and that many bytes of the next one.
// The bytes up to the point reach the file, the rest of that write does not.
// With 0 bytes the kill falls just before the next commit's first write,
// between two commits. Unset, or not of that form, nothing happens.
//
// Thread safety: the count is shared by every thread of the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelo::stg {

// How many of the `size` bytes to be written at `offset` to the file may be
// written; fewer than `size` means the write is the kill point's, and the
// caller calls KillAtWritePoint once it has written them.
std::size_t BytesBeforeWriteKill(const std::string& native_path, std::uint64_t offset, std::size_t size);
[[noreturn]] void KillAtWritePoint();

}  // namespace kelo::stg
