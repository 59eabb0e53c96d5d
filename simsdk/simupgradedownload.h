#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// The simulated service's package download: a real HTTP GET of an address on this machine, directly or through the
// proxy the SDK was given (an HTTP proxy gets the absolute address, a SOCKS5 proxy tunnels the connection), never the
// client's application proxy. The body goes into `target` as it arrives; `progress` is called with the percentage
// after each block, `stopped` is polled between blocks. Blocking: runs on a thread of its own.
struct SimUpgradeProxy
{
    int type = 0; // 0 none, 1 HTTP, 3 SOCKS5
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
};

struct SimUpgradeDownloadOutcome
{
    int32_t code = 0; // 0 done; 1 failed; 2 stopped
    std::string message;
};

SimUpgradeDownloadOutcome simUpgradeDownload(const std::string &url, const std::string &target,
                                             const SimUpgradeProxy &proxy, const std::function<void(double)> &progress,
                                             const std::function<bool()> &stopped);
// Only http:// on 127.0.0.1 or localhost: the simulated service reaches no other host.
bool simIsLoopbackHttp(const std::string &url);
