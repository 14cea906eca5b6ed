#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

namespace pelorin {

/// A list of handlers. Unlike a Qt signal it lets exceptions through, so a "before" handler can refuse by throwing.
template <typename... Arguments>
class Event {
public:
    using Handler = std::function<void(Arguments...)>;

    void operator+=(Handler handler) { Entries_.push_back({std::move(handler), std::nullopt}); }

    /// Adds a handler that is called only while `owner` lives.
    void Add(const QObject* owner, Handler handler)
    {
        std::erase_if(Entries_, [](const Entry& entry) { return entry.IsOrphan(); });
        Entries_.push_back({std::move(handler), owner});
    }

    bool IsEmpty() const { return Entries_.empty(); }

    void operator()(Arguments... arguments) const
    {
        // A copy, because a handler may add another or destroy the event.
        for (const Entry& entry : std::vector(Entries_))
            if (!entry.IsOrphan())
                entry.Call(arguments...);
    }

private:
    struct Entry {
        Handler Call;
        std::optional<QPointer<const QObject>> Owner;

        bool IsOrphan() const { return Owner && Owner->isNull(); }
    };

    std::vector<Entry> Entries_;
};

} // namespace pelorin
