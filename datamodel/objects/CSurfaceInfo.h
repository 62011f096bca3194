// The standard surface description, owning copies of its three axis descriptions.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/string/StringFunctions.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/objects/IConstSurfaceInfo.h"

namespace Zindel::DataModel::Objects
{

// Relays every change of its axes as one notification of its own changed event. Used on one thread.
class CSurfaceInfo : public virtual IConstSurfaceInfo
{
public:
    // The three axes are the empty real description (range and default 0); texts are copied, null
    // stays null.
    explicit CSurfaceInfo(const char* name = "", const char* comment = "");
    CSurfaceInfo(const CSurfaceInfo&) = delete;
    CSurfaceInfo& operator=(const CSurfaceInfo&) = delete;

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetChangedEvent() const override;
    ~CSurfaceInfo() override;
    const IConstParamInfo& GetXAxisInfo() const override;
    const IConstParamInfo& GetYAxisInfo() const override;
    const IConstParamInfo& GetZAxisInfo() const override;

    // Both always notify, also when the text does not change.
    void SetName(const char* name);
    void SetComment(const char* comment);
    // Copy the given description into the axis; the axis's own change notifies this description once.
    void SetXAxisInfo(const IConstParamInfo& x);
    void SetYAxisInfo(const IConstParamInfo& y);
    void SetZAxisInfo(const IConstParamInfo& z);
    // The axes themselves, for an owner that configures them in place; their changes notify as above.
    CParamInfo& GetXAxisParamInfo() { return m_x; }
    CParamInfo& GetYAxisParamInfo() { return m_y; }
    CParamInfo& GetZAxisParamInfo() { return m_z; }

private:
    void ConnectAxes();
    void DisconnectAxes();

    CParamInfo m_x;
    CParamInfo m_y;
    CParamInfo m_z;
    Core::CText m_name;
    Core::CText m_comment;
    mutable Core::CEventProvider m_changedEvent;
    Core::TConstCommand<Core::INotify> m_axisListener{m_changedEvent, &Core::INotify::Notify};
};

} // namespace Zindel::DataModel::Objects
