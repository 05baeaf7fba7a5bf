// A hash of texts that nobody outside the process can predict: SipHash-2-4,
// keyed by a secret drawn from the system once per run, so that no one can
// write texts that share a hash or a slot of a table on purpose.
#pragma once

#include <cstdint>
#include <string_view>

struct CleSipHash {
    std::uint64_t k0;
    std::uint64_t k1;
};

// SipHash-2-4 of the units read as their little-endian bytes, whatever the
// processor's byte order.
std::uint64_t SipHash24(const CleSipHash& cle, std::u16string_view unites);

// The run's secret key, drawn on first use from the system's random source.
const CleSipHash& CleSecreteDuProcessus();

// SipHash-2-4 under the run's secret key.
inline std::uint64_t HachageSecret(std::u16string_view unites) {
    return SipHash24(CleSecreteDuProcessus(), unites);
}
