#pragma once
// SdlAppControl: app control through SDL, on desktop and phones alike.
//
// The platform comes from SDL_GetPlatform; the system language from the first of SDL's preferred
// locales, as the English name the game's language table uses ("German", "ChineseSimplified";
// "Unknown" when the system reports none). A set language wins (the runner's --language). Quit
// only asks: the front-end ends its loop when QuitRequested() turns true (in a browser, where a
// page cannot close its tab, it goes back to the home screen and takes the request back).

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/OutwardServices.h"

struct SDL_Window;

namespace zentrak {

class SdlAppControl final : public IAppControl {
public:
    SdlAppControl();

    RuntimePlatform Platform() const override { return platform_; }
    std::string SystemLanguage() const override { return language_; }
    void SetSystemLanguage(std::string name) { language_ = std::move(name); }
    void Quit() override;
    bool QuitRequested() const override { return quitRequested_; }
    void CancelQuit() { quitRequested_ = false; }
    // Android: the window goes full screen, which SDL turns into the immersive mode. Elsewhere
    // nothing happens.
    void SetImmersiveMode(bool on) override;
    void OpenUrl(const std::string& url) override;
    // The window immersive mode applies to; not owned.
    void SetWindow(SDL_Window* window) { window_ = window; }

    // The language name of one locale: ISO 639 language code ("de", "zh") and ISO 3166 country
    // code ("TW"; empty when none).
    static std::string LanguageOfLocale(std::string_view language, std::string_view country);
    // The language of the first preferred locale SDL reports.
    static std::string PreferredLanguage();
    // Every name LanguageOfLocale can give.
    static const std::vector<std::string>& LanguageNames();

private:
    RuntimePlatform platform_;
    std::string language_;
    bool quitRequested_ = false;
    SDL_Window* window_ = nullptr;
};

}  // namespace zentrak
