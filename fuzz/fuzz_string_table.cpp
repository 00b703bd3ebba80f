// String tables: whatever bytes stand in the German table, loaded as the game does at start, with
// the English table beside it to fall back on.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/base/Services.h"
#include "platform/headless/HeadlessServices.h"
#include "text/Localization.h"

using namespace zentrak;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const char* bytes, size_t size) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes, static_cast<std::streamsize>(size));
}

const fs::path& Assets() {
    static const fs::path assets = [] {
        const fs::path folder = fuzz::ScratchFolder("zentrak_fuzz_strings");
        const std::string en =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
            "<string name=\"yes\">Yes</string>\n<string name=\"no\">No</string>\n</resources>\n";
        Write(folder / "languages/en/strings.xml", en.data(), en.size());
        return folder;
    }();
    return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HeadlessAppControl app;
    app.language = "German";
    Write(Assets() / "languages/de/strings.xml", reinterpret_cast<const char*>(data), size);
    Services services;
    services.Set<IAppControl>(&app);
    LocalizationSlot slot(Assets().string(), &services);
    Localization& texts = slot.Get();
    // English fills what a damaged table lacks; an intact one may lack "no" and show its gap.
    if (texts.GetText("yes").empty() || texts.GetText("no").empty()) __builtin_trap();
    (void)texts.getXMLText();
    return 0;
}
