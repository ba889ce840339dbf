/*
 * Reduces the system's interface list to a single reachability value. ListNetworkInterfaces folds
 * the records of getifaddrs into one entry per name; ClassifyInterfaces judges such entries
 * without a system call, so it also works on a hand-made list.
 */
#include "engine/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <string_view>

namespace peekaro {
namespace {

bool IsCarrierName(std::string_view name) {
    // substr stops at the end of a shorter name, which then simply fails to match.
    for (std::string_view prefix : {"wwan", "rmnet", "ppp", "wwp"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

}  // namespace

NetworkReachability ClassifyInterfaces(const std::vector<NetworkInterfaceInfo>& interfaces) {
    bool carrier = false;
    for (const NetworkInterfaceInfo& i : interfaces) {
        if (!i.up || i.loopback || !i.hasAddress) continue;
        // A local network settles the result at once, while a carrier is only remembered: rmnet0
        // followed by wlan0 gives the local area network.
        if (!IsCarrierName(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                   : NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceInfo> ListNetworkInterfaces() {
    std::vector<NetworkInterfaceInfo> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        // getifaddrs yields a record per address, so an interface with IPv4 and IPv6 appears
        // repeatedly.
        auto it = std::find_if(out.begin(), out.end(), [&](const NetworkInterfaceInfo& i) {
            return i.name == a->ifa_name;
        });
        if (it == out.end()) {
            out.push_back({a->ifa_name, false, false, false});
            // push_back may reallocate, so the iterator is taken anew.
            it = out.end() - 1;
        }
        it->up = it->up || (a->ifa_flags & IFF_UP) != 0;
        it->loopback = it->loopback || (a->ifa_flags & IFF_LOOPBACK) != 0;
        // ifa_addr may be null.
        if (a->ifa_addr &&
            (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6))
            it->hasAddress = true;
    }
    freeifaddrs(list);
    return out;
}

const char* ReachabilityName(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

}  // namespace peekaro
