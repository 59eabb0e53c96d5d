#pragma once

#include <string>

// The SOCKS5 check behind validateSocksProxy: a real exchange with the proxy over loopback. It greets with the
// no-authentication and user/password methods, authenticates when the proxy asks for it, and asks the proxy to
// CONNECT to a probe listener it opens on 127.0.0.1 for the purpose. Blocking: run it off the service thread.
//
// Answers "OK" or one of "SOCK_ERROR_NETWORK" (not reachable, or not a loopback host: no traffic at all),
// "SOCK_ERROR_AUTH_METHOD", "SOCK_ERROR_USER_PASSWORD", "SOCK_ERROR_SERVER_REFUSED", "SOCK_ERROR_TIMEOUT" (the
// whole exchange did not finish within timeoutMs) and "SOCK_ERROR_UNKNOWN" (anything else the proxy did).
namespace SimSocksProbe {
constexpr int kTimeoutMs = 10000;

bool isLoopbackHost(const std::string &host);
std::string run(const std::string &host, int port, const std::string &user, const std::string &password,
                int timeoutMs = kTimeoutMs);
} // namespace SimSocksProbe
