#pragma once
// Fnv64: 64-bit FNV-1a over a stream of bytes, for hashes that name content (not for security).
// The value depends on every byte in order, so a hash may be fed in pieces and carried on.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zentrak {

class Fnv64 {
public:
    static constexpr uint64_t START = 0xcbf29ce484222325ull;

    explicit Fnv64(uint64_t state = START) : hash_(state) {}
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
    }
    template <typename T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    // The length (as 64 bits), then the bytes.
    void Text(std::string_view s) {
        Add(static_cast<uint64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_;
};

}  // namespace zentrak
