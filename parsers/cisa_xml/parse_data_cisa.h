// CParseDataCisa: the cycle documents of Cisa sterilisers as the tokens of
// one record per "process" element: its start opens the cycle (not yet
// succeeded), its end closes it. The sections "job", "machine", "cycle" and
// "result" decide what an element's text means; every "s" element of the
// cycle is one sample row of elapsed time, temperature and pressure.
//
// Stage names are matched whole against the device's lists, never as parts
// of them. A sample reading that is absent or empty gives no sample; one
// that is not a number gives none and a line in the log; any number (-1
// included) is stored as it stands, its fraction cut off.
//
// A process's tokens reach the engine only once its element closes: a
// document broken off inside it (the reader reset, a new process begun
// over it) gives no record and a line in the log.
#pragma once

#include <string>

#include "parsers/xml_input/held_document.h"
#include "parsers/xml_input/parse_data_xml.h"
#include "parsers/xml_input/xml_tag_stack.h"

namespace kelo::parsers::cisa_xml {

inline constexpr const char* kTemperatureSensor = "{A15C65B0-3F50-46C9-B065-77585EF8436A}";
inline constexpr const char* kPressureSensor = "{A15C65B1-3F50-46C9-B065-77585EF8436A}";

// The stage code of a stage name: 4 conditioning and heating, 5
// sterilisation, 6 drying and pressure equalisation, 3 any other name.
ULONG StageCode(const std::string& name);

class CParseDataCisa final : public CParseDataXml {
 public:
  CParseDataCisa();

  void SetLog(CParserLog* log) override;
  CTokenPtr NextToken(kelo::corelib::CManagedObject* /*context*/) override { return process_.Next(*this); }

 protected:
  bool OnElementStart(const std::string& name, const Attributes& attributes) override;
  bool OnElementText(const std::string& text) override;
  bool OnElementEnd(const std::string& name) override;
  bool OnXmlReset() override;

 private:
  void DropOpenProcess(const char* why);
  void EmitTextValue(int kind, const std::string& text, LCID locale);
  void TakeStatus(const std::string& text);
  void TakeSampleText(const std::string& element, const std::string& text);
  void AddReading(const char* sensor, const std::string& text);

  CParserLog* log_ = nullptr;
  CHeldDocument process_;
  CXmlTagStack stack_;
  std::string section_;
  // The sample row of the open "s" element; null outside one.
  kelo::corelib::CManagedObjectPtr<CTokenGeneric> sample_;
};

}  // namespace kelo::parsers::cisa_xml
