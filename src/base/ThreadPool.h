#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orvex {

/// A small pool of worker threads for the engine's large computations. A caller hands it a count of
/// independent tasks; the caller's own thread works too, and the call returns when every task is done.
/// The tasks must write only what is theirs (an element of a result array); the caller accumulates the
/// results afterwards in its own order, so that they are the same for any number of threads.
class ThreadPool {
  public:
    /// A pool of `workers` threads besides the caller's.
    explicit ThreadPool(unsigned workers);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    /// The engine's pool: one thread per core this process may run on, the caller's included.
    static ThreadPool& shared();

    /// Cores the calling thread may run on (its CPU affinity mask), at least 1.
    static unsigned usableCores();

    /// Threads that run a task list, the caller's included.
    unsigned threads() const { return static_cast<unsigned>(m_workers.size()) + 1; }

    /// Runs task(0) .. task(count - 1) on at most maxThreads threads (0: all), the caller's included. A call
    /// from inside a task runs its tasks on the calling thread. Rethrows the exception of the lowest task
    /// that threw, after every task has ended.
    void run(std::size_t count, const std::function<void(std::size_t)>& task, unsigned maxThreads = 0);

  private:
    void work(unsigned worker);
    void drain();

    std::vector<std::thread> m_workers;
    std::mutex m_runMutex; // one task list at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    const std::function<void(std::size_t)>* m_task = nullptr;
    std::size_t m_count = 0;
    std::size_t m_next = 0;
    unsigned m_participants = 0;
    unsigned m_arrived = 0;
    std::uint64_t m_generation = 0;
    bool m_stop = false;
    std::size_t m_failedTask = 0;
    std::exception_ptr m_error;
};

} // namespace orvex
