// CComCommunicationFtpClient: the FTP client transport. It collects the
// record files a device leaves on its own FTP server and never sends
// anything to the device.
#pragma once

#include "platform/contracts/transport_interfaces.h"
#include "transports/ftp/com_communication_ext.h"
#include "transports/ftp/ftp_parameters.h"
#include "transports/ftp/thread_ftp_client.h"

namespace kelo::ftp {

struct ICommunicationFtpClient : kelo::transports::ICommunication {
  KELO_IID(0xB1639FCF, 0xC068, 0x47CC, 0x82, 0x60, 0x15, 0x29, 0x27, 0xF3, 0x72, 0x37);
  using Base = kelo::transports::ICommunication;
};

// Property ids of the FTP parameter section.
enum StorageSectionConnectionParameterFtpClientPropertyIds_t : ULONG {
  sscfcpidFriendlyName = 3,
  sscfcpidAddress = 4,
  sscfcpidPort = 5,
  sscfcpidMode = 6,
  sscfcpidPath = 7,
  sscfcpidMask = 8,
  sscfcpidExtras = 9,
};

enum : UINT {
  kStringConnection = 1000,
  kStringConnectionType = 1001,
  kStringConnectionParameters = 1100,
  kStringAddress = 1200,
  kStringFtpClient = 1500,
  kStringServerProblem = 3000,
};

class CComCommunicationFtpClient : public CComCommunicationExt {
 public:
  static constexpr char kTraceName[] = "TraceSoc.bin";

  explicit CComCommunicationFtpClient(transports::CCommunicationEvents* events);
  ~CComCommunicationFtpClient() override;

  CFtpParameters* Parameters() const { return parameters_.Get(); }

 protected:
  HRESULT ApplyParameters(kelo::store::CKeloStoreDevice* device) override;
  HRESULT WriteDefaultParameters(kelo::store::CKeloStoreDevice* device) override;
  HRESULT Write(const BYTE* bytes, ULONG length) override;

  LPCSTR GetTraceName() const override { return kTraceName; }
  bool StartThread() override;
  bool StopThread() override;
  bool IsRunning() override { return static_cast<bool>(worker_); }
  bool WaitForRoom() override;

 private:
  kelo::corelib::CManagedObjectPtr<CFtpParameters> parameters_;
  kelo::corelib::CManagedObjectPtr<CThreadFtpClient> worker_;
};

}  // namespace kelo::ftp
