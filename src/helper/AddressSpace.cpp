/*
 * Reads both limits first, so that lowering the soft one writes the hard one back unchanged.
 */
#include "helper/AddressSpace.h"

#include <sys/resource.h>

#include <algorithm>

void LimitAddressSpace() {
#if !defined(__SANITIZE_ADDRESS__)
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0) {
    // An unlimited soft limit is the largest rlim_t value, so the minimum also picks the cap then.
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, kHelperAddressSpaceBytes);
    ::setrlimit(RLIMIT_AS, &limit);
  }
#endif
}
