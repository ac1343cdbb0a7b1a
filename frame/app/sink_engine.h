// The sinks of an engine's request event _IEngineEvents::OnRequest, by
// which an engine asks its host for data it does not own. The class names
// what is asked for, the type how; the answer goes back in the data.
// CSinkEngine answers nothing; CSinkEngineCheckUp answers the storages an
// engine needs during its check-up, CSinkEngineMaintenance the files and
// storages of a maintenance run on a private engine host.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/contracts/engine_interfaces.h"
#include "frame/app/sink_base.h"
#include "frame/app/engine_services.h"

namespace kelo::app {

class CSinkEngine : public CSinkBase {
 public:
  CSinkEngine() : CSinkBase(kelo::engines::DIID__IEngineEvents) {}

 protected:
  HRESULT OnEvent(DISPID id, DISPPARAMS* params) override;
  virtual CComVariant AnswerByText(const CString& class_text, const CString& type) { return CComVariant(); }
  virtual CComVariant AnswerByNumber(const CString& class_text, LONG type) { return CComVariant(); }
};

class CSinkEngineCheckUp : public CSinkEngine {
 public:
  // The engines whose storages are answered; they must outlive the sink.
  explicit CSinkEngineCheckUp(const CEngineServices& engines) : engines_(engines) {}

 protected:
  CComVariant AnswerByNumber(const CString& class_text, LONG type) override;

 private:
  const CEngineServices& engines_;
};

class CSinkEngineMaintenance : public CSinkEngine {
 public:
  // The engine host of the maintenance run; held by the sink.
  explicit CSinkEngineMaintenance(kelo::engines::IEngines* host) : host_(host) {}

 protected:
  CComVariant AnswerByNumber(const CString& class_text, LONG type) override;

 private:
  CComPtr<kelo::engines::IEngines> host_;
};

// Answers the database engine's questions for the folders and the file of
// the links (the automation gateway's link ports).
class CSinkEngineDatabase : public CSinkEngine {
 protected:
  CComVariant AnswerByText(const CString& class_text, const CString& type) override;
};

// The class text of the data stock, by which its engine asks for its file.
inline constexpr const char* kDataStockClass = "{DF39F389-FBDB-4E4D-ABF8-07FF6DDC2374}";

}  // namespace kelo::app
