// Commits the changes of an image's tree, writing only what changed and
// what must change to point at it: the changed sectors of streams, the
// mini-stream sectors that hold changed small streams, the directory sectors
// whose entries changed, and the FAT, mini FAT and DIFAT sectors whose
// entries changed. Every one of them goes to a sector that the committed
// state does not use (copy on write); the bytes are made durable; then the
// header, which is the commit point, is written and made durable. Until then
// the previous commit stays whole on disk, and a failure at any step leaves
// the committed state in memory as it was (a later commit writes the same
// changes again).
//
// Free sectors are taken lowest first, so a file grows only when it has to;
// a sector that replaces another is taken beside it where one is free. A
// FAT sector moves between two places, the one it left keeping its mark,
// so that moving it changes no other FAT sector. Sectors this commit frees
// become free only once its header is durable; mini sectors and directory
// entries may be reused at once, because the sectors that hold them are
// written to new places. A file whose tail came free beyond a few sectors
// is cut short after the commit.
#pragma once

#include "platform/stg/image.h"

namespace kelo::stg {

// The changes are image.pending and image.directory's changed entries; on
// success both are cleared and the image describes the new commit.
HRESULT CommitImage(ByteArray& bytes, Image& image);

}  // namespace kelo::stg
