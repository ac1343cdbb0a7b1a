// CParseDataBhtXml: the parse data of the BHT washers' XML cycle documents.
// A "process" element is one cycle (running from its opening to its
// closing, good only with a "result" of "true"); its "s" elements are the
// sample sets of five sensors ("a" elements by "id", "t" the time); "key"
// elements by their "name" give the end, the program and the result text;
// "timeperiod" texts name the stage.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "parsers/framework/com_parser.h"
#include "parsers/xml_input/parse_data_xml.h"

namespace kelo::parsers::bht {

struct BhtXmlSensor {
  const char* name;
  const char* identifier;
  const char* element_id;  // the "id" attribute of its "a" elements
  double factor;
};

inline constexpr BhtXmlSensor kXmlSensors[] = {
    {"Sensor01", "{6ADBAC40-4689-46D2-8245-3C3429511209}", "1", 10.0},
    {"Sensor02", "{6ADBAC41-4689-46D2-8245-3C3429511209}", "2", 10.0},
    {"Sensor03", "{6ADBAC42-4689-46D2-8245-3C3429511209}", "3", 10.0},
    {"Sensor04", "{6ADBAC43-4689-46D2-8245-3C3429511209}", "4", 1.0},
    {"Sensor05", "{6ADBAC44-4689-46D2-8245-3C3429511209}", "5", 1.0},
};

// The stage a "timeperiod" text names: the first word of the table found in
// it; 0 when none is.
unsigned StageOfPeriod(const std::string& text);

class CParseDataBhtXml : public CParseDataXml {
 public:
  explicit CParseDataBhtXml(kelo::parsers::CComParser* parser = nullptr);

 protected:
  bool OnElementStart(const std::string& name, const Attributes& attributes) override;
  bool OnElementText(const std::string& text) override;
  bool OnElementEnd(const std::string& name) override;
  bool OnXmlReset() override;

 private:
  void OnKeyText(const std::string& text);
  void OnSampleValue(const std::string& text);
  void OnSampleTime(const std::string& text);

  // The open elements' names, the innermost last.
  std::vector<std::string> open_;
  // The sample set of the open "s" element; null outside one.
  kelo::corelib::CManagedObjectPtr<kelo::parsers::CTokenGeneric> sample_;
  // The attributes of the last "key" or "a" element opened.
  Attributes kept_;
};

}  // namespace kelo::parsers::bht
