#include "platform/workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace plat::detail {

namespace {

bool behind = false;   // set by workers_start before the threads start

// In the game, where cores are short (a busy machine, a small one), the frame goes first and
// the pictures follow: the workers run at a lower priority than the main thread. Headless
// runs keep one priority, as a test waiting for a picture waits for its worker.
void behind_the_frame() {
#ifdef __linux__
    if (behind) setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
#endif
}

struct pool {
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    bool stop = false;

    // One a core but the main thread's: a room opening paints dozens of pictures at once
    // (the dictionary a hundred), and a frame that waits for one waits for those ahead of it.
    pool() {
        const unsigned n = std::max(2u, std::thread::hardware_concurrency()) - 1;
        for (unsigned i = 0; i < n; ++i)
            threads.emplace_back([this] {
                behind_the_frame();
                run();
            });
    }
    ~pool() {
        {
            std::lock_guard lock(m);
            stop = true;
            jobs.clear();
        }
        cv.notify_all();
        for (auto& t : threads) t.join();
    }
    void run() {
        std::unique_lock lock(m);
        for (;;) {
            cv.wait(lock, [&] { return stop || !jobs.empty(); });
            if (stop) return;
            auto job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }
};

pool& workers() {
    static pool p;
    return p;
}

}  // namespace

void workers_start(bool lower_priority) {
    behind = lower_priority;
    workers();
}

void worker_enqueue(std::function<void()> job) {
    pool& p = workers();
    {
        std::lock_guard lock(p.m);
        p.jobs.push_back(std::move(job));
    }
    p.cv.notify_one();
}

}  // namespace plat::detail
