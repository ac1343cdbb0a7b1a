// Reads the element tree of an open compound file as it is reached: a
// storage's children come from the directory when they are first asked for,
// one by one along the red-black tree the format stores, so that opening a
// file reads its header, its tables and its top level whatever the number of
// elements below, and closing it frees only what was reached.
//
// Damage below the top level is found when it is first reached and answered
// as at open, STG_E_DOCFILECORRUPT: an entry of the wrong type, a link out
// of the directory or back into the tree, a name twice among siblings, a
// chain that runs into the tables, the directory or another reached chain.
//
// Reached elements join their parent's children and the image's directory;
// an element let go of since (DocFile::Prune) is reached as if for the
// first time. Not thread-safe: the file's lock (DocFile::Access) guards the
// image.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/stg/byte_array.h"
#include "platform/stg/image.h"

namespace kelo::stg {

// One directory entry as the file holds it.
struct RawEntry {
  std::u16string name;
  std::uint8_t type = cfb::kTypeUnused;
  std::uint8_t color = cfb::kBlack;
  std::uint32_t left = cfb::kNoStream, right = cfb::kNoStream, child = cfb::kNoStream;
  CLSID clsid{};
  DWORD state_bits = 0;
  FILETIME ctime{}, mtime{};
  std::uint32_t start = cfb::kEndOfChain;
  std::uint64_t size = 0;
};

// The number of units of `unit` bytes that hold `size` bytes. Sizes come
// from the file, so the count is taken without the sum that would wrap
// for a size near 2^64.
inline std::uint64_t UnitsFor(std::uint64_t size, std::uint32_t unit) { return size / unit + (size % unit != 0); }

// Follows a FAT chain of the image from start, within the file's sector_count
// sectors. With want set, exactly want sectors are taken (a longer chain is
// cut, a shorter one is damage); without, the chain runs to its end mark,
// and one longer than the file is a loop.
HRESULT FollowChain(const Image& image, std::uint32_t sector_count, std::uint32_t start, const std::uint64_t* want,
                    std::vector<std::uint32_t>* out);

// Gives back the sectors that the streams at and below node claimed when
// they were reached (or that the commits since placed them in), as they are
// let go of: reached again, they claim them anew.
void ReleaseClaims(Image& image, const ElementNode& node);

class TreeReader {
 public:
  // Both must outlive the reader.
  TreeReader(ByteArray& bytes, Image& image) : bytes_(bytes), image_(image) {}

  // Entry sid of the committed directory; STG_E_DOCFILECORRUPT past its end
  // or for a malformed name. The first read of a directory sector notes its
  // unused entries as free ids.
  HRESULT ReadEntry(std::uint32_t sid, RawEntry* out);

  // The child of parent with the name (under ElementNameLess), or null. A
  // miss is trusted from the stored tree's order when every name on the way
  // is ASCII, which every case table orders alike; otherwise all children
  // are read.
  HRESULT Find(ElementNode& parent, std::u16string_view name, std::shared_ptr<ElementNode>* out);
  // Reads every child of parent.
  HRESULT LoadChildren(ElementNode& parent);
  // Reads everything below node.
  HRESULT LoadSubtree(ElementNode& node);
  // Reads what inserting name into parent's tree touches: the path down and
  // the children of each element on it.
  HRESULT LoadPath(ElementNode& parent, std::u16string_view name);

 private:
  // The element at sid in parent's tree, read when not yet in memory.
  HRESULT Reach(ElementNode& parent, std::uint32_t sid, ElementNode** out);
  HRESULT MakeStream(const RawEntry& entry, ElementNode* node);
  HRESULT ClaimChain(const std::vector<std::uint32_t>& chain);
  // Walks longer than the directory are loops.
  bool TooLong(std::size_t steps) const { return steps > image_.directory.size(); }

  ByteArray& bytes_;
  Image& image_;
};

}  // namespace kelo::stg
