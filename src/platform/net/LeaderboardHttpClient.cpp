/*
 * Turns an HttpRequest into one blocking cpp-httplib call on a client kept between requests; done
 * runs on the calling thread before Send returns, whether or not an answer came.
 */
#include "platform/net/LeaderboardHttpClient.h"

#include <httplib.h>

namespace zentrak {

LeaderboardHttpClient::LeaderboardHttpClient(const std::string& baseUrl)
    : http_(std::make_unique<httplib::Client>(baseUrl)) {
    http_->set_connection_timeout(kConnectSeconds);
    http_->set_read_timeout(kReadSeconds);
    http_->set_write_timeout(kReadSeconds);
    http_->set_tcp_nodelay(true);
}

LeaderboardHttpClient::~LeaderboardHttpClient() = default;

void LeaderboardHttpClient::Send(const HttpRequest& request, std::function<void(HttpReply)> done) {
    httplib::Headers headers;
    if (!request.bearer.empty()) headers.emplace("Authorization", "Bearer " + request.bearer);
    const auto send = [&]() -> httplib::Result {
        if (request.method == "POST")
            return http_->Post(request.path, headers, request.body, request.contentType);
        if (request.method == "PUT")
            return http_->Put(request.path, headers, request.body, request.contentType);
        // Any method but POST and PUT goes out as GET, without the request's body.
        return http_->Get(request.path, headers);
    };
    httplib::Result r = send();
    HttpReply reply;
    // No connection or a time-out leaves the reply as it was constructed.
    if (r) {
        reply.status = r->status;
        reply.body = std::move(r->body);
    }
    done(std::move(reply));
}

}  // namespace zentrak
