// CTokenAssemblyEurondaSeal: one line of a Euronda sealer, eleven fields
// or more separated by ";" (no quotes, no escapes), is one sealing: date,
// time, firmware, device, counter, temperature, speed or time, force, lot
// or session, user and result. Its token carries them as typed values,
// closed by an end of row and Running = true, which the sealing recording
// state makes one row of the batch's record. A line of fewer fields gives
// only the line's Nop.
//
// The layout (euronda_seal_layout.h) is asked once per line, so that the device
// module's choice holds from the next line on.
#pragma once

#include "parsers/euronda_seal/euronda_seal_layout.h"
#include "parsers/telegram_data/token_assembly_csv.h"

namespace kelo::parsers::euronda_seal {

// The locales whose rules read a line's date and its time.
inline constexpr LCID kDateLocale = 0x1C09;
inline constexpr LCID kTimeLocale = 0x0410;

class CTokenAssemblyEurondaSeal : public CTokenAssemblyCsv {
 public:
  // `parser` (may be null: the Valida layout) outlives the assembly.
  explicit CTokenAssemblyEurondaSeal(CComParser* parser = nullptr);

 protected:
  void OnFields(const Fields& fields) override;
  // The layout of the line at hand: the owning parser's device's.
  virtual SealModel Model() const;

 private:
  void AddEuromatic(const Fields& fields);
  void AddValida(const Fields& fields);
  // The Euromatic's two-character status: result, failure and the marker
  // text of program type and result.
  void AddStatus(const std::string& status);
  void AddSensor(const char* sensor, const std::string& text);
};

}  // namespace kelo::parsers::euronda_seal
