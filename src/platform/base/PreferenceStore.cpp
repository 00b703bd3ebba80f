/*
 * Keeps preferences in one ordered map whose values are either an integer or a text, so a set
 * replaces whatever the key held, its type included, and a get that finds the other type returns
 * the caller's fallback.
 */
#include "platform/base/PreferenceStore.h"

namespace zentrak {

// True for either type, so GetInt may still return its fallback for a key found here.
bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : fallback;
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace zentrak
