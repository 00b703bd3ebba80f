#include "platform/fonts/LineBreaker.h"

// A browser's build links the libraries its prefix has (scripts/build-web-libs.sh, named by
// cmake/WebBuild.cmake); without one it breaks as the desktop does when the library cannot be
// opened.
#if !defined(__EMSCRIPTEN__) || defined(ZENTRAK_WEB_UNIBREAK)
#include <linebreak.h>
#define ZENTRAK_UNIBREAK 1
#endif
#if !defined(__EMSCRIPTEN__) || (defined(ZENTRAK_WEB_THAI) && defined(ZENTRAK_WEB_DATRIE))
#include <thai/thbrk.h>
#include <thai/thwbrk.h>
#define ZENTRAK_LIBTHAI 1
#endif

#include <algorithm>
#include <mutex>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/fonts/TtfFunctions.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#else
#include "platform/fonts/RuntimeLibrary.h"
#endif

namespace zentrak {
namespace {

// The functions of libunibreak and libthai the breaker calls; a missing one stays null.
#ifndef ZENTRAK_UNIBREAK
using utf8_t = unsigned char;
#endif
#ifndef ZENTRAK_LIBTHAI
struct ThBrk;
using thwchar_t = wchar_t;
#endif

// The line breaker for every language; what is missing is said once, for the log and the tests.
struct LineBreaks {
    void (*initLinebreak)() = nullptr;
    void (*setLinebreaks)(const utf8_t*, size_t, const char*, char*) = nullptr;
    std::string missing;
};

// The Thai word breaker with its dictionary: only Thai texts need it, and its dictionary is large
// (on the web it comes with the Thai fonts), so it is opened with the first Thai letter wrapped.
struct ThaiWords {
    ThBrk* thai = nullptr;
    int (*thaiBreaks)(ThBrk*, const thwchar_t*, int*, size_t) = nullptr;
    std::string missing;
};

template <typename Found>
void Missing(Found& f, const std::string& what) {
    Log::Write(what);
    f.missing = what;
}

LineBreaks LoadLineBreaks() {
    LineBreaks f;
#ifdef __EMSCRIPTEN__
#ifdef ZENTRAK_UNIBREAK
    f.initLinebreak = &init_linebreak;
    f.setLinebreaks = &set_linebreaks_utf8;
#else
    Missing(f, "Lines break at spaces only: this build has no libunibreak");
#endif
#else
    static RuntimeLibrary unibreak("libunibreak.so.1");
    if (!unibreak.Find(f.initLinebreak, "init_linebreak") ||
        !unibreak.Find(f.setLinebreaks, "set_linebreaks_utf8")) {
        f.initLinebreak = nullptr;
        f.setLinebreaks = nullptr;
        Missing(f, "Lines break at spaces only: " + unibreak.Error());
    }
#endif
    // What is there is said once too (a browser's console shows which build this is).
    if (f.setLinebreaks) Log::Write("Line breakers: libunibreak");
    if (f.initLinebreak) f.initLinebreak();
    return f;
}

ThaiWords LoadThaiWords() {
    ThaiWords f;
#ifdef __EMSCRIPTEN__
#ifdef ZENTRAK_LIBTHAI
    // The page asks for the dictionary with the Thai fonts; if it has not come, it is fetched now.
    static const char* kDictionary = "/fonts/thbrk.tri";
    if (WebPage::FetchFile(kDictionary)) {
        f.thai = th_brk_new(kDictionary);
        f.thaiBreaks = &th_brk_wc_find_breaks;
    }
    if (!f.thai) Missing(f, "Thai words cannot be found: no dictionary");
#else
    Missing(f, "Thai words cannot be found: this build has no libthai");
#endif
#else
    static RuntimeLibrary thai("libthai.so.0");
    ThBrk* (*open)(const char*) = nullptr;
    if (thai.Find(open, "th_brk_new") && thai.Find(f.thaiBreaks, "th_brk_wc_find_breaks")) {
        f.thai = open(nullptr);  // the dictionary where libthai keeps it
        if (!f.thai) Missing(f, "Thai words cannot be found: libthai has no dictionary");
    } else {
        Missing(f, "Thai words cannot be found: " + thai.Error());
    }
#endif
    if (f.thai) Log::Write("Thai word breaker: libthai");
    return f;
}

// Each opened the first time it is needed, for the life of the process.
const LineBreaks& Functions() {
    static const LineBreaks f = LoadLineBreaks();
    return f;
}

const ThaiWords& Thai() {
    static const ThaiWords f = LoadThaiWords();
    return f;
}
const ThaiWords kNoThaiWords;  // a single letter has nothing to break

bool IsThai(uint32_t cp) {
    return cp >= 0x0E00 && cp <= 0x0E7F;
}

// Marks the breaks between the words of each run of Thai letters.
void BreakThaiWords(std::string_view utf8, std::vector<char>& breaks) {
    std::vector<thwchar_t> run;
    std::vector<size_t> lastByte;  // of each character of the run
    std::vector<int> found;
    auto flush = [&] {
        const ThaiWords& f = run.size() > 1 ? Thai() : kNoThaiWords;
        if (f.thai) {
            run.push_back(0);
            found.resize(run.size());
            // libthai's breaker is not reentrant.
            static std::mutex guard;
            std::lock_guard lock(guard);
            const int n = f.thaiBreaks(f.thai, run.data(), found.data(), found.size());
            for (int i = 0; i < n; ++i) {
                const int at = found[static_cast<size_t>(i)];  // a break before this character
                if (at > 0 && static_cast<size_t>(at) < lastByte.size())
                    breaks[lastByte[static_cast<size_t>(at) - 1]] = LineBreaker::ALLOW;
            }
        }
        run.clear();
        lastByte.clear();
    };
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = utf8::Next(utf8, i);
        if (IsThai(cp)) {
            run.push_back(static_cast<thwchar_t>(cp));
            lastByte.push_back(i - 1);
        } else {
            flush();
        }
    }
    flush();
}

}  // namespace

std::string LineBreaker::Missing() {
    const std::string& lines = Functions().missing;
    const std::string& thai = Thai().missing;
    return lines.empty() || thai.empty() ? lines + thai : lines + "; " + thai;
}

std::vector<char> LineBreaker::Breaks(std::string_view utf8, std::string_view language) {
    std::vector<char> breaks(utf8.size(), NONE);
    if (utf8.empty()) return breaks;
    const LineBreaks& f = Functions();
    if (f.setLinebreaks) {
        const std::string lang(language.substr(0, 2));  // libunibreak knows "zh", "ja", "ko"
        f.setLinebreaks(reinterpret_cast<const utf8_t*>(utf8.data()), utf8.size(), lang.c_str(),
                        breaks.data());
        // libunibreak marks the bytes inside a character apart; only a character's last byte breaks.
        for (char& b : breaks)
            if (b != MUST && b != ALLOW) b = NONE;
    } else {
        for (size_t i = 0; i < utf8.size(); ++i)
            if (utf8[i] == '\n')
                breaks[i] = MUST;
            else if (utf8[i] == ' ' && (i + 1 == utf8.size() || utf8[i + 1] != ' '))
                breaks[i] = ALLOW;
    }
    BreakThaiWords(utf8, breaks);
    return breaks;
}

std::string LineBreaker::Wrap(TTF_Font* font, std::string_view utf8, int width, std::string_view language,
                              int maxLines) {
    const std::vector<char> breaks = Breaks(utf8, language);
    std::string out, piece;
    int lines = 0;
    size_t start = 0;
    auto isSpace = [&](size_t i) { return utf8[i] == ' ' || utf8[i] == '\n'; };
    while (start < utf8.size() && (maxLines <= 0 || lines < maxLines)) {
        // The end of this paragraph (after a forced break) bounds the line.
        size_t hard = start;
        while (hard < utf8.size() && breaks[hard] != MUST) ++hard;
        const size_t paragraph = std::min(hard + 1, utf8.size());  // bytes [start, paragraph)
        piece.assign(utf8.substr(start, paragraph - start));
        while (!piece.empty() && isSpace(start + piece.size() - 1)) piece.pop_back();
        // How many bytes of the paragraph fit the width.
        int extent = 0, count = 0;
        size_t fits = piece.size();
        if (Ttf().MeasureUTF8(font, piece.c_str(), width, &extent, &count) == 0) {
            fits = 0;
            for (int c = 0; c < count && fits < piece.size(); ++c) utf8::Next(piece, fits);
        }
        size_t end;  // the line is [start, end)
        if (fits >= piece.size()) {
            end = paragraph;
        } else {
            end = 0;
            // The last place a line may end whose text (without the spaces there) fits.
            for (size_t i = start + fits; i > start; --i) {
                const size_t last = i - 1;
                if (breaks[last] != ALLOW) continue;
                size_t text = i;
                while (text > start && isSpace(text - 1)) --text;
                if (text > start && text - start <= fits) {
                    end = i;
                    break;
                }
            }
            // Spaces past the width may still end the line.
            for (size_t i = start + fits; end == 0 && i < paragraph && isSpace(i); ++i)
                if (breaks[i] == ALLOW) end = i + 1;
            if (end == 0) {  // one word wider than the line: cut it after what fits (one character at least)
                size_t cut = start + fits;
                if (cut == start) utf8::Next(utf8, cut);
                end = cut;
            }
        }
        size_t text = end;
        while (text > start && isSpace(text - 1)) --text;
        if (!out.empty() || lines > 0) out += '\n';
        out.append(utf8.substr(start, text - start));
        ++lines;
        start = end;
    }
    return out;
}

}  // namespace zentrak
