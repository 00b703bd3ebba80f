#include "text/Localization.h"

#include <array>
#include <utility>

#include "platform/base/Component.h"
#include "platform/base/Log.h"
#include "platform/base/OutwardServices.h"
#include "platform/base/Services.h"
#include "platform/base/TextResource.h"
#include "platform/base/XmlDocument.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {

constexpr const char* kDefaultAssetsDir = "assets";

// System languages with a table of their own; every other language reads English.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kLanguageCodes{{
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"English", "en"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"German", "de"},
    {"Hungarian", "hu"},
    {"Indonesian", "in"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Norwegian", "nb"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Vietnamese", "vi"},
    {"ChineseSimplified", "zh-rCN"},
    {"ChineseTraditional", "zh"},
}};

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

LocalizationSlot::LocalizationSlot(std::string assetsDir, const Services* services)
    : assetsDir_(assetsDir.empty() ? kDefaultAssetsDir : std::move(assetsDir)), services_(services) {}

Localization& LocalizationSlot::Get() {
    if (!texts_) {
        texts_ = std::make_unique<Localization>(assetsDir_, services_);
        texts_->Init();
    }
    return *texts_;
}

Localization& Component::Texts() const {
    return Get<LocalizationSlot>().Get();
}

Localization::Localization(std::string assetsDir, const Services* services)
    : assetsDir_(std::move(assetsDir)), services_(services) {}

void Localization::Init() {
    resources.clear();
    CreateResources(GetCid());
}

std::string Localization::GetCid() const {
    // No app service means the device reports no language.
    const IAppControl* app = services_ ? services_->Find<IAppControl>() : nullptr;
    if (!app) return "en";
    const std::string language = app->SystemLanguage();
    for (const auto& [name, code] : kLanguageCodes)
        if (name == language) return std::string(code);
    return "en";
}

std::string Localization::GetText(const std::string& key) const {
    for (const Table* table : {&resources, &english_}) {
        const auto it = table->find(key);
        if (it != table->end() && !it->second.empty()) return it->second;
    }
    return "[" + key + "]";
}

void Localization::SetLanguage(const std::string& cid) {
    CreateResources(cid);
}

std::string Localization::getXMLText() const {
    const std::string cid = GetCid();
    if (cid == resourcesCid_) return resourcesXml_;
    const std::string file = TablePath(cid);
    if (file.empty()) return {};
    RegularFileText table = ReadTextResource(file, MAX_TABLE_BYTES);
    return table.Ok() ? std::move(table.text) : std::string();
}

bool Localization::IsValidCid(const std::string& cid) {
    // "xx" or "xx-rYY": two lower-case letters, optionally a region in Android's form.
    if (cid.size() != 2 && cid.size() != 6) return false;
    if (!IsLower(cid[0]) || !IsLower(cid[1])) return false;
    if (cid.size() == 2) return true;
    return cid[2] == '-' && cid[3] == 'r' && IsUpper(cid[4]) && IsUpper(cid[5]);
}

std::string Localization::TablePath(const std::string& cid) const {
    // The code comes from outside (a setting, a menu); only a well-formed code may name a file,
    // so no code can reach outside the languages folder.
    if (!IsValidCid(cid)) return {};
    return AssetsDir() + "/" + path + cid + "/strings.xml";
}

Localization::Read Localization::ReadTable(const std::string& cid, Table& table, std::string* raw) const {
    const std::string file = TablePath(cid);
    const RegularFileText text = file.empty() ? RegularFileText{} : ReadTextResource(file, MAX_TABLE_BYTES);
    if (raw) *raw = text.Ok() ? text.text : std::string();
    if (text.status == RegularFileText::Status::Missing) {
        Log::Write("Couldnt find xml");
        return Read::Missing;
    }
    XmlDocument doc;
    const XmlNode* root = text.Ok() && doc.Parse(text.text) ? doc.Root() : nullptr;
    if (!root) {
        Log::Write("Couldnt read xml " + cid + ": " +
                   (!text.Ok()            ? text.why
                    : doc.Error().empty() ? "no root element"
                                          : doc.Error()));
        return Read::Unreadable;
    }
    if (doc.DeclaresEntities())
        Log::Write("Xml " + cid + " declares entities; they are not expanded and show as written");

    table.clear();
    Read read = Read::Whole;
    for (const XmlNode& node : root->children) {
        if (!node.IsElement() || node.LocalName() != "string") continue;
        const std::string* name = node.Attribute("name");
        if (!name || name->empty()) {
            Log::Write("String without name in xml " + cid);
            read = Read::Damaged;
            continue;
        }
        const std::string& key = *name;
        if (table.contains(key)) {
            Log::Write(key + " has multiple values!");
            continue;
        }
        std::string value = node.InnerText();
        if (value.size() > MAX_TEXT_BYTES) {
            // Laid out at every frame it shows, such a text would stall the screen.
            Log::Write(key + " in xml " + cid + " is longer than " + RegularFile::SizeText(MAX_TEXT_BYTES) +
                       "; skipped");
            read = Read::Damaged;
            continue;
        }
        if (value.empty()) value = "No Text for " + key + " found";
        table.emplace(key, std::move(value));
    }
    return read;
}

void Localization::CreateResources(const std::string& cid) {
    const Read read = ReadTable(cid, resources, &resourcesXml_);
    resourcesCid_ = cid;
    // A missing table is a gap to show, as is a key an intact table lacks; a damaged one is not.
    // An unreadable table keeps the texts in force; only when there are none does English step in.
    if (read == Read::Missing || (read == Read::Unreadable && !resources.empty())) return;
    english_.clear();
    if (read == Read::Whole) {
        ReportMissingKeys(cid);
    } else if (cid != "en") {
        ReadTable("en", english_);
    }
}

void Localization::ReportMissingKeys(const std::string& cid) const {
    // A complete table has no English behind it, so what it lacks shows bracketed. A lookup stays
    // silent (it may run every frame); the load says it once.
    std::string missing;
    int count = 0;
    for (const char* key : TextKeys::ALL) {
        if (GetText(key) != "[" + std::string(key) + "]") continue;
        if (++count <= 8) missing += std::string(count > 1 ? ", " : "") + key;
    }
    if (count == 0) return;
    Log::Write("Xml " + cid + " lacks " + std::to_string(count) + (count == 1 ? " text: " : " texts: ") +
               missing + (count > 8 ? ", ..." : ""));
}

}  // namespace zentrak
