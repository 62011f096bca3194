// The standard curve description, owning copies of its two axis descriptions.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/string/StringFunctions.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/objects/IConstCurveInfo.h"

#include <memory>

namespace Zindel::DataModel::Objects
{

// Relays every change of its axes as one notification of its own changed event. Without a default
// function of its own it hands out a constant function at the y axis's default, made on first use and
// renewed after an axis changes. Copies never take the listeners; assignment is CopyFrom.
class CCurveInfo : public virtual IConstCurveInfo
{
public:
    // Both axes are the empty real description (range and default 0); texts are copied, null stays null.
    explicit CCurveInfo(const char* name = "", const char* comment = "");
    // The axes are copies of the given descriptions; the default function, when given, is cloned.
    CCurveInfo(const char* name, const char* comment, const IConstParamInfo& x, const IConstParamInfo& y,
               const Math::IFunction* defaultFunction);
    // Takes the other's own default function only, never its constant one.
    CCurveInfo(const CCurveInfo& other);
    // Always ends with a default function of its own: a clone of the other's GetDefaultFunction.
    explicit CCurveInfo(const IConstCurveInfo& other);
    CCurveInfo& operator=(const CCurveInfo& other);
    CCurveInfo& operator=(const IConstCurveInfo& other);

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetChangedEvent() const override;
    ~CCurveInfo() override;
    const IConstParamInfo& GetXInfo() const override;
    const IConstParamInfo& GetConstXInfo() const override;
    const IConstParamInfo& GetYInfo() const override;
    const IConstParamInfo& GetConstYInfo() const override;
    const Math::IFunction& GetDefaultFunction() const override;

    // Both always notify, also when the text does not change.
    void SetName(const char* name);
    void SetComment(const char* comment);
    // Copy the given description into the axis; the axis's own change notifies this description.
    void SetXInfo(const IConstParamInfo& x);
    void SetYInfo(const IConstParamInfo& y);
    // The axes themselves, for an owner that configures them in place; their changes notify as above.
    CParamInfo& GetXParamInfo() { return m_x; }
    CParamInfo& GetYParamInfo() { return m_y; }
    // Takes axes, texts and a clone of the other's GetDefaultFunction, then notifies once.
    void CopyFrom(const IConstCurveInfo& other);

private:
    void ConnectAxes();
    void DisconnectAxes();
    void OnAxisInfoChanged();

    CParamInfo m_x;
    CParamInfo m_y;
    Core::CText m_name;
    Core::CText m_comment;
    mutable Core::CEventProvider m_changedEvent;
    Core::TCommand<CCurveInfo> m_axisListener{*this, &CCurveInfo::OnAxisInfoChanged};
    std::unique_ptr<Math::IFunction> m_defaultFunction;
    mutable std::unique_ptr<Math::IFunction> m_constantDefault;
};

} // namespace Zindel::DataModel::Objects
