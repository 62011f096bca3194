// The standard curve description, owning copies of its two axis descriptions.
#include "datamodel/objects/CCurveInfo.h"

#include "math/constants/CConstantFunction.h"

#include <utility>

namespace Zindel::DataModel::Objects
{

CCurveInfo::CCurveInfo(const char* name, const char* comment)
    : m_name(Core::CopyText(name)), m_comment(Core::CopyText(comment))
{
    // Called in the body, after m_x and m_y are built, so the listener is attached to this
    // object's own axes.
    ConnectAxes();
}

CCurveInfo::CCurveInfo(const char* name, const char* comment, const IConstParamInfo& x,
                       const IConstParamInfo& y, const Math::IFunction* defaultFunction)
    : m_x(x), m_y(y), m_name(Core::CopyText(name)), m_comment(Core::CopyText(comment)),
      m_defaultFunction(defaultFunction != nullptr ? defaultFunction->Clone() : nullptr)
{
    ConnectAxes();
}

CCurveInfo::CCurveInfo(const CCurveInfo& other)
    : IConstObjectInfo(other), IConstCurveInfo(other), m_x(other.m_x), m_y(other.m_y),
      m_name(Core::CopyText(other.GetName())), m_comment(Core::CopyText(other.GetComment())),
      m_defaultFunction(other.m_defaultFunction ? other.m_defaultFunction->Clone() : nullptr)
{
    // The other's listener connections are not taken: the copied axes start with fresh events, and
    // this object connects its own listener to them.
    ConnectAxes();
}

CCurveInfo::CCurveInfo(const IConstCurveInfo& other)
    : m_name(Core::CopyText(other.GetName())), m_comment(Core::CopyText(other.GetComment())),
      m_defaultFunction(other.GetDefaultFunction().Clone())
{
    // The axes are copied before ConnectAxes, so the changed events their CopyFrom raises do not
    // reach this still-unconnected object.
    m_x.CopyFrom(other.GetXInfo());
    m_y.CopyFrom(other.GetYInfo());
    ConnectAxes();
}

CCurveInfo& CCurveInfo::operator=(const CCurveInfo& other)
{
    CopyFrom(other);
    return *this;
}

CCurveInfo& CCurveInfo::operator=(const IConstCurveInfo& other)
{
    CopyFrom(other);
    return *this;
}

CCurveInfo::~CCurveInfo()
{
    // Detaches the listener while m_x and m_y still exist; as members, they are destroyed only
    // after this body.
    DisconnectAxes();
}

const char* CCurveInfo::GetName() const
{
    return m_name.get();
}

const char* CCurveInfo::GetComment() const
{
    return m_comment.get();
}

Core::IEventProvider& CCurveInfo::GetChangedEvent() const
{
    return m_changedEvent;
}

const IConstParamInfo& CCurveInfo::GetXInfo() const
{
    return m_x;
}

const IConstParamInfo& CCurveInfo::GetConstXInfo() const
{
    return m_x;
}

const IConstParamInfo& CCurveInfo::GetYInfo() const
{
    return m_y;
}

const IConstParamInfo& CCurveInfo::GetConstYInfo() const
{
    return m_y;
}

const Math::IFunction& CCurveInfo::GetDefaultFunction() const
{
    // Without a function of its own, a constant at y's default is built on the first call and
    // cached in the mutable m_constantDefault. OnAxisInfoChanged and CopyFrom reset the cache, so
    // the next call rebuilds it: a y default of 0.5 gives a constant 0.5 until y changes.
    if (m_defaultFunction)
    {
        return *m_defaultFunction;
    }
    if (!m_constantDefault)
    {
        m_constantDefault = std::make_unique<Math::CConstantFunction>(m_y.GetDefault());
    }
    return *m_constantDefault;
}

void CCurveInfo::SetName(const char* name)
{
    m_name = Core::CopyText(name);
    m_changedEvent.Notify();
}

void CCurveInfo::SetComment(const char* comment)
{
    m_comment = Core::CopyText(comment);
    m_changedEvent.Notify();
}

void CCurveInfo::SetXInfo(const IConstParamInfo& x)
{
    // m_x's CopyFrom raises its changed event, which reaches OnAxisInfoChanged, so this
    // description drops its cached constant and notifies without a call of its own here.
    m_x.CopyFrom(x);
}

void CCurveInfo::SetYInfo(const IConstParamInfo& y)
{
    m_y.CopyFrom(y);
}

void CCurveInfo::CopyFrom(const IConstCurveInfo& other)
{
    // Everything is taken from the other before anything here changes, so copying from itself keeps
    // every value.
    std::unique_ptr<Math::IFunction> defaultFunction(other.GetDefaultFunction().Clone());
    Core::CText name = Core::CopyText(other.GetName());
    Core::CText comment = Core::CopyText(other.GetComment());

    // Disconnected while both axes are overwritten, so their own notifications do not each fire
    // this object's event; the single Notify at the end reports the whole copy.
    DisconnectAxes();
    m_x.CopyFrom(other.GetXInfo());
    m_y.CopyFrom(other.GetYInfo());
    m_comment = std::move(comment);
    m_name = std::move(name);
    // Dropped because the copied y axis may carry another default.
    m_constantDefault.reset();
    m_defaultFunction = std::move(defaultFunction);
    ConnectAxes();
    m_changedEvent.Notify();
}

void CCurveInfo::ConnectAxes()
{
    // Disconnecting first keeps the listener connected once to each axis.
    DisconnectAxes();
    m_x.GetChangedEvent().Connect(m_axisListener);
    m_y.GetChangedEvent().Connect(m_axisListener);
}

void CCurveInfo::DisconnectAxes()
{
    m_x.GetChangedEvent().Disconnect(m_axisListener);
    m_y.GetChangedEvent().Disconnect(m_axisListener);
}

void CCurveInfo::OnAxisInfoChanged()
{
    // Any axis change drops the cached constant, a change of x included, since the next
    // GetDefaultFunction then rebuilds it from the current y default.
    m_constantDefault.reset();
    m_changedEvent.Notify();
}

} // namespace Zindel::DataModel::Objects
