// The standard surface description, owning copies of its three axis descriptions.
#include "datamodel/objects/CSurfaceInfo.h"

namespace Zindel::DataModel::Objects
{

// Members are already built when the body runs, so the axes are connected in time for their first
// change.
CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment)
    : m_name(Core::CopyText(name)), m_comment(Core::CopyText(comment))
{
    ConnectAxes();
}

CSurfaceInfo::~CSurfaceInfo()
{
    // m_axisListener is declared after the axes, so it is destroyed before them; disconnecting
    // here leaves no axis linked to it while they go.
    DisconnectAxes();
}

const char* CSurfaceInfo::GetName() const
{
    return m_name.get();
}

const char* CSurfaceInfo::GetComment() const
{
    return m_comment.get();
}

Core::IEventProvider& CSurfaceInfo::GetChangedEvent() const
{
    return m_changedEvent;
}

const IConstParamInfo& CSurfaceInfo::GetXAxisInfo() const
{
    return m_x;
}

const IConstParamInfo& CSurfaceInfo::GetYAxisInfo() const
{
    return m_y;
}

const IConstParamInfo& CSurfaceInfo::GetZAxisInfo() const
{
    return m_z;
}

void CSurfaceInfo::SetName(const char* name)
{
    m_name = Core::CopyText(name);
    m_changedEvent.Notify();
}

void CSurfaceInfo::SetComment(const char* comment)
{
    m_comment = Core::CopyText(comment);
    m_changedEvent.Notify();
}

void CSurfaceInfo::SetXAxisInfo(const IConstParamInfo& x)
{
    // No Notify of its own: CopyFrom notifies the axis once and m_axisListener relays that, so
    // calling Notify here would announce the change twice.
    m_x.CopyFrom(x);
}

void CSurfaceInfo::SetYAxisInfo(const IConstParamInfo& y)
{
    m_y.CopyFrom(y);
}

void CSurfaceInfo::SetZAxisInfo(const IConstParamInfo& z)
{
    m_z.CopyFrom(z);
}

void CSurfaceInfo::ConnectAxes()
{
    // Disconnecting first keeps the listener connected once to each axis.
    DisconnectAxes();
    for (CParamInfo* axis : {&m_x, &m_y, &m_z})
    {
        axis->GetChangedEvent().Connect(m_axisListener);
    }
}

void CSurfaceInfo::DisconnectAxes()
{
    for (CParamInfo* axis : {&m_x, &m_y, &m_z})
    {
        axis->GetChangedEvent().Disconnect(m_axisListener);
    }
}

} // namespace Zindel::DataModel::Objects
