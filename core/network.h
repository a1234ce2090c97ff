#pragma once
// The server client's entry for requests.
//
// `net_request` sends one request record (its `php_func_name` names the operation) to the
// game server and keeps it pending under its call id until the reply arrives; replies reach
// obj_global_network as async events. Failures are shown and retried there, never raised.

#include <nlohmann/json.hpp>

void net_request(const nlohmann::json& request);
