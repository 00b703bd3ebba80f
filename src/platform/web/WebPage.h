#pragma once
// WebPage: what the game asks of the page around it when it runs in a browser.
//
// The saved data lives in a folder of the in-memory file system that the page mirrors to
// IndexedDB; fonts for scripts few players need (Chinese, Japanese, Korean, Thai) are not in the
// first download and are fetched the first time a language asks for them.

#include <functional>
#include <string>
#include <string_view>

namespace zentrak::WebPage {

// Writes the saved-data folder through to IndexedDB in one transaction. A call while one is
// still running is folded into one more write after it, so the last change always lands.
void PersistData();
// Hands the text to the system's share sheet (Web Share API); false when the browser has none.
bool Share(std::string_view title, std::string_view text);
// The page's address without its fragment (a link made from it opens the game).
std::string Address();
// The page's origin ("https://host:port"): the online board's server when the page names none.
std::string Origin();
// Puts the text on the system clipboard; false when the page may not use it.
bool CopyText(std::string_view text);
// Makes sure a file that is served next to the page ("/fonts/x.ttf" -> "fonts/x.ttf") is in
// the file system, fetching it (blocking) the first time; false when it cannot be had.
bool FetchFile(const std::string& path);
// The canvas's size on the page in CSS pixels: the page fits it, portrait, inside the screen's
// safe area on every turn and resize.
void CanvasSize(int& width, int& height);
// Keeps the screen on (Screen Wake Lock) until called with false; the page lets go while hidden
// and takes it again on return.
void KeepScreenAwake(bool on);
// A short buzz where the browser offers one.
void Vibrate(int milliseconds);
// Runs frame once per display refresh, for good: the browser owns the loop, so this never
// returns and whatever frame uses must outlive the caller's stack.
[[noreturn]] void RunForever(std::function<void()> frame);
// Ends the loop RunForever started (the page stays as it is).
void Stop();

}  // namespace zentrak::WebPage
