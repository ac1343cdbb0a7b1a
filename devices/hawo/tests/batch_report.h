// For the Hawo device tests: the batch report a filed record's device copy
// holds, as ANSI text.
#pragma once

#include <string>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/text/code_page.h"
#include "record_format/section_table.h"

namespace kelo::devices::hawo::testing {

inline std::string BatchReport(const kelo::corelib::CKeloStorage& device_copy) {
  using kelo::record_format::Section;
  kelo::corelib::CKeloStream stream = device_copy.GetStorage(kelo::record_format::SectionClass(Section::StreamData))
                           .GetStream(kelo::record_format::SectionName(Section::StreamData));
  std::u16string text(stream.GetSize() / 2, u'\0');
  if (!text.empty()) stream.Read(text.data(), static_cast<ULONG>(text.size() * 2), 0);
  return kelo::text::FromUtf16(text);
}

}  // namespace kelo::devices::hawo::testing
