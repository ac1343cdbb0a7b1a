// The GDT and VDDS readers over any bytes: always the fourteen lines, none
// longer than the file (after its code page's widening).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "programs/keloassign/documents/patient_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelo::assign;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : ReadGdtPatient(bytes, PatientLanguage::kGerman))
    if (line.size() > 3 * size + 32) std::abort();
  if (ReadGdtPatient(bytes, PatientLanguage::kOther).size() != kPatientLineCount) std::abort();
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("keloassign_fuzz_vdds_" + std::to_string(::getpid()) + ".ini");
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const PatientFileRead vdds = ReadVddsPatientFile(path, PatientLanguage::kOther);
  std::filesystem::remove(path);
  if (vdds.lines.size() != kPatientLineCount) std::abort();
  return 0;
}
