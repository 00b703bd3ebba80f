#pragma once
// UnsavedChanges: the file beside the store that keeps what a run could not save by its exit (a
// lock held by another program past the closing wait, a full disk). It is written whole under a
// temporary name, synced and renamed into place, so it is either complete or absent; the next run
// that opens the store for writing applies it, in its first transaction, and then removes it.
// It has the store's own table, so the same reader serves both.

#include <map>
#include <string>
#include <vector>

#include "platform/base/PreferenceStore.h"

namespace zentrak {

class UnsavedChanges {
public:
    // The file beside storePath.
    explicit UnsavedChanges(const std::string& storePath) : path_(storePath + ".unsaved") {}

    const std::string& Path() const { return path_; }
    bool Exists() const;
    // Writes changes (key to value) in place of any earlier file; empty on success, else why not.
    std::string Write(const std::map<std::string, MemoryPreferenceStore::Value, std::less<>>& changes) const;
    // Reads the file's values of keys (every value when keys is empty); empty on success, else why
    // it could not be read.
    std::string Read(const std::vector<std::string>& keys, MemoryPreferenceStore& values) const;
    void Remove() const;

private:
    std::string path_;
};

}  // namespace zentrak
