/*
 * Sends each HTTP request through the browser's fetch and hands the answer to the callback given
 * with it, matched by a number. Send files the callback under a new id and starts the fetch; when
 * it settles, the page asks zentrak_fetch_room for memory, copies the answer in and calls
 * zentrak_fetch_done, which finds the callback by that id. The table, the id counter and the
 * answer buffer are shared by all clients. A client takes its entries out of the table when it is
 * destroyed, so a late answer finds no entry.
 */
#include "platform/web/LeaderboardFetchClient.h"

#include <emscripten.h>

#include <map>
#include <utility>

namespace zentrak {
namespace {

// clang-format off
EM_JS(void, StartFetch, (int id, const char* method, const char* url, const char* bearer, const char* type,
                         const char* body, int bodySize, int timeoutMs), {
    var headers = {};
    var secret = UTF8ToString(bearer);
    if (secret) headers['Authorization'] = 'Bearer ' + secret;
    var contentType = UTF8ToString(type);
    if (contentType) headers['Content-Type'] = contentType;
    var abort = new AbortController();
    var timer = setTimeout(function() { abort.abort(); }, timeoutMs);
    var init = {method: UTF8ToString(method), headers: headers, cache: 'no-store', signal: abort.signal};
    if (bodySize > 0) init.body = HEAPU8.slice(body, body + bodySize);
    fetch(UTF8ToString(url), init).then(function(response) {
        return response.arrayBuffer().then(function(data) { return [response.status, new Uint8Array(data)]; });
    }).catch(function() {
        // A failure while reading the body also ends here, so the callback still runs, with status
        // 0 and an empty body.
        return [0, new Uint8Array(0)];  // offline, refused, timed out
    }).then(function(answer) {
        // The timer runs until the body has been read, so the time limit covers the download and
        // not just the headers.
        clearTimeout(timer);
        // These three steps run without returning to the event loop, so no other answer can
        // overwrite the shared buffer in between. HEAPU8 is looked up after the allocation, which
        // may grow the memory and replace that view.
        var room = _zentrak_fetch_room(answer[1].length);
        HEAPU8.set(answer[1], room);
        _zentrak_fetch_done(id, answer[0], answer[1].length);
    });
});
// clang-format on

struct Pending {
    // Compared by address only, never followed.
    const LeaderboardFetchClient* owner;
    std::function<void(HttpReply)> done;
};

std::map<int, Pending>& PendingFetches() {
    static std::map<int, Pending> pending;
    return pending;
}

int nextFetch = 1;
std::string answerRoom;  // the answer being handed over from the page

}  // namespace

std::unique_ptr<IHttpExchange> MakeHttpExchange(const std::string& baseUrl) {
    return std::make_unique<LeaderboardFetchClient>(baseUrl);
}

LeaderboardFetchClient::~LeaderboardFetchClient() {
    auto& pending = PendingFetches();
    for (auto it = pending.begin(); it != pending.end();)
        it = it->second.owner == this ? pending.erase(it) : ++it;
}

void LeaderboardFetchClient::Send(const HttpRequest& request, std::function<void(HttpReply)> done) {
    const int id = nextFetch++;
    PendingFetches().emplace(id, Pending{this, std::move(done)});
    const std::string url = baseUrl_ + request.path;
    // StartFetch copies the strings and the body before it returns, so `url` and `request` need
    // not outlive this call.
    StartFetch(id, request.method.c_str(), url.c_str(), request.bearer.c_str(), request.contentType.c_str(),
               request.body.data(), static_cast<int>(request.body.size()), kTimeoutMs);
}

}  // namespace zentrak

// Called by the page with room for an answer of `size` bytes, which it then fills.
extern "C" EMSCRIPTEN_KEEPALIVE char* zentrak_fetch_room(int size) {
    zentrak::answerRoom.assign(static_cast<size_t>(size), '\0');
    return zentrak::answerRoom.data();
}

// Called by the page when a fetch has its answer (status 0: none) in the room.
extern "C" EMSCRIPTEN_KEEPALIVE void zentrak_fetch_done(int id, int status, int size) {
    auto& pending = zentrak::PendingFetches();
    const auto it = pending.find(id);
    if (it == pending.end()) return;  // its client is gone
    // The callback is moved out and its entry erased before it runs, so it may send another
    // request or destroy its client without disturbing this lookup.
    std::function<void(zentrak::HttpReply)> done = std::move(it->second.done);
    pending.erase(it);
    done(zentrak::HttpReply{status, zentrak::answerRoom.substr(0, static_cast<size_t>(size))});
}
