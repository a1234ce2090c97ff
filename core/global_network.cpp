#include "core/global_network.h"

#include <string>
#include <utility>

#include "core/files.h"
#include "core/network.h"

namespace {

net_request_observer& observer_slot() {
    static net_request_observer observer;
    return observer;
}

}  // namespace

void obj_global_network::on_create() { persistent = true; }

void net_request_observer_set(net_request_observer observer) { observer_slot() = std::move(observer); }

// Until the server client is in place a request only reaches the debug console; the game
// then plays offline.
void net_request(const nlohmann::json& request) {
    if (observer_slot()) observer_slot()(request);
    debug_log("net_request (offline): " + request.value("php_func_name", std::string("?")));
}
