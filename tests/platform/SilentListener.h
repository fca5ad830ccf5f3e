#pragma once

// A socket on 127.0.0.1 that listens and never accepts: connections open,
// nothing is answered. For tests of clients against a silent server.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace loopback {

class SilentListener {
 public:
  SilentListener() {
    _fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(_fd, 16) != 0 ||
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ADD_FAILURE() << "could not listen on 127.0.0.1";
    _port = ntohs(address.sin_port);
  }
  ~SilentListener() { close(); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  void close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
  }
  int port() const { return _port; }
  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }

 private:
  int _fd = -1;
  int _port = 0;
};

}  // namespace loopback
