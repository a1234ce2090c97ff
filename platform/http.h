#pragma once
// Asynchronous HTTPS requests (libcurl, polled each frame on the main thread).
//
// `http_post` starts a request and returns its id at once; the reply reaches every instance
// as an async event of kind http carrying that id, a status (0 done, other failed; 1 is never
// delivered: a request in flight simply has not answered yet), the HTTP status code and the
// reply body. Certificates are checked; gzip and deflate replies are decoded. Every request
// has a connect timeout and a total timeout, so none can stay in flight forever.
//
// Whenever the server answered, the status is 0 (done), whatever the HTTP code: a 500 comes
// as done with http_status 500 and the body as sent, and the caller decides what it means.
// When no answer came (refused, unreachable, TLS or certificate failure, timeout, a reply
// over 32 MB) the status is -1, http_status 0 and the body empty; one line is logged.
// Cancelled requests (http_cancel_all, engine shutdown) never answer.

#include <string>
#include <utility>
#include <vector>

namespace plat {

struct http_options {
    long connect_timeout_ms = 5000;
    long total_timeout_ms = 15000;
};

using http_headers = std::vector<std::pair<std::string, std::string>>;

int http_post(const std::string& url, const http_headers& headers, const std::string& body,
              const http_options& opt = {});
int http_in_flight();                    // requests without a reply yet
void http_cancel_all();

}  // namespace plat
