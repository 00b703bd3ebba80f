/*
 * Wraps browser features in plain C++ calls, and turns calls from the page into game events or
 * saves. The EM_JS functions hold the JavaScript side; the public functions below them convert
 * strings and results. Text coming back from the page is a heap copy that the C++ side has to
 * free. The main loop goes through one stored function, which RunForever sets and CallFrame runs
 * on each animation frame.
 */
#include "platform/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <utility>

namespace zentrak::WebPage {
namespace {

// clang-format off
EM_JS(void, PersistFolders, (), {
    // One syncfs at a time: Emscripten warns about (and may interleave) overlapping ones.
    if (Module.persisting) { Module.persistAgain = true; return; }
    Module.persisting = true;
    FS.syncfs(false, function(err) {
        // Cleared before the repeat below, which would otherwise see a write in progress and only
        // set persistAgain again. Three calls in a row make two writes: the first starts one, the
        // other two set the same flag, and this handler starts the second.
        Module.persisting = false;
        if (err) console.error('Saving to IndexedDB failed: ' + err);
        if (Module.persistAgain) { Module.persistAgain = false; _zentrak_persist(); }
    });
});

// Returning 1 means the share sheet was requested, not that anything was shared: the outcome comes
// later, and a cancelled share is ignored.
EM_JS(int, ShareText, (const char* title, const char* text), {
    if (!navigator.share) return 0;
    navigator.share({title: UTF8ToString(title), text: UTF8ToString(text)}).catch(function() {});
    return 1;
});

EM_JS(char*, PageAddress, (), {
    return stringToNewUTF8(location.origin + location.pathname + location.search);
});

EM_JS(char*, PageOrigin, (), { return stringToNewUTF8(location.origin); });

EM_JS(int, WriteClipboard, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) {
        console.warn('Clipboard: ' + e);
    });
    return 1;
});

// The file system is the cache: a path already there returns 1 without a request, and a failed
// request writes nothing, so a later call tries again. The charset turns bytes from 0x80 up into
// characters from U+F780, and the 0xff mask restores them: 0x80 arrives as 0xF780 and is stored as
// 0x80.
EM_JS(int, FetchIntoFs, (const char* pathPtr), {
    var path = UTF8ToString(pathPtr);
    if (FS.analyzePath(path).exists) return 1;
    // A synchronous request cannot ask for an ArrayBuffer; this charset passes the bytes through.
    var xhr = new XMLHttpRequest();
    xhr.open('GET', path.substring(1), false);
    xhr.overrideMimeType('text/plain; charset=x-user-defined');
    try { xhr.send(null); } catch (e) { return 0; }
    if (xhr.status !== 200 && xhr.status !== 0) return 0;
    var s = xhr.responseText;
    var bytes = new Uint8Array(s.length);
    for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i) & 0xff;
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes);
    return 1;
});

// A canvas without a layout size reports 0, and the window's size is used instead.
EM_JS(int, CanvasCssWidth, (), { return Module.canvas.clientWidth || window.innerWidth; });
EM_JS(int, CanvasCssHeight, (), { return Module.canvas.clientHeight || window.innerHeight; });
// Does nothing in a page that does not define zentrakPhone.
EM_JS(void, KeepAwake, (int on), { if (window.zentrakPhone) zentrakPhone.keepAwake(!!on); });
EM_JS(void, VibrateFor, (int ms), { if (window.zentrakPhone) zentrakPhone.vibrate(ms); });
// clang-format on

std::function<void()> frameFunction;

// The browser's back gesture is the phone's back key.
void PressBack() {
    // Both halves of the key press are sent, so the key is not left held down. SDL copies each
    // event into its queue, so the local one may go.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_AC_BACK;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&event);
    }
}

void CallFrame() {
    frameFunction();
}

}  // namespace

void PersistData() {
    PersistFolders();
}

bool Share(std::string_view title, std::string_view text) {
    // A string_view need not end in a zero byte, so temporary strings supply one; they live until
    // the call returns.
    return ShareText(std::string(title).c_str(), std::string(text).c_str()) != 0;
}

std::string Address() {
    char* address = PageAddress();
    std::string copy(address);
    // stringToNewUTF8 allocated this with malloc, so it is freed here once copied.
    std::free(address);
    return copy;
}

std::string Origin() {
    char* origin = PageOrigin();
    std::string copy(origin);
    std::free(origin);
    return copy;
}

bool CopyText(std::string_view text) {
    return WriteClipboard(std::string(text).c_str()) != 0;
}

bool FetchFile(const std::string& path) {
    return FetchIntoFs(path.c_str()) != 0;
}

void CanvasSize(int& width, int& height) {
    width = CanvasCssWidth();
    height = CanvasCssHeight();
}

void KeepScreenAwake(bool on) {
    KeepAwake(on ? 1 : 0);
}

void Vibrate(int milliseconds) {
    VibrateFor(milliseconds);
}

void RunForever(std::function<void()> frame) {
    // Emscripten takes a plain function pointer with no captures, so the callable is kept in a
    // global where CallFrame can reach it.
    frameFunction = std::move(frame);
    // 0 frames per second: the browser's animation frames pace the loop.
    emscripten_set_main_loop(&CallFrame, 0, 1);
    // The last argument, 1, makes the call above leave by throwing in JavaScript, so control does
    // not arrive here.
    __builtin_unreachable();
}

void Stop() {
    emscripten_cancel_main_loop();
}

}  // namespace zentrak::WebPage

// Called by the page when the browser goes back.
extern "C" EMSCRIPTEN_KEEPALIVE void zentrak_back() {
    zentrak::WebPage::PressBack();
}

// Called again when writes came in while IndexedDB was busy.
extern "C" EMSCRIPTEN_KEEPALIVE void zentrak_persist() {
    zentrak::WebPage::PersistData();
}
