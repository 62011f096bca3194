// The ordered list of listener commands behind every event provider, with its notification walk.
#pragma once

#include <iterator>
#include <list>

namespace Zindel::Core
{

// Each entry holds a listener (not owned) and a running flag. A walk runs the entries in
// connection order and skips running ones, so a nested walk never re-enters a listener
// through the same entry. Entries appended during a walk are run by it; entries removed
// during a walk are not. A running entry is never freed under a walk: its removal is
// deferred (the listener pointer is cleared) until its command returns, so a listener may
// disconnect itself, the next listener or everything from within its own call.
template <class TListener>
class TListenerList
{
public:
    TListenerList() = default;
    TListenerList(const TListenerList&) = delete;
    TListenerList& operator=(const TListenerList&) = delete;

    void Append(TListener& listener) { m_entries.push_back(SEntry{&listener, false}); }

    void Remove(const TListener& listener)
    {
        for (auto it = m_entries.begin(); it != m_entries.end();)
        {
            if (it->listener != &listener)
            {
                ++it;
            }
            else if (it->running)
            {
                it->listener = nullptr;
                ++it;
            }
            else
            {
                it = m_entries.erase(it);
            }
        }
    }

    // Calls run(listener) for each entry; run must not destroy this list.
    template <class TRun>
    void Walk(TRun&& run)
    {
        auto it = m_entries.begin();
        while (it != m_entries.end())
        {
            if (it->running || it->listener == nullptr)
            {
                ++it;
                continue;
            }
            SRunning running(m_entries, it);
            run(*it->listener);
            // The entry is still linked here, so its successor is current even when the
            // listener removed it or anything else.
            it = std::next(running.entry);
        }
    }

private:
    struct SEntry
    {
        TListener* listener;
        bool running;
    };
    using TEntries = std::list<SEntry>;

    // Marks an entry running for the length of its call, also when the call throws, then
    // frees it when it was removed meanwhile.
    struct SRunning
    {
        SRunning(TEntries& entries_, typename TEntries::iterator entry_) : entries(entries_), entry(entry_)
        {
            entry->running = true;
        }
        SRunning(const SRunning&) = delete;
        SRunning& operator=(const SRunning&) = delete;
        ~SRunning()
        {
            entry->running = false;
            if (entry->listener == nullptr)
            {
                entries.erase(entry);
            }
        }
        TEntries& entries;
        typename TEntries::iterator entry;
    };

    TEntries m_entries;
};

} // namespace Zindel::Core
