// CFtpSession: one FTP session to a device's server, over libcurl. Log-on is
// anonymous, transfers are binary and passive, listings are always fetched
// from the server. Every wait is bounded by a time-out, and the stop check
// given at construction ends any call in progress within about a second.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "transports/ftp/ftp_listing.h"

namespace kelo::ftp {

class CFtpSession {
 public:
  using StopCheck = std::function<bool()>;
  // Receives the bytes of a file; false ends the transfer.
  using PieceSink = std::function<bool(const unsigned char* bytes, size_t length)>;
  enum class ReadEnd { kComplete, kIncomplete, kNotOpened };

  static constexpr long kConnectTimeoutMs = 1000;
  static constexpr long kResponseTimeoutS = 10;
  static constexpr size_t kPieceSize = 255;
  static constexpr size_t kMaxListing = 16u << 20;

  explicit CFtpSession(StopCheck stop);
  ~CFtpSession();
  CFtpSession(const CFtpSession&) = delete;
  CFtpSession& operator=(const CFtpSession&) = delete;

  // Connects and logs on; the address is a dotted IPv4 text.
  bool Connect(const std::string& address, unsigned port);
  // Sets the server's folder and succeeds only when the server reports
  // exactly that folder back. Later calls work in it.
  bool ChangeDirectory(const std::string& path);
  bool List(std::vector<FtpEntry>* entries);
  // Hands the file over in pieces of kPieceSize bytes (the last one shorter).
  ReadEnd Read(const std::string& name, const PieceSink& sink);
  bool Delete(const std::string& name);

  // Why the last call failed, for the device message; never holds a URL.
  const std::string& GetLastError() const { return error_; }

 private:
  struct Request;
  bool Perform(Request& request);
  std::string FolderUrl() const;

  StopCheck stop_;
  void* curl_ = nullptr;   // the transfer
  void* multi_ = nullptr;  // drives it and keeps the connection between calls
  std::string base_;  // ftp://address:port/
  std::string folder_;
  std::string error_;
};

}  // namespace kelo::ftp
