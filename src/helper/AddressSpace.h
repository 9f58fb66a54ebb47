#pragma once

#include <cstdint>

// Helper caps its own address space so that a decoder that runs away on a
// damaged or hostile file fails that one image instead of taking the machine's
// memory (up to ten Helpers run at once). The bound lies far above what the
// largest picture Helper accepts needs on its way to a thumbnail: 100
// megapixels take 400 MB decoded and about three times that with the copies
// made while converting and cropping.
inline constexpr std::uint64_t kHelperAddressSpaceBytes = std::uint64_t{2} << 30;  // 2 GiB

// Lowers the process's address-space limit (its soft limit) to
// kHelperAddressSpaceBytes, or keeps a lower one already set. Programs started
// afterwards inherit the cap. Builds with the address sanitizer keep no cap: its
// shadow memory alone reserves terabytes of address space.
void LimitAddressSpace();
