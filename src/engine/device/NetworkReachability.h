#pragma once
// Reachability from the system's network interfaces: any interface that is up, is not the
// loopback and has an address counts. Mobile-data interfaces (wwan*, rmnet*, ppp*, wwp*)
// count as carrier data; any other as a local area network, which wins when both are there.

#include <string>
#include <vector>

namespace peekaro {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

struct NetworkInterfaceInfo {
    std::string name;
    bool up = false;
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 or IPv6 address
};

NetworkReachability ClassifyInterfaces(const std::vector<NetworkInterfaceInfo>& interfaces);
// The machine's interfaces (getifaddrs), one entry per interface; empty when it fails.
std::vector<NetworkInterfaceInfo> ListNetworkInterfaces();
const char* ReachabilityName(NetworkReachability r);

}  // namespace peekaro
