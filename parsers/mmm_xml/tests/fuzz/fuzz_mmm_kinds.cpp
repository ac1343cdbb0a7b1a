// Fuzz target of the Mmm parser's document kinds: the first byte chooses
// the device variant (the bean-encoder charge, the serialised charge or the
// Brisel document), the rest goes through PutData in pieces as for every
// parser (parsers/binary_data/testing/fuzz_put_data.h).
#include "platform/corelib/storage_client/kelo_property.h"
#include "parsers/binary_data/testing/fuzz_put_data.h"
#include "parsers/mmm_xml/mmm_xml_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "record_format/device_information.h"
#include "record_format/field.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  namespace information = kelo::record_format::information;
  const LONG variant = data[0] % 3;
  auto describe = [variant](kelo::parsers::testing::CTestHost& host) {
    kelo::record_format::Store(host.Information().GetProperty(information::kModelVariant.id),
                               information::kModelVariant, variant, false, true);
  };
  using Object = kelo::parsers::shell::ParserObject<kelo::parsers::mmm::MmmXmlFamily>;
  return kelo::parsers::testing::FuzzPutData<Object>(data + 1, size - 1, 0, kelo::parsers::kMaxBufferedBytes,
                                                     describe);
}
