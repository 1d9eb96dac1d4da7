#pragma once

#include "net/transport.h"

#include <QList>
#include <QMutex>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace merko {

// The threads that posts run on, owned by the window.
//
// Commands and background requests never share a thread: a command's post starts at once on
// the command pool, however many polls hang on a silent server. Polls (customer and refresh)
// are bounded: at most `maxPollsInFlight` are out at a time, so a dead server cannot pile them
// up while each waits for its time-out. The instrument request and the upload share the
// background pool without that bound.
//
// abandon() gives up every post in flight (their transports fail them at once) and refuses new
// ones; the window calls it when it closes, so quitting never waits out a hanging server. The
// destructor abandons and then waits for the threads, which by then only have to return.
class BackgroundRequests
{
public:
    enum class Kind { Poll, Instrument, Upload };
    // Two: a regular poll and an early one may be out together (a command's refresh while the
    // tick's request is still answered); a third would only queue behind a dead server.
    static constexpr int maxPollsInFlight = 2;

    using Post = std::function<PostResult(Transport &)>;
    // Takes the result: a poll's reply is parsed in its own bytes, not in a copy of them.
    using Done = std::function<void(PostResult)>;

    BackgroundRequests();
    ~BackgroundRequests();
    BackgroundRequests(const BackgroundRequests &) = delete;
    BackgroundRequests &operator=(const BackgroundRequests &) = delete;

    // Whether a request of that kind may start now (its bound not reached, not abandoned).
    bool canStart(Kind kind) const;
    // Runs `post` on a background thread and then `done` there with its result. Returns false,
    // starting nothing, when canStart(kind) does not hold.
    bool start(Kind kind, std::shared_ptr<Transport> transport, Post post, Done done);
    // Runs a command's post on the command pool and then `done` there. Once abandoned, `done`
    // runs at once with a failed result.
    void startCommand(std::shared_ptr<Transport> transport, Post post, Done done);
    int inFlight(Kind kind) const;

    void abandon();
    // True once abandon() has run: the window is closing, and a post that failed because of it
    // is reported to nobody.
    bool abandoned() const;
    // For tests: waits until every started post has ended.
    bool waitForDone(int msecs = -1);

private:
    void launch(QThreadPool &pool, int counter, std::shared_ptr<Transport> transport, Post post, Done done);

    static constexpr int kCommandCounter = 3;
    mutable QMutex m_mutex;
    QList<std::shared_ptr<Transport>> m_transports; // those with a post in flight
    int m_inFlight[4] = {}; // per Kind, then commands
    bool m_abandoned = false;
    QThreadPool m_background;
    QThreadPool m_commands;
};

} // namespace merko
