#pragma once
// obj_global_network: the persistent service object of the server client. Created once by
// the boot object and kept for the whole program run.

#include <string_view>

#include "platform/engine.h"

class obj_global_network : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_global_network"; }
    void on_create() override;
};
