#pragma once
// The server client's entry for requests.
//
// `net_request` sends one request record (its `php_func_name` names the operation) as a
// compact JSON POST to the game server's script and keeps it pending under its call id until
// the reply arrives; replies reach obj_global_network as async events. Failures are shown and
// retried a few times there, never raised.
//
// The server's host is fixed when the game is built (SEVENLINE_SERVER_HOST); requests go to
// https://<host>/vrok.php with the certificate checked. Without a host the game plays offline:
// `net_request` sends nothing, nothing is ever pending and `net_server_available` answers
// false, so screens that would show server data can say the server is unavailable.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/http.h"

void net_request(const nlohmann::json& request);

// False when the game was built without a server host (it then plays offline).
bool net_server_available();
// True while a request holds presses for its reply; a new press is ignored meanwhile. Never
// for more than a moment: past the allowance requests go on in the background (see
// obj_global_network).
bool net_request_pending();

// The full address of the server's script ("" when offline).
std::string net_server_address();
// Connect and total timeouts of every request.
plat::http_options net_http_options();

// Tests point the client at a server of their own (a loopback address, plain HTTP) and may
// shorten the timeouts; an empty address goes back to the built-in setting.
void net_server_override_set(const std::string& address, plat::http_options options = {});

// The request as the debug console shows it: compact JSON with the backup key masked, so a
// debug log never holds the key that guards a player's saved data.
std::string net_request_log_text(const nlohmann::json& request);

// Tests watch every request handed to net_request here; empty: nobody watches.
using net_request_observer = std::function<void(const nlohmann::json& request)>;
void net_request_observer_set(net_request_observer observer);
