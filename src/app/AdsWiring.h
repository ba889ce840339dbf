#pragma once
// The ads library reports to analytics through hooks, since analytics starts the ad back-ends
// and the two cannot link each other. The app, which links both, connects them here.

namespace peekaro {

// Installs the ads' analytics hooks over the long-lived analytics object and service; each
// hook looks them up when called, so it sees the ones alive at that moment.
void WireAdsToServices();

}  // namespace peekaro
