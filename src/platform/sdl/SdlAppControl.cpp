/*
 * Tells the app which platform and language it runs under, and passes quit, full-screen and link
 * requests on to SDL. Platform and language are read once, at construction, and kept from then on.
 * Language codes are looked up in one table after Chinese has been split off by country; the list
 * of possible names is built from that same table plus the names the lookup returns from its own
 * branches, so those two places must change together.
 */
#include "platform/sdl/SdlAppControl.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <utility>

#include "platform/base/Log.h"

namespace zentrak {
namespace {

// ISO 639 codes to the English names of the languages a phone reports. Chinese needs the country
// and is handled apart; Norwegian and Serbo-Croatian cover several codes, as phones report them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> kLanguages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},      {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},    {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},     {"iw", "Hebrew"},        {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
    {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
}};

// std::tolower is undefined for negative values other than EOF, and a plain char may be negative,
// hence the cast to unsigned char first.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

SdlAppControl::SdlAppControl() : language_(PreferredLanguage()) {
    // As a string_view, == compares the characters; on the raw pointer it would compare addresses.
    const std::string_view name = SDL_GetPlatform();
    platform_ = name == "Android" ? RuntimePlatform::Android
                : name == "iOS"   ? RuntimePlatform::IPhone
                                  : RuntimePlatform::Desktop;
}

void SdlAppControl::Quit() {
    quitRequested_ = true;
#ifndef __EMSCRIPTEN__  // a page cannot close its tab; the front-end takes the request
    // The flag above already holds the request, so it stands even when there is no event queue to
    // push to.
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
#endif
}

void SdlAppControl::SetImmersiveMode(bool on) {
    if (platform_ != RuntimePlatform::Android || !window_) return;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN : 0);
}

void SdlAppControl::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Write("Cannot open " + url + ": " + SDL_GetError());
}

std::string SdlAppControl::LanguageOfLocale(std::string_view language, std::string_view country) {
    const std::string code = Lower(language);
    if (code == "zh") {
        const std::string region = Lower(country);
        if (region == "cn" || region == "sg") return "ChineseSimplified";
        if (region == "tw" || region == "hk" || region == "mo") return "ChineseTraditional";
        return "Chinese";
    }
    // Two codes may share a name: "he" and its older form "iw" both give Hebrew. The codes in the
    // table must stay lower case to match.
    for (const auto& [iso, name] : kLanguages) {
        if (iso == code) return std::string(name);
    }
    return "Unknown";
}

std::string SdlAppControl::PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string name = "Unknown";
    // SDL ends the list with an entry whose language is null, so this also covers an empty list. A
    // locale may lack a country, and a string_view must not be made from null.
    if (locales && locales[0].language)
        name = LanguageOfLocale(locales[0].language, locales[0].country ? locales[0].country : "");
    SDL_free(locales);
    return name;
}

const std::vector<std::string>& SdlAppControl::LanguageNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {"Chinese", "ChineseSimplified", "ChineseTraditional", "Unknown"};
        for (const auto& [iso, name] : kLanguages) all.emplace_back(name);
        // std::unique drops only neighbouring duplicates, so the sort must come first: Norwegian
        // is added three times, for nb, nn and no, and is kept once.
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return names;
}

}  // namespace zentrak
