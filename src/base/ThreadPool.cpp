#include "base/ThreadPool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace orvex {

namespace {
// Set on a pool thread while it runs tasks, so that a nested call runs inline instead of waiting for
// threads that are busy with the outer call.
thread_local bool t_inTask = false;
} // namespace

ThreadPool::ThreadPool(unsigned workers) {
    m_workers.reserve(workers);
    for (unsigned i = 0; i < workers; ++i)
        m_workers.emplace_back([this, i] { work(i); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers)
        t.join();
}

unsigned ThreadPool::usableCores() {
#if defined(__linux__)
    // A process started on fewer cores than the machine has (taskset, a container's CPU set) would
    // otherwise run a thread per core of the machine on them, each waiting for the others.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

ThreadPool& ThreadPool::shared() {
    static ThreadPool pool(usableCores() - 1);
    return pool;
}

// Takes tasks until none is left; keeps the error of the lowest task that threw.
void ThreadPool::drain() {
    for (;;) {
        std::size_t i = 0;
        {
            std::lock_guard lock(m_mutex);
            if (m_next >= m_count)
                return;
            i = m_next++;
        }
        try {
            (*m_task)(i);
        } catch (...) {
            std::lock_guard lock(m_mutex);
            if (!m_error || i < m_failedTask) {
                m_error = std::current_exception();
                m_failedTask = i;
            }
        }
    }
}

void ThreadPool::work(unsigned worker) {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop)
                return;
            seen = m_generation;
            if (worker >= m_participants)
                continue;
        }
        t_inTask = true;
        drain();
        t_inTask = false;
        {
            std::lock_guard lock(m_mutex);
            ++m_arrived;
        }
        m_finished.notify_all();
    }
}

void ThreadPool::run(std::size_t count, const std::function<void(std::size_t)>& task, unsigned maxThreads) {
    const unsigned limit = maxThreads == 0 ? threads() : std::min(maxThreads, threads());
    if (t_inTask || limit <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
        return;
    }
    std::lock_guard runLock(m_runMutex);
    {
        std::lock_guard lock(m_mutex);
        m_task = &task;
        m_count = count;
        m_next = 0;
        m_participants = static_cast<unsigned>(std::min<std::size_t>(limit - 1, count - 1));
        m_arrived = 0;
        m_error = nullptr;
        ++m_generation;
    }
    m_wake.notify_all();
    t_inTask = true;
    drain();
    t_inTask = false;
    std::exception_ptr error;
    {
        std::unique_lock lock(m_mutex);
        m_finished.wait(lock, [&] { return m_arrived == m_participants; });
        m_task = nullptr;
        error = m_error;
        m_error = nullptr;
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace orvex
