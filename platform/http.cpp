// HTTP on libcurl's multi interface. Nothing runs on a thread of ours: http_post only queues
// the transfer and http_poll, called once per frame, lets curl do whatever reading and
// writing is ready without waiting, then turns finished transfers into async events.
//
// Reply statuses: 0 (done) whenever the server answered, whatever its HTTP code: a 500 is
// delivered as done with http_status 500 and the body, and the caller judges it. A transport
// failure (no connection, TLS or certificate failure, timeout, oversized reply) is status -1
// with http_status 0 and an empty body, and logs one line.
//
// libcurl is loaded by the program itself, on a worker after the first frame is shown (or
// at the first request, whichever comes first), not linked in: it brings some thirty TLS and
// protocol libraries whose loading would otherwise hold up the window.
#include "platform/http.h"

#include <SDL.h>
// The calls go through pointers, which curl's checking macros cannot wrap.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <future>
#include <map>
#include <memory>

#include "platform/engine.h"
#include "platform/internal.h"
#include "platform/system.h"

namespace plat {
namespace {

#define SEVENLINE_CURL_CALLS(X)                                                                 \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_getinfo)                \
    X(curl_easy_strerror) X(curl_easy_cleanup) X(curl_slist_append) X(curl_slist_free_all)        \
    X(curl_multi_init) X(curl_multi_cleanup) X(curl_multi_add_handle) X(curl_multi_remove_handle)  \
    X(curl_multi_perform) X(curl_multi_info_read)

struct curl_calls {
#define SEVENLINE_CURL_SLOT(f) decltype(&::f) f = nullptr;
    SEVENLINE_CURL_CALLS(SEVENLINE_CURL_SLOT)
#undef SEVENLINE_CURL_SLOT
};
// Filled once by the loader, before `loading` answers; read only after that.
curl_calls lib;

// Loads the library and starts it; answers whether it can be used. Runs once.
bool curl_load() {
    void* handle = detail::library_open({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"}, "http: cannot load libcurl");
    if (!handle) return false;
    bool ok = true;
#define SEVENLINE_CURL_LOAD(f) \
    ok = ok && (lib.f = reinterpret_cast<decltype(&::f)>(SDL_LoadFunction(handle, #f))) != nullptr;
    SEVENLINE_CURL_CALLS(SEVENLINE_CURL_LOAD)
#undef SEVENLINE_CURL_LOAD
    if (!ok) {
        log_line(std::string("http: libcurl lacks a call: ") + SDL_GetError());
        return false;
    }
    // Kept loaded for the program's life: curl's global state cannot be started twice.
    return lib.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

std::shared_future<bool>& loading() {
    static std::shared_future<bool> f;
    return f;
}

void curl_preload() {
    if (!loading().valid()) loading() = std::async(std::launch::async, curl_load).share();
}

bool curl_ready() {
    curl_preload();
    return loading().get();
}

constexpr int STATUS_FAILED = -1;
// A reply larger than this is not one the game expects; keeping it would only eat memory.
constexpr size_t MAX_REPLY_BYTES = 32u << 20;

struct slist_free {
    void operator()(curl_slist* l) const { lib.curl_slist_free_all(l); }
};

struct request {
    int id = 0;
    CURL* easy = nullptr;
    std::unique_ptr<curl_slist, slist_free> headers;
    std::string body;
    std::string reply;
    bool too_big = false;
    char error[CURL_ERROR_SIZE] = {};
};

struct http_state {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<request>> live;
    int next_id = 1;
};

http_state& st() {
    static http_state s;
    return s;
}

bool ensure_multi() {
    auto& s = st();
    if (s.multi) return true;
    if (!curl_ready()) return false;
    s.multi = lib.curl_multi_init();
    return s.multi != nullptr;
}

size_t on_write(char* data, size_t size, size_t n, void* user) {
    auto* r = static_cast<request*>(user);
    const size_t bytes = size * n;
    if (r->reply.size() + bytes > MAX_REPLY_BYTES) {
        r->too_big = true;
        return 0;   // aborts the transfer
    }
    r->reply.append(data, bytes);
    return bytes;
}

void finish(CURL* easy, CURLcode code) {
    auto& s = st();
    auto it = s.live.find(easy);
    if (it == s.live.end()) return;
    std::unique_ptr<request> r = std::move(it->second);
    s.live.erase(it);
    lib.curl_multi_remove_handle(s.multi, easy);

    async_event ev;
    ev.kind = async_kind::http;
    ev.id = r->id;
    if (code == CURLE_OK) {
        long http_code = 0;
        lib.curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &http_code);
        ev.status = 0;
        ev.http_status = int(http_code);
        ev.result = std::move(r->reply);
    } else {
        ev.status = STATUS_FAILED;
        ev.http_status = 0;
        std::string why = r->too_big ? "reply larger than " + std::to_string(MAX_REPLY_BYTES >> 20) + " MB"
                          : r->error[0] ? std::string(r->error)
                                        : std::string(lib.curl_easy_strerror(code));
        log_line("http: request " + std::to_string(r->id) + " failed: " + why);
    }
    lib.curl_easy_cleanup(easy);
    detail::async_push(std::move(ev));
}

void push_failure(int id) {
    async_event ev;
    ev.kind = async_kind::http;
    ev.id = id;
    ev.status = STATUS_FAILED;
    detail::async_push(std::move(ev));
}

}  // namespace

int http_post(const std::string& url, const http_headers& headers, const std::string& body,
              const http_options& opt) {
    auto& s = st();
    const int id = s.next_id++;
    auto r = std::make_unique<request>();
    r->id = id;
    r->body = body;
    CURL* easy = ensure_multi() ? lib.curl_easy_init() : nullptr;
    if (!easy) {
        // Reported like any transport failure, so the caller's retry logic still runs.
        log_line("http: request " + std::to_string(id) + " failed: curl could not start");
        push_failure(id);
        return id;
    }
    r->easy = easy;
    curl_slist* list = nullptr;
    for (const auto& [k, v] : headers) {
        curl_slist* grown = lib.curl_slist_append(list, (k + ": " + v).c_str());
        if (grown) list = grown;
    }
    // curl would otherwise add "Expect: 100-continue" to larger bodies, costing a round trip.
    if (curl_slist* grown = lib.curl_slist_append(list, "Expect:")) list = grown;
    r->headers.reset(list);

    lib.curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    lib.curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.curl_easy_setopt(easy, CURLOPT_POST, 1L);
    lib.curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r->body.data());
    lib.curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r->body.size()));
    lib.curl_easy_setopt(easy, CURLOPT_HTTPHEADER, r->headers.get());
    lib.curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // "" lets curl offer every encoding it can decode and decode the reply.
    lib.curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    lib.curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, opt.connect_timeout_ms);
    lib.curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, opt.total_timeout_ms);
    lib.curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    lib.curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_write);
    lib.curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    lib.curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->error);

    if (lib.curl_multi_add_handle(s.multi, easy) != CURLM_OK) {
        lib.curl_easy_cleanup(easy);
        log_line("http: request " + std::to_string(id) + " failed: curl refused the transfer");
        push_failure(id);
        return id;
    }
    s.live.emplace(easy, std::move(r));
    return id;
}

int http_in_flight() { return int(st().live.size()); }

void http_cancel_all() {
    auto& s = st();
    for (auto& [easy, r] : s.live) {
        lib.curl_multi_remove_handle(s.multi, easy);
        lib.curl_easy_cleanup(easy);
    }
    s.live.clear();
}

namespace detail {

void http_poll() {
    auto& s = st();
    if (!s.multi || s.live.empty()) return;
    int running = 0;
    lib.curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* msg = lib.curl_multi_info_read(s.multi, &left)) {
        if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
    }
}

void http_preload() { curl_preload(); }

void http_shutdown() {
    // A load still running finishes first: the TLS library it starts registers its own
    // clean-up at exit, which must not run while that start is halfway.
    if (loading().valid()) loading().wait();
    http_cancel_all();
    auto& s = st();
    if (s.multi) lib.curl_multi_cleanup(s.multi);
    s.multi = nullptr;
}

}  // namespace detail
}  // namespace plat
