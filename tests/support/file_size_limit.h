// As on a full disk: while one of these lives, a file this process writes cannot grow past
// the given size, and the write that would fails instead of raising SIGXFSZ. The limit in
// force before comes back when it ends.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test_support {

class file_size_limit {
public:
    explicit file_size_limit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &was_);
        rlimit lim = was_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~file_size_limit() { setrlimit(RLIMIT_FSIZE, &was_); }
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

private:
    rlimit was_{};
};

}  // namespace test_support
