// Commits the element tree of an image: changed bytes, the mini stream, the
// directory and the allocation tables go to sectors that the committed state
// does not use; the bytes are made durable; then the header, which is the
// commit point, is written and made durable. A failure at any step leaves the
// committed state on disk and in memory as it was.
//
// The directory is written with every sibling set as a balanced binary tree
// (middle element at the top); the nodes of its deepest level are red when
// the tree has more than one level, all others black, which satisfies the
// red-black rules.
#pragma once

#include "platform/stg/image.h"

namespace kelo::stg {

// mini_changed: some stream below the cut-off was written, resized, made or
// destroyed, so the mini stream is written anew.
HRESULT CommitImage(ByteArray& bytes, Image& image, bool mini_changed);

}  // namespace kelo::stg
