// Opening a file that outside input names (a record, a document, a
// setting, a log) without ever waiting on it.
//
// A pipe opened for reading waits for a writer, one opened for writing
// waits for a reader, and a device may wait for its line: such a name,
// planted in a folder or swapped in between a check and the open, would
// hold up the opening thread for ever. These open with O_NONBLOCK, which no
// regular file heeds, and refuse whatever the open gave that is not a
// regular file, so no check before the open is needed or trusted.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace kelo::sys {

// open(2) of `path` with `flags` (O_CLOEXEC is added) and, for a file it
// creates, `mode`. Answers the descriptor of a regular file, which then
// reads and writes as one opened without O_NONBLOCK; else -1 with errno:
// the open's own error, or EACCES for a folder, pipe, socket or device,
// which may not be opened as a file.
int OpenRegularFile(const char* path, int flags, mode_t mode = 0666);

// The same as a stream for reading ("rb") or appending ("ab"); null with
// errno on failure. The caller closes it.
std::FILE* OpenRegularFileStream(const char* path, const char* how);

// The whole content of the regular file at `path`, opened with O_RDONLY and
// `flags` (O_NOFOLLOW to refuse a link). False with errno when it cannot be
// opened or read, or (EFBIG) when it holds more than `limit` bytes.
bool ReadRegularFile(const char* path, std::string* content, std::size_t limit, int flags = 0);

// Writes all `size` bytes to the descriptor, going on after a write that
// took part of them or was interrupted; false with errno when one failed
// (what went before stays written).
bool WriteFully(int fd, const void* data, std::size_t size);

}  // namespace kelo::sys
