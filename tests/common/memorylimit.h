#pragma once

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

// Caps the address space of the test process at what it uses now plus `headroom`, for the life of the
// object: a loader that tries to read a hostile file into memory then fails its allocation and the test
// fails, instead of the machine swapping.
class MemoryLimit {
public:
    explicit MemoryLimit(rlim_t headroom)
    {
        getrlimit(RLIMIT_AS, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = qMin(m_saved.rlim_max, inUse() + headroom);
        setrlimit(RLIMIT_AS, &limit);
    }
    ~MemoryLimit() { setrlimit(RLIMIT_AS, &m_saved); }
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;

    // Virtual size of this process now (the first field of /proc/self/statm, in pages).
    static rlim_t inUse()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
    }

private:
    rlimit m_saved{};
};
