// The standard description of a float parameter.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/ownership/TOwnership.h"
#include "core/string/StringFunctions.h"
#include "datamodel/objects/IConstParamInfo.h"

namespace Zindel::DataModel::Objects
{

// Always holds a value-to-text object: given none, it makes the kind's default and owns it. Copies
// (constructor or assignment) take their own clone of it and never the listeners; assignment is
// CopyFrom, so descriptions in collections copy like any value.
class CParamInfo : public virtual IParamInfo
{
public:
    // The empty description: kind real, "" for the three texts, range and default 0, its own default
    // value-to-text.
    CParamInfo();
    // Texts are copied (null stays null); numbers are stored as they are. A null valueToText gives the
    // kind's default converter, owned whatever owned says.
    CParamInfo(int kind, const char* name, const char* unit, const char* comment,
               IParamValueToText* valueToText, float min, float max, float defaultValue, bool owned);
    CParamInfo(const CParamInfo& other);
    explicit CParamInfo(const IConstParamInfo& other);
    CParamInfo& operator=(const CParamInfo& other);
    CParamInfo& operator=(const IConstParamInfo& other);

    // "%.0f" for the boolean, integer and two-state kinds, "%.2f" for every other kind.
    static const char* GetDefaultValueFormat(int kind);
    // A new "{value}" converter in the kind's default format, without unit prefix; the caller owns it.
    static IParamValueToText* CreateDefaultValueToText(int kind);

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetChangedEvent() const override;
    ~CParamInfo() override;
    int GetKind() const override;
    const char* GetUnit() const override;
    IParamValueToText* GetValueToText() const override;
    float GetMin() const override;
    float GetDefault() const override;
    float GetMax() const override;

    void SetKind(int kind) override;
    void SetName(const char* name) override;
    void SetUnit(const char* unit) override;
    void SetComment(const char* comment) override;
    void SetMin(float min) override;
    void SetDefault(float value) override;
    void SetMax(float max) override;
    // Handing in the object already held keeps it alive under the new flag. A null object gives the
    // kind's default converter, owned, so a description is never without one.
    void SetValueToText(IParamValueToText* valueToText, bool owned) override;
    void CopyFrom(const IConstParamInfo& source) override;

private:
    // A TOwnership that can take the object it already holds without destroying it.
    class CValueToTextHolder : public Core::TOwnership<IParamValueToText>
    {
    public:
        using TOwnership::TOwnership;
        void Replace(IParamValueToText* pointer, int owned);
    };

    // An owned clone of the source's converter, or the kind's default when the source has none.
    static IParamValueToText* CloneValueToText(const IConstParamInfo& source, int kind);
    // Stores number when it differs from field (NaN never does); true when it did.
    static bool StoreNumber(float& field, float number);
    void NotifyChanged() const;

    int m_kind;
    Core::CText m_name;
    Core::CText m_unit;
    Core::CText m_comment;
    float m_min;
    float m_max;
    float m_default;
    CValueToTextHolder m_valueToText;
    mutable Core::CEventProvider m_changedEvent;
};

} // namespace Zindel::DataModel::Objects
