#include "core/global_network.h"

#include "core/files.h"
#include "core/network.h"

void obj_global_network::on_create() { persistent = true; }

// Until the server client is in place a request only reaches the debug console; the game
// then plays offline.
void net_request(const nlohmann::json& request) {
    debug_log("net_request (offline): " + request.value("php_func_name", std::string("?")));
}
