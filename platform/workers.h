#pragma once
// Inside the engine layer only: a fixed pool of worker threads for the picture work the
// frame hands off (painting sprites ahead, resampling scaled copies). A few threads started
// once, instead of one per job: starting a thread takes the dynamic loader's lock, which a
// worker loading a library holds for tens of milliseconds, and every thread that allocates
// may get an allocator arena of its own that is never given back.
//
// Jobs run in the order given. A job's future does not wait for the job when it is dropped:
// a job that reads memory owned elsewhere must be waited for (`wait()`) before that memory
// goes. Jobs still queued when the program ends are dropped unrun.

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace plat::detail {

// Starts the threads; called at start-up, before any library loads on another thread. The
// first call starts them: in the game (`lower_priority`) below the main thread's priority.
void workers_start(bool lower_priority);
void worker_enqueue(std::function<void()> job);

template <class F>
std::future<std::invoke_result_t<F>> worker_run(F job) {
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<F>()>>(std::move(job));
    auto result = task->get_future();
    worker_enqueue([task] { (*task)(); });
    return result;
}

}  // namespace plat::detail
