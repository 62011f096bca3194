// Small stand-ins for the objects a skin model registers: wrappers, proxies, links and collections that
// count what the model asks of them, and a flag that a destructor sets.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TArgEventProvider.h"
#include "datamodel/collections/ICollection.h"
#include "datamodel/links/IDisconnectAndPause.h"
#include "datamodel/params/CCaptureParam.h"
#include "datamodel/proxies/TICaptureObjectTimerProxy.h"

#include <string>
#include <utility>
#include <vector>

namespace ZindelTesting
{

using TFakeParamInfo = Zindel::DataModel::Objects::IConstParamInfo;

// Appends its name to a log when it goes, to show who destroys what and in which order.
class CDestroyTrace
{
public:
    CDestroyTrace(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    CDestroyTrace(const CDestroyTrace&) = delete;
    CDestroyTrace& operator=(const CDestroyTrace&) = delete;
    ~CDestroyTrace()
    {
        if (m_log != nullptr)
        {
            m_log->push_back(m_name);
        }
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

// A model parameter that traces its destruction.
class CTracedParam : public Zindel::DataModel::Objects::CCaptureParam
{
public:
    CTracedParam(std::string name, std::vector<std::string>* log) : m_trace(std::move(name), log) {}

private:
    CDestroyTrace m_trace;
};

// A writable parameter that reads through something else, counting its disconnections.
class CFakeParamWrapper : public Zindel::DataModel::Objects::CCaptureParam,
                          public virtual Zindel::DataModel::TICaptureObjectWrapper<float, TFakeParamInfo>
{
public:
    void Disconnect() override { ++disconnects; }
    int disconnects = 0;
};

// A writable parameter standing in for another one, counting the updates it is asked for.
class CFakeParamProxy : public Zindel::DataModel::Objects::CCaptureParam,
                        public virtual Zindel::DataModel::TICaptureObjectProxy<
                            Zindel::DataModel::TIConstCaptureObject<float, TFakeParamInfo>,
                            Zindel::DataModel::TICaptureObject<float, TFakeParamInfo>>
{
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// The same behind a refresh timer: only the period is kept.
class CFakeParamTimerProxy : public CFakeParamProxy,
                             public virtual Zindel::DataModel::TICaptureObjectTimerProxy<
                                 Zindel::DataModel::TIConstCaptureObject<float, TFakeParamInfo>,
                                 Zindel::DataModel::TICaptureObject<float, TFakeParamInfo>>
{
public:
    void SetRefreshTime(int ms) override { refreshTime = ms; }
    int GetRefreshTime() const override { return refreshTime; }
    int refreshTime = 50;
};

// A link that logs "P" when paused, "R" when resumed and "D" when disconnected.
class CFakeLink : public Zindel::DataModel::IDisconnectAndPause
{
public:
    explicit CFakeLink(std::string* log = nullptr) : m_log(log) {}
    void Disconnect() override { Log("D"); }
    void SetPaused(bool paused) override { Log(paused ? "P" : "R"); }

private:
    void Log(const char* what)
    {
        if (m_log != nullptr)
        {
            *m_log += what;
        }
    }
    std::string* m_log;
};

// A resizable collection without items: its count, its events and its disconnections.
class CFakeCollection : public Zindel::DataModel::ICollection
{
public:
    int GetCount() const override { return m_count; }
    void SetCount(int count) override
    {
        m_countChangingEvent.Notify(count);
        m_count = count;
        ++setCounts;
        m_changedEvent.Notify();
    }
    void Disconnect() override { ++disconnects; }
    Zindel::Core::TIArgEventProvider<int>& GetCountChangingEvent() override { return m_countChangingEvent; }
    Zindel::Core::IEventProvider& GetChangedEvent() override { return m_changedEvent; }

    int setCounts = 0;
    int disconnects = 0;

private:
    int m_count = 0;
    Zindel::Core::TArgEventProvider<int> m_countChangingEvent;
    Zindel::Core::CEventProvider m_changedEvent;
};

} // namespace ZindelTesting
