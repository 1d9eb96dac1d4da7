/*
 * Steers glibc's malloc, fixing its mapping threshold once per process and trimming free heap
 * memory on request; without glibc no memory is returned.
 */
#include "net/freed_memory.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <mutex>

namespace merko {

void keepLargeBlocksOutOfTheHeap()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    // malloc's own starting bound, kept where it is.
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 128 * 1024); });
#endif
}

void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void giveBackFreedMemoryLater()
{
    // With no application object there is no event loop to queue on, so the trim runs at once.
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QTimer::singleShot(0, app, &giveBackFreedMemory);
    else
        giveBackFreedMemory();
}

} // namespace merko
