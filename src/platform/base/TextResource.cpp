/*
 * Forwards the path and size limit to RegularFile::Read and returns its result unchanged.
 */
#include "platform/base/TextResource.h"

namespace zentrak {

RegularFileText ReadTextResource(const std::string& path, size_t maxBytes) {
    return RegularFile::Read(path, maxBytes);
}

}  // namespace zentrak
