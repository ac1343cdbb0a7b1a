// CComPramixRecord: one record as a client sees it, a thin view of the
// record's storage. Reads go straight to the storage. A client's changes
// are refused (E_ACCESSDENIED) once the record is released, since its
// signature covers them; before that every change is written to the audit
// trail with the value it replaced. The PDF's path is where it is written,
// computed, and nothing is made for it; the record file's is the file the
// record was read from.
//
// GUI thread only.
#pragma once

#include <memory>
#include <span>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/automation/pramix_interfaces.h"
#include "frame/automation/pramix_users.h"

namespace kelo::automation {

class CComPramixRecords;

class CComPramixRecord
    : public ComObject<CPramixDispatch<CComPramixRecord, IPramixRecord>,
                       kelo::com::ConnectionPointContainerImpl, CSupportErrorInfoOf<IPramixRecord>> {
 public:
  static std::span<const kelo::com::DispatchMember<CComPramixRecord>> DispatchMembers();
  // An empty storage makes the record of a session's end.
  CComPramixRecord(std::shared_ptr<IRecordHost> host, kelo::corelib::CKeloStorage record,
                   std::weak_ptr<CComPramixRecords* const> collection);

  const kelo::corelib::CKeloStorage& GetStorage() const { return record_; }

  HRESULT GetBeginDate(DATE* Date) override { return ReadDate(4, Date); }
  HRESULT GetEndDate(DATE* Date) override { return ReadDate(5, Date); }
  HRESULT GetChargeNumber(BSTR* ChargeNumber) override { return ReadText(kProcess, 8, ChargeNumber); }
  HRESULT SetChargeNumber(BSTR ChargeNumber) override { return WriteText(8, ChargeNumber); }
  HRESULT GetCycleCounter(VARIANT* CycleCounter) override;
  HRESULT SetCycleCounter(VARIANT CycleCounter) override;
  HRESULT GetProgramName(BSTR* ProgramName) override { return ReadText(kProcess, 9, ProgramName); }
  HRESULT SetProgramName(BSTR ProgramName) override { return WriteText(9, ProgramName); }
  HRESULT GetPdfPath(BSTR* PathToPdf) override { return FilePath(18, ".pdf", PathToPdf); }
  HRESULT GetVsfPath(BSTR* PathToVsf) override;
  HRESULT GetDevice(IDispatch** Device) override;
  HRESULT Request(LONG Type, VARIANT* Value, VARIANT* Result) override;
  HRESULT SetSid(BSTR, BSTR, BSTR) override { return E_FAIL; }
  HRESULT SetProperty(BSTR Sid, VARIANT Id, VARIANT Property) override;
  HRESULT GetProperty(BSTR, VARIANT, VARIANT*) override { return E_FAIL; }
  HRESULT AddText(BSTR) override { return E_FAIL; }
  HRESULT GetState(LONG* State) override;
  HRESULT GetThumbnail(VARIANT* Thumbnail) override;
  HRESULT GetStage(BSTR* Stage) override;

 private:
  enum Section { kProcess, kInformation };
  kelo::corelib::CKeloStorage SectionOf(Section section) const;
  HRESULT ReadDate(ULONG id, DATE* date) const;
  HRESULT ReadText(Section section, ULONG id, BSTR* text) const;
  HRESULT WriteText(ULONG id, BSTR text);
  // Refuses a released record, and audits the change of any other.
  HRESULT Change(const kelo::corelib::CKeloProperty& property, const VARIANT& value, bool notify);
  HRESULT FilePath(int kind, const char* extension, BSTR* path) const;
  void RequestPdf(const CString& path);
  void RequestRelease(const CString& path, VARIANT* flags);

  const std::shared_ptr<IRecordHost> host_;
  const kelo::corelib::CKeloStorage record_;
  const std::weak_ptr<CComPramixRecords* const> collection_;
};

}  // namespace kelo::automation
