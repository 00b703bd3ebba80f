#pragma once
// The persistent key-value store of integers and texts.
// Contract: a setter that returns has made its change durable (the file store commits it before
// returning), unless a batch is open: then the changes of the batch become durable together, when
// its outermost end returns, so that a kill never leaves half of them stored. While another
// program or run holds the file's lock, or the disk refuses the write, changes are kept in memory
// and saved later instead (see SqlitePreferenceStore). Readers see every change at once; readers
// of an absent key get the given default.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace zentrak {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual int32_t GetInt(std::string_view key, int32_t fallback = 0) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Batches nest; use PreferenceBatch rather than calling these in pairs by hand.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

// Holds a batch open on a store for its own lifetime.
class PreferenceBatch {
public:
    explicit PreferenceBatch(IPreferenceStore& store) : store_(store) { store_.BeginBatch(); }
    ~PreferenceBatch() { store_.EndBatch(); }
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

private:
    IPreferenceStore& store_;
};

// Values held in memory only: the store of tests, and the fallback when no file can be written.
// An integer key read as text (or the other way round) reads as absent, as on the phone.
class MemoryPreferenceStore : public IPreferenceStore {
public:
    using Value = std::variant<int32_t, std::string>;

    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void SetString(std::string_view key, std::string_view value) override;

    const std::map<std::string, Value, std::less<>>& Entries() const { return values_; }
    void Clear() { values_.clear(); }

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace zentrak
