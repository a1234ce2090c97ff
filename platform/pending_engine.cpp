// Stand-in for the engine's async queue until the engine lands: events are kept here and the
// platform tests take them. Goes away with the merge of the engine.
#include <vector>

#include "platform/internal.h"

namespace plat::detail {

std::vector<async_event>& pending_async() {
    static std::vector<async_event> q;
    return q;
}

void async_push(async_event ev) { pending_async().push_back(std::move(ev)); }

}  // namespace plat::detail
