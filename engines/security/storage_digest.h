// The digest of a storage tree that a record's signature covers. Stored
// records rely on these rules exactly; four versions exist:
//
//   1  SHA-1; each property as a zero word and its value bytes
//   2  the hash of the signer certificate's signature algorithm; as 1
//   3  the same hash; each property as its id and its value bytes
//   4  as 3, each stream to its true end
//
// Versions 1 to 3 take a stream's size from its low 32 bits, so a stream
// of 4 GiB or more enters them short; they stay so, for the records signed
// under them. Below 4 GiB a stream enters 3 and 4 alike.
//
// In every version a storage contributes, in this order: its properties in
// ascending id (leaving out those marked volatile, flag 2, and the one
// shown as its title) as a little-endian 32-bit word and the bytes of the
// value as held in its VARIANT (a text as its UTF-16 bytes; empty values
// are left out); then each stream, whole, in the storage's enumeration
// order; then each child storage in the order of its name (byte-wise),
// except a signatory, which holds the signature itself.
//
// What versions 3 and 4 do not see: the names and value types of properties
// (only ids and value bytes enter), the names of streams and storages and
// the classes of storages, and where one value ends and the next begins.
// A change that keeps every id and every byte sequence in place (a stream
// renamed, a value of another type with the same bytes, bytes moved from
// the end of one stream to the start of the next) keeps the digest.
// New signatures always use version 4; 1 to 3 serve older records.
#pragma once

#include <optional>
#include <vector>

#include "platform/crypto/certificate/certificate.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::security {

inline constexpr int kNewestDigestVersion = 4;

// Empty for a storage that is not valid, a version outside 1 to 4, a
// certificate whose signature hash is unknown (versions 2 to 4; without a
// certificate the version is 1), or any failure while reading.
std::vector<BYTE> StorageDigest(const kelo::corelib::CKeloStorage& storage, const kelo::crypto::CCertificate* certificate,
                                int version);

// The size of a stream that a version hashes, from the size the dispatch
// interface answers (its low 32 bits) and the one the native interface
// states, when the stream has one: up to 3 the low 32 bits, from 4 the
// whole stated size. Empty when the two disagree in their low 32 bits: the
// digest fails rather than guess.
std::optional<ULONGLONG> DigestedStreamSize(ULONG low_size, std::optional<ULONGLONG> stated_size, int version);

}  // namespace kelo::security
