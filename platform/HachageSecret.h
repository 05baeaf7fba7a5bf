// A hash of texts that nobody outside the process can predict: SipHash-1-3,
// keyed by a secret drawn from the system once per run, so that no one can
// write texts that share a hash or a slot of a table on purpose. One round
// per word and three at the end, as hash tables keyed this way use it: the
// key stays secret, and a short key costs about half the rounds of 2-4.
#pragma once

#include <cstdint>
#include <string_view>

struct CleSipHash {
    std::uint64_t k0;
    std::uint64_t k1;
};

// SipHash-1-3 of the units read as their little-endian bytes, whatever the
// processor's byte order.
std::uint64_t SipHash13(const CleSipHash& cle, std::u16string_view unites);

// The run's secret key, drawn on first use from the system's random source.
const CleSipHash& CleSecreteDuProcessus();

// SipHash-1-3 under the run's secret key.
inline std::uint64_t HachageSecret(std::u16string_view unites) {
    return SipHash13(CleSecreteDuProcessus(), unites);
}
